// SPDX-License-Identifier: Apache-2.0
#include "data/UFTRSData.h"

#include "data/FileNames.h"
#include "data/Schemas.h"

namespace mixtal::data {

namespace {

// Only a text field is parsed. A field holding any other kind of value, or text that ParseFloat
// rejects, gives nothing.
std::optional<double> NumberField(const Record& record, const char* field) {
    const Value value = record.Get(field);
    if (!value.IsText())
        return std::nullopt;
    return ParseFloat(value.Text());
}

// Tons of a tonnage record, when its container or use (`field`) is one of `wanted`; 0 when it
// is not; null when the quantity or that field is empty or not a number.
Value TonsWhen(const Record& record, const char* field, double low, double high) {
    // The quantity is read first, so an empty or unreadable QUANTITY makes every tonnage column
    // null, whichever field is asked for.
    const auto quantity = NumberField(record, "QUANTITY");
    if (!quantity)
        return {};
    // With no field (the Tons column) every record counts. Otherwise the field's number must lie
    // between low and high, both included.
    if (field) {
        const auto kind = NumberField(record, field);
        if (!kind)
            return {};
        if (*kind < low || *kind > high)
            return 0.0;
    }
    // A QUANTITY of "2500" gives 2.5 here.
    return *quantity / 1000;
}

// Upper bound for NonFarm, so that any USE of 2 or above counts with no practical limit.
constexpr double kAny = 1e300;

}  // namespace

// The tables get their field definitions before DataModuleCreate opens them.
TuData::TuData(TDataModule1& dataModule) : dataModule_(dataModule) {
    ConfigureTables();
    DataModuleCreate();
}

TuData::~TuData() = default;

// Sets fields, indexes and calculated columns only. Nothing is opened here.
void TuData::ConfigureTables() {
    UFTRS.SetFieldDefs(schemas::UFTRS().fields);
    for (const IndexDef& index : schemas::UFTRS().indexes)
        UFTRS.AddIndexDef(index);
    UFTRS.SetIndexName("UFTRSIndex1");
    // CountyKey is STATE followed by COUNTY as text, and a null part adds nothing. STATE "12" and
    // COUNTY "041" give "12041".
    UFTRS.AddCalculatedField({"CountyKey", FieldType::Text, 6, [](const Record& r) {
                                  return Value(ValueToText(r.Get("STATE")) +
                                               ValueToText(r.Get("COUNTY")));
                              }});
    UFTRS.AddCalculatedField(
        {"FertCode2", FieldType::Text, 3, [](const Record& r) { return r.Get("FERTCODE"); }});
    // Tons, Bag, Bulk, Liq, Farm and NonFarm all go through TonsWhen. A record whose CONTAINER is
    // 2 shows its tons under Bulk and 0 under Bag and Liq.
    UFTRS.AddCalculatedField(
        {"Tons", FieldType::Float, 0, [](const Record& r) { return TonsWhen(r, nullptr, 0, 0); }});
    UFTRS.AddCalculatedField({"Bag", FieldType::Float, 0,
                              [](const Record& r) { return TonsWhen(r, "CONTAINER", 1, 1); }});
    UFTRS.AddCalculatedField({"Bulk", FieldType::Float, 0,
                              [](const Record& r) { return TonsWhen(r, "CONTAINER", 2, 2); }});
    UFTRS.AddCalculatedField({"Liq", FieldType::Float, 0,
                              [](const Record& r) { return TonsWhen(r, "CONTAINER", 3, 3); }});
    UFTRS.AddCalculatedField(
        {"Farm", FieldType::Float, 0, [](const Record& r) { return TonsWhen(r, "USE", 1, 1); }});
    UFTRS.AddCalculatedField({"NonFarm", FieldType::Float, 0,
                              [](const Record& r) { return TonsWhen(r, "USE", 2, kAny); }});

    Grades.SetFieldDefs(schemas::Grades().fields);
    for (const IndexDef& index : schemas::Grades().indexes)
        Grades.AddIndexDef(index);
    Grades.SetIndexName("GradesIndex2");

    Firm.SetFieldDefs(schemas::Firm().fields);
    Report.SetFieldDefs(schemas::Report().fields);

    States.SetFieldDefs(schemas::States().fields);
    States.SetIndexFieldNames("STATEID");
    // States and Counties take ZipCodesSource as master, with the field pairs ST/STATEID and
    // CountyKey/COUNTYKEY. The match uses the index fields set just before each call.
    States.SetMasterSource(ZipCodesSource.DataSet(), "ST", "STATEID");

    Counties.SetFieldDefs(schemas::Counties().fields);
    Counties.SetIndexFieldNames("COUNTYKEY");
    Counties.SetMasterSource(ZipCodesSource.DataSet(), "CountyKey", "COUNTYKEY");

    ZipCodes.SetFieldDefs(schemas::ZipCodes().fields);
    FertDef.SetFieldDefs(schemas::FertDef().fields);
    AgProduct.SetFieldDefs(schemas::AgProduct().fields);

    // The clone cursors cFirm, cStates and cCounties are not in this list.
    if (dataModule_.ReadOnly()) {
        for (Table* table : {&UFTRS, &Grades, &Firm, &Report, &States, &Counties, &ZipCodes,
                             &FertDef, &AgProduct}) {
            table->SetReadOnly(true);
        }
    }
}

// The table is closed and its fields cleared before it is defined again. It is then created empty
// in the user's data folder under the schema's file name.
void TuData::CreateDataFolderTable(Table& table, const TableSchema& schema) {
    table.Close();
    table.ClearFieldDefs();
    table.SetFileName(dataModule_.UsrPath() + schema.fileName);
    table.SetFieldDefs(schema.fields);
    table.CreateDataSet();
}

void TuData::CreateUFTRS() {
    CreateDataFolderTable(UFTRS, schemas::UFTRS());
}
void TuData::CreateGrades() {
    CreateDataFolderTable(Grades, schemas::Grades());
}
void TuData::CreateReport() {
    CreateDataFolderTable(Report, schemas::Report());
}
void TuData::CreateFirm() {
    CreateDataFolderTable(Firm, schemas::Firm());
}

void TuData::OpenDataFolderTables(std::vector<std::string>& errors) {
    const std::string folder = dataModule_.UsrPath();
    // Each table is opened in its own attempt. A StoreError on one table adds its message, and the
    // next table is still tried.
    auto attempt = [&errors](auto&& step) {
        try {
            step();
        } catch (const StoreError& error) {
            errors.push_back(error.what());
        }
    };
    // Reading only, a missing table is not made: it shows no rows.
    const bool create = !dataModule_.ReadOnly();
    attempt([&] {
        UFTRS.SetFileName(folder + "UFTRS.CDS");
        if (create && !FileExistsNoCase(UFTRS.FileName()))
            CreateUFTRS();
        UFTRS.OpenOrEmpty();
    });
    // This check sits outside any attempt, so the flag is set even when UFTRS failed to open.
    ExampleData = FileExistsNoCase(folder + "UFTRS2.CDS");
    attempt([&] {
        Grades.SetFileName(folder + "GRADES.CDS");
        if (create && !FileExistsNoCase(Grades.FileName()))
            CreateGrades();
        Grades.OpenOrEmpty();
    });
    attempt([&] {
        Firm.SetFileName(folder + "Firm.CDS");
        if (create && !FileExistsNoCase(Firm.FileName())) {
            // FirstTime is set only here, when Firm has to be made. In read-only mode it is left
            // as it was.
            FirstTime = true;
            CreateFirm();
        }
        Firm.OpenOrEmpty();
        // cFirm is cloned only after Firm opens. If Firm throws, the clone is skipped too.
        cFirm.CloneCursor(Firm);
    });
    // Tickets open outside the attempts, read-only when tables are not being created. Their
    // trouble is reported through Tickets.Problem() rather than through `errors`.
    Tickets.Open(folder, !create);
}

TonnageBuild TuData::PavexToUFTRS(const TonnagePeriod& period) {
    // The build gets fresh clones of UFTRS and ZipCodes rather than the shared tables. cFirm is
    // passed as it is.
    Table records;
    records.CloneCursor(UFTRS);
    Table zipCodes;
    zipCodes.CloneCursor(ZipCodes);
    return BuildTonnageRecords(Tickets, records, zipCodes, cFirm, period);
}

void TuData::RefreshUser() {
    // Each clone is closed before the table it copies. The reference tables of the program folder
    // stay open.
    for (Table* table : {&cFirm, &Firm, &Grades, &UFTRS})
        table->Close();
    Tickets.Close();
    std::vector<std::string> errors;
    OpenDataFolderTables(errors);
    // Only the first message is thrown, and any others are dropped.
    if (!errors.empty())
        throw StoreError({}, errors.front());
}

void TuData::DataModuleCreate() {
    // The flags and messages are reset, so a repeated call starts over.
    FirstTime = false;
    ExampleData = false;
    startupMessages_.clear();
    const std::string folder = dataModule_.AppPath();
    // Reference tables come from the program folder. A failure is recorded and the next table
    // still opens. Only States and Counties get a clone.
    auto open = [&](Table& table, const char* fileName, Table* clone) {
        try {
            table.SetFileName(folder + fileName);
            table.Open();
            if (clone)
                clone->CloneCursor(table);
        } catch (const StoreError& error) {
            startupMessages_.push_back(error.what());
        }
    };
    open(States, "STATES.CDS", &cStates);
    open(Counties, "COUNTIES.CDS", &cCounties);
    open(ZipCodes, "ZIPCODES.CDS", nullptr);
    open(FertDef, "FertDEf.CDS", nullptr);
    open(AgProduct, "AgProduct.CDS", nullptr);
    // The data folder tables add their errors to the same list, after those of the reference
    // tables.
    OpenDataFolderTables(startupMessages_);
    // Reading only, selling is off as a matter of course; anything else is a ticket table that
    // did not open.
    if (!Tickets.Problem().empty() && !dataModule_.ReadOnly())
        startupMessages_.push_back(Tickets.Problem());
}

void TuData::Close() {
    // Tickets close first, and each clone closes before its source table.
    Tickets.Close();
    for (Table* table : {&cFirm, &Firm, &Grades, &UFTRS, &Report, &AgProduct, &FertDef, &ZipCodes,
                         &cCounties, &Counties, &cStates, &States}) {
        table->Close();
    }
}

}  // namespace mixtal::data
