// SPDX-License-Identifier: Apache-2.0
#include "workspace/ItemsWorkspace.h"

#include "data/DataModule1.h"
#include "lp/TFUS.h"

namespace mixtal::workspace {

ItemsWorkspace::ItemsWorkspace(data::TDataModule1& module, data::TuData& tonnage, lp::TFUS& solver,
                               ItemsHooks hooks)
    : module_(module),
      tonnage_(tonnage),
      solver_(solver),
      hooks_(std::move(hooks)),
      community_(module),
      editor_(module),
      builder_(module, solver) {
    // The constructor recovers interrupted writes only after every member is built and the item
    // checks are installed, and it keeps the resulting messages for Messages().
    editor_.InstallItemChecks();
    messages_ = RecoverInterruptedWrites();
}

std::vector<std::string> ItemsWorkspace::RecoverInterruptedWrites() {
    // Reading only, the journal may belong to the program that holds the data: it is theirs.
    if (module_.ReadOnly() || !module_.ItemClientDataSet.Active() ||
        !module_.MyFertClientDataSet.Active() || !module_.MySourceClientDataSet.Active()) {
        return {};
    }
    // The writer covers the Item, MyFert and MySource tables together, with the module's item
    // journal file.
    OwnRowsWriter writer(
        {module_.ItemClientDataSet, module_.MyFertClientDataSet, module_.MySourceClientDataSet},
        ItemJournalFile(module_));
    try {
        const std::vector<std::string> codes = writer.Recover();
        if (codes.empty())
            return {};
        // The recovered codes are joined with ", ", so {"A1", "B2"} becomes "A1, B2".
        std::string list;
        for (const std::string& code : codes)
            list += (list.empty() ? "" : ", ") + code;
        return {
            "An import or update of items was interrupted; these items are as they were "
            "before it: " +
            list};
    } catch (const JournalInUseError& error) {
        // The in-use error's own text reaches the user without the "could not be undone" prefix
        // that other failures get.
        return {error.what()};
    } catch (const std::exception& error) {
        return {std::string("An interrupted import or update of items could not be undone: ") +
                error.what()};
    }
}

std::vector<std::string> ItemsWorkspace::DataFolderChanged() {
    // The recovery is the same as at start, but its messages are returned to the caller and
    // messages_ is not changed.
    return RecoverInterruptedWrites();
}

void ItemsWorkspace::CommunityTabEntered() {
    if (hooks_.RefreshRequestGrid)
        hooks_.RefreshRequestGrid();
    // The catalogue filter is applied whether or not a request-grid hook is set.
    community_.ApplyCatalogueFilter();
}

BuildResult ItemsWorkspace::Build() {
    BuildResult result = builder_.Build();
    // The built model is shown before ModelLoaded, so any mirroring into the tables happens after
    // the formulation side has the new model.
    if (hooks_.ShowBuiltModel)
        hooks_.ShowBuiltModel();
    ModelLoaded();
    return result;
}

void ItemsWorkspace::ModelLoaded() {
    if (AutoOn())
        builder_.SyncModelWithTables();
}

ImportReport ItemsWorkspace::UpdateItems() {
    solver_.SetLocation("001");
    return UpdateItemsFromModel(module_, solver_);
}

std::vector<std::string> ItemsWorkspace::LoadXml() {
    // The current group becomes the last name listed, so {"a", "b"} sets "b", and an empty list
    // sets an empty name.
    std::vector<std::string> names = XmlFileNames(module_.DocumentsPath());
    if (hooks_.SetCurrentGroup)
        hooks_.SetCurrentGroup(names.empty() ? std::string() : names.back());
    return names;
}

data::Table& ItemsWorkspace::ShowItemData(ItemDataTable table) {
    // The call is qualified because an unqualified ShowItemData here would find this member itself
    // and recurse.
    return workspace::ShowItemData(module_, tonnage_, table);
}

}  // namespace mixtal::workspace
