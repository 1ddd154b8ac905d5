// SPDX-License-Identifier: Apache-2.0
// Every table schema, field by field, against the tables of fields as the program's design gives
// them (typed here independently of the schema code), and the indexes each file is made with.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "data/Schemas.h"
#include "TestSupport.h"

namespace mixtal::data {
namespace {

// Binds a schema, as returned by its accessor, to the file name it must carry and the field list
// it is checked against. A null `fields` means the list is built by one of the functions found by
// file name in the test's `generated` map.
struct ExpectedSchema {
    const TableSchema& schema;
    const char* fileName;
    const char* fields;  // one "Name type" per line; ranges written out
};

// The analysis block WATER..SE shared by Fert (19-80) and MyFert (11-72).
const char* const kAnalysis = R"(
WATER float
CLAY float
AMMONIA float
HEATSOL float
HEATCAP float
HEATNH3 float
LIQP float
SOL32 float
SOL77 float
SALTINDEX float
CACO3 float
POLYCOAT bool
SULFURCOAT bool
CHELATE bool
N float
AMMN float
NITN float
UREAN float
OTHERN float
WINN float
COATN float
OCCLUDEDN float
SLOWN float
P float
K float
CA float
MG float
S float
B float
CO float
CU float
FE float
MN float
MO float
ZN float
CL float
WSCA float
WSMG float
WSS float
WSB float
WSCO float
WSCU float
WSFE float
WSMN float
WSMO float
WSZN float
CHCA float
CHMG float
CHS float
CHB float
CHCO float
CHCU float
CHFE float
CHMN float
CHMO float
CHZN float
AS float
CD float
HG float
NI float
PB float
SE float
)";

// The test expects 57 fields here. The list is returned as a std::string so that it can sit in the
// same map as the lists that are assembled piece by piece.
std::string ItemFields() {
    return R"(
Loc text(3)
Item text(8)
Bin text(3)
AccountNumber text(33)
CCDB text(8)
TYPE text(1)
InventoryName text(45)
InventoryUOM int16
InventoryLBS float
InventoryNUM int16
InventoryQOH float
InventoryCOST float
InventoryCommitted float
InventoryReorder float
InventoryLotNum text(15)
BeginningQty float
BeginningDate date-time
InvoiceName text(32)
InvoiceUOM int16
InvoiceLBS float
InvoiceNUM int16
Price1 float
Price2 float
Price3 float
Price4 float
Price5 float
Billable bool
FUSName text(16)
FUSCost float
FUSUOM int16
FUSLBS float
FUSReport bool
FUSMixed bool
FUSPromptLower bool
FUSPromptUpper bool
FUSLowerBound float
FUSUpperBound float
FUSMixUOM int16
IsFluid bool
Density float
SPG float
Ticks float
IsFormula bool
Formula text(8)
Regulated bool
Hazardous bool
ERG text(3)
DOT text(6)
ShipName memo
Placard memo
Class memo
Package text(3)
ListID text(40)
COKEY text(43)
UCC text(7)
PRODUCTID text(5)
BARCODE text(16)
)";
}

// The ten leading fields, the 62-line analysis block at positions 11 to 72, and six trailing
// fields give the 78 the test expects. Joining the raw strings leaves blank lines where one
// string's final newline meets the next string's leading newline; ParseFields skips those blank
// lines.
std::string MyFertFields() {
    return std::string(R"(
LOC text(3)
ITEM text(8)
UFTRS int16
BagBlkLq int16
FARM bool
SGN float
Release30 int16
Release60 int16
Release90 int16
Release120 int16
)") + kAnalysis +
           R"(
SOL232 float
SOL277 float
GRADE text(8)
USRGRADE text(65)
Release150 int16
Release180 int16
)";
}

// There are 13 leading fields. Then come two prefixes times 13 letters, which makes 26 flags. The
// last three fields bring the total to 42, which is the count the test expects.
std::string MyChemFields() {
    std::string fields = R"(
LOC text(3)
ITEM text(8)
UCC text(7)
ProductID text(5)
BarCode text(16)
COMPANY text(20)
EPA text(15)
ACTIVE float
RUP bool
SIGNAL text(13)
ACTION text(3)
POSTED bool
REI text(3)
)";
    // All PP flags come before all EE flags, so the order runs PPA…PPN, then EEA…EEN. The letter
    // string has 13 letters: A to N without I.
    for (const char* prefix : {"PP", "EE"}) {
        for (char letter : std::string("ABCDEFGHJKLMN")) {
            fields += std::string(prefix) + letter + " bool\n";
        }
    }
    // The memo fields named PP and EE follow the 26 flags that share their prefixes. COKEY is
    // last.
    return fields + "PP memo\nEE memo\nCOKEY text(43)\n";
}

// The 18 leading fields are followed by the analysis block at positions 19 to 80, the 15 CHEM
// fields at 81 to 95, and 13 trailing fields. That is 108 in all.
std::string FertFields() {
    std::string fields = std::string(R"(
ITEM text(8)
ITEMTYPE text(1)
NAME text(32)
MIXNAME text(16)
COMPANY text(20)
UFTRS int16
BagBlkLq int16
STATE int16
REPORT bool
REGULATED bool
DOT text(6)
ERG int16
SIZE float
SUNIT text(5)
PUNIT text(5)
DENSITY float
SPG float
SGN float
)") + kAnalysis;
    // The fields are CHEM1 to CHEM15, each text(8), in numeric order directly after SE.
    for (int i = 1; i <= 15; ++i)
        fields += "CHEM" + std::to_string(i) + " text(8)\n";
    return fields + R"(
USRGRADE text(65)
SORT text(36)
LICENSE text(5)
DATETIME date-time
BAGSIZE int16
RELEASE int16
SOL232 float
SOL277 float
PH float
COKEY text(43)
UCC text(7)
ProductID text(5)
BarCode text(16)
)";
}

// These lists are written out inline and used directly as ExpectedSchema::fields, so no map entry
// is needed for them.
const char* const kMySource = R"(
LOC text(3)
ITEM text(8)
AITEM text(8)
ITEMTYPE text(1)
Name text(32)
PERCENT float
CAS text(12)
MixName bool
)";

// "Unit Type int16" has a blank inside the field name. ParseFields splits at the last blank, so
// the name it gets is "Unit Type".
const char* const kUnits = R"(
Index int16
Unit text(5)
Metric bool
Volumetric bool
LBS float
Units int16
Name text(16)
Container bool
ContainerUnits text(5)
Unit Type int16
US text(2)
MT text(2)
X12 text(2)
)";

const char* const kActive = R"(
ITEM text(8)
ITEMTYPE text(10)
NAME text(32)
CAS text(12)
MOLWT float
SG float
FORMULA memo
LICENSE text(5)
DATETIME date-time
)";

const char* const kFrom = R"(
ITEM text(8)
AI text(8)
)";

const char* const kTag = R"(
NutNum int16
Type int16
Mixed bool
WaterSoluble bool
Chelated bool
InSet bool
Places int16
TagName text(50)
MixName text(16)
Code text(8)
IsNutrient bool
Primary bool
Secondary bool
Micro bool
Heavy bool
Round float
Footnote bool
Technical text(1)
SortKey int16
Suffix text(3)
ActiveIngredient bool
RelativeValue float
Language text(2)
)";

// Every field here is text of a fixed width, including the nutrient figures N, P and K. So a type
// change in the schema shows up as a type mismatch.
const char* const kUFTRS = R"(
StoreID text(6)
ZIP text(5)
GRADE text(11)
REFNUM text(15)
SHIPPERID text(6)
STATE text(2)
FERTYEAR text(4)
PERIOD text(2)
FERTCODE text(3)
UNITS text(1)
N text(3)
P text(3)
K text(3)
QUANTITY text(9)
CONTAINER text(1)
USE text(1)
PESTICIDE text(1)
COUNTY text(3)
TAXCODE text(1)
FIRMNAME text(30)
FIRMADDRESS text(30)
FIRMCITY text(20)
FIRMSTATE text(2)
FIRMZIPCODE text(9)
CUSTOMMIX text(1)
SECONDARY text(1)
CA text(3)
MG text(3)
S text(3)
CL text(3)
B text(4)
CU text(4)
FE text(4)
MN text(4)
ZN text(4)
MO text(4)
)";

const char* const kGrades = R"(
StoreID text(6)
ITEM text(8)
GRADE text(11)
FERTCODE text(3)
N text(3)
P text(3)
K text(3)
CA text(3)
MG text(3)
S text(3)
CL text(3)
B text(4)
CU text(4)
FE text(4)
MN text(4)
MO text(4)
ZN text(4)
CONTAINER text(1)
PESTICIDE text(1)
CUSTOMMIX text(1)
SECONDARY text(1)
)";

const char* const kFirm = R"(
StoreID text(6)
FirmType int32
FirmID text(10)
FirmName text(30)
FirmAddress text(30)
FirmCity text(20)
FirmState text(2)
FirmZipCode text(9)
FirmPhone text(15)
FirmeMail text(30)
FirmUse int32
FirmShipperID text(8)
FirmCounty text(3)
)";

const char* const kReport = R"(
StoreID text(6)
CountyKey text(5)
Code text(3)
Grade text(11)
Total float
Bag float
Bulk float
Liquid float
Farm float
NonFarm float
)";

const char* const kStates = R"(
FIPSSTATE int16
STATEID text(2)
STATENAME text(20)
TONTAX float
TONFEE float
NTONTAX float
PTONTAX float
NTAX float
VALTAX float
LIMEFEE float
ReportBy int16
BegMonth int16
ByCounty bool
FirmName text(30)
FirmAddress text(30)
FirmCity text(20)
FirmZipCode text(9)
FirmPhone text(20)
FirmeMail text(30)
)";

const char* const kCounties = R"(
FIPSSTATE int16
FIPSCOUNTY int16
STATEID text(2)
COUNTYNAME text(25)
COUNTYNUM int16
COUNTYKEY text(5)
)";

const char* const kZipCodes = R"(
ZIP text(5)
CountyKey text(5)
ST text(2)
CITY text(31)
)";

const char* const kFertDef = R"(
FERTCODE int16
FERTNAME text(40)
FERT_N float
FERT_P float
FERT_K float
FORM int16
GTYPE text(3)
LowN float
HighN float
LowP float
HighP float
LowK float
HighK float
)";

const char* const kAgProduct = R"(
FERTKEY text(5)
FERTCODE int16
FERTNAME text(70)
FERT_N float
FERT_P float
FERT_K float
FORM int16
GTIN text(14)
)";

// "Unit Type int16" -> {"Unit Type", Int16, 0}: the type is the last word.
std::vector<FieldDef> ParseFields(const std::string& text) {
    std::vector<FieldDef> fields;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty())
            continue;
        // If a line has no blank, rfind gives npos. Then blank + 1 wraps to 0, so both name and
        // type become the whole line. Unless that line is itself a type word, the line is reported
        // as unknown.
        const auto blank = line.rfind(' ');
        const std::string name = line.substr(0, blank);
        const std::string type = line.substr(blank + 1);
        // The field starts as Text with size 0. Non-text types keep size 0, and the test compares
        // that 0 against the schema's size.
        FieldDef field{name, FieldType::Text, 0};
        if (type.rfind("text(", 0) == 0) {
            // std::stoi reads the leading digits and stops at ')'. For example, "text(43)" gives
            // substr(5) = "43)", which parses to 43.
            field.size = std::stoi(type.substr(5));
        } else {
            // Type words must match exactly, so "Int16" or "text (3)" would not match.
            const std::vector<std::pair<std::string, FieldType>> words{
                {"int16", FieldType::Int16},
                {"int32", FieldType::Int32},
                {"bool", FieldType::Bool},
                {"float", FieldType::Float},
                {"date-time", FieldType::DateTime},
                {"memo", FieldType::Memo},
                {"decimal(20,4)", FieldType::Decimal}};
            bool known = false;
            for (const auto& [word, fieldType] : words) {
                if (word == type) {
                    field.type = fieldType;
                    known = true;
                }
            }
            // An unknown type fails the test with the offending line. The field is still added as
            // Text of size 0, so the counts and positions that follow stay aligned.
            EXPECT_TRUE(known) << line;
        }
        fields.push_back(field);
    }
    return fields;
}

// For each table, this checks the exact file name, the field count and, position by position, each
// field's name, type and size against the independently typed list.
TEST(SchemaTest, EveryTableMatchesItsFieldListFieldByField) {
    const std::vector<std::pair<ExpectedSchema, std::size_t>> tables{
        {{schemas::Item(), "Item.cds", nullptr}, 57},
        {{schemas::MyFert(), "MyFert.cds", nullptr}, 78},
        {{schemas::MySource(), "MySource.cds", kMySource}, 8},
        {{schemas::MyChem(), "MyChem.cds", nullptr}, 42},
        {{schemas::Units(), "Units.cds", kUnits}, 13},
        {{schemas::Fert(), "Fert.cds", nullptr}, 108},
        {{schemas::Active(), "Active.cds", kActive}, 9},
        {{schemas::From(), "From.cds", kFrom}, 2},
        {{schemas::Tag(), "Tag.cds", kTag}, 23},
        {{schemas::UFTRS(), "UFTRS.CDS", kUFTRS}, 36},
        {{schemas::Grades(), "GRADES.CDS", kGrades}, 21},
        {{schemas::Firm(), "Firm.CDS", kFirm}, 13},
        {{schemas::Report(), "Report.CDS", kReport}, 10},
        {{schemas::States(), "STATES.CDS", kStates}, 19},
        {{schemas::Counties(), "COUNTIES.CDS", kCounties}, 6},
        {{schemas::ZipCodes(), "ZIPCODES.CDS", kZipCodes}, 4},
        {{schemas::FertDef(), "FertDEf.CDS", kFertDef}, 13},
        {{schemas::AgProduct(), "AgProduct.CDS", kAgProduct}, 8},
    };
    // at() throws if a table with null `fields` has no entry here under its exact file name.
    const std::map<std::string, std::string> generated{{"Item.cds", ItemFields()},
                                                       {"MyFert.cds", MyFertFields()},
                                                       {"MyChem.cds", MyChemFields()},
                                                       {"Fert.cds", FertFields()}};
    for (const auto& [expected, count] : tables) {
        SCOPED_TRACE(expected.fileName);
        // The file name is compared exactly, case included. For example, FertDef's file must be
        // "FertDEf.CDS".
        EXPECT_EQ(expected.schema.fileName, expected.fileName);
        const std::vector<FieldDef> fields = ParseFields(
            expected.fields ? std::string(expected.fields) : generated.at(expected.fileName));
        // Both counts are asserted before indexing, so the loop below cannot read past either
        // vector. A failing ASSERT ends the whole test, so the tables after it go unchecked.
        ASSERT_EQ(fields.size(), count);
        ASSERT_EQ(expected.schema.fields.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            // The field number is printed from one, to match the numbering of the design lists.
            EXPECT_EQ(expected.schema.fields[i].name, fields[i].name) << "field " << i + 1;
            EXPECT_EQ(expected.schema.fields[i].type, fields[i].type) << fields[i].name;
            EXPECT_EQ(expected.schema.fields[i].size, fields[i].size) << fields[i].name;
        }
    }
}

// Each table's indexes are compared as a whole vector, so their order, names, field lists and both
// flags must all match. Then every field an index names must exist in the schema.
TEST(SchemaTest, TablesAreCreatedWithTheirNamedIndexes) {
    const std::vector<std::pair<const TableSchema*, std::vector<IndexDef>>> expected{
        {&schemas::Item(),
         {{"INVOICENAME", {"Loc", "InvoiceName"}, false, false},
          {"ITEM", {"Loc", "Item"}, true, false}}},
        {&schemas::MyFert(), {{"ITEM", {"LOC", "ITEM"}, false, false}}},
        {&schemas::MySource(), {{"LOCITEM", {"LOC", "ITEM"}, false, false}}},
        {&schemas::MyChem(), {{"ITEM", {"LOC", "ITEM"}, true, false}}},
        {&schemas::Fert(),
         {{"DEFAULT_ORDER", {"ITEM"}, true, false},
          {"FertClientDataSetName", {"Name"}, false, false},
          {"FertSortIndex", {"SORT"}, false, true},
          {"FertClientDataSetIndexNPK", {"N", "P", "K"}, false, true},
          {"FertClientDataSetIndexN", {"N"}, false, true},
          {"FertClientDataSetIndexP", {"P"}, false, true},
          {"FertClientDataSetIndexK", {"K"}, false, true}}},
        {&schemas::Tag(), {{"TagNutNum", {"NutNum"}, false, false}}},
        {&schemas::UFTRS(),
         {{"UFTRSIndex1",
           {"StoreID", "State", "FertYear", "Period", "County", "FertCode", "Grade"},
           false,
           false}}},
        {&schemas::Grades(),
         {{"GradesIndex2",
           {"N", "P", "K", "Ca", "Mg", "S", "Cl", "B", "Cu", "Fe", "Mn", "Mo", "Zn"},
           false,
           false}}},
    };
    for (const auto& [schema, indexes] : expected) {
        SCOPED_TRACE(schema->fileName);
        EXPECT_EQ(schema->indexes, indexes);
        for (const IndexDef& index : schema->indexes) {
            for (const std::string& field : index.fields) {
                // Several index fields differ in case from the schema's fields, for example
                // "FertYear" against "FERTYEAR", or "Name" against "NAME". So this passes only if
                // FindFieldDef ignores case; a negative result means the field was not found.
                EXPECT_GE(FindFieldDef(schema->fields, field), 0) << index.name << " " << field;
            }
        }
    }
}

// FindSchema takes a table name or a file name in any case. "fertdef" finds FertDEf.CDS,
// "FIRM.CDS" finds Firm.CDS, and an unknown name gives null.
TEST(SchemaTest, SchemasAreFoundByTableOrFileName) {
    EXPECT_EQ(schemas::FindSchema("fertdef"), &schemas::FertDef());
    EXPECT_EQ(schemas::FindSchema("FIRM.CDS"), &schemas::Firm());
    EXPECT_EQ(schemas::FindSchema("Groups"), nullptr);
    EXPECT_EQ(schemas::CommunityTables().size(), 10u);
}

}  // namespace
}  // namespace mixtal::data
