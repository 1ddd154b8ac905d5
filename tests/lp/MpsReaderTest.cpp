// SPDX-License-Identifier: Apache-2.0
// Reading model files: the format's rules, the program's own sections, and bad input.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "lp/LpErrors.h"
#include "lp/NumberText.h"
#include "lp/TMPS.h"
#include "support/ModelText.h"

namespace mixtal::lp {
namespace {

using testing::Lines;

// The lines of a text as it is, nothing converted.
std::vector<std::string> SplitLineViewsCopy(std::string_view text) {
    // The views point into text; copying them gives lines that own their bytes, which is what
    // ReadMPS takes.
    const std::vector<std::string_view> views = SplitLineViews(text);
    return std::vector<std::string>(views.begin(), views.end());
}
using testing::ReadModel;
constexpr double kInf = std::numeric_limits<double>::infinity();

// Holds one case for most rules: COST and PRICE as objective rows, an RHS and a BOUND naming
// unknown codes (XX, NOPE) that do not stop the read, ranges on a G and an L row, PRODUCT fixed at
// 1, and after ENDATA the scale sections with a bad scale, an empty scale and a name longer than
// 32 characters; the * lines are column rulers.
const char* const kModel = R"mps(
NAME          BLEND
ROWS
 G  N
 G  P
 N  COST
 L  CL
 N  PRICE
 E  WT
COLUMNS
*234567890123456789012345678901234567890123456789012345678901
    UREA      N             0.460000   WT            1.000000
    UREA      COST        500.000000   PRICE       600.000000
    MOP       CL            0.470000   WT            1.000000
    MOP       COST        430.000000
    PRODUCT   WT           -1.000000
RHS
    RHS1      N             0.100000   CL            0.050000
    RHS1      XX            1.000000
RANGES
    RANGE1    CL           -0.050000   N             0.020000
BOUNDS
 UP BND1      MOP           0.300000   NOPE          1.000000
 LO BND1      PRODUCT       1.000000
 UP BND1      PRODUCT       1.000000
ENDATA
ROWSCALE
*234567890123456789012345678901234567890123456789012345678901
    N         T   F     100.000000    00 Nitrogen
    P                    50.000000    00 Phosphate
    CL        F   T           abc     00 Chloride
COLSCALE
*234567890123456789012345678901234567890123456789012345678901
    UREA      F   F    2000.000000    07 Urea 46-0-0 with a name that runs on past thirty-two
    MOP       F   F                   00 Muriate of potash
ENDSCALE
)mps";

TEST(MpsReader, ReadsEntriesInTheirSlots) {
    TMPS model;
    ReadModel(model, kModel);
    // Rows keep their file order, with the objective rows COST and PRICE left out of the
    // restriction slots.
    EXPECT_EQ(model.ResPtr, (std::vector<std::string>{"_N", "_P", "_CL", "_WT"}));
    EXPECT_EQ(model.ActPtr, (std::vector<std::string>{"UREA", "MOP", "PRODUCT"}));
    EXPECT_EQ(model.ResC, model.ResPtr);
    EXPECT_EQ(model.ActC, model.ActPtr);
    // A freshly read model counts as solved, with no iteration run.
    EXPECT_EQ(model.Iteration, 0);
    EXPECT_TRUE(model.IsSolved());
    EXPECT_EQ(model.GetBB(0, 0), 0.46);
    EXPECT_EQ(model.GetBB(1, 2), 0.47);
    EXPECT_EQ(model.GetBB(2, 3), -1);
    model.Seek("_CL");
    // The row type L comes back as the bound text.
    EXPECT_EQ(model.GetBound(), "L");
}

TEST(MpsReader, CostsAndPricesAreDividedByTheScale) {
    TMPS model;
    ReadModel(model, kModel);
    model.Seek("UREA");
    // Costs and prices are divided by the material's COLSCALE scale: 500 / 2000 = 0.25 and 600 /
    // 2000 = 0.3.
    EXPECT_EQ(model.GetCost(), 0.25);
    EXPECT_EQ(model.GetPrice(), 0.3);
    EXPECT_EQ(model.GetUnitNum(), 7);
    // The name keeps its first 32 characters.
    EXPECT_EQ(model.GetName(), "Urea 46-0-0 with a name that run");
    model.Seek("MOP");
    EXPECT_EQ(model.GetScale(), 2000);  // empty scale field
    EXPECT_EQ(model.GetCost(), 430.0 / 2000);
}

TEST(MpsReader, BoundsFollowTheRowTypes) {
    TMPS model;
    ReadModel(model, kModel);
    struct Expected {
        const char* key;
        double lower;
        double upper;
    };
    // N: RHS 0.1 and range 0.02 on a G row give 0.1..0.12; CL: RHS 0.05 and range -0.05 on an L
    // row give 0..0.05, the size of the range taken below the RHS; P has no RHS and stays open
    // above; WT, an E row with no RHS, is fixed at 0.
    for (const Expected& e :
         {Expected{"_N", 0.1, 0.12}, Expected{"_P", 0, kInf}, Expected{"_CL", 0, 0.05},
          Expected{"_WT", 0, 0}, Expected{"MOP", 0, 0.3}, Expected{"PRODUCT", 1, 1}}) {
        model.Seek(e.key);
        // NEAR because 0.1 + 0.02 is not exactly 0.12 in binary.
        EXPECT_NEAR(model.GetLower(), e.lower, 1e-15) << e.key;
        if (std::isinf(e.upper)) {
            EXPECT_EQ(model.GetUpper(), e.upper) << e.key;
        } else {
            EXPECT_NEAR(model.GetUpper(), e.upper, 1e-15) << e.key;
        }
    }
    model.Seek("MOP");
    // A bounded column keeps its bound type as text.
    EXPECT_EQ(model.GetBound(), "UP");
}

TEST(MpsReader, ScaleSectionsSetFlagsScalesAndNames) {
    TMPS model;
    ReadModel(model, kModel);
    model.Seek("_N");
    EXPECT_TRUE(model.GetLowPmt());
    EXPECT_EQ(model.GetName(), "Nitrogen");
    model.Seek("_P");  // blank flags: both cleared, scale and name kept
    EXPECT_FALSE(model.GetLowPmt());
    EXPECT_FALSE(model.GetUpPmt());
    // The 50 on its line is not taken; 100 is the restriction default.
    EXPECT_EQ(model.GetScale(), 100);
    EXPECT_EQ(model.GetName(), "P");
    model.Seek("_CL");  // a scale that is no number is passed over
    EXPECT_FALSE(model.GetLowPmt());
    EXPECT_TRUE(model.GetUpPmt());
    // The bad scale leaves the default 100, yet the flags and the name on the same line are still
    // taken.
    EXPECT_EQ(model.GetScale(), 100);
    EXPECT_EQ(model.GetName(), "Chloride");
}

TEST(MpsReader, OptionalSectionsMayBeLeftOut) {
    TMPS model;
    ReadModel(model, R"mps(
ROWS
 G  N
COLUMNS
    UREA      N                 0.46
    PRODUCT   N                    0
BOUNDS
 UP BND1      UREA                 2
ENDATA
)mps");
    model.Seek("UREA");
    EXPECT_EQ(model.GetUpper(), 2);
    // The second read into the same model replaces the first; it has an RHS but no RANGES and no
    // PRODUCT column, and neither text has a NAME line.
    ReadModel(model, R"mps(
ROWS
 G  N
COLUMNS
    UREA      N                 0.46
RHS
    RHS1      N                  0.1
BOUNDS
 UP BND1      UREA                 2
ENDATA
)mps");
    model.Seek("_N");
    EXPECT_EQ(model.GetLower(), 0.1);
}

TEST(MpsReader, CrLfAndLfGiveTheSameModel) {
    std::string crlf;
    // Lines gives the model's lines without their ends; joining them with CRLF makes the file as
    // Windows writes it, and the 0.12 upper bound shows RANGES read through the CRs.
    for (const std::string& line : Lines(kModel)) {
        crlf += line + "\r\n";
    }
    TMPS a;
    TMPS b;
    a.ReadMPS("", SplitTextLines(crlf));
    ReadModel(b, kModel);
    EXPECT_EQ(a.ActPtr, b.ActPtr);
    a.Seek("_N");
    EXPECT_NEAR(a.GetUpper(), 0.12, 1e-15);
}

TEST(MpsReader, RegionalSeparatorIsAccepted) {
    // The separator is process-wide: with ',' set, the reader takes "0,46" and still "0.1", and it
    // goes back to '.' so later tests read as usual.
    SetDecimalSeparator(',');
    TMPS model;
    ReadModel(model, R"mps(
ROWS
 G  N
COLUMNS
    UREA      N                 0,46   COST            560,5
RHS
    RHS1      N                  0.1
ENDATA
)mps");
    SetDecimalSeparator('.');
    EXPECT_EQ(model.GetBB(0, 0), 0.46);
    model.Seek("UREA");
    // 560.5 at the default scale 2000.
    EXPECT_EQ(model.GetCost(), 560.5 / 2000);
}

TEST(MpsReader, CodesMatchWhateverTheirLetterCase) {
    TMPS model;
    // Codes are upper-cased before matching: "zN" finds row "Zn" and "cost" finds the COST row.
    ReadModel(model, R"mps(
ROWS
 G  n
 G  Zn
COLUMNS
    urea      N                 0.46   zN                0.01
    urea      cost               560
RHS
    RHS1      n                  0.1
ENDATA
)mps");
    EXPECT_EQ(model.ResPtr, (std::vector<std::string>{"_N", "_ZN"}));
    EXPECT_EQ(model.ActPtr, std::vector<std::string>{"UREA"});
    EXPECT_EQ(model.GetBB(0, 0), 0.46);
    EXPECT_EQ(model.GetBB(0, 1), 0.01);
    model.Seek("UREA");
    EXPECT_EQ(model.GetCost(), 560.0 / 2000);
    model.Seek("_N");
    EXPECT_EQ(model.GetLower(), 0.1);
}

TEST(MpsReader, LongCodesAreCutToEightCharacters) {
    TMPS model;
    // Codes keep their first eight characters, so NITROGENTOTAL and NITROGEN name the same row.
    ReadModel(model, R"mps(
ROWS
 G  NITROGENTOTAL
COLUMNS
    UREA      NITROGEN          0.46
ENDATA
)mps");
    EXPECT_EQ(model.ResPtr, std::vector<std::string>{"_NITROGEN"});
    EXPECT_EQ(model.GetBB(0, 0), 0.46);
}

// One refused file: name gives the test its name, line the line the error points to (0 when it
// concerns the whole file), and message a part the error text must contain.
struct BadFile {
    std::string name;
    std::string text;
    std::size_t line;
    std::string message;
};

// Lines count from 1, and a section with no end is reported on its header line; the length 62
// keeps the NUL inside the string, and the last cases check cuts at the fixed code and name
// columns and a Windows-1252 code that grows past eight bytes once converted.
const BadFile kBadFiles[] = {
    {"NoRows", "NAME          X\nCOLUMNS\n    UREA      N   0.46\nENDATA\n", 0, "no ROWS section"},
    {"NoColumns", "ROWS\n G  N\nRHS\nENDATA\n", 0, "no COLUMNS section"},
    {"CutInsideColumns", "ROWS\n G  N\nCOLUMNS\n    UREA      N                 0.46\n    UREA", 3,
     "section COLUMNS has no end"},
    {"CutInsideScales",
     "ROWS\n G  N\nCOLUMNS\n    UREA      N                 0.46\nENDATA\nROWSCALE\n", 6,
     "section ROWSCALE has no end"},
    {"SectionsOutOfOrder", "COLUMNS\n    UREA      N                 0.46\nROWS\n G  N\nENDATA\n",
     1, "section COLUMNS stands before section ROWS"},
    {"CostNotANumber",
     "ROWS\n G  N\nCOLUMNS\n    UREA      N                 0.46\n    UREA      COST               "
     "5O0\nENDATA\n",
     5, "'5O0' is not a valid floating point value"},
    {"PriceMissing", "ROWS\n G  N\nCOLUMNS\n    UREA      PRICE\nENDATA\n", 4,
     "'' is not a valid floating point value"},
    {"UnitNotWhole",
     "ROWS\n G  N\nCOLUMNS\n    UREA      N                 0.46\nENDATA\nROWSCALE\nCOLSCALE\n"
     "    UREA      F   F    2000.000000    x1 Urea\nENDSCALE\n",
     8, "'x1' is not a valid integer value"},
    {"RepeatedRow",
     "ROWS\n G  N\n G  P\n L  N\nCOLUMNS\n    UREA      N                 0.46\nENDATA\n", 4,
     "row 'N' is given twice (first on line 2)"},
    {"ActivityLinesApart",
     "ROWS\n G  N\nCOLUMNS\n    UREA      N 0.46\n    MOP       N 0\n    UREA      COST "
     "1\nENDATA\n",
     6, "the lines of activity 'UREA' are not together (it began on line 4)"},
    {"RowWithoutCode", "ROWS\n G\nCOLUMNS\nENDATA\n", 2, "a ROWS line without a row code"},
    {"ActivityWithoutCode", "ROWS\n G  N\nCOLUMNS\n              N                 0.46\nENDATA\n",
     4, "a COLUMNS line without an activity code"},
    // A key is "_" + the row code: "N" and "_N" would be one restriction.
    {"RowNAndUnderscoreN", "ROWS\n G  N\n G  _N\nCOLUMNS\nENDATA\n", 3,
     "row code '_N' holds '_', which marks restriction keys"},
    {"UnderscoreInsideARowCode", "ROWS\n G  _P_N\nCOLUMNS\nENDATA\n", 2,
     "row code '_P_N' holds '_'"},
    {"UnderscoreInAnActivityCode",
     "ROWS\n G  N\nCOLUMNS\n    UREA_1    N                 0.46\nENDATA\n", 4,
     "activity code 'UREA_1' holds '_'"},
    {"TabInColumns", "ROWS\n G  N\nCOLUMNS\n    A\tCOST\t5\n    UREA      COST 1\nENDATA\n", 4,
     "a tab at column 6: the fields of a model file stand in fixed columns"},
    {"NulInACode",
     std::string("ROWS\n G  N\nCOLUMNS\n    UR\0EA    N                 0.46\nENDATA\n", 62), 4,
     "a NUL character at column 7"},
    {"C1ControlInAUtf8Name",
     "ROWS\n G  N\nCOLUMNS\n    UREA      N                 0.46\nENDATA\nROWSCALE\nCOLSCALE\n"
     "    UREA      F   F    2000.000000    00 Ur\xC2\x85\x65\nENDSCALE\n",
     8, "a control character (code 133) at column 44"},
    {"UnknownRowType", "ROWS\n X  N\nCOLUMNS\nENDATA\n", 2, "row type 'X' is not N, G, L or E"},
    {"CostDeclaredAsARestriction", "ROWS\n G  COST\nCOLUMNS\nENDATA\n", 2,
     "COST and PRICE are the objective rows (type N); a restriction cannot be called COST"},
    {"UnknownBoundType",
     "ROWS\n G  N\nCOLUMNS\n    UREA      N                 0.46\nBOUNDS\n MI BND1      UREA  "
     "               1\nENDATA\n",
     6, "bound type 'MI' is not LO, UP or FX"},
    {"CostOverflowsAtItsScale",
     "ROWS\n G  N\nCOLUMNS\n    UREA      N                 0.46\n    UREA      COST        "
     "     1e300\nENDATA\nROWSCALE\nCOLSCALE\n    UREA      F   F         1e-300    00 Urea\n"
     "ENDSCALE\n",
     5, "the cost 1E300 of activity 'UREA' at its scale 1E-300 is beyond the largest number"},
    {"RangeOverflows",
     "ROWS\n G  N\nCOLUMNS\n    UREA      N                 0.46\nRHS\n    RHS1      N       "
     "         1e308\nRANGES\n    RANGE1    N                1e308\nENDATA\n",
     8, "the range of row 'N' puts its bound beyond the largest number"},
    {"Utf8LetterCutByTheCodeColumns",
     "ROWS\n G  N\nCOLUMNS\n    UREA123\xC3\x89 N                 0.46\nENDATA\n", 4,
     "activity code: columns 5 to 12 cut a letter in two"},
    {"Utf8LetterCutByTheNameColumn",
     "ROWS\n G  N\nCOLUMNS\n    UREA      N                 0.46\nENDATA\nROWSCALE\nCOLSCALE\n"
     "    UREA      F   F    2000.000000    00\xD8\xBC"
     "alcium\nENDSCALE\n",
     8, "the name: column 42 cuts a letter in two"},
    {"Windows1252CodeTooLongInUtf8",
     "ROWS\n G  N\nCOLUMNS\n    \xC9\xC9\xC9\xC9\xC9     N                 0.46\nENDATA\n", 4,
     "takes 10 bytes in UTF-8, more than the 8 a model file holds"},
};

class BadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, AreRefusedWithTheLineAndTheOldModelStays) {
    const BadFile& bad = GetParam();
    TMPS model;
    // A good model is read and UREA made current first, so the test can show that the refused read
    // kept both the model and the cursor.
    ReadModel(model, kModel);
    model.Seek("UREA");
    try {
        model.ReadMPS("", SplitLineViewsCopy(bad.text));
        FAIL() << "read without an error";
    } catch (const MpsReadError& error) {
        EXPECT_EQ(error.Line(), bad.line);
        EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
        // Errors tied to a line start with "line N: ".
        if (bad.line > 0) {
            EXPECT_EQ(std::string(error.what()).rfind("line " + std::to_string(bad.line) + ": ", 0),
                      0u);
        }
    }
    EXPECT_EQ(model.ActPtr, (std::vector<std::string>{"UREA", "MOP", "PRODUCT"}));
    EXPECT_EQ(model.GetCost(), 0.25);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFiles, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& param) {
                             return param.param.name;
                         });

TEST(MpsReader, BinaryGarbageIsNoModel) {
    // A fixed seed keeps the 100000 bytes the same from run to run.
    std::mt19937_64 random(5);
    std::string garbage(100000, '\0');
    for (char& c : garbage) {
        c = static_cast<char>(random());
    }
    TMPS model;
    EXPECT_THROW(model.ReadMPS("", SplitTextLines(garbage)), MpsReadError);
}

// A model file of the given size: every activity has a coefficient in every restriction.
std::vector<std::string> ModelOfSize(std::size_t activities, std::size_t restrictions) {
    std::vector<std::string> lines = {"ROWS"};
    for (std::size_t j = 0; j < restrictions; ++j) {
        lines.push_back(" G  R" + std::to_string(j));
    }
    lines.push_back("COLUMNS");
    for (std::size_t i = 0; i < activities; ++i) {
        std::string code = "A" + std::to_string(i);
        // Padding to ten characters after the four-space indent starts the row code at column 15,
        // the fixed field where the reader looks for it.
        code.resize(10, ' ');
        // Each activity line carries 1 in R0 and 12 in COST.
        lines.push_back("    " + code + "R0                   1   COST                12");
    }
    lines.push_back("ENDATA");
    return lines;
}

TEST(MpsReader, ModelsUpToTheStatedSizeAreReadAndLargerOnesRefused) {
    TMPS model;
    // The largest model allowed is read in full.
    model.ReadMPS("", ModelOfSize(TMPS::kMaxActivities, TMPS::kMaxRestrictions));
    EXPECT_EQ(model.ActC.size(), TMPS::kMaxActivities);
    EXPECT_EQ(model.ResC.size(), TMPS::kMaxRestrictions);

    const std::string limits =
        "a group holds at most 2000 activities (materials) and 100 "
        "restrictions (nutrients)";
    struct Case {
        std::size_t activities;
        std::size_t restrictions;
        std::string counts;
    };
    for (const Case& c : {Case{TMPS::kMaxActivities + 1, 1, "2001 activities and 1 restrictions"},
                          Case{1, TMPS::kMaxRestrictions + 1, "1 activities and 101 restrictions"},
                          Case{1'000'000, 2, "1000000 activities and 2 restrictions"}}) {
        try {
            model.ReadMPS("", ModelOfSize(c.activities, c.restrictions));
            ADD_FAILURE() << c.counts << " read";
        } catch (const MpsReadError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "the model is too large: " + c.counts + ", where " + limits);
        }
        // A refused read leaves the largest model in place.
        EXPECT_EQ(model.ActC.size(), TMPS::kMaxActivities) << "the model in use stays";
    }
}

// Fields are cut from the file's own bytes: a Windows-1252 letter is one byte and one column.
const char* const kWindows1252Model =
    "ROWS\r\n"
    " G  N\r\n"
    " G  K\xC9\r\n"
    "COLUMNS\r\n"
    "    \xC9T\xC9       N             0.500000   K\xC9           0.250000\r\n"
    "    \xC9T\xC9       COST        300.000000\r\n"
    "ENDATA\r\n"
    "ROWSCALE\r\n"
    "COLSCALE\r\n"
    "    \xC9T\xC9       F   F    2000.000000    00 Engrais d'\xE9t\xE9 \x80 prix fixe, tr\xE8s "
    "bon\r\n"
    "ENDSCALE\r\n";

void ExpectTheWindows1252Model(TMPS& model) {
    // The Windows-1252 byte that reads as É is converted to UTF-8 in keys, codes and names.
    EXPECT_EQ(model.ResC, (std::vector<std::string>{"_N", "_K\u00C9"}));
    ASSERT_EQ(model.ActC, std::vector<std::string>{"\u00C9T\u00C9"});
    EXPECT_EQ(model.GetBB(0, 0), 0.5);
    EXPECT_EQ(model.GetBB(0, 1), 0.25);
    model.Seek("\u00C9T\u00C9");
    // 300 at the scale 2000.
    EXPECT_EQ(model.GetCost(), 300.0 / 2000);
    // 32 characters of the name, converted once cut.
    EXPECT_EQ(model.GetName(), "Engrais d'\u00E9t\u00E9 \u20AC prix fixe, tr\u00E8s");
}

TEST(MpsReader, AWindows1252FileIsCutOnItsOwnBytesAndReadsBackFromUtf8) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "mixtal-reader-1252.MPS";
    {
        // Binary mode writes the "\r\n" ends and the single-byte letters as they stand on every
        // platform.
        std::ofstream out(file, std::ios::binary);
        out << kWindows1252Model;
    }
    TMPS fromFile;
    // Read from disk and from lines, the same bytes must give the same model.
    fromFile.ReadMPSFile(file);
    ExpectTheWindows1252Model(fromFile);
    TMPS fromLines;
    fromLines.ReadMPS("", SplitLineViewsCopy(kWindows1252Model));
    ExpectTheWindows1252Model(fromLines);

    // Written back as UTF-8, where the letter takes two bytes: the file reads as the same model.
    fromFile.SaveMPSFile(file, "ETE");
    TMPS again;
    // É now takes two bytes, so ÉTÉ is five bytes, still within eight, and the reader gives back
    // the same model.
    again.ReadMPSFile(file);
    ExpectTheWindows1252Model(again);
    // The temporary file is removed once the checks have run.
    std::filesystem::remove(file);
}

TEST(MpsReader, AUtf8NameKeepsItsFirstThirtyTwoCharacters) {
    TMPS model;
    ReadModel(model, R"mps(
ROWS
 G  N
COLUMNS
    UREA      N                 0.46
ENDATA
ROWSCALE
COLSCALE
    UREA      F   F    2000.000000    00 Urée perlée, enrobée, à libération lente
ENDSCALE
)mps");
    model.Seek("UREA");
    // The cut counts characters, not bytes: the accented letters take two bytes each, yet 32
    // characters remain.
    EXPECT_EQ(model.GetName(), "Urée perlée, enrobée, à libérati");
}

}  // namespace
}  // namespace mixtal::lp
