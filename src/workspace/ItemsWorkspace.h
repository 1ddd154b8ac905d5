// SPDX-License-Identifier: Apache-2.0
#pragma once
// The item side of the main window without its widgets: the "Community", "Edit Items", "Build
// Group" and "Show Item Data" pages and the "Update Items" and "Load XML" buttons of "Edit MPS".
// It works on the data modules and the one solver it is given; what belongs to the formulation
// side of the window (showing a model, the Auto switch, the group name, the request grid)
// reaches it through the hooks.

#include <functional>
#include <string>
#include <vector>

#include "workspace/CatalogueImport.h"
#include "workspace/Community.h"
#include "workspace/GroupBuilder.h"
#include "workspace/ItemData.h"
#include "workspace/ItemEditor.h"

namespace mixtal::data {
class TDataModule1;
class TuData;
}  // namespace mixtal::data
namespace mixtal::lp {
class TFUS;
}

namespace mixtal::workspace {

struct ItemsHooks {
    // The Auto switch: while on, every built or loaded model is mirrored into the tables.
    std::function<bool()> AutoSwitch;
    // After "Build" put a new model into the solver: "Grade", "Calc" and "Tag" enabled and the
    // model shown (ShowModel).
    std::function<void()> ShowBuiltModel;
    // "Load XML" sets the current group name.
    std::function<void(const std::string&)> SetCurrentGroup;
    // Entering the "Community" page: the request grid rebuilt from the solver's input list.
    std::function<void()> RefreshRequestGrid;
};

class ItemsWorkspace {
  public:
    // Puts back the items of an import or update that an earlier run left unfinished (see
    // OwnRowsWriter) and installs the item checks on the Item table.
    ItemsWorkspace(data::TDataModule1& module, data::TuData& tonnage, lp::TFUS& solver,
                   ItemsHooks hooks = {});

    Community& community() { return community_; }
    ItemEditor& editor() { return editor_; }
    GroupBuilder& builder() { return builder_; }
    data::TDataModule1& module() { return module_; }

    // Messages of the start for the user (items put back, a journal that could not be read).
    const std::vector<std::string>& Messages() const { return messages_; }

    // The data folder was switched (company or example data): its interrupted work is put back.
    // Returns messages for the user.
    std::vector<std::string> DataFolderChanged();

    // TabItem5Click.
    void CommunityTabEntered();

    // BuildBtnClick: the model built, shown, and mirrored into the tables when Auto is on.
    BuildResult Build();

    // The end of OpenCurrentGroup and of "Load MPS": SyncModelWithTables when Auto is on.
    void ModelLoaded();

    // UpdateItemsBtnClick: the solver's activities written into the item tables.
    ImportReport UpdateItems();

    // LoadXMLBtnClick: the names to list; the current group name becomes the last one, or
    // empty when there is none.
    std::vector<std::string> LoadXml();

    // RadioButton1Click to RadioButton9Click.
    data::Table& ShowItemData(ItemDataTable table);

  private:
    std::vector<std::string> RecoverInterruptedWrites();
    bool AutoOn() const { return hooks_.AutoSwitch && hooks_.AutoSwitch(); }

    data::TDataModule1& module_;
    data::TuData& tonnage_;
    lp::TFUS& solver_;
    ItemsHooks hooks_;
    Community community_;
    ItemEditor editor_;
    GroupBuilder builder_;
    std::vector<std::string> messages_;
};

}  // namespace mixtal::workspace
