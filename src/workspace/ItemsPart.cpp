// SPDX-License-Identifier: Apache-2.0
#include "workspace/ItemsPart.h"

#include <exception>

#include "data/DataModule1.h"
#include "workspace/GridText.h"
#include "workspace/GroupFilesPart.h"
#include "workspace/ItemRules.h"
#include "workspace/RequestPart.h"

namespace mixtal::workspace {

namespace {

constexpr const char* kNoItemsForBuildHint =
    "You have no items yet. On \"Community\" tick \"Include\" on the materials you stock and "
    "press \"Import\"; they come here, ready to tick for a group. (To try the program first, "
    "switch \"Example:\" on, on \"Formulate\".)";
constexpr const char* kNoItemsForEditHint =
    "You have no items yet: import your materials on \"Community\" (tick \"Include\", press "
    "\"Import\"), then set their costs here.";

// True when the item table holds a row of location "001", whatever its filter shows.
bool HasOwnItems(data::TDataModule1& module) {
    data::Table& items = module.ItemClientDataSet;
    // A closed Item table counts as having no own items, so both hints show.
    if (!items.Active())
        return false;
    data::Table all("Item");
    all.CloneCursor(items);
    return all.Locate("Loc", data::Value(std::string(kLocation)));
}

// Joins the codes with ", "; for example, {"A", "B"} gives "A, B", and no codes give an empty
// string.
std::string CodeList(const std::vector<std::string>& codes) {
    std::string list;
    for (const std::string& code : codes)
        list += (list.empty() ? "" : ", ") + code;
    return list;
}

std::string ReplaceItemsQuestion(const std::vector<std::string>& codes) {
    return "Of the ticked materials, these are your items already: " + CodeList(codes) +
           ".\nReplace their names, costs and prices by the catalogue's?\n\"No\" imports only "
           "the materials that are new and keeps your items as they are.";
}

// For example, three written, kept {"A", "B"} and one failed give "3 items imported; kept as they
// were: A, B; 1 not imported."; zero written reads "0 items imported".
std::string ImportStatus(const ImportReport& report) {
    const std::size_t imported = report.written.size();
    std::string status = imported == 1 ? "1 item imported"
                                       : std::to_string(imported) + " items imported";
    if (!report.kept.empty())
        status += "; kept as they were: " + CodeList(report.kept);
    if (!report.failed.empty())
        status += "; " + std::to_string(report.failed.size()) + " not imported";
    return status + ".";
}

std::string BuiltModelStatus(const BuildResult& result) {
    if (result.materials == 0)
        return "Nothing built: tick \"Include\" on the items of the group first.";
    return "Model built: " + std::to_string(result.materials) + " materials, " +
           std::to_string(result.nutrients) +
           " nutrients, costs and prices from your items. Type a group name into \"Group\" and "
           "press \"Save\" to keep it.";
}

ItemsHooks HooksFor(TFormulateForm& form) {
    ItemsHooks hooks;
    // The lambdas capture the form by reference, so they are valid only as long as the form is.
    hooks.AutoSwitch = [&form] { return form.View().AutoSwitch.on; };
    hooks.ShowBuiltModel = [&form] {
        form.Request().EnableModelButtons();
        form.Request().ShowModel();
    };
    hooks.SetCurrentGroup = [&form](const std::string& group) {
        form.State().CurrentGroup = group;
    };
    hooks.RefreshRequestGrid = [&form] {
        lp::TMPS& solver = form.Solver();
        // The input is rebuilt first, so the grid gets the solver's new InputCount rows before
        // ActFirst.
        solver.BuildInput();
        form.View().InputGrid.SetShape(solver.InputCount, RequestGrid::kColumns);
        solver.ActFirst();
    };
    return hooks;
}

}  // namespace

ItemsPart::ItemsPart(TFormulateForm& form)
    : form_(form), items_(form.DataModule1(), form.uData(), form.Solver(), HooksFor(form)) {
    items_.editor().SetRegionalSettings(form.Regional());
    // Registered last, after the regional settings are given to the editor.
    form_.AddPart(*this);
}

ItemsPart::~ItemsPart() {
    form_.RemovePart(*this);
}

template <typename Handler>
auto ItemsPart::Run(Handler handler) -> decltype(handler()) {
    // Any std::exception is shown to the user, and the handler's type gets a value-initialized
    // result: nullopt, an empty vector or a null pointer. Exceptions of other types pass through.
    try {
        return handler();
    } catch (const std::exception& error) {
        Tell(error.what());
    }
    // if constexpr lets void handlers use the same template, since `return {};` would not compile
    // for them.
    if constexpr (!std::is_void_v<decltype(handler())>)
        return {};
}

void ItemsPart::ShowItemsState() {
    const bool none = !HasOwnItems(items_.module());
    // With no own items, both hints are shown with their text; otherwise they are hidden with an
    // empty text.
    view_.BuildGroupHint = {none, none ? kNoItemsForBuildHint : ""};
    view_.EditItemsHint = {none, none ? kNoItemsForEditHint : ""};
}

std::optional<std::string> ItemsPart::AmountProblem(const std::string& text,
                                                    const std::string& what) const {
    return workspace::AmountProblem(text, what, form_.Regional());
}

void ItemsPart::Tell(const std::string& text) {
    form_.Dialogs().ShowMessage(text);
}

void ItemsPart::TellImport(const ImportReport& report, const std::string& nothingMessage) {
    // An import with nothing to do shows the caller's message; otherwise it shows ImportMessage's
    // text, and nothing when that text is empty.
    if (report.nothingToDo) {
        Tell(nothingMessage);
        return;
    }
    const std::string message = ImportMessage(report);
    if (!message.empty())
        Tell(message);
}

void ItemsPart::FormCreate() {
    for (const std::string& message : items_.Messages())
        Tell(message);
}

void ItemsPart::ModelLoaded() {
    // BuildBtnClick tells every part, this one included, that a model loaded; while building_ is
    // set, this part skips its own sync.
    if (building_)
        return;
    Run([this] { items_.ModelLoaded(); });
}

void ItemsPart::DataFolderChanged() {
    for (const std::string& message : items_.DataFolderChanged())
        Tell(message);
}

void ItemsPart::TabItem5Click() {
    Run([this] {
        items_.CommunityTabEntered();
        TellFilterOutcome();
    });
}

void ItemsPart::CatalogueFilterChange(const CatalogueFilterState& state) {
    Run([&] {
        items_.community().SetFilterState(state);
        TellFilterOutcome();
    });
}

void ItemsPart::TellFilterOutcome() {
    const std::string empty = items_.community().EmptyFilterMessage();
    const data::Table& fert = items_.module().FertClientDataSet;
    // The status shows the empty-filter message first, then the count of materials shown, then an
    // empty status when the Fert table is closed.
    form_.View().Status.Show(!empty.empty() ? empty
                             : fert.Active() ? std::to_string(fert.RecordCount()) +
                                                   " materials shown"
                                             : std::string());
}

void ItemsPart::ClearBtn2Click() {
    Run([this] {
        const int cleared = items_.community().ClearFlags();
        form_.View().Status.Show(std::to_string(cleared) + " materials of the list unticked.");
    });
}

void ItemsPart::DoMyBtnClick() {
    Run([this] {
        form_.Solver().SetLocation("001");
        const std::vector<std::string> there = TickedMaterialsThatAreItems(items_.module());
        ExistingItems existing = ExistingItems::Keep;
        // The question is asked only when some ticked materials are items already; Keep stays when
        // none are, or when the user answers No.
        if (!there.empty() && form_.Dialogs().Confirm(ReplaceItemsQuestion(there)))
            existing = ExistingItems::Replace;
        const ImportReport report = items_.community().Import(existing);
        form_.View().Status.Show(ImportStatus(report));
        TellImport(report, "Nothing to import: no material of the list is ticked \"Include\"");
    });
}

void ItemsPart::wwAIDataGridBackspace() {
    Run([this] {
        const auto question = items_.community().DeleteSourceQuestion();
        // Nothing is asked or deleted when DeleteSourceQuestion gives no question.
        if (question && form_.Dialogs().Confirm(*question))
            items_.community().DeleteCurrentSource();
    });
}

std::vector<std::string> ItemsPart::UnitNames() {
    // Through Run, a failure tells the user and gives an empty list.
    return Run([this] { return items_.editor().UnitNames(); });
}

void ItemsPart::TabItem12Click() {
    Run([this] { items_.community().ShowIngredientsInSourceGrids(); });
}

void ItemsPart::UOMComboBoxClosePopup(int unit) {
    Run([&] {
        if (const auto refused = items_.editor().ChangeUnit(unit))
            Tell(*refused);
    });
}

std::optional<std::string> ItemsPart::MarginSpinBoxChange(const std::string& blendCost,
                                                          const std::string& perTon, int margin,
                                                          int places) {
    return Run([&]() -> std::optional<std::string> {
        documents::PriceBoxUpdate update =
            items_.editor().MarginPrice(blendCost, perTon, margin, places);
        // A refusal is told here, and the caller gets no text.
        if (!update.priceText)
            Tell(update.message);
        return update.priceText;
    });
}

void ItemsPart::MarginAllButtonClick() {
    Run([this] {
        // The same message goes to the status bar and to a dialog.
        const std::string done = documents::MarginAllMessage(items_.editor().MarginAll());
        form_.View().Status.Show(done);
        Tell(done);
    });
}

void ItemsPart::EstimateCostsButtonClick() {
    Run([this] {
        for (const std::string& message : items_.editor().EstimateCosts())
            Tell(message);
    });
}

void ItemsPart::ItemFilterListClick(int row) {
    Run([&] {
        GroupBuilder& builder = items_.builder();
        // The form part of the filter stays as the builder has it; only the type changes.
        builder.ApplyItemFilter(builder.Form(), ItemEditor::TypeOfFilterRow(row));
    });
}

void ItemsPart::ItemFilterChange(ItemFormChoice form, ItemTypeChoice type) {
    Run([&] { items_.builder().ApplyItemFilter(form, type); });
}

void ItemsPart::ClearBtnClick() {
    Run([this] {
        const int cleared = items_.builder().ClearIncluded();
        form_.View().Status.Show(std::to_string(cleared) + " items unticked.");
    });
}

void ItemsPart::BuildBtnClick() {
    // The user may refuse to replace the current model; then nothing is built and building_ is
    // never set.
    if (!form_.Groups().MayReplaceModel("building a new model from your items"))
        return;
    // Set around Run so that the ModelLoaded calls below skip this part; Run catches
    // std::exception, so the flag is cleared after a failed build too.
    building_ = true;
    Run([this] {
        const BuildResult result = items_.Build();
        form_.Groups().ForgetSavedModel();
        // The other parts learn of the new model, names and costs in place, as of a loaded one.
        form_.ForEachPart([](FormPart& part) { part.ModelLoaded(); });
        form_.View().Status.Show(BuiltModelStatus(result));
        std::string notes;
        for (const std::string& note : result.notes)
            notes += (notes.empty() ? "" : "\n") + note;
        if (!notes.empty())
            Tell(notes);
    });
    building_ = false;
}

void ItemsPart::UpdateItemsBtnClick() {
    Run([this] {
        const ImportReport report = items_.UpdateItems();
        // The count goes to the status bar only when there was a model to write from; TellImport
        // then tells the rest.
        if (!report.nothingToDo) {
            form_.View().Status.Show(std::to_string(report.written.size()) +
                                     " items written from the model.");
        }
        TellImport(report, "There is no model to write into the items");
    });
}

std::vector<std::string> ItemsPart::LoadXMLBtnClick() {
    return Run([this] { return items_.LoadXml(); });
}

data::Table* ItemsPart::ShowItemData(ItemDataTable table) {
    // Returns a null pointer when ShowItemData threw, for example while opening the table; the
    // user has already been told why.
    return Run([&] { return &items_.ShowItemData(table); });
}

}  // namespace mixtal::workspace
