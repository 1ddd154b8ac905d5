// SPDX-License-Identifier: Apache-2.0
// Writing model files: what each section holds, and that every file reads back as the model.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "lp/LpErrors.h"
#include "lp/NumberText.h"
#include "lp/TMPS.h"
#include "lp/TextFile.h"
#include "support/ModelText.h"

namespace mixtal::lp {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const std::filesystem::path kModels = MIXTAL_MODELS_DIR;

// Restrictions N and K, activities UREA and MOP, the standard entries; per-acre defaults.
TMPS PerAcreModel() {
    TMPS model;
    // SetLengths must come before InitLP, and all AddData calls before InitLPData; that is the
    // order every model built in these tests follows.
    model.SetLengths(3, 3);
    model.InitLP();
    // Restrictions are added with type "G", activities with an empty type; costs and prices are
    // given divided by 2000, and the writer multiplies them back by the column scale of 2000, so
    // the file shows UREA COST 560 and MOP PRICE 500.
    model.AddData(true, "001", "N", "Nitrogen", 0, 0, "G");
    model.AddData(true, "001", "K", "Potash", 0, 0, "G");
    model.AddData(false, "001", "UREA", "Urea 46-0-0", 560.0 / 2000, 0, "");
    model.AddData(false, "001", "MOP", "Muriate of potash", 430.0 / 2000, 500.0 / 2000, "");
    model.InitLPData(false);
    // SetBB takes the activity index first and the restriction index second: (0,0) is UREA in N,
    // and (1,1) is MOP in K.
    model.SetBB(0, 0, 0.46);
    model.SetBB(1, 1, 0.6);
    model.SetGrade(false);
    return model;
}

// SaveMPS fills the given vector with the file's lines, so each call starts from an empty one.
std::vector<std::string> Saved(TMPS& model) {
    std::vector<std::string> lines;
    model.SaveMPS("BLEND", lines);
    return lines;
}

// A section's data lines are the lines after the exact header line, up to the first non-empty line
// that starts with neither a space nor '*'. Lines starting with '*' are dropped, and so are empty
// lines, which do not end the section. A header that is absent gives the same empty result as an
// empty section, so tests that need the difference also call Has.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& header) {
    const auto start = std::find(lines.begin(), lines.end(), header);
    if (start == lines.end()) {
        return {};
    }
    std::vector<std::string> section;
    for (auto line = start + 1; line != lines.end(); ++line) {
        if (!line->empty() && line->front() != ' ' && line->front() != '*') {
            break;
        }
        if (!line->empty() && line->front() != '*') {
            section.push_back(*line);
        }
    }
    return section;
}

// Matches whole lines only, so a header with trailing spaces would not count.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(MpsWriter, DefaultsWriteAnEmptyRhsAndNoRangesOrBounds) {
    TMPS model = PerAcreModel();
    const std::vector<std::string> lines = Saved(model);
    // "NAME" plus ten spaces puts the model name at the fifteenth column.
    EXPECT_EQ(lines[0], "NAME          BLEND");
    EXPECT_TRUE(Has(lines, "RHS"));
    // The RHS header is written even with nothing under it, while RANGES and BOUNDS are left out
    // when they would be empty.
    EXPECT_TRUE(Section(lines, "RHS").empty());
    EXPECT_FALSE(Has(lines, "RANGES"));
    EXPECT_FALSE(Has(lines, "BOUNDS"));
    EXPECT_EQ(Section(lines, "ROWS"),
              (std::vector<std::string>{" G  N", " G  K", " G  WT", " N  COST", " N  PRICE"}));
    // Restriction keys are their codes with a leading '_'; activity keys are the bare codes.
    model.Seek("_WT");
    EXPECT_EQ(model.GetBound(), "G");  // an empty row type is written, and kept, as "G"
}

TEST(MpsWriter, RowBoundsGoIntoRhsAndRanges) {
    TMPS model = PerAcreModel();
    // N stays "G" with 0.1 to 0.2, so its RHS is the lower bound 0.1 and its range is 0.2 - 0.1 =
    // 0.1. K becomes "L" with the same bounds, so its RHS is the upper bound 0.2 and its range is
    // 0.1 - 0.2 = -0.1.
    model.Seek("_N");
    model.SetLower(0.1);
    model.SetUpper(0.2);
    model.Seek("_K");
    model.SetBound("L");
    model.SetLower(0.1);
    model.SetUpper(0.2);
    const std::vector<std::string> lines = Saved(model);
    EXPECT_EQ(Section(lines, "RHS"),
              (std::vector<std::string>{"    RHS1      N             0.100000   ",
                                        "    RHS1      K             0.200000   "}));
    EXPECT_EQ(Section(lines, "RANGES"),
              (std::vector<std::string>{"    RANGE1    N             0.100000   ",
                                        "    RANGE1    K            -0.100000   "}));
}

TEST(MpsWriter, ProductBoundsInGradeModeAndAsCreated) {
    TMPS model = PerAcreModel();
    // In grade mode PRODUCT is written with both LO and UP bounds of 1.
    model.SetGrade(true);
    EXPECT_EQ(Section(Saved(model), "BOUNDS"),
              (std::vector<std::string>{" LO BND1      PRODUCT       1.000000   ",
                                        " UP BND1      PRODUCT       1.000000   "}));
    // A lower bound of 0 writes no LO line, but an upper bound of 0 still writes an UP line.
    model.Seek("PRODUCT");
    model.SetLower(0);
    model.SetUpper(0);
    EXPECT_EQ(Section(Saved(model), "BOUNDS"),
              std::vector<std::string>{" UP BND1      PRODUCT       0.000000   "});
}

// Entries go two to a line and are padded to fixed columns. Each activity's matrix entries are
// followed by COST and PRICE, which are written even when zero, while zero matrix entries such as
// UREA in K are left out. An odd count, as MOP's five entries, ends on a half line with no
// trailing padding.
TEST(MpsWriter, ColumnsPairEntriesAndEndWithCostAndPrice) {
    TMPS model = PerAcreModel();
    model.SetBB(1, 0, 0.01);  // MOP now holds N, K and the weight row
    const std::vector<std::string> columns = Section(Saved(model), "COLUMNS");
    EXPECT_EQ(columns, (std::vector<std::string>{
                           "    UREA      N             0.460000   WT            1.000000   ",
                           "    UREA      COST        560.000000   PRICE         0.000000   ",
                           "    MOP       N             0.010000   K             0.600000   ",
                           "    MOP       WT            1.000000   COST        430.000000   ",
                           "    MOP       PRICE       500.000000",
                           "    PRODUCT   WT           -1.000000   COST          0.000000   ",
                           "    PRODUCT   PRICE         0.000000",
                       }));
}

TEST(MpsWriter, ScaleLinesCarryFlagsScaleUnitAndTheWholeName) {
    TMPS model = PerAcreModel();
    model.Seek("UREA");
    model.SetName("Urea 46-0-0 prilled, coated with a urease inhibitor");
    // The unit number is written in two digits, so 7 becomes "07", and the name is written whole
    // however long it is.
    model.SetUnitNum(7);
    const std::vector<std::string> lines = Saved(model);
    EXPECT_EQ(Section(lines, "ROWSCALE")[0], "    N         T   F     100.000000    00 Nitrogen");
    EXPECT_EQ(Section(lines, "COLSCALE")[0],
              "    UREA      F   F    2000.000000    07 Urea 46-0-0 prilled, coated with a urease "
              "inhibitor");
    // The file ends with the ENDSCALE line, after the scale sections.
    EXPECT_EQ(lines.back(), "ENDSCALE");
}

TEST(MpsWriter, NumbersAreWrittenWithAPointWhateverTheRegion) {
    // The separator is global, so it is put back before any check can fail and leave it set for
    // later tests.
    SetDecimalSeparator(',');
    TMPS model = PerAcreModel();
    const std::vector<std::string> lines = Saved(model);
    SetDecimalSeparator('.');
    EXPECT_TRUE(Has(lines, "    UREA      N             0.460000   WT            1.000000   "));
}

// Each case: one restriction's type and bounds, or one activity's bounds, through a file and back.
struct BoundCase {
    const char* name;
    const char* key;
    const char* type;
    double lower;
    double upper;
};

const BoundCase kBoundCases[] = {
    {"GreaterThan", "_N", "G", 0.1, kInf},       {"GreaterWithUpper", "_N", "G", 0.1, 0.2},
    {"GreaterFixed", "_N", "G", 0.1, 0.1},       {"GreaterZeroUpperOnly", "_N", "G", 0, 0.3},
    {"GreaterNegative", "_N", "G", -0.05, kInf}, {"LessThan", "_K", "L", 0, 0.2},
    {"LessThanZero", "_K", "L", 0, 0},           {"LessNegative", "_K", "L", -0.2, -0.1},
    {"LessRanged", "_K", "L", 0.1, 0.2},         {"LessWithoutUpper", "_K", "L", 0.1, kInf},
    {"EqualPositive", "_K", "E", 0.12, 0.12},    {"EqualZero", "_K", "E", 0, 0},
    {"EqualNegative", "_K", "E", -0.1, -0.1},    {"EqualButApart", "_K", "E", 0.1, 0.2},
    {"WeightRowOpen", "_WT", "E", 0, 0},         {"ActivityNegativeLower", "UREA", "", -1, kInf},
    {"ActivityUpperZero", "UREA", "", 0, 0},     {"ActivityFixed", "UREA", "", 0.5, 0.5},
    {"ProductGrade", "PRODUCT", "", 1, 1},
};

class BoundsRoundTrip : public ::testing::TestWithParam<BoundCase> {};

TEST_P(BoundsRoundTrip, ReadsBackAsWritten) {
    const BoundCase& c = GetParam();
    TMPS model = PerAcreModel();
    model.Seek("PRODUCT");
    model.SetUpper(0);  // per-acre "PRODUCT" has no upper bound a file can carry
    model.Seek(c.key);
    // Only restrictions get a type; activities keep theirs.
    if (c.type[0] != '\0') {
        model.SetBound(c.type);
    }
    model.SetLower(c.lower);
    model.SetUpper(c.upper);
    std::vector<std::string> lines = Saved(model);
    TMPS copy;
    copy.ReadMPS("", lines);
    // Every entry is compared, not only the changed one, so a bound that spills into another row
    // or column also fails.
    for (const auto& [key, record] : model.ActRes) {
        ASSERT_TRUE(copy.Seek(key)) << key;
        EXPECT_NEAR(copy.GetLower(), record.LowerBound, 1e-12) << key;
        // An infinite bound is compared exactly, because EXPECT_NEAR on two infinities takes inf -
        // inf, which is NaN, and so fails.
        if (std::isinf(record.UpperBound)) {
            EXPECT_EQ(copy.GetUpper(), record.UpperBound) << key;
        } else {
            EXPECT_NEAR(copy.GetUpper(), record.UpperBound, 1e-12) << key;
        }
    }
}

// Each instance is named after its case, so a failure shows which bound shape broke.
INSTANTIATE_TEST_SUITE_P(Cases, BoundsRoundTrip, ::testing::ValuesIn(kBoundCases),
                         [](const ::testing::TestParamInfo<BoundCase>& param) {
                             return param.param.name;
                         });

// Each case: one change to a model after which no file could give it back; the writer refuses.
struct Unwritable {
    const char* name;
    std::function<void(TMPS&)> change;
    const char* message;
};

// Seeks the key, then calls the given setter on that entry, so each case fits on one line.
void SetField(TMPS& model, const char* key, void (TMPS::*set)(double), double value) {
    model.Seek(key);
    (model.*set)(value);
}

const Unwritable kUnwritable[] = {
    {"RestrictionCodeWithUnderscore",
     [](TMPS& m) {
         m.Seek("_N");
         m.SetCode("P_N");
     },
     "restriction 'P_N': '_' cannot stand in a code (it marks restriction keys)"},
    {"TwoActivitiesUnderOneCode",
     [](TMPS& m) {
         m.Seek("MOP");
         m.SetCode("urea");
     },
     "activity 'urea': it would read back as the same entry as 'UREA'"},
    {"TwoRestrictionsUnderOneCode",
     [](TMPS& m) {
         m.Seek("_K");
         m.SetCode(" N");
     },
     "restriction ' N': it would read back as the same entry as 'N'"},
    {"CodeLongerThanItsColumns",
     [](TMPS& m) {
         m.Seek("UREA");
         m.SetCode("UREA46PRILL");
     },
     "activity 'UREA46PRILL': the code takes 11 bytes, more than the 8 a model file holds"},
    {"CodeWithATab",
     [](TMPS& m) {
         m.Seek("UREA");
         m.SetCode("UR\tEA");
     },
     "the code holds a tab"},
    {"NameWithALineBreak",
     [](TMPS& m) {
         m.Seek("MOP");
         m.SetName("Muriate\nROWS");
     },
     "activity 'MOP': the name holds a control character"},
    {"NameNotUtf8",
     [](TMPS& m) {
         m.Seek("MOP");
         m.SetName("Chlorure de potassium \xE9");
     },
     "activity 'MOP': the name is not valid UTF-8 text"},
    {"RestrictionCalledCost",
     [](TMPS& m) {
         m.Seek("_K");
         m.SetCode("COST");
     },
     "restriction 'COST': COST and PRICE are the objective rows of a model file"},
    {"CostOverflowsAtItsScale",
     [](TMPS& m) {
         SetField(m, "UREA", &TMPS::SetCost, 1e300);
         m.SetScale(1e10);
     },
     "activity 'UREA': the cost at its scale is beyond the largest number a model file holds"},
    {"ScaleZero", [](TMPS& m) { SetField(m, "MOP", &TMPS::SetScale, 0); },
     "activity 'MOP': the scale 0 cannot be written"},
    {"LowerBoundMinusInfinity", [](TMPS& m) { SetField(m, "_N", &TMPS::SetLower, -kInf); },
     "restriction 'N': a lower bound of -INF cannot be written"},
    {"UpperBoundNotANumber", [](TMPS& m) { SetField(m, "UREA", &TMPS::SetUpper, std::nan("")); },
     "activity 'UREA': an upper bound of NAN cannot be written"},
    {"RangeBeyondTheLargestNumber",
     [](TMPS& m) {
         SetField(m, "_N", &TMPS::SetLower, -1e308);
         m.SetUpper(1e308);
     },
     "restriction 'N': the range is beyond the largest number a model file holds"},
    {"UnitNumberWiderThanItsColumns",
     [](TMPS& m) {
         m.Seek("UREA");
         m.SetUnitNum(100);
     },
     "activity 'UREA': the unit number 100 does not fit the two columns"},
};

class UnwritableModels : public ::testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableModels, AreRefusedAndNothingIsWritten) {
    TMPS model = PerAcreModel();
    GetParam().change(model);
    // The vector starts out holding a line, so a refused write must leave what the caller already
    // had untouched.
    std::vector<std::string> lines = {"kept"};
    try {
        model.SaveMPS("BLEND", lines);
        FAIL() << "written";
    } catch (const MpsWriteError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
    // The defaults test shows a successful write turns the empty "_WT" type into "G". Here the
    // type must still be empty, so the checks run before the writer changes anything.
    model.Seek("_WT");
    EXPECT_EQ(model.GetBound(), "") << "a refused model keeps its row types";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableModels, ::testing::ValuesIn(kUnwritable),
                         [](const ::testing::TestParamInfo<Unwritable>& param) {
                             return param.param.name;
                         });

TEST(MpsWriter, AModelBeyondTheStatedSizeIsRefused) {
    TMPS model;
    // kMaxActivities + 1 activities, named A0 to A<kMaxActivities> by the loop's "<=", one more
    // than the writer accepts.
    model.SetLengths(static_cast<int>(TMPS::kMaxActivities) + 1, 1);
    model.InitLP();
    for (std::size_t i = 0; i <= TMPS::kMaxActivities; ++i) {
        model.AddData(false, "001", "A" + std::to_string(i), "", 0, 0, "");
    }
    model.AddData(true, "001", "N", "Nitrogen", 0, 0, "G");
    std::vector<std::string> lines;
    EXPECT_THROW(model.SaveMPS("BIG", lines), MpsWriteError);
    EXPECT_TRUE(lines.empty());
}

TEST(MpsWriter, NumbersKeepTheirValueInTheirTwelveColumns) {
    TMPS model = PerAcreModel();
    // -1.234567e-100 needs a sign and a three-digit exponent, so only "-1.2346E-100" fits the
    // twelve columns. -123456.7 comes out as "-123457.0000" and reads back as -123457 exactly.
    model.SetBB(0, 1, -1.234567e-100);  // a minus sign and a three-digit exponent
    model.SetBB(1, 0, -123456.7);
    model.Seek("UREA");
    // Divided by 2000 here and multiplied by the scale of 2000 on writing, the cost is written as
    // 4.50000E+200.
    model.SetCost(4.5e+200 / 2000);
    model.Seek("PRODUCT");
    model.SetUpper(0);  // per-acre "PRODUCT" has no upper bound a file can carry
    const std::vector<std::string> lines = Saved(model);
    const std::vector<std::string> columns = Section(lines, "COLUMNS");
    EXPECT_EQ(columns[0], "    UREA      N             0.460000   K         -1.2346E-100   ");
    EXPECT_EQ(columns[1], "    UREA      WT            1.000000   COST      4.50000E+200   ");
    EXPECT_EQ(columns[3], "    MOP       N         -123457.0000   K             0.600000   ");
    TMPS copy;
    copy.ReadMPS("", lines);
    EXPECT_NEAR(copy.GetBB(0, 1) / -1.234567e-100, 1, 1e-4);
    EXPECT_EQ(copy.GetBB(1, 0), -123457);
    // After one round the rounded values are stable, so writing the copy gives the same lines
    // again.
    EXPECT_EQ(Saved(copy), lines) << "what was read back writes the same file";
}

// The sample models and the example groups a first start installs.
TEST(MpsWriter, ShippedModelsReadAndWriteBackLineForLine) {
    // The example groups live beside the models folder, under example/groups.
    const std::filesystem::path exampleGroups = kModels.parent_path() / "example" / "groups";
    std::vector<std::filesystem::path> files;
    for (const auto& folder : {kModels, exampleGroups}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            files.push_back(entry.path());
        }
    }
    // At least four files are expected; fewer means the folders were not where the build said.
    ASSERT_GE(files.size(), 4u) << "the shipped model files were not found";
    for (const std::filesystem::path& path : files) {
        const std::vector<std::string> file = ReadTextLines(path);
        TMPS model;
        model.ReadMPS("", file);
        std::vector<std::string> lines;
        // Each file is written under its own stem, for example BLEND for BLEND.MPS, so the NAME
        // line matches the original.
        model.SaveMPS(path.stem().string(), lines);
        // Lines must be equal one for one, so each shipped file has to be exactly in the writer's
        // own format.
        EXPECT_EQ(lines, file) << path;
    }
}

TEST(MpsWriter, SolvedModelIsWrittenAsBuiltWithItsTrueCosts) {
    TMPS model;
    model.ReadMPSFile(kModels / "BLEND.MPS");
    const std::vector<std::string> before = Saved(model);
    ASSERT_TRUE(model.Solve());
    // Solving leaves the model out of its model order, yet the written file must be the one from
    // before the solve.
    ASSERT_FALSE(model.InModelOrder());
    EXPECT_EQ(Saved(model), before);
    // And that file solves to the same blend.
    TMPS again;
    again.ReadMPS("", before);
    ASSERT_TRUE(again.Solve());
    EXPECT_NEAR(again.GetObjValue(), model.GetObjValue(), 1e-12);
}

// An older, longer file must be gone after the save, and the folder may hold only the new file
// afterwards, so no temporary or backup file may be left behind.
TEST(MpsWriter, FileIsReplacedWholeWithCrLf) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "mixtal-writer-test";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "BLEND.MPS";
    {
        std::ofstream old(file);
        old << "an older, longer file that must be gone afterwards\n";
    }
    TMPS model = PerAcreModel();
    model.SaveMPSFile(file, "BLEND");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // rfind with position 0 tests whether the text starts with the first two lines, each ended by
    // CR LF.
    EXPECT_EQ(text.str().rfind("NAME          BLEND\r\nROWS\r\n", 0), 0u);
    // "ENDSCALE\r\n" is 10 bytes, so the file must end with it.
    EXPECT_EQ(text.str().substr(text.str().size() - 10), "ENDSCALE\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace mixtal::lp
