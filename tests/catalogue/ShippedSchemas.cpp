// SPDX-License-Identifier: Apache-2.0
#include "ShippedSchemas.h"

namespace mixtal::catalogue_test {
namespace {

// Text fields set a width; every other helper below leaves width at its default of 0, since width
// counts characters only for Text.
Field Text(std::string name, int width) {
    return {std::move(name), Kind::Text, width};
}
Field Int16(std::string name) {
    return {std::move(name), Kind::Int16};
}
Field Bool(std::string name) {
    return {std::move(name), Kind::Bool};
}
Field Float(std::string name) {
    return {std::move(name), Kind::Float};
}
Field DateTime(std::string name) {
    return {std::move(name), Kind::DateTime};
}
Field Memo(std::string name) {
    return {std::move(name), Kind::Memo};
}

// Copies every field of `more` to the end of `to`, keeping their order, because the order of the
// list is the column order a shipped file must match.
void Append(std::vector<Field>& to, const std::vector<Field>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Builds one Float field per name, in the order given.
std::vector<Field> Floats(std::initializer_list<const char*> names) {
    std::vector<Field> fields;
    for (const char* name : names)
        fields.push_back(Float(name));
    return fields;
}

// Units has 13 columns. "Unit Type" keeps its space, because it must match the column header
// exactly.
std::vector<Field> UnitsFields() {
    return {Int16("Index"),     Text("Unit", 5),   Bool("Metric"),
            Bool("Volumetric"), Float("LBS"),      Int16("Units"),
            Text("Name", 16),   Bool("Container"), Text("ContainerUnits", 5),
            Int16("Unit Type"), Text("US", 2),     Text("MT", 2),
            Text("X12", 2)};
}

// Fert is built in four runs whose order is its column order: 18 leading fields, the 62 analysis
// fields, CHEM1 to CHEM15, then 13 trailing fields, giving 18 + 62 + 15 + 13 = 108 columns.
std::vector<Field> FertFields() {
    std::vector<Field> f = {Text("ITEM", 8),     Text("ITEMTYPE", 1), Text("NAME", 32),
                            Text("MIXNAME", 16), Text("COMPANY", 20), Int16("UFTRS"),
                            Int16("BagBlkLq"),   Int16("STATE"),      Bool("REPORT"),
                            Bool("REGULATED"),   Text("DOT", 6),      Int16("ERG"),
                            Float("SIZE"),       Text("SUNIT", 5),    Text("PUNIT", 5),
                            Float("DENSITY"),    Float("SPG"),        Float("SGN")};
    // AnalysisFields is defined below, outside this unnamed namespace; the header already declares
    // it, so it can be called here.
    Append(f, AnalysisFields());
    // i runs from 1 to 15 inclusive, giving CHEM1 to CHEM15, each Text of width 8; there is no
    // CHEM0.
    for (int i = 1; i <= 15; ++i)
        f.push_back(Text("CHEM" + std::to_string(i), 8));
    Append(f, {Text("USRGRADE", 65), Text("SORT", 36), Text("LICENSE", 5), DateTime("DATETIME"),
               Int16("BAGSIZE"), Int16("RELEASE"), Float("SOL232"), Float("SOL277"), Float("PH"),
               Text("COKEY", 43), Text("UCC", 7), Text("ProductID", 5), Text("BarCode", 16)});
    return f;
}

// FORMULA is a Memo and so has no width to check.
std::vector<Field> ActiveFields() {
    return {Text("ITEM", 8), Text("ITEMTYPE", 10), Text("NAME", 32),
            Text("CAS", 12), Float("MOLWT"),       Float("SG"),
            Memo("FORMULA"), Text("LICENSE", 5),   DateTime("DATETIME")};
}

// AIName is a lookup column filled from Active; it is not stored.
std::vector<Field> FromFields() {
    return {Text("ITEM", 8), Text("AI", 8)};
}

// Tag has 23 columns, most of them Bool flags; Technical is a one-character Text.
std::vector<Field> TagFields() {
    return {
        Int16("NutNum"),          Int16("Type"),          Bool("Mixed"),      Bool("WaterSoluble"),
        Bool("Chelated"),         Bool("InSet"),          Int16("Places"),    Text("TagName", 50),
        Text("MixName", 16),      Text("Code", 8),        Bool("IsNutrient"), Bool("Primary"),
        Bool("Secondary"),        Bool("Micro"),          Bool("Heavy"),      Float("Round"),
        Bool("Footnote"),         Text("Technical", 1),   Int16("SortKey"),   Text("Suffix", 3),
        Bool("ActiveIngredient"), Float("RelativeValue"), Text("Language", 2)};
}

// STATES has 3 identity columns, then the 7 tax and fee Floats, then 9 report and firm columns,
// giving 19 columns.
std::vector<Field> StatesFields() {
    std::vector<Field> f = {Int16("FIPSSTATE"), Text("STATEID", 2), Text("STATENAME", 20)};
    Append(f, Floats({"TONTAX", "TONFEE", "NTONTAX", "PTONTAX", "NTAX", "VALTAX", "LIMEFEE"}));
    Append(f, {Int16("ReportBy"), Int16("BegMonth"), Bool("ByCounty"), Text("FirmName", 30),
               Text("FirmAddress", 30), Text("FirmCity", 20), Text("FirmZipCode", 9),
               Text("FirmPhone", 20), Text("FirmeMail", 30)});
    return f;
}

std::vector<Field> CountiesFields() {
    return {Int16("FIPSSTATE"),     Int16("FIPSCOUNTY"), Text("STATEID", 2),
            Text("COUNTYNAME", 25), Int16("COUNTYNUM"),  Text("COUNTYKEY", 5)};
}

std::vector<Field> ZipCodesFields() {
    return {Text("ZIP", 5), Text("CountyKey", 5), Text("ST", 2), Text("CITY", 31)};
}

// FertDef has 13 columns. The N, P and K values come before FORM and GTYPE, and the bounds follow
// as Low and High pairs per nutrient.
std::vector<Field> FertDefFields() {
    std::vector<Field> f = {Int16("FERTCODE"), Text("FERTNAME", 40)};
    Append(f, Floats({"FERT_N", "FERT_P", "FERT_K"}));
    Append(f, {Int16("FORM"), Text("GTYPE", 3)});
    Append(f, Floats({"LowN", "HighN", "LowP", "HighP", "LowK", "HighK"}));
    return f;
}

std::vector<Field> AgProductFields() {
    return {Text("FERTKEY", 5), Int16("FERTCODE"), Text("FERTNAME", 70), Float("FERT_N"),
            Float("FERT_P"),    Float("FERT_K"),   Int16("FORM"),        Text("GTIN", 14)};
}

// Item is appended in runs so that the Float groups can use Floats. The total is 8 + 2 + 4 + 7 + 5
// + 31 = 57 columns, in exactly this order.
std::vector<Field> ItemFields() {
    std::vector<Field> f = {Text("Loc", 3),
                            Text("Item", 8),
                            Text("Bin", 3),
                            Text("AccountNumber", 33),
                            Text("CCDB", 8),
                            Text("TYPE", 1),
                            Text("InventoryName", 45),
                            Int16("InventoryUOM")};
    Append(f, {Float("InventoryLBS"), Int16("InventoryNUM")});
    Append(f, Floats({"InventoryQOH", "InventoryCOST", "InventoryCommitted", "InventoryReorder"}));
    Append(f, {Text("InventoryLotNum", 15), Float("BeginningQty"), DateTime("BeginningDate"),
               Text("InvoiceName", 32), Int16("InvoiceUOM"), Float("InvoiceLBS"),
               Int16("InvoiceNUM")});
    Append(f, Floats({"Price1", "Price2", "Price3", "Price4", "Price5"}));
    Append(f, {Bool("Billable"),       Text("FUSName", 16),    Float("FUSCost"),
               Int16("FUSUOM"),        Float("FUSLBS"),        Bool("FUSReport"),
               Bool("FUSMixed"),       Bool("FUSPromptLower"), Bool("FUSPromptUpper"),
               Float("FUSLowerBound"), Float("FUSUpperBound"), Int16("FUSMixUOM"),
               Bool("IsFluid"),        Float("Density"),       Float("SPG"),
               Float("Ticks"),         Bool("IsFormula"),      Text("Formula", 8),
               Bool("Regulated"),      Bool("Hazardous"),      Text("ERG", 3),
               Text("DOT", 6),         Memo("ShipName"),       Memo("Placard"),
               Memo("Class"),          Text("Package", 3),     Text("ListID", 40),
               Text("COKEY", 43),      Text("UCC", 7),         Text("PRODUCTID", 5),
               Text("BARCODE", 16)});
    return f;
}

// MyFert has 10 leading fields, the 62 analysis fields, then 6 more, giving 78 columns. Release30
// to Release120 come before the analysis block, while Release150 and Release180 come after it.
std::vector<Field> MyFertFields() {
    std::vector<Field> f = {Text("LOC", 3),     Text("ITEM", 8),    Int16("UFTRS"),
                            Int16("BagBlkLq"),  Bool("FARM"),       Float("SGN"),
                            Int16("Release30"), Int16("Release60"), Int16("Release90"),
                            Int16("Release120")};
    Append(f, AnalysisFields());
    Append(f, {Float("SOL232"), Float("SOL277"), Text("GRADE", 8), Text("USRGRADE", 65),
               Int16("Release150"), Int16("Release180")});
    return f;
}

// MixName is a Bool here, unlike Fert's Text MIXNAME of width 16.
std::vector<Field> MySourceFields() {
    return {Text("LOC", 3),   Text("ITEM", 8),  Text("AITEM", 8), Text("ITEMTYPE", 1),
            Text("Name", 32), Float("PERCENT"), Text("CAS", 12),  Bool("MixName")};
}

}  // namespace

// The 62 fields are, in order: 11 property Floats, 3 coating Bools, 22 nutrient totals from N to
// CL, 10 water-soluble WS values, 10 chelated CH values and 6 metals from AS to SE. Fert and
// MyFert both splice in this same block.
std::vector<Field> AnalysisFields() {
    std::vector<Field> f = Floats({"WATER", "CLAY", "AMMONIA", "HEATSOL", "HEATCAP", "HEATNH3",
                                   "LIQP", "SOL32", "SOL77", "SALTINDEX", "CACO3"});
    Append(f, {Bool("POLYCOAT"), Bool("SULFURCOAT"), Bool("CHELATE")});
    Append(f, Floats({"N",     "AMMN", "NITN", "UREAN", "OTHERN", "WINN", "COATN", "OCCLUDEDN",
                      "SLOWN", "P",    "K",    "CA",    "MG",     "S",    "B",     "CO",
                      "CU",    "FE",   "MN",   "MO",    "ZN",     "CL"}));
    Append(f,
           Floats({"WSCA", "WSMG", "WSS", "WSB", "WSCO", "WSCU", "WSFE", "WSMN", "WSMO", "WSZN"}));
    Append(f,
           Floats({"CHCA", "CHMG", "CHS", "CHB", "CHCO", "CHCU", "CHFE", "CHMN", "CHMO", "CHZN"}));
    Append(f, Floats({"AS", "CD", "HG", "NI", "PB", "SE"}));
    return f;
}

// The function-local static is built once, on the first call, and lives until the program ends, so
// the returned reference stays valid. The list holds 13 tables: 10 in catalogue and 3 in example.
const std::vector<TableSchema>& ShippedTables() {
    static const std::vector<TableSchema> tables = {
        {"catalogue", "Units", UnitsFields()},       {"catalogue", "Fert", FertFields()},
        {"catalogue", "Active", ActiveFields()},     {"catalogue", "From", FromFields()},
        {"catalogue", "Tag", TagFields()},           {"catalogue", "STATES", StatesFields()},
        {"catalogue", "COUNTIES", CountiesFields()}, {"catalogue", "ZIPCODES", ZipCodesFields()},
        {"catalogue", "FertDef", FertDefFields()},   {"catalogue", "AgProduct", AgProductFields()},
        {"example", "Item", ItemFields()},           {"example", "MyFert", MyFertFields()},
        {"example", "MySource", MySourceFields()},
    };
    return tables;
}

// The list holds 41 codes, covering the analysis fields from N to CHZN except OCCLUDEDN. They
// differ from the column names only in letter case, for example AmmN for AMMN and WSCa for WSCA.
const std::vector<std::string>& BuilderAnalysisCodes() {
    static const std::vector<std::string> codes = {
        "N",    "AmmN", "NitN", "UreaN", "OtherN", "WinN", "COATN", "SlowN", "P",    "K",    "Ca",
        "Mg",   "S",    "B",    "Co",    "Cu",     "Fe",   "Mn",    "Mo",    "Zn",   "Cl",   "WSCa",
        "WSMg", "WSS",  "WSB",  "WSCo",  "WSCu",   "WSFe", "WSMn",  "WSMo",  "WSZn", "CHCa", "CHMg",
        "CHS",  "CHB",  "CHCo", "CHCu",  "CHFe",   "CHMn", "CHMo",  "CHZn"};
    return codes;
}

}  // namespace mixtal::catalogue_test
