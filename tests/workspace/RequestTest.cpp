// SPDX-License-Identifier: Apache-2.0
// The grade request and solve: the mode a model opens in, typed requests, "Calc" failing, the
// rate box, the ratio solve through the N, P, K boxes, "Max", and the mode logic the command
// line shares.

#include <cmath>
#include <limits>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "workspace/GroupFilesPart.h"
#include "workspace/RequestMode.h"
#include "workspace/RequestPart.h"
#include "TestHome.h"

namespace mixtal::workspace {
namespace {

using mixtal::testing::FormulateHarness;
using mixtal::testing::TestModel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Upper bound of PRODUCT in per-acre mode, where the amount made is free.
constexpr double kInf = std::numeric_limits<double>::infinity();

// A harness with one group in the Company folder, opened as the working group.
class OpenedGroup {
  public:
    // The group file is written before launch and then opened through the groups part's edit
    // click, so each test starts with the model loaded and its request mode applied.
    explicit OpenedGroup(const TestModel& model, const std::string& name = "BLEND") {
        program.Home().PutGroup(name, model.Text());
        program.Launch();
        program.Form().Groups().GroupEditItemClick(name);
    }
    TFormulateForm& Form() { return program.Form(); }
    FormView& View() { return program.View(); }
    lp::TMPS& Solver() { return program.Solver(); }
    RequestGrid& Grid() { return program.Form().Request().InputGrid(); }
    // at() throws on a missing key, so a test naming an absent entry fails instead of adding one.
    lp::TFUS::DataType& Entry(const std::string& key) { return Solver().ActRes.at(key); }

    FormulateHarness program;
};

// One case: PRODUCT's bounds in the model file, and what the window should show for them.
struct ModeCase {
    double productLower;
    double productUpper;
    bool gradeMode;
    const char* header;
    const char* acresLabel;
    const char* gradeCaption;
};

class RequestModeTest : public ::testing::TestWithParam<ModeCase> {};

// Among these cases only a lower bound of exactly 1 opens in grade mode, whether the upper bound
// is 1 or infinite. Lower bounds of 0.999, 0 and 2 open per acre.
TEST_P(RequestModeTest, TheProductLowerBoundDecidesTheModeAModelOpensIn) {
    const ModeCase& c = GetParam();
    TestModel model = TestModel::NPK();
    model.productLower = c.productLower;
    model.productUpper = c.productUpper;
    OpenedGroup group(model);
    FormView& view = group.View();
    EXPECT_EQ(group.Solver().GetGradeUsed(), c.gradeMode);
    EXPECT_EQ(view.InputGridValueHeader, c.header);
    EXPECT_EQ(view.AcresLabel.text, c.acresLabel);
    EXPECT_EQ(view.Grade.caption, c.gradeCaption);
    // The N-P-K boxes and their dashes show only in grade mode, and the rate box and its label
    // only per acre.
    const ControlState* gradeBoxes[] = {&view.NSpinBox, &view.PSpinBox, &view.KSpinBox,
                                        &view.LabelDash1, &view.LabelDash2};
    for (const ControlState* control : gradeBoxes) {
        EXPECT_EQ(control->visible, c.gradeMode);
    }
    EXPECT_EQ(view.RateSpinBox.visible, !c.gradeMode);
    EXPECT_EQ(view.RateLabel.visible, !c.gradeMode);
    // The product gets the bounds of its mode before anything is solved.
    EXPECT_EQ(group.Entry("PRODUCT").LowerBound, c.gradeMode ? 1.0 : 0.0);
    EXPECT_EQ(group.Entry("PRODUCT").UpperBound, c.gradeMode ? 1.0 : kInf);
}

INSTANTIATE_TEST_SUITE_P(
    ProductLowerBound, RequestModeTest,
    ::testing::Values(ModeCase{1.0, 1.0, true, "Percent", "Ton", "Acre"},
                      ModeCase{1.0, kInf, true, "Percent", "Ton", "Acre"},
                      ModeCase{0.999, 1.0, false, "Per Acre", "Acres", "Grade"},
                      ModeCase{0.0, 0.0, false, "Per Acre", "Acres", "Grade"},
                      ModeCase{2.0, 2.0, false, "Per Acre", "Acres", "Grade"}));

// ModelGradeMode reads the mode from PRODUCT's bounds and returns its second argument only when
// PRODUCT is missing. ApplyRequestMode sets the flag and the matching PRODUCT bounds.
TEST(RequestModeRuleTest, ModelModeAndBoundsAreOneRuleForWindowAndCommandLine) {
    lp::TMPS solver;
    TestModel model = TestModel::NPK();
    model.productLower = 0.5;
    solver.ReadMPS("", model.Lines());
    // A lower bound of 0.5 means per acre, even with true passed as the fallback.
    EXPECT_FALSE(ModelGradeMode(solver, true));
    ApplyRequestMode(solver, true);
    EXPECT_TRUE(solver.GetGradeUsed());
    // Once the grade bounds of 1 are applied, the mode is read from the model and the false
    // fallback is ignored.
    EXPECT_TRUE(ModelGradeMode(solver, false));
    EXPECT_EQ(solver.ActRes.at("PRODUCT").UpperBound, 1.0);
    ApplyRequestMode(solver, false);
    EXPECT_EQ(solver.ActRes.at("PRODUCT").LowerBound, 0.0);
    EXPECT_EQ(solver.ActRes.at("PRODUCT").UpperBound, kInf);

    // Without "PRODUCT" the mode stays as it was and no bound is touched.
    lp::TMPS empty;
    EXPECT_TRUE(ModelGradeMode(empty, true));
    EXPECT_FALSE(ModelGradeMode(empty, false));
    ApplyRequestMode(empty, true);
    EXPECT_TRUE(empty.GetGradeUsed());
}

// The stored bound is the typed value over InputScale: 120/100 is 1.2 and 500/100 is 5. Infinite,
// NaN and out-of-range values and a zero scale return false and leave the bound as it was.
TEST(RequestModeRuleTest, ARequestBoundIsTheTypedValueOverTheScale) {
    const lp::TMPS perAcre;
    lp::TFUS::DataType record;
    record.LPRow = true;
    record.InputScale = 100;
    EXPECT_TRUE(SetRequestedBound(perAcre, record, true, 120));
    EXPECT_DOUBLE_EQ(record.LowerBound, 1.2);
    EXPECT_TRUE(SetRequestedBound(perAcre, record, false, 500));
    EXPECT_DOUBLE_EQ(record.UpperBound, 5);
    EXPECT_FALSE(SetRequestedBound(perAcre, record, true, kInf));
    EXPECT_FALSE(SetRequestedBound(perAcre, record, true, std::nan("")));
    // a request whose costs would not be numbers any more is refused, and said why
    EXPECT_FALSE(SetRequestedBound(perAcre, record, true, 1e308));
    // RequestProblem gives the reason for an out-of-range value. The record has no name, hence the
    // double space in the message, and 1e9 itself is still allowed.
    EXPECT_EQ(RequestProblem(record, 1e308),
              "The request for  must lie between -1000000000 and 1000000000");
    EXPECT_FALSE(RequestProblem(record, 1e9).has_value());
    record.InputScale = 0;
    EXPECT_FALSE(SetRequestedBound(perAcre, record, true, 1));
    EXPECT_DOUBLE_EQ(record.LowerBound, 1.2);
}

// With metric measures a per-acre request is typed in kilograms per hectare; the model keeps
// pounds per acre. Percent in grade mode and activities are not converted.
TEST(RequestModeRuleTest, MetricPerAcreRequestsAreKilogramsPerHectare) {
    // 134.502138 kg/ha is 120 lb/acre at about 1.12085 kg/ha per lb/acre, so the stored bound is
    // 1.2. RequestDisplayScale multiplies it back to the typed kilograms.
    lp::TMPS metric;
    metric.SetMetric(true);
    lp::TFUS::DataType nitrogen;
    nitrogen.LPRow = true;
    nitrogen.InputScale = 100;
    EXPECT_TRUE(SetRequestedBound(metric, nitrogen, true, 134.502138));
    EXPECT_NEAR(nitrogen.LowerBound, 1.2, 1e-6);
    EXPECT_NEAR(RequestDisplayScale(metric, nitrogen) * nitrogen.LowerBound, 134.502138, 1e-6);
    // In grade mode the scale is the plain InputScale of 100, with no metric factor.
    metric.SetGradeUsed(true);
    EXPECT_EQ(RequestDisplayScale(metric, nitrogen), 100);
    // A record not marked LPRow, like this material, keeps its InputScale of 2000 even per acre in
    // metric.
    lp::TFUS::DataType urea;
    urea.InputScale = 2000;
    metric.SetGradeUsed(false);
    EXPECT_EQ(RequestDisplayScale(metric, urea), 2000);
}

struct TypedCase {
    const char* text;
    bool taken;
    double lowerBound;  // of "_N" afterwards
};

class TypedRequestTest : public ::testing::TestWithParam<TypedCase> {};

// PRODUCT bounds of 0..0 open the model per acre. A finite number, with spaces around it at most,
// becomes N's lower bound over the scale of 100 and solves at once. Anything else leaves the
// model's 0.1, the iteration count and the mix memo as they were.
TEST_P(TypedRequestTest, ANumberBecomesTheBoundAndSolvesAnythingElseIsNotTaken) {
    const TypedCase& c = GetParam();
    TestModel model = TestModel::NPK();
    model.productLower = 0;
    model.productUpper = 0;
    OpenedGroup group(model);
    ASSERT_FALSE(group.Solver().GetGradeUsed());
    group.View().MixMemo.SetLines({"before"});
    const int iterations = group.Solver().Iteration;

    EXPECT_EQ(group.Grid().SetText(0, RequestGrid::ValueColumn, c.text), c.taken);
    EXPECT_DOUBLE_EQ(group.Entry("_N").LowerBound, c.lowerBound);
    if (c.taken) {
        EXPECT_TRUE(group.Solver().IsSolved());
        // A taken value is solved, and the mix sheet is rewritten over the "before" line.
        EXPECT_EQ(group.View().MixMemo.Lines().front(), "Material          Per Batch     Scale  Unit");
        EXPECT_EQ(group.Grid().Cell(0, RequestGrid::ValueColumn).text,
                  group.Grid().Cell(0, RequestGrid::ValueColumn).editText);
    } else {
        EXPECT_EQ(group.Solver().Iteration, iterations);
        EXPECT_THAT(group.View().MixMemo.Lines(), ElementsAre("before"));
    }
    // Neither case opens a dialog, so a bad entry is refused quietly.
    EXPECT_THAT(group.program.Dialogs().messages, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedRequestTest,
    ::testing::Values(TypedCase{"120", true, 1.2}, TypedCase{" 120 ", true, 1.2},
                      TypedCase{"1.2E2", true, 1.2}, TypedCase{"0", true, 0},
                      TypedCase{"abc", false, 0.1}, TypedCase{"", false, 0.1},
                      TypedCase{"   ", false, 0.1}, TypedCase{"12abc", false, 0.1},
                      TypedCase{"1e999", false, 0.1}, TypedCase{"inf", false, 0.1},
                      TypedCase{"nan", false, 0.1}, TypedCase{"--", false, 0.1}));

// Only the value column of an existing row can be edited. A 100000-digit number with an
// overflowing exponent, the request and analysis columns, and rows -1 and 99 are all refused,
// leaving name and bound unchanged.
TEST(RequestGridTest, HugeTextAndOtherColumnsAreNotTaken) {
    OpenedGroup group(TestModel::NPK());
    const std::string huge(100000, '9');
    EXPECT_FALSE(group.Grid().SetText(0, RequestGrid::ValueColumn, huge + "e999"));
    EXPECT_FALSE(group.Grid().SetText(0, RequestGrid::RequestColumn, "Renamed"));
    EXPECT_FALSE(group.Grid().SetText(0, RequestGrid::AnalysisColumn, "5"));
    EXPECT_FALSE(group.Grid().SetText(99, RequestGrid::ValueColumn, "5"));
    EXPECT_FALSE(group.Grid().SetText(-1, RequestGrid::ValueColumn, "5"));
    EXPECT_EQ(group.Entry("_N").Name, "Nitrogen");
    EXPECT_DOUBLE_EQ(group.Entry("_N").LowerBound, 0.1);
    // Reading a cell past the last row gives empty text rather than failing.
    EXPECT_EQ(group.Grid().Cell(99, RequestGrid::ValueColumn).text, "");
}

// A row requested from both sides gets two grid lines, > for the lower and < for the upper, so the
// three nutrients fill 4 rows. The upper 0.2 shows as 20 at scale 100.
TEST(RequestGridTest, ALowerAndAnUpperRequestOfOneRowShowTwiceWithTheirSides) {
    TestModel model = TestModel::NPK();
    model.rows[0].upperRequest = true;
    model.rows[0].upper = 0.2;
    OpenedGroup group(model);
    RequestGrid& grid = group.Grid();
    ASSERT_EQ(grid.State().Rows(), 4);
    EXPECT_EQ(grid.Cell(0, RequestGrid::RequestColumn).text, "Nitrogen");
    EXPECT_EQ(grid.Cell(1, RequestGrid::RequestColumn).text, "Nitrogen");
    EXPECT_EQ(grid.Cell(0, RequestGrid::SideColumn).text, ">");
    EXPECT_EQ(grid.Cell(1, RequestGrid::SideColumn).text, "<");
    EXPECT_EQ(grid.Cell(1, RequestGrid::ValueColumn).text, "20");
    // The "<" row sets the upper bound.
    ASSERT_TRUE(grid.SetText(1, RequestGrid::ValueColumn, "15"));
    EXPECT_DOUBLE_EQ(group.Entry("_N").UpperBound, 0.15);
    EXPECT_DOUBLE_EQ(group.Entry("_N").LowerBound, 0.1);
    EXPECT_TRUE(group.Solver().IsSolved());
    EXPECT_EQ(grid.Cell(0, RequestGrid::AnalysisColumn).text, "10.00");
}

// The Analysis column shows the blend the model holds: nothing before the first solve or after a
// failed one, whose levels describe no blend (not even negative ones).
TEST(RequestGridTest, AnalysisOnlyOfASolution) {
    OpenedGroup group(TestModel::NPK());
    RequestGrid& grid = group.Grid();
    // A level set by hand before any solve is not shown, since no solution exists yet.
    group.Entry("_N").Level = 30;
    EXPECT_EQ(grid.Cell(0, RequestGrid::AnalysisColumn).text, "");
    ASSERT_TRUE(grid.SetText(0, RequestGrid::ValueColumn, "10"));
    ASSERT_TRUE(group.Solver().IsSolved());
    EXPECT_EQ(grid.Cell(0, RequestGrid::AnalysisColumn).text, "10.00");
    // 90 % nitrogen cannot be made, and after the failed solve every row's analysis is blank.
    ASSERT_TRUE(grid.SetText(0, RequestGrid::ValueColumn, "90"));
    ASSERT_FALSE(group.Solver().IsSolved());
    for (int row = 0; row < grid.State().Rows(); ++row) {
        EXPECT_EQ(grid.Cell(row, RequestGrid::AnalysisColumn).text, "") << row;
    }
}

TEST(CalcTest, AFailedSolveWritesSolveFailedIntoBothDocuments) {
    TestModel model = TestModel::NPK();
    model.rows[0].lower = 0.6;  // 60 % nitrogen: more than urea holds
    OpenedGroup group(model);
    group.View().LabelMemo.SetLines({"old tag"});
    // A lower bound of 0.6 makes the model infeasible. Both memos are replaced by the failure
    // text, and the output page turns to the mix sheet.
    group.Form().Request().BtnSolveClick();
    EXPECT_FALSE(group.Solver().IsSolved());
    EXPECT_THAT(group.View().MixMemo.Lines(), ElementsAre("Solve Failed!"));
    EXPECT_THAT(group.View().LabelMemo.Lines(), ElementsAre("Solve Failed!"));
    EXPECT_EQ(group.View().OutPutTab, OutputPage::MixSheet);
    // The bounds stay as edited.
    EXPECT_DOUBLE_EQ(group.Entry("_N").LowerBound, 0.6);
}

// Per acre, the rate box shows PRODUCT times 100, rounded.
TEST(CalcTest, TheRateBoxShowsTheSolvedRateUpToItsMaximum) {
    TestModel model = TestModel::NPK();
    model.productLower = 0;
    model.productUpper = 0;
    OpenedGroup group(model);
    RequestGrid& grid = group.Grid();
    // 50 lb of N, P and K per acre.
    ASSERT_TRUE(grid.SetText(0, RequestGrid::ValueColumn, "50"));
    ASSERT_TRUE(grid.SetText(1, RequestGrid::ValueColumn, "50"));
    ASSERT_TRUE(grid.SetText(2, RequestGrid::ValueColumn, "50"));
    EXPECT_EQ(group.View().RateSpinBox.value,
              static_cast<int>(std::lround(group.Solver().GetProduct() * 100)));
    // 2760 lb N per acre is 6000 lb of urea and nothing else: the box stops at 5000.
    ASSERT_TRUE(grid.SetText(0, RequestGrid::ValueColumn, "2760"));
    ASSERT_TRUE(grid.SetText(1, RequestGrid::ValueColumn, "0"));
    ASSERT_TRUE(grid.SetText(2, RequestGrid::ValueColumn, "0"));
    ASSERT_TRUE(group.Solver().IsSolved());
    // PRODUCT 60 times 100 is 6000, above the box's maximum, so the box is held at 5000.
    EXPECT_NEAR(group.Solver().GetProduct(), 60, 1e-9);
    EXPECT_EQ(group.View().RateSpinBox.value, 5000);
}

class RatioTest : public ::testing::Test {
  protected:
    // Each ratio test starts solved in grade mode, with the N, P and K boxes holding 10.
    RatioTest() : group(TestModel::NPK()) { group.Form().Request().BtnSolveClick(); }
    // Sets the box's value before calling its change handler through the member pointer, since the
    // handler works from that value.
    void Type(SpinState& box, int value, void (RequestPart::*handler)()) {
        box.value = value;
        (group.Form().Request().*handler)();
    }
    OpenedGroup group;
};

TEST_F(RatioTest, ChangingNMovesNPAndKTogether) {
    ASSERT_TRUE(group.Solver().IsSolved());
    FormView& view = group.View();
    ASSERT_EQ(view.NSpinBox.value, 10);
    const double p = group.Entry("_P").Level;
    const double k = group.Entry("_K").Level;
    // Moving N from 10 to 15 is a factor of 1.5. N's bound becomes 0.15, and P's and K's become
    // 1.5 times their solved levels, so the ratio holds and all boxes read 15.
    Type(view.NSpinBox, 15, &RequestPart::NSpinBoxChange);
    EXPECT_DOUBLE_EQ(group.Entry("_N").LowerBound, 0.15);
    EXPECT_DOUBLE_EQ(group.Entry("_P").LowerBound, 1.5 * p);
    EXPECT_DOUBLE_EQ(group.Entry("_K").LowerBound, 1.5 * k);
    EXPECT_TRUE(group.Solver().IsSolved());
    EXPECT_EQ(view.NSpinBox.value, 15);
    EXPECT_EQ(view.PSpinBox.value, 15);
    EXPECT_EQ(view.KSpinBox.value, 15);
    EXPECT_THAT(group.program.Dialogs().messages, IsEmpty());
}

TEST_F(RatioTest, ARatioThatCannotBeSolvedSaysSoAndPutsTheBoundsBack) {
    FormView& view = group.View();
    // The failed solve shows one dialog, and all three bounds go back to 0.1 rather than staying
    // at the ratio tried.
    Type(view.NSpinBox, 40, &RequestPart::NSpinBoxChange);  // a 40-40-40 does not exist
    EXPECT_THAT(group.program.Dialogs().messages, ElementsAre("Solve Failed"));
    EXPECT_DOUBLE_EQ(group.Entry("_N").LowerBound, 0.1);
    EXPECT_DOUBLE_EQ(group.Entry("_P").LowerBound, 0.1);
    EXPECT_DOUBLE_EQ(group.Entry("_K").LowerBound, 0.1);
}

// With the ratio switch off, the grade label hides, and a box change neither solves nor touches
// bounds or the salt-out text. Per acre, even with ratios on, a change does not solve either.
TEST_F(RatioTest, NothingIsSolvedWithRatiosOffOrInPerAcreMode) {
    FormView& view = group.View();
    const int iterations = group.Solver().Iteration;
    view.SaltOutTemp.text = "unchanged";
    view.RatiosSwitch.on = false;
    group.Form().Request().RatiosSwitchSwitch();
    EXPECT_FALSE(view.GradeLabel.visible);
    Type(view.PSpinBox, 30, &RequestPart::PSpinBoxChange);
    EXPECT_EQ(group.Solver().Iteration, iterations);
    EXPECT_DOUBLE_EQ(group.Entry("_P").LowerBound, 0.1);
    EXPECT_EQ(view.SaltOutTemp.text, "unchanged");

    view.RatiosSwitch.on = true;
    group.Form().Request().RatiosSwitchSwitch();
    group.Form().Request().GradeClick();  // to per-acre mode
    Type(view.KSpinBox, 30, &RequestPart::KSpinBoxChange);
    EXPECT_EQ(group.Solver().Iteration, iterations);
}

TEST_F(RatioTest, ANutrientNotInTheBlendLeavesEverythingAlone) {
    // K has no lower bound, so the solved blend holds none and the box reads 0. A ratio from 0 to
    // 10 cannot be scaled, so nothing changes and no dialog appears.
    group.Entry("_K").LowerBound = 0;
    group.Form().Request().BtnSolveClick();
    ASSERT_EQ(group.View().KSpinBox.value, 0);
    Type(group.View().KSpinBox, 10, &RequestPart::KSpinBoxChange);
    EXPECT_DOUBLE_EQ(group.Entry("_N").LowerBound, 0.1);
    EXPECT_DOUBLE_EQ(group.Entry("_K").LowerBound, 0);
    EXPECT_THAT(group.program.Dialogs().messages, IsEmpty());
}

// Grade switches between grade and per-acre mode, resetting PRODUCT's bounds and the labels each
// way, and leaves the iteration count untouched.
TEST(GradeButtonTest, GradeTogglesTheModeWithoutSolving) {
    OpenedGroup group(TestModel::NPK());
    FormView& view = group.View();
    const int iterations = group.Solver().Iteration;
    group.Form().Request().GradeClick();
    EXPECT_FALSE(group.Solver().GetGradeUsed());
    EXPECT_FALSE(view.GradeLabel.visible);
    EXPECT_FALSE(view.NSpinBox.visible);
    EXPECT_EQ(view.Grade.caption, "Grade");
    EXPECT_EQ(view.InputGridValueHeader, "Per Acre");
    EXPECT_EQ(group.Entry("PRODUCT").UpperBound, kInf);
    group.Form().Request().GradeClick();
    EXPECT_TRUE(view.GradeLabel.visible);
    EXPECT_EQ(view.Grade.caption, "Acre");
    EXPECT_EQ(view.InputGridValueHeader, "Percent");
    EXPECT_EQ(group.Entry("PRODUCT").LowerBound, 1.0);
    EXPECT_EQ(group.Solver().Iteration, iterations);
}

// Converting needs the rate box. Each request and the acres box are converted at that rate in both
// directions, and a rate of 0 clears the requests instead.
TEST(GradeButtonTest, TheRequestsAndTheOrderSizeAreConvertedAtTheRate) {
    OpenedGroup group(TestModel::NPK());
    FormView& view = group.View();
    RequestPart& request = group.Form().Request();
    view.RateSpinBox.Set(500);
    view.AcresEdit.text = "2";
    // 10 % of a blend spread at 500 lb/acre is 50 lb/acre; 2 tons at 500 lb/acre cover 8 acres.
    request.GradeClick();
    ASSERT_FALSE(group.Solver().GetGradeUsed());
    EXPECT_EQ(request.InputGrid().Cell(0, RequestGrid::ValueColumn).text, "50");
    EXPECT_DOUBLE_EQ(group.Entry("_N").LowerBound, 0.5);
    EXPECT_EQ(view.AcresEdit.text, "8.00");
    EXPECT_THAT(view.Status.Text(), HasSubstr("500 lb/acre"));
    // And back: the same grade and tons.
    request.GradeClick();
    ASSERT_TRUE(group.Solver().GetGradeUsed());
    EXPECT_EQ(request.InputGrid().Cell(0, RequestGrid::ValueColumn).text, "10");
    EXPECT_DOUBLE_EQ(group.Entry("_K").LowerBound, 0.1);
    EXPECT_EQ(view.AcresEdit.text, "2.00");

    // Solved per acre, the converted request gives the pounds of each nutrient per acre that
    // the grade gave at that rate.
    request.GradeClick();
    request.BtnSolveClick();
    ASSERT_TRUE(group.Solver().IsSolved());
    // Solved per acre, N reaches at least the 50 lb the grade gave, with 1e-9 allowed for
    // rounding.
    EXPECT_GE(group.Entry("_N").Level * 100, 50 - 1e-9);
    // Back in grade mode before the rate is cleared, so the next click converts to per acre with
    // no rate.
    request.GradeClick();

    // Without a rate nothing can be converted: the requests are cleared, not misread.
    view.RateSpinBox.Set(0);
    request.GradeClick();
    EXPECT_EQ(group.Entry("_N").LowerBound, 0);
    EXPECT_THAT(view.Status.Text(), HasSubstr("cleared"));
    EXPECT_THAT(group.program.Dialogs().messages, IsEmpty());
}

// Two harnesses run side by side: one with every material priced, one with the filler at cost 0.
TEST(SolveStatusTest, TheStatusBarNamesMaterialsWithoutCost) {
    TestModel model = TestModel::NPK();
    OpenedGroup priced(model);
    priced.Form().Request().BtnSolveClick();
    EXPECT_EQ(priced.View().Status.Text(), "Blend solved.");

    model.materials[3].cost = 0;  // the filler
    OpenedGroup group(model);
    group.Form().Request().BtnSolveClick();
    // A solved blend with an unpriced material names it after the success text.
    EXPECT_THAT(group.View().Status.Text(),
                ::testing::StartsWith("Blend solved. No cost for LIMEPC"));
    // Nitrogen at 90 % cannot be made, so the status reports failure.
    group.Entry("_N").LowerBound = 0.9;
    group.Form().Request().BtnSolveClick();
    EXPECT_THAT(group.View().Status.Text(), HasSubstr("Solve failed"));
}

// N is not requested, so Max solves with PRODUCT free and shows each nutrient as its level over
// PRODUCT, truncated with a 0.00001 guard. For example, a level of 0.1 with 0.8 made shows 12.
// Only P and K take box/100 as their bound, and N keeps 0.105.
TEST(MaxGradeTest, MaxStoresTheWholeGradeAsBoundsOfTheRequestedRowsOnly) {
    TestModel model = TestModel::NPK();
    model.rows[0].lowerRequest = false;  // N is not asked for
    model.rows[0].lower = 0.105;
    OpenedGroup group(model);
    group.Form().Request().MaxGradeBtnClick();
    FormView& view = group.View();
    const int p = view.PSpinBox.value;
    const int k = view.KSpinBox.value;
    // The boxes show the whole grade of the product made with the product free: each
    // nutrient's level per unit of PRODUCT, not the level alone.
    const double made = group.Entry("PRODUCT").Level;
    ASSERT_GT(made, 0);
    ASSERT_LT(made, 1);
    EXPECT_EQ(view.NSpinBox.value,
              static_cast<int>(std::trunc(group.Entry("_N").Level / made * 100 + 0.00001)));
    EXPECT_GT(view.NSpinBox.value, 10);
    EXPECT_EQ(p, static_cast<int>(std::trunc(group.Entry("_P").Level / made * 100 + 0.00001)));
    EXPECT_EQ(k, static_cast<int>(std::trunc(group.Entry("_K").Level / made * 100 + 0.00001)));
    EXPECT_DOUBLE_EQ(group.Entry("_N").LowerBound, 0.105);
    EXPECT_DOUBLE_EQ(group.Entry("_P").LowerBound, p / 100.0);
    EXPECT_DOUBLE_EQ(group.Entry("_K").LowerBound, k / 100.0);
    EXPECT_EQ(group.Entry("PRODUCT").LowerBound, 1.0);  // grade mode again
    EXPECT_FALSE(group.View().MixMemo.Lines().empty());
}

TEST(MaxGradeTest, MaxWithoutNPAndKRowsSaysItemNotFoundAndSolvesNothing) {
    TestModel model = TestModel::NPK();
    // Dropping the last row and clearing the third material's analysis leaves the model without
    // the N, P and K rows Max needs. Max reports this, and no solve runs.
    model.rows.pop_back();
    model.materials[2].analysis.clear();
    OpenedGroup group(model);
    group.Form().Request().MaxGradeBtnClick();
    EXPECT_THAT(group.program.Dialogs().messages, ElementsAre("Item not found"));
    EXPECT_EQ(group.Solver().Iteration, 0);
    // PRODUCT keeps the grade-mode bound it was opened with.
    EXPECT_EQ(group.Entry("PRODUCT").LowerBound, 1.0);
}

}  // namespace
}  // namespace mixtal::workspace
