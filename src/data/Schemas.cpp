// SPDX-License-Identifier: Apache-2.0
#include "data/Schemas.h"

namespace mixtal::data::schemas {

namespace {

// Text fields carry a size, the most characters a value may hold; every other kind of field is
// built with size 0.
FieldDef Text(const char* name, int size) {
    return {name, FieldType::Text, size};
}
FieldDef Int16(const char* name) {
    return {name, FieldType::Int16, 0};
}
FieldDef Int32(const char* name) {
    return {name, FieldType::Int32, 0};
}
FieldDef Bool(const char* name) {
    return {name, FieldType::Bool, 0};
}
FieldDef Float(const char* name) {
    return {name, FieldType::Float, 0};
}
FieldDef Time(const char* name) {
    return {name, FieldType::DateTime, 0};
}
FieldDef Memo(const char* name) {
    return {name, FieldType::Memo, 0};
}

// Concatenates the parts in the order given, so the order of the parts is the order of the fields
// in the schema.
std::vector<FieldDef> Join(std::initializer_list<std::vector<FieldDef>> parts) {
    std::vector<FieldDef> fields;
    for (const auto& part : parts)
        fields.insert(fields.end(), part.begin(), part.end());
    return fields;
}

// Floats, Bools and Texts build runs of fields of one type in name order, which keeps the long
// analysis lists short.
std::vector<FieldDef> Floats(std::initializer_list<const char*> names) {
    std::vector<FieldDef> fields;
    for (const char* name : names)
        fields.push_back(Float(name));
    return fields;
}

std::vector<FieldDef> Bools(std::initializer_list<const char*> names) {
    std::vector<FieldDef> fields;
    for (const char* name : names)
        fields.push_back(Bool(name));
    return fields;
}

std::vector<FieldDef> Texts(std::initializer_list<const char*> names, int size) {
    std::vector<FieldDef> fields;
    for (const char* name : names)
        fields.push_back(Text(name, size));
    return fields;
}

}  // namespace

// Built once, on first call, as a function-local static and then shared by reference. Fert and
// MyFert both copy it through Join, so a change here moves every later field of both tables. The
// six groups hold 11, 3, 22, 10, 10 and 6 fields, 62 in all.
const std::vector<FieldDef>& AnalysisFields() {
    static const std::vector<FieldDef> fields = Join({
        Floats({"WATER", "CLAY", "AMMONIA", "HEATSOL", "HEATCAP", "HEATNH3", "LIQP", "SOL32",
                "SOL77", "SALTINDEX", "CACO3"}),
        Bools({"POLYCOAT", "SULFURCOAT", "CHELATE"}),
        Floats({"N",     "AMMN", "NITN", "UREAN", "OTHERN", "WINN", "COATN", "OCCLUDEDN",
                "SLOWN", "P",    "K",    "CA",    "MG",     "S",    "B",     "CO",
                "CU",    "FE",   "MN",   "MO",    "ZN",     "CL"}),
        Floats({"WSCA", "WSMG", "WSS", "WSB", "WSCO", "WSCU", "WSFE", "WSMN", "WSMO", "WSZN"}),
        Floats({"CHCA", "CHMG", "CHS", "CHB", "CHCO", "CHCU", "CHFE", "CHMN", "CHMO", "CHZN"}),
        Floats({"AS", "CD", "HG", "NI", "PB", "SE"}),
    });
    return fields;
}

// Every schema lives in a function-local static, so each call returns the same object. IsOwnTable
// and FindSchema work with these addresses, and a copied schema is not one of them.
const TableSchema& Item() {
    // Item's ITEM index on Loc and Item has the same two flags as the ticket keys; INVOICENAME on
    // Loc and InvoiceName has neither flag set.
    static const TableSchema schema{
        "Item",
        "Item.cds",
        {Text("Loc", 3),
         Text("Item", 8),
         Text("Bin", 3),
         Text("AccountNumber", 33),
         Text("CCDB", 8),
         Text("TYPE", 1),
         Text("InventoryName", 45),
         Int16("InventoryUOM"),
         Float("InventoryLBS"),
         Int16("InventoryNUM"),
         Float("InventoryQOH"),
         Float("InventoryCOST"),
         Float("InventoryCommitted"),
         Float("InventoryReorder"),
         Text("InventoryLotNum", 15),
         Float("BeginningQty"),
         Time("BeginningDate"),
         Text("InvoiceName", 32),
         Int16("InvoiceUOM"),
         Float("InvoiceLBS"),
         Int16("InvoiceNUM"),
         Float("Price1"),
         Float("Price2"),
         Float("Price3"),
         Float("Price4"),
         Float("Price5"),
         Bool("Billable"),
         Text("FUSName", 16),
         Float("FUSCost"),
         Int16("FUSUOM"),
         Float("FUSLBS"),
         Bool("FUSReport"),
         Bool("FUSMixed"),
         Bool("FUSPromptLower"),
         Bool("FUSPromptUpper"),
         Float("FUSLowerBound"),
         Float("FUSUpperBound"),
         Int16("FUSMixUOM"),
         Bool("IsFluid"),
         Float("Density"),
         Float("SPG"),
         Float("Ticks"),
         Bool("IsFormula"),
         Text("Formula", 8),
         Bool("Regulated"),
         Bool("Hazardous"),
         Text("ERG", 3),
         Text("DOT", 6),
         Memo("ShipName"),
         Memo("Placard"),
         Memo("Class"),
         Text("Package", 3),
         Text("ListID", 40),
         Text("COKEY", 43),
         Text("UCC", 7),
         Text("PRODUCTID", 5),
         Text("BARCODE", 16)},
        {{"INVOICENAME", {"Loc", "InvoiceName"}, false, false},
         {"ITEM", {"Loc", "Item"}, true, false}},
    };
    return schema;
}

// MyFert's ten leading fields put the first analysis field at position 11 and the last at 72; the
// six fields after them follow SE.
const TableSchema& MyFert() {
    static const TableSchema schema{
        "MyFert",
        "MyFert.cds",
        Join({{Text("LOC", 3), Text("ITEM", 8), Int16("UFTRS"), Int16("BagBlkLq"), Bool("FARM"),
               Float("SGN"), Int16("Release30"), Int16("Release60"), Int16("Release90"),
               Int16("Release120")},
              AnalysisFields(),
              {Float("SOL232"), Float("SOL277"), Text("GRADE", 8), Text("USRGRADE", 65),
               Int16("Release150"), Int16("Release180")}}),
        {{"ITEM", {"LOC", "ITEM"}, false, false}},
    };
    return schema;
}

// LOCITEM keys MySource on LOC and ITEM, as the other own tables are keyed, though under another
// index name.
const TableSchema& MySource() {
    static const TableSchema schema{
        "MySource",
        "MySource.cds",
        {Text("LOC", 3), Text("ITEM", 8), Text("AITEM", 8), Text("ITEMTYPE", 1), Text("Name", 32),
         Float("PERCENT"), Text("CAS", 12), Bool("MixName")},
        {{"LOCITEM", {"LOC", "ITEM"}, false, false}},
    };
    return schema;
}

// Thirteen own fields come first, then 13 PP flags and 13 EE flags lettered A to N without I, then
// the PP and EE memos and COKEY.
const TableSchema& MyChem() {
    static const TableSchema schema{
        "MyChem",
        "MyChem.cds",
        Join({{Text("LOC", 3), Text("ITEM", 8), Text("UCC", 7), Text("ProductID", 5),
               Text("BarCode", 16), Text("COMPANY", 20), Text("EPA", 15), Float("ACTIVE"),
               Bool("RUP"), Text("SIGNAL", 13), Text("ACTION", 3), Bool("POSTED"), Text("REI", 3)},
              Bools({"PPA", "PPB", "PPC", "PPD", "PPE", "PPF", "PPG", "PPH", "PPJ", "PPK", "PPL",
                     "PPM", "PPN"}),
              Bools({"EEA", "EEB", "EEC", "EED", "EEE", "EEF", "EEG", "EEH", "EEJ", "EEK", "EEL",
                     "EEM", "EEN"}),
              {Memo("PP"), Memo("EE"), Text("COKEY", 43)}}),
        {{"ITEM", {"LOC", "ITEM"}, true, false}},
    };
    return schema;
}

// The field "Unit Type" holds a blank, so a filter must write it in brackets, as "[Unit Type] =
// 1". Units has no index.
const TableSchema& Units() {
    static const TableSchema schema{
        "Units",
        "Units.cds",
        {Int16("Index"), Text("Unit", 5), Bool("Metric"), Bool("Volumetric"), Float("LBS"),
         Int16("Units"), Text("Name", 16), Bool("Container"), Text("ContainerUnits", 5),
         Int16("Unit Type"), Text("US", 2), Text("MT", 2), Text("X12", 2)},
        {},
    };
    return schema;
}

// Eighteen fields precede the analysis, which therefore takes positions 19 to 80. Fifteen CHEM
// texts of 8 characters and 13 more fields follow. The indexes name N, P and K, which lie inside
// AnalysisFields, and write "Name" in another letter case than the field NAME.
const TableSchema& Fert() {
    static const TableSchema schema{
        "Fert",
        "Fert.cds",
        Join({{Text("ITEM", 8), Text("ITEMTYPE", 1), Text("NAME", 32), Text("MIXNAME", 16),
               Text("COMPANY", 20), Int16("UFTRS"), Int16("BagBlkLq"), Int16("STATE"),
               Bool("REPORT"), Bool("REGULATED"), Text("DOT", 6), Int16("ERG"), Float("SIZE"),
               Text("SUNIT", 5), Text("PUNIT", 5), Float("DENSITY"), Float("SPG"), Float("SGN")},
              AnalysisFields(),
              Texts({"CHEM1", "CHEM2", "CHEM3", "CHEM4", "CHEM5", "CHEM6", "CHEM7", "CHEM8",
                     "CHEM9", "CHEM10", "CHEM11", "CHEM12", "CHEM13", "CHEM14", "CHEM15"},
                    8),
              {Text("USRGRADE", 65), Text("SORT", 36), Text("LICENSE", 5), Time("DATETIME"),
               Int16("BAGSIZE"), Int16("RELEASE"), Float("SOL232"), Float("SOL277"), Float("PH"),
               Text("COKEY", 43), Text("UCC", 7), Text("ProductID", 5), Text("BarCode", 16)}}),
        {{"DEFAULT_ORDER", {"ITEM"}, true, false},
         {"FertClientDataSetName", {"Name"}, false, false},
         {"FertSortIndex", {"SORT"}, false, true},
         {"FertClientDataSetIndexNPK", {"N", "P", "K"}, false, true},
         {"FertClientDataSetIndexN", {"N"}, false, true},
         {"FertClientDataSetIndexP", {"P"}, false, true},
         {"FertClientDataSetIndexK", {"K"}, false, true}},
    };
    return schema;
}

// Active's ITEMTYPE holds up to 10 characters, where Fert and MySource allow 1.
const TableSchema& Active() {
    static const TableSchema schema{
        "Active",
        "Active.cds",
        {Text("ITEM", 8), Text("ITEMTYPE", 10), Text("NAME", 32), Text("CAS", 12), Float("MOLWT"),
         Float("SG"), Memo("FORMULA"), Text("LICENSE", 5), Time("DATETIME")},
        {},
    };
    return schema;
}

// TagNutNum orders the tags by NutNum, with neither flag set.
const TableSchema& Tag() {
    static const TableSchema schema{
        "Tag",
        "Tag.cds",
        {Int16("NutNum"),          Int16("Type"),          Bool("Mixed"),      Bool("WaterSoluble"),
         Bool("Chelated"),         Bool("InSet"),          Int16("Places"),    Text("TagName", 50),
         Text("MixName", 16),      Text("Code", 8),        Bool("IsNutrient"), Bool("Primary"),
         Bool("Secondary"),        Bool("Micro"),          Bool("Heavy"),      Float("Round"),
         Bool("Footnote"),         Text("Technical", 1),   Int16("SortKey"),   Text("Suffix", 3),
         Bool("ActiveIngredient"), Float("RelativeValue"), Text("Language", 2)},
        {{"TagNutNum", {"NutNum"}, false, false}},
    };
    return schema;
}

// From keeps only ITEM and AI and has no index.
const TableSchema& From() {
    static const TableSchema schema{"From", "From.cds", {Text("ITEM", 8), Text("AI", 8)}, {}};
    return schema;
}

// UFTRS stores every value as text of fixed size, the N, P and K figures and QUANTITY included.
// Its one index writes State, FertYear, Period, County and FertCode in another letter case than
// the fields.
const TableSchema& UFTRS() {
    static const TableSchema schema{
        "UFTRS",
        "UFTRS.CDS",
        {Text("StoreID", 6),   Text("ZIP", 5),       Text("GRADE", 11),
         Text("REFNUM", 15),   Text("SHIPPERID", 6), Text("STATE", 2),
         Text("FERTYEAR", 4),  Text("PERIOD", 2),    Text("FERTCODE", 3),
         Text("UNITS", 1),     Text("N", 3),         Text("P", 3),
         Text("K", 3),         Text("QUANTITY", 9),  Text("CONTAINER", 1),
         Text("USE", 1),       Text("PESTICIDE", 1), Text("COUNTY", 3),
         Text("TAXCODE", 1),   Text("FIRMNAME", 30), Text("FIRMADDRESS", 30),
         Text("FIRMCITY", 20), Text("FIRMSTATE", 2), Text("FIRMZIPCODE", 9),
         Text("CUSTOMMIX", 1), Text("SECONDARY", 1), Text("CA", 3),
         Text("MG", 3),        Text("S", 3),         Text("CL", 3),
         Text("B", 4),         Text("CU", 4),        Text("FE", 4),
         Text("MN", 4),        Text("ZN", 4),        Text("MO", 4)},
        {{"UFTRSIndex1",
          {"StoreID", "State", "FertYear", "Period", "County", "FertCode", "Grade"},
          false,
          false}},
    };
    return schema;
}

// As in UFTRS, the nutrients are texts. GradesIndex2 writes Ca, Mg, Cl, Cu, Fe, Mn, Mo and Zn in
// another letter case than the fields, and its nutrient order differs from the field order, which
// puts ZN before MO.
const TableSchema& Grades() {
    static const TableSchema schema{
        "Grades",
        "GRADES.CDS",
        {Text("StoreID", 6),  Text("ITEM", 8),      Text("GRADE", 11),    Text("FERTCODE", 3),
         Text("N", 3),        Text("P", 3),         Text("K", 3),         Text("CA", 3),
         Text("MG", 3),       Text("S", 3),         Text("CL", 3),        Text("B", 4),
         Text("CU", 4),       Text("FE", 4),        Text("MN", 4),        Text("MO", 4),
         Text("ZN", 4),       Text("CONTAINER", 1), Text("PESTICIDE", 1), Text("CUSTOMMIX", 1),
         Text("SECONDARY", 1)},
        {{"GradesIndex2",
          {"N", "P", "K", "Ca", "Mg", "S", "Cl", "B", "Cu", "Fe", "Mn", "Mo", "Zn"},
          false,
          false}},
    };
    return schema;
}

// Firm stores FirmType and FirmUse as 32-bit integers, and all its other fields as texts.
const TableSchema& Firm() {
    static const TableSchema schema{
        "Firm",
        "Firm.CDS",
        {Text("StoreID", 6), Int32("FirmType"), Text("FirmID", 10), Text("FirmName", 30),
         Text("FirmAddress", 30), Text("FirmCity", 20), Text("FirmState", 2),
         Text("FirmZipCode", 9), Text("FirmPhone", 15), Text("FirmeMail", 30), Int32("FirmUse"),
         Text("FirmShipperID", 8), Text("FirmCounty", 3)},
        {},
    };
    return schema;
}

// Report is reachable only through FindSchema; it is in none of CommunityTables, ExampleTables or
// TicketTables.
const TableSchema& Report() {
    static const TableSchema schema{
        "Report",
        "Report.CDS",
        Join({{Text("StoreID", 6), Text("CountyKey", 5), Text("Code", 3), Text("Grade", 11)},
              Floats({"Total", "Bag", "Bulk", "Liquid", "Farm", "NonFarm"})}),
        {},
    };
    return schema;
}

// The analysis of a sold blend, percent of its weight, in the nutrients a tonnage record holds.
const std::vector<FieldDef>& TicketAnalysisFields() {
    // The 13 floats follow the nutrient order of GradesIndex2, and Tickets appends them after its
    // own fields.
    static const std::vector<FieldDef> fields =
        Floats({"N", "P", "K", "CA", "MG", "S", "CL", "B", "CU", "FE", "MN", "MO", "ZN"});
    return fields;
}

namespace {

// Tickets, TicketDocs and TicketVoids share this StoreID plus TicketNo key with the same flags,
// each under its own index name.
IndexDef TicketKey(const char* name) {
    return {name, {"StoreID", "TicketNo"}, true, false};
}

}  // namespace

// Its 25 own fields put the analysis at positions 26 to 38. Besides the key, three indexes end in
// SoldAt: alone, after store and customer, and after Grade.
const TableSchema& Tickets() {
    static const TableSchema schema{
        "Tickets",
        "Tickets.CDS",
        Join({{Text("StoreID", 6), Int32("TicketNo"), Time("SoldAt"), Text("CustomerID", 10),
               Int32("CustomerType"), Text("CustomerName", 30), Text("CustomerAddress", 30),
               Text("CustomerCity", 20), Text("CustomerState", 2), Text("CustomerZip", 9),
               Text("CustomerCounty", 3), Int32("CustomerUse"), Memo("GroupName"),
               Text("Mode", 5), Memo("Request"), Text("Grade", 11), Float("OrderSize"),
               Int32("Rate"), Float("Tons"), Text("Language", 2), Float("Cost"), Float("Total"),
               Int32("FertCode"), Int32("Container"), Int32("Materials")},
              TicketAnalysisFields()}),
        {TicketKey("TicketKey"),
         {"TicketSoldAt", {"SoldAt"}, false, false},
         {"TicketCustomer", {"StoreID", "CustomerID", "SoldAt"}, false, false},
         {"TicketGrade", {"Grade", "SoldAt"}, false, false}},
    };
    return schema;
}

// TicketLineKey adds Line to the ticket key, so the materials of one ticket are told apart by
// their line number.
const TableSchema& TicketLines() {
    static const TableSchema schema{
        "TicketLines",
        "TicketLines.CDS",
        {Text("StoreID", 6), Int32("TicketNo"), Int32("Line"), Text("Item", 8), Text("Name", 32),
         Int32("Unit"), Float("PerTon"), Float("Quantity"), Float("Cost"), Float("Price"),
         Float("Total")},
        {{"TicketLineKey", {"StoreID", "TicketNo", "Line"}, true, false}},
    };
    return schema;
}

const TableSchema& TicketDocs() {
    static const TableSchema schema{
        "TicketDocs",
        "TicketDocs.CDS",
        {Text("StoreID", 6), Int32("TicketNo"), Memo("Label"), Memo("Mix"), Memo("Invoice"),
         Memo("File"), Memo("Model")},
        {TicketKey("TicketDocsKey")},
    };
    return schema;
}

const TableSchema& TicketVoids() {
    static const TableSchema schema{
        "TicketVoids",
        "TicketVoids.CDS",
        {Text("StoreID", 6), Int32("TicketNo"), Time("VoidedAt"), Memo("Reason"),
         Int32("ReplacedBy")},
        {TicketKey("TicketVoidKey")},
    };
    return schema;
}

// Only StoreID and LastNo are stored, and the key is on StoreID alone.
const TableSchema& TicketNumbers() {
    static const TableSchema schema{
        "TicketNumbers",
        "TicketNumbers.CDS",
        {Text("StoreID", 6), Int32("LastNo")},
        {{"TicketNumberStore", {"StoreID"}, true, false}},
    };
    return schema;
}

// The only list whose order is a stated rule; keep that order when adding a table.
const std::vector<const TableSchema*>& TicketTables() {
    static const std::vector<const TableSchema*> tables{&TicketNumbers(), &TicketDocs(),
                                                        &TicketLines(), &Tickets(),
                                                        &TicketVoids()};
    return tables;
}

// STATES keeps seven floats between the state names and the firm's address fields.
const TableSchema& States() {
    static const TableSchema schema{
        "STATES",
        "STATES.CDS",
        Join({{Int16("FIPSSTATE"), Text("STATEID", 2), Text("STATENAME", 20)},
              Floats({"TONTAX", "TONFEE", "NTONTAX", "PTONTAX", "NTAX", "VALTAX", "LIMEFEE"}),
              {Int16("ReportBy"), Int16("BegMonth"), Bool("ByCounty"), Text("FirmName", 30),
               Text("FirmAddress", 30), Text("FirmCity", 20), Text("FirmZipCode", 9),
               Text("FirmPhone", 20), Text("FirmeMail", 30)}}),
        {},
    };
    return schema;
}

const TableSchema& Counties() {
    static const TableSchema schema{
        "COUNTIES",
        "COUNTIES.CDS",
        {Int16("FIPSSTATE"), Int16("FIPSCOUNTY"), Text("STATEID", 2), Text("COUNTYNAME", 25),
         Int16("COUNTYNUM"), Text("COUNTYKEY", 5)},
        {},
    };
    return schema;
}

const TableSchema& ZipCodes() {
    static const TableSchema schema{
        "ZIPCODES",
        "ZIPCODES.CDS",
        {Text("ZIP", 5), Text("CountyKey", 5), Text("ST", 2), Text("CITY", 31)},
        {},
    };
    return schema;
}

const TableSchema& FertDef() {
    static const TableSchema schema{
        "FertDEf",
        "FertDEf.CDS",
        Join({{Int16("FERTCODE"), Text("FERTNAME", 40)},
              Floats({"FERT_N", "FERT_P", "FERT_K"}),
              {Int16("FORM"), Text("GTYPE", 3)},
              Floats({"LowN", "HighN", "LowP", "HighP", "LowK", "HighK"})}),
        {},
    };
    return schema;
}

const TableSchema& AgProduct() {
    static const TableSchema schema{
        "AgProduct",
        "AgProduct.CDS",
        Join({{Text("FERTKEY", 5), Int16("FERTCODE"), Text("FERTNAME", 70)},
              Floats({"FERT_N", "FERT_P", "FERT_K"}),
              {Int16("FORM"), Text("GTIN", 14)}}),
        {},
    };
    return schema;
}

// Ten schemas. This list and ExampleTables decide which files InstallCommunity and InstallExample
// write.
const std::vector<const TableSchema*>& CommunityTables() {
    static const std::vector<const TableSchema*> tables{
        &Units(),  &Fert(),     &Active(),   &Tag(),     &From(),
        &States(), &Counties(), &ZipCodes(), &FertDef(), &AgProduct()};
    return tables;
}

// The four own tables and the three tonnage tables UFTRS, Grades and Firm; Report and the ticket
// tables are not among them.
const std::vector<const TableSchema*>& ExampleTables() {
    static const std::vector<const TableSchema*> tables{&Item(),  &MyFert(), &MySource(), &MyChem(),
                                                        &UFTRS(), &Grades(), &Firm()};
    return tables;
}

const TableSchema* FindSchema(std::string_view name) {
    // A schema is found by name only if it is listed here; the other lists do not feed this one.
    // It has 23 entries.
    static const std::vector<const TableSchema*> all{
        &Item(),   &MyFert(), &MySource(), &MyChem(),   &Units(),   &Fert(),
        &Active(), &Tag(),    &From(),     &UFTRS(),    &Grades(),  &Firm(),
        &Report(), &States(), &Counties(), &ZipCodes(), &FertDef(), &AgProduct(),
        &Tickets(), &TicketLines(), &TicketDocs(), &TicketVoids(), &TicketNumbers()};
    // A linear scan in which the first schema whose table name or file name matches wins; an
    // unknown name gives nullptr.
    for (const TableSchema* schema : all) {
        if (EqualsNoCase(schema->table, name) || EqualsNoCase(schema->fileName, name)) {
            return schema;
        }
    }
    return nullptr;
}

}  // namespace mixtal::data::schemas
