// SPDX-License-Identifier: Apache-2.0
#include "workspace/FirmOperations.h"

#include <algorithm>
#include <array>
#include <random>

#include "data/DataModule1.h"
#include "data/FileNames.h"
#include "data/Filter.h"
#include "data/Schemas.h"
#include "data/Table.h"
#include "data/UFTRSData.h"

namespace mixtal::workspace {

namespace {

using data::Table;

// Generated numbers count from here: with three rows in the current view, NextFirmNumber gives
// "1004".
constexpr int kFirstFirmNumber = 1001;
// The prefix "0S" plus four digits fills the six characters, so store number 10000 ("0S10000",
// seven characters) is refused by AddStore.
constexpr int kStoreIdSize = 6;
constexpr const char* kStorePrefix = "0S";
constexpr std::array<const char*, 3> kExampleStates{"GA", "FL", "AL"};
constexpr int kExampleRetailCount = 5;
// Row index, counted from 0, of the zip code given to each example wholesale customer;
// NthZipOfState clamps it to the state's last row.
constexpr int kExampleWholesaleZipRow = 7;

// With filtered false the new text is stored but not applied; otherwise filtering is turned on
// only after the text is in place.
void ApplyFilter(Table& table, const std::string& text, bool filtered) {
    table.SetFiltered(false);
    table.SetFilter(text);
    table.SetFiltered(filtered);
}

// For the steps that clean up after a failure: the first failure is the one the user sees.
template <class Step>
void IgnoreFailure(Step step) {
    try {
        step();
    } catch (...) {
    }
}

int DefaultShipperNumber() {
    // One generator, seeded once from random_device, serves every FirmOperations that keeps the
    // default source; the distribution yields 0 to 9999 inclusive.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 9999)(generator);
}

}  // namespace

std::string StoreFilterText(std::string_view storeId) {
    return "[StoreID] = " + data::QuotedStr(storeId);
}

std::string FirmViewFilterText(int view, std::string_view storeId) {
    // The Stores view ignores the store ID; views 0 to 2 use the view number as the FirmType,
    // which works because FirmView and FirmType agree on 0, 1 and 2.
    if (view == kStoresView)
        return "[FirmType] = " + std::to_string(kStoreFirm);
    if (view == kAllView)
        return {};
    const std::string store = storeId.empty() ? std::string() : StoreFilterText(storeId) + " and ";
    return store + "[FirmType] = " + std::to_string(view);
}

std::string StateFirmEMail(std::string_view stateCode) {
    return std::string(stateCode) + kStateEMailDomain;
}

std::string ShipperIDText(int number) {
    std::string digits = std::to_string(number);
    // Only shorter numbers are padded: 42 becomes "000042", while 1234567 is returned as it is.
    if (digits.size() < 6)
        digits.insert(0, 6 - digits.size(), '0');
    return digits;
}

FirmOperations::FirmOperations(data::TDataModule1& dataModule, data::TuData& uData)
    : dataModule_(dataModule), uData_(uData), shipperNumberSource_(DefaultShipperNumber) {}

Table& FirmOperations::Firm() {
    RequireFirmOpen();
    return uData_.Firm;
}

void FirmOperations::RequireFirmOpen() const {
    if (!uData_.Firm.Active()) {
        throw FirmError("The firm table " + uData_.Firm.FileName().string() + " is not open");
    }
}

// ---- Views and generated values ----------------------------------------------------------------

void FirmOperations::SetFirmFilter(int view) {
    // Views outside 0 to 4 are refused before anything changes, so the previous view and filter
    // stay in force.
    if (view < kStateView || view > kAllView) {
        throw FirmError("There is no firm view " + std::to_string(view));
    }
    firmFilterType_ = view;
    Table& firm = uData_.Firm;
    {
        const data::ControlsDisabled quiet(firm);
        ApplyFilter(firm, FirmViewFilterText(view, currentStoreId_), view != kAllView);
    }
    if (firm.Active())
        firm.First();
}

std::string FirmOperations::NextFirmNumber() const {
    RequireFirmOpen();
    // RecordCount follows the current filter, so the caller must choose the view first: with four
    // retail firms shown for the store, the result is "1005".
    return std::to_string(uData_.Firm.RecordCount() + kFirstFirmNumber);
}

std::string FirmOperations::RandomShipperID() {
    return ShipperIDText(shipperNumberSource_());
}

void FirmOperations::SetShipperNumberSource(std::function<int()> source) {
    shipperNumberSource_ = source ? std::move(source) : std::function<int()>(DefaultShipperNumber);
}

// ---- States and zip codes ----------------------------------------------------------------------

std::string FirmOperations::CurrentStateID() const {
    // A state chosen with SelectState wins over the cStates row, even when cStates has no row for
    // it.
    if (!stateCode_.empty())
        return stateCode_;
    const Table& states = uData_.cStates;
    if (!states.Active() || states.IsEmpty())
        return {};
    return data::ValueToText(states.ValueAt(states.RecNo(), states.FieldIndex("STATEID")));
}

void FirmOperations::SelectState(std::string_view stateCode) {
    // The code is kept whether or not Locate finds its row.
    stateCode_ = std::string(stateCode);
    if (uData_.cStates.Active())
        uData_.cStates.Locate("STATEID", data::Value(stateCode));
}

std::optional<std::string> FirmOperations::StateRowText(const char* field) const {
    const Table& states = uData_.cStates;
    if (!states.Active())
        return std::nullopt;
    // Looks the field up in the row of the current state; a closed table, a missing row or a null
    // field all give nullopt.
    const data::Value value = states.Lookup("STATEID", {data::Value(CurrentStateID())}, field);
    if (value.IsNull())
        return std::nullopt;
    return data::ValueToText(value);
}

ZipAndCity FirmOperations::NthZipOfState(std::string_view stateCode, int n) {
    Table& zips = uData_.ZipCodes;
    if (!zips.Active())
        return {};
    ZipAndCity result;
    {
        const data::ControlsDisabled quiet(zips);
        // Narrows ZipCodes to the state for the count and the row choice: n = 7 with three rows
        // clamps to 2 and moves to record 3, as RecNo counts from 1; a negative n takes the first
        // row.
        ApplyFilter(zips, "[St] = " + data::QuotedStr(stateCode), true);
        const int count = zips.RecordCount();
        if (count > 0) {
            zips.SetRecNo(std::clamp(n, 0, count - 1) + 1);
            result = {zips.FieldByName("Zip").AsString(), zips.FieldByName("City").AsString()};
        }
        zips.SetFiltered(false);
    }
    return result;
}

std::string FirmOperations::FirstZipOfState() {
    Table& zips = uData_.ZipCodes;
    // Both FirstZipOfState and CountyOfState read the first ZipCodes row whose ST equals the
    // current state; a closed table or no such row gives an empty string.
    if (!zips.Active() || !zips.Locate("ST", data::Value(CurrentStateID())))
        return {};
    return zips.FieldByName("Zip").AsString();
}

std::string FirmOperations::CountyOfState() {
    Table& zips = uData_.ZipCodes;
    if (!zips.Active() || !zips.Locate("ST", data::Value(CurrentStateID())))
        return {};
    const std::string key = zips.FieldByName("CountyKey").AsString();
    // Takes up to three characters after the first two: a key "13121" gives "121", "131" gives
    // "1", and a key of two characters or fewer gives an empty string.
    return key.size() > 2 ? key.substr(2, 3) : std::string();
}

// ---- Adding firms
// --------------------------------------------------------------------------------

void FirmOperations::SetText(const char* field, std::string_view value) {
    uData_.Firm.FieldByName(field).SetString(value);
}

// Every field of a generated Firm row; "FirmUse" is always 0.
struct FirmOperations::FirmRow {
    std::string storeId;
    int type = 0;
    std::string id;
    std::string name;
    std::string address;
    std::string city;
    std::string state;
    std::string zipCode;
    std::string phone;
    std::string eMail;
    std::string shipperId;
    std::string county;
};

void FirmOperations::AppendFirm(const FirmRow& row) {
    Table& firm = Firm();
    firm.Append();
    SetText("StoreID", row.storeId);
    firm.FieldByName("FirmType").SetInteger(row.type);
    SetText("FirmID", row.id);
    SetText("FirmName", row.name);
    SetText("FirmAddress", row.address);
    SetText("FirmCity", row.city);
    SetText("FirmState", row.state);
    SetText("FirmZipCode", row.zipCode);
    SetText("FirmPhone", row.phone);
    SetText("FirmeMail", row.eMail);
    firm.FieldByName("FirmUse").SetInteger(0);
    SetText("FirmShipperID", row.shipperId);
    SetText("FirmCounty", row.county);
    firm.Post();
}

void FirmOperations::AddStateFirm(std::string shipperId) {
    RequireFirmOpen();
    if (shipperId.empty() || shipperId == "000000")
        shipperId = RandomShipperID();
    const std::string state = CurrentStateID();
    const std::string county = CountyOfState();
    const std::string eMail = StateRowText("FirmeMail").value_or("");
    // A missing state row or null field becomes an empty string, so a state with no cStates row
    // still gets a State firm, with empty name, address, city, zip code and phone.
    auto authority = [this](const char* field) { return StateRowText(field).value_or(""); };
    AppendFirm({.storeId = currentStoreId_,
                .type = kStateFirm,
                .id = state,
                .name = authority("FirmName"),
                .address = authority("FirmAddress"),
                .city = authority("FirmCity"),
                .state = state,
                .zipCode = authority("FirmZipCode"),
                .phone = authority("FirmPhone"),
                .eMail = eMail.empty() ? StateFirmEMail(state) : eMail,
                .shipperId = shipperId,
                .county = county});
}

void FirmOperations::AppendCustomer(int view, int firmType, const std::string& idLetter,
                                    const std::string& name, const std::string& address, int n) {
    // The view is set first because NextFirmNumber counts the rows of the current view: with four
    // retail firms of the store shown, the new one becomes "R1005", named "GA Retail 1005 Name" in
    // GA.
    SetFirmFilter(view);
    const std::string number = NextFirmNumber();
    const std::string state = CurrentStateID();
    // City and zip code come from the state's zip-code row n, while the county comes from the
    // state's first zip-code row.
    const ZipAndCity zip = NthZipOfState(state, n);
    const std::string county = CountyOfState();
    AppendFirm({.storeId = currentStoreId_,
                .type = firmType,
                .id = idLetter + number,
                .name = name + number + " Name",
                .address = address + number + " Address",
                .city = zip.City,
                .state = state,
                .zipCode = zip.Zip,
                .phone = kGeneratedPhone,
                .eMail = kPlaceholderEMail,
                .shipperId = RandomShipperID(),
                .county = county});
}

void FirmOperations::AddRetailFirm(int n) {
    const std::string state = CurrentStateID();
    // Name and address both get the state code: state FL and number 1003 give "FL Retail 1003
    // Name" and "FL Retail 1003 Address".
    AppendCustomer(kRetailView, kRetailFirm, "R", state + " Retail ", state + " Retail ", n);
}

void FirmOperations::AddWholesaleFirm(int n) {
    AppendCustomer(kWholesaleView, kWholesaleFirm, "W", "Wholesale ", "Wholesale ", n);
}

void FirmOperations::AddStore(std::string zipCode) {
    SetFirmFilter(kStoresView);
    // A number counted from the view can repeat the ID of a store that is still there (after a
    // store was deleted) or of rows a deleted store left behind; two stores under one ID would
    // share their customers, and deleting one would delete the other's.
    auto used = [this](const std::string& storeId) {
        // A store ID counts as used when any open Firm, UFTRS or Grades table holds it; each
        // search runs on a clone named "StoreIDCheck", and closed tables are skipped.
        for (Table* table : {&uData_.Firm, &uData_.UFTRS, &uData_.Grades}) {
            if (!table->Active())
                continue;
            Table all("StoreIDCheck");
            all.CloneCursor(*table);
            if (!all.Lookup("StoreID", {data::Value(storeId)}, "StoreID").IsNull())
                return true;
        }
        return false;
    };
    // Counting starts from the stores in the Stores view: with 0S1001 and 0S1003 left after 0S1002
    // was deleted, the count 2 gives 1003, which is in use, so 0S1004 is chosen.
    int number = Firm().RecordCount() + kFirstFirmNumber;
    while (used(kStorePrefix + std::to_string(number)))
        ++number;
    const std::string storeId = kStorePrefix + std::to_string(number);
    // Checked before anything is appended or made current; number 10000 is the first to fail.
    if (storeId.size() > static_cast<std::size_t>(kStoreIdSize)) {
        throw FirmError("No store can be added: the store ID " + storeId + " is longer than " +
                        std::to_string(kStoreIdSize) + " characters");
    }
    const std::string digits = std::to_string(number);
    currentStoreId_ = storeId;
    const std::string state = CurrentStateID();
    if (zipCode.empty())
        zipCode = FirstZipOfState();
    const std::string county = CountyOfState();
    AppendFirm({.storeId = storeId,
                .type = kStoreFirm,
                .id = storeId,
                .name = "Store " + digits + " Name",
                .address = "Store " + digits + " Address",
                .city = "Store " + digits + " City",
                .state = state,
                .zipCode = zipCode,
                .phone = kGeneratedPhone,
                .eMail = kPlaceholderEMail,
                .shipperId = RandomShipperID(),
                .county = county});
}

// ---- Stores ------------------------------------------------------------------------------------

void FirmOperations::DeleteMatching(Table& table, const std::string& filterText, bool onlyFirst) {
    // The deletes run on a clone filtered to the matching rows; each round goes back to First and
    // deletes that row until the clone shows none, or after one row when onlyFirst is set.
    Table cursor(table.Name() + "Delete");
    cursor.CloneCursor(table);
    ApplyFilter(cursor, filterText, true);
    while (!cursor.IsEmpty()) {
        cursor.First();
        cursor.Delete();
        if (onlyFirst)
            break;
    }
}

void FirmOperations::DeleteStore(const std::string& storeId) {
    RequireFirmOpen();
    // Both tables are checked before anything is deleted, so a closed table stops the deletion
    // instead of leaving the store half removed.
    for (const Table* table : {&uData_.UFTRS, &uData_.Grades}) {
        if (!table->Active()) {
            throw FirmError("The store " + storeId + " cannot be deleted: the table " +
                            table->FileName().string() + " is not open");
        }
    }
    const std::string store = StoreFilterText(storeId);
    {
        const data::ControlsDisabled quietFirm(uData_.Firm);
        const data::ControlsDisabled quietTonnage(uData_.UFTRS);
        const data::ControlsDisabled quietGrades(uData_.Grades);
        uData_.Firm.CheckBrowseMode();
        // One transaction per table file. The store's records go last, so that a crash in
        // between leaves a store that can be deleted again rather than rows of no store.
        for (Table* table : {&uData_.UFTRS, &uData_.Grades}) {
            data::TableBatch batch(*table);
            DeleteMatching(*table, store, false);
            batch.Commit();
        }
        data::TableBatch batch(uData_.Firm);
        // State, retail and wholesale rows of the store are all removed; the store record itself
        // is deleted once, even if several rows of type 3 carry the ID.
        for (int type : {kStateFirm, kRetailFirm, kWholesaleFirm}) {
            DeleteMatching(uData_.Firm, store + " and [FirmType] = " + std::to_string(type), false);
        }
        DeleteMatching(uData_.Firm, store + " and [FirmType] = " + std::to_string(kStoreFirm),
                       true);
        batch.Commit();
    }
    // With the Stores view set, the current row is the first remaining store and SelectStore makes
    // it current; with no store left, the store ID is cleared and the three tables show every row.
    SetFirmFilter(kStoresView);
    if (!uData_.Firm.IsEmpty()) {
        SelectStore();
    } else {
        currentStoreId_.clear();
        ClearStoreFilters();
    }
}

void FirmOperations::ClearStoreFilters() {
    for (Table* table : {&uData_.Firm, &uData_.UFTRS, &uData_.Grades}) {
        const data::ControlsDisabled quiet(*table);
        ApplyFilter(*table, {}, false);
    }
}

void FirmOperations::SelectStore() {
    Table& firm = Firm();
    if (firm.IsEmpty())
        return;
    // Takes the StoreID of the current row whatever its type, so a customer row selects the store
    // it belongs to.
    currentStoreId_ = firm.FieldByName("StoreID").AsString();
    const std::string text = StoreFilterText(currentStoreId_);
    for (Table* table : {&uData_.Firm, &uData_.UFTRS}) {
        {
            const data::ControlsDisabled quiet(*table);
            ApplyFilter(*table, text, true);
        }
        if (table->Active())
            table->First();
    }
    // Grades is filtered only when it is open and holds rows: IsEmpty is asked with the filter
    // still off, so an empty Grades table stays unfiltered.
    Table& grades = uData_.Grades;
    const data::ControlsDisabled quiet(grades);
    ApplyFilter(grades, text, false);
    grades.SetFiltered(grades.Active() && !grades.IsEmpty());
}

// ---- Example firms
// -------------------------------------------------------------------------------

void FirmOperations::AddExampleFirmsOfStore(const char* storeState) {
    // The store's own state is chosen first, so AddStore takes its zip code and county from it.
    SelectState(storeState);
    ClearStoreFilters();
    AddStore();
    // Per store: one store record, and for each of GA, FL and AL a State firm, five retail
    // customers from zip rows 1 to 5 and one wholesale customer from row 7, 22 Firm rows in all.
    for (const char* state : kExampleStates) {
        SelectState(state);
        AddStateFirm();
        for (int n = 1; n <= kExampleRetailCount; ++n)
            AddRetailFirm(n);
        AddWholesaleFirm(kExampleWholesaleZipRow);
    }
}

void FirmOperations::BuildExampleFirms() {
    SetFirmFilter(kStoresView);
    // Each round removes the current store; a row that DeleteStore cannot remove ends the loop.
    for (int guard = uData_.Firm.RecordCount(); guard > 0 && !uData_.Firm.IsEmpty(); --guard) {
        const std::string storeId = uData_.Firm.FieldByName("StoreID").AsString();
        // A row without a StoreID cannot be deleted by store, so the loop stops there.
        if (storeId.empty())
            break;
        DeleteStore(storeId);
    }
    AddExampleFirmsOfStore("GA");
    AddExampleFirmsOfStore("AL");
}

void FirmOperations::CreateExampleFirms(const FileStepHook& hook) {
    // Checked before any table is closed, so a refusal leaves the tables open.
    if (!dataModule_.Example()) {
        throw FirmError("The example firms are made only while the example data are chosen");
    }
    const std::filesystem::path folder = dataModule_.UsrPath();
    // Closes the table, points it at the staging file and creates a new empty table there with the
    // schema's fields.
    auto stage = [](Table& table, const data::TableSchema& schema,
                    const std::filesystem::path& file) {
        table.Close();
        table.SetFileName(file);
        table.SetFieldDefs(schema.fields);
        table.CreateDataSet();
    };
    // All three are closed before RecoverFirmTables, which must run while no firm table is open.
    for (Table* table : {&uData_.cFirm, &uData_.Firm, &uData_.UFTRS})
        table->Close();
    try {
        // Leftovers of an earlier run that was cut short go first.
        RecoverFirmTables(folder);
        // From here Firm and UFTRS point at the new staged files; the current tables on disk stay
        // untouched until the publish.
        stage(uData_.Firm, data::schemas::Firm(), StagedFirmFile(folder));
        stage(uData_.UFTRS, data::schemas::UFTRS(), StagedUFTRSFile(folder));
        {
            // The staged tables are new files that nobody else reads yet: their rows go in as
            // one transaction each instead of one per row.
            data::TableBatch firms(uData_.Firm);
            data::TableBatch records(uData_.UFTRS);
            BuildExampleFirms();
            // Both batches commit only after every example row was built; if BuildExampleFirms
            // throws, neither Commit runs.
            firms.Commit();
            records.Commit();
        }
        // PublishStagedFirmTables needs the staged files complete and closed.
        uData_.Firm.Close();
        uData_.UFTRS.Close();
        PublishStagedFirmTables(folder, hook);
    } catch (...) {
        // Back to the tables as they are on disk: the old ones unless the new ones were already
        // committed.
        uData_.Firm.Close();
        uData_.UFTRS.Close();
        IgnoreFailure([&] { RecoverFirmTables(folder); });
        IgnoreFailure([&] { uData_.RefreshUser(); });
        throw;
    }
    // The first store becomes current and the Retail view then shows its retail customers.
    uData_.RefreshUser();
    SetFirmFilter(kStoresView);
    uData_.Firm.First();
    SelectStore();
    SetFirmFilter(kRetailView);
    // The example flag is set only after every step above succeeded.
    uData_.ExampleData = true;
}

void FirmOperations::RestoreCompanyFirms(const FileStepHook& hook) {
    if (dataModule_.Example()) {
        throw FirmError(
            "Saved firm tables are brought back only while the company data are chosen");
    }
    // The All view is chosen even when nothing is restored below.
    SetFirmFilter(kAllView);
    const std::filesystem::path folder = dataModule_.UsrPath();
    // Either saved copy is enough; with neither, the tables stay open and nothing changes.
    const bool saved = data::FileExistsNoCase(folder / firm_files::kFirmSaved) ||
                       data::FileExistsNoCase(folder / firm_files::kUFTRSSaved);
    if (!saved)
        return;
    for (Table* table : {&uData_.cFirm, &uData_.Firm, &uData_.UFTRS})
        table->Close();
    try {
        // On failure the tables are refreshed from what is on disk and the first error is
        // rethrown.
        RestoreSavedFirmTables(folder, hook);
    } catch (...) {
        IgnoreFailure([&] { uData_.RefreshUser(); });
        throw;
    }
    uData_.RefreshUser();
    uData_.Firm.First();
    uData_.UFTRS.First();
}

}  // namespace mixtal::workspace
