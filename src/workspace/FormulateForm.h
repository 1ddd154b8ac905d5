// SPDX-License-Identifier: Apache-2.0
#pragma once
// TFormulateForm: the main window on the formulation side, without a toolkit. It owns the
// window's state (CurrentGroup, CurrentGroupFile, GroupFolder, DisplayUnit, BatchCount), the
// salt-out model, the values of every control it drives (FormView) and the parts that carry
// the handlers:
//
//   Request()    the grade request and solve (Start, Load, Calc, Grade, Max, N-P-K, request grid)
//   Units()      Metric and Dry switches, acres and rate, total weight, Convert
//   Groups()     the group list and the model files (Save, Load/Build/Save/Delete MPS, Fix Scale)
//   LpData()     the Activities, Restrictions and Data grids
//   Documents()  the output area: mix sheet, legal tag, batching panel, which layout is shown
//
// Pages added later (items, community, build group, customer, invoice ...) are FormParts of
// their own: they are given the form, reach the solver, tables, view and dialogs through it, and
// are told of the moments they act on (the form's start, a model shown or loaded, the documents
// emptied, an output page shown).
//
// The window calls a handler, then shows View(); it writes typed values and switch states into
// View() before it calls the handler that reads them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/RegionalSettings.h"
#include "lp/TMPS.h"
#include "saltout/TVASaltOutTemp.h"
#include "workspace/UserDialogs.h"
#include "workspace/ViewState.h"

namespace mixtal::data {
class TDataModule1;
class TuData;
}  // namespace mixtal::data

namespace mixtal::workspace {

class DocumentTables;
class Startup;
class DocumentsPart;
class GroupFilesPart;
class LpDataEditors;
class RequestPart;
class UnitsPart;

// The main window's own state.
struct FormState {
    std::string CurrentGroup = "BLEND";
    std::string CurrentGroupFile;  // GroupFolder + CurrentGroup + ".MPS", or empty
    std::string GroupFolder;       // copy of GroupPath, ends with its separator
    int DisplayUnit = 1;           // Units index of the weight unit for totals
    int BatchCount = 1;
    double BatchSize = 0;
    double ExtraSize = 0;
    // The model file text of the model in the solver as it was last read or saved, and the group
    // it was read from or saved as; both empty for a model built from the items and not saved.
    // The model has unsaved changes while its text differs.
    std::vector<std::string> SavedModelText;
    std::string SavedModelGroup;
};

// A page or panel that joins the formulation side later. Every hook does nothing unless the
// part overrides it.
class FormPart {
  public:
    virtual ~FormPart() = default;
    // FormCreate, after the settings are restored and before the group folder is taken.
    virtual void FormCreate() {}
    // ShowModel has sized the grids for the model in the solver.
    virtual void ModelShown() {}
    // A model was read from a file or built, and shown: the moment to mirror it into the tables.
    virtual void ModelLoaded() {}
    // The mix sheet, invoice and legal tag memos were emptied.
    virtual void DocumentsCleared() {}
    // The user turned the output area to a page; the mix sheet and legal tag are rebuilt by the
    // form itself.
    virtual void OutputPageShown(OutputPage) {}
    // A solve from the request side ended ("Calc", a request edit, the ratio solve), with the
    // model's bounds still as that solve had them.
    virtual void BlendSolved(bool /*solved*/) {}
    // "Max" has set the grade request to the maximum grade.
    virtual void MaxGradeShown() {}
    // The order (its size, the rate, the batches) changed; the mix sheet already follows it.
    virtual void OrderChanged() {}
};

// The working group at every start, whatever name the group edit shows.
inline constexpr const char* kStartGroup = "BLEND";

// Shown over the request grid until a model is open: the two roads to a first blend.
inline constexpr const char* kFirstStepsHint =
    "No group is open yet.\n\n"
    "To try the program: switch \"Example:\" on, then pick BLEND from the list.\n\n"
    "With your own materials: on \"Community\" tick \"Include\" on your materials and press "
    "\"Import\"; set their costs on \"Edit Items\"; on \"Build Group\" tick them and press "
    "\"Build\"; then type a group name into \"Group\" below and press \"Save\".\n\n"
    "To open a group: \"Load\" lists the groups, \"Start\" opens the one named in \"Group\".";

// Key code of Enter, the one key the order-size boxes act on.
inline constexpr int kEnterKey = 13;

class TFormulateForm {
  public:
    // `startup` holds the data modules, the settings file and the data folders.
    TFormulateForm(lp::TMPS& solver, Startup& startup, UserDialogs& dialogs,
                   documents::RegionalSettings regional = documents::EnUsRegionalSettings());
    ~TFormulateForm();
    TFormulateForm(const TFormulateForm&) = delete;
    TFormulateForm& operator=(const TFormulateForm&) = delete;

    // ---- What the parts share ----
    lp::TMPS& Solver() { return solver_; }
    data::TDataModule1& DataModule1();
    data::TuData& uData();
    UserDialogs& Dialogs() { return dialogs_; }
    const documents::RegionalSettings& Regional() const { return regional_; }
    FormView& View() { return view_; }
    FormState& State() { return state_; }
    saltout::TVASaltOutTemp& SaltOutModel() { return SaltOutModel_; }
    DocumentTables& Tables() { return *tables_; }

    // True once a model was read or built (the solver holds entries).
    bool HasModel() const { return !solver_.ActRes.empty(); }
    // Another program holds the data (or they could not be locked): nothing may be written to
    // the data folders. The reason is a sentence for the window's status and for a refused
    // action.
    bool ReadOnly() const;
    const std::string& ReadOnlyReason() const;

    RequestPart& Request() { return *request_; }
    UnitsPart& Units() { return *units_; }
    GroupFilesPart& Groups() { return *groups_; }
    LpDataEditors& LpData() { return *lpData_; }
    DocumentsPart& Documents() { return *documents_; }

    // A part of a later page; it must outlive the form or be removed first.
    void AddPart(FormPart& part);
    void RemovePart(FormPart& part);
    template <class Hook>
    void ForEachPart(Hook hook) {
        for (FormPart* part : parts_) {
            hook(*part);
        }
    }

    // ---- The window's own steps ----
    // Start of the window: salt-out model, settings restored, working group, batching, group
    // list.
    void FormCreate();
    // Asked before the window closes: false when the user chose to keep the window open (the
    // working model has unsaved changes and the user cancelled, or its save failed).
    bool FormCloseQuery();
    // The end of the run: writes the six settings at once and closes the tables. Returns what
    // the user must be told when the settings could not be written; nothing otherwise.
    std::optional<std::string> FormClose();
    // "Paths": the five data folders into the MPS memo.
    void Button1Click();

  private:
    void RestoreSettings();

    lp::TMPS& solver_;
    Startup& startup_;
    UserDialogs& dialogs_;
    documents::RegionalSettings regional_;
    FormView view_;
    FormState state_;
    saltout::TVASaltOutTemp SaltOutModel_;
    std::unique_ptr<DocumentTables> tables_;
    std::unique_ptr<DocumentsPart> documents_;
    std::unique_ptr<RequestPart> request_;
    std::unique_ptr<UnitsPart> units_;
    std::unique_ptr<GroupFilesPart> groups_;
    std::unique_ptr<LpDataEditors> lpData_;
    std::vector<FormPart*> parts_;
};

}  // namespace mixtal::workspace
