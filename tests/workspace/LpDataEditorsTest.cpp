// SPDX-License-Identifier: Apache-2.0
// The Activities, Restrictions and Data grids: what each cell shows and what typing into it
// does to the solver's records.

#include <limits>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestHome.h"
#include "workspace/GroupFilesPart.h"
#include "workspace/LpDataEditors.h"
#include "workspace/RequestPart.h"

namespace mixtal::workspace {
namespace {

using mixtal::testing::FormulateHarness;
using mixtal::testing::TestModel;
using ::testing::HasSubstr;

constexpr double kInf = std::numeric_limits<double>::infinity();

class LpDataEditorsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TestModel model = TestModel::NPK();
        model.rows[2].upper = 0.3;  // K between 10 and 30 %
        program.Home().PutGroup("BLEND", model.Text());
        program.Launch();
        program.Form().Groups().GroupEditItemClick("BLEND");
    }
    RecordGrid& A() { return program.Form().LpData().AGrid(); }
    RecordGrid& R() { return program.Form().LpData().RGrid(); }
    DataGrid& B() { return program.Form().LpData().BGrid(); }
    lp::TFUS::DataType& Entry(const std::string& key) { return program.Solver().ActRes.at(key); }
    int RowOf(RecordGrid& grid, const std::string& code) {
        for (int row = 0; row < grid.State().Rows(); ++row) {
            if (grid.Cell(row, RecordGrid::CodeColumn).text == code) {
                return row;
            }
        }
        return -1;
    }

    FormulateHarness program;
};

struct RefusedCell {
    int column;
    const char* text;
    const char* reason;
};

TEST_F(LpDataEditorsTest, TextsACellCannotTakeAreRefusedWithTheReason) {
    const lp::TFUS::DataType before = program.Solver().ActRes.at("UREA");
    const RefusedCell cases[] = {
        {RecordGrid::CostColumn, "-5", "A cost cannot be negative"},
        {RecordGrid::PriceColumn, "-0.5", "A price cannot be negative"},
        {RecordGrid::CostColumn, "cheap", "is not a number"},
        {RecordGrid::LowerColumn, "abc", "-- and ++"},
        {RecordGrid::ScaleColumn, "0", "scale of 0"},
    };
    for (const RefusedCell& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(A().TextProblem(0, c.column, c.text).has_value());
        EXPECT_THAT(*A().TextProblem(0, c.column, c.text), HasSubstr(c.reason));
        EXPECT_FALSE(A().SetText(0, c.column, c.text));
        EXPECT_THAT(program.View().Status.Text(), HasSubstr(c.reason));
    }
    const lp::TFUS::DataType& after = program.Solver().ActRes.at("UREA");
    EXPECT_EQ(after.Cost, before.Cost);
    EXPECT_EQ(after.Price, before.Price);
    EXPECT_EQ(after.LowerBound, before.LowerBound);
    EXPECT_EQ(after.InputScale, before.InputScale);
    // What a cell takes raises no word.
    EXPECT_FALSE(A().TextProblem(0, RecordGrid::CostColumn, "0").has_value());
    EXPECT_FALSE(A().TextProblem(0, RecordGrid::LowerColumn, "--").has_value());
    EXPECT_FALSE(B().TextProblem(0, 1, "-1").has_value());
    EXPECT_TRUE(B().TextProblem(0, 1, "x").has_value());
}

TEST_F(LpDataEditorsTest, ActivityCellsShowUserUnits) {
    ASSERT_EQ(A().State().Rows(), 5);
    EXPECT_EQ(A().Header(RecordGrid::CostColumn), "Cost");
    EXPECT_EQ(A().Cell(0, RecordGrid::NameColumn).text, "Urea");
    EXPECT_EQ(A().Cell(0, RecordGrid::CodeColumn).text, "UREA");
    EXPECT_EQ(A().Cell(0, RecordGrid::CostColumn).text, "$530.00");
    EXPECT_EQ(A().Cell(0, RecordGrid::CostColumn).editText, "530");
    EXPECT_EQ(A().Cell(0, RecordGrid::PriceColumn).text, "$662.50");
    EXPECT_EQ(A().Cell(0, RecordGrid::LowerColumn).text, "0");
    EXPECT_EQ(A().Cell(0, RecordGrid::UpperColumn).text, "Inf");
    EXPECT_EQ(A().Cell(0, RecordGrid::ScaleColumn).text, "2000");
    EXPECT_EQ(A().Cell(0, RecordGrid::LoColumn).kind, GridCell::Kind::Check);
    EXPECT_FALSE(A().Cell(0, RecordGrid::LoColumn).checked);
    EXPECT_FALSE(A().Cell(0, RecordGrid::BasicColumn).editable);
    EXPECT_EQ(A().Cell(4, RecordGrid::CodeColumn).text, "PRODUCT");
    EXPECT_EQ(A().Cell(4, RecordGrid::UpperColumn).text, "1");
    EXPECT_EQ(A().Cell(5, RecordGrid::NameColumn).text, "");  // beyond the rows
}

struct EditCase {
    bool restrictions;
    const char* code;
    int column;
    const char* typed;
    bool taken;
    double lower;
    double upper;
    const char* bound;  // the record's bound letter afterwards
    const char* shown;  // the cell afterwards
};

class RecordEditTest : public LpDataEditorsTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(RecordEditTest, TypedBoundsFollowTheRules) {
    const EditCase& c = GetParam();
    RecordGrid& grid = c.restrictions ? R() : A();
    const int row = RowOf(grid, c.code);
    ASSERT_GE(row, 0);
    const std::string key = c.restrictions ? std::string("_") + c.code : c.code;
    EXPECT_EQ(grid.SetText(row, c.column, c.typed), c.taken);
    EXPECT_DOUBLE_EQ(Entry(key).LowerBound, c.lower);
    EXPECT_DOUBLE_EQ(Entry(key).UpperBound, c.upper);
    EXPECT_EQ(Entry(key).Bound, c.bound);
    EXPECT_EQ(grid.Cell(row, c.column).text, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, RecordEditTest,
    ::testing::Values(
        // Restriction "N" (scale 100, 10 % at least, type G).
        EditCase{true, "N", RecordGrid::LowerColumn, "12", true, 0.12, kInf, "G", "12"},
        EditCase{true, "N", RecordGrid::LowerColumn, "--", true, -kInf, kInf, "G", "-Inf"},
        EditCase{true, "N", RecordGrid::UpperColumn, "500", true, 0.1, 5, "L", "500"},
        EditCase{true, "N", RecordGrid::UpperColumn, "++", true, 0.1, kInf, "G", "Inf"},
        EditCase{true, "N", RecordGrid::LowerColumn, "abc", false, 0.1, kInf, "G", "10"},
        EditCase{true, "N", RecordGrid::LowerColumn, "", false, 0.1, kInf, "G", "10"},
        EditCase{true, "N", RecordGrid::UpperColumn, "1e999", false, 0.1, kInf, "G", "Inf"},
        EditCase{true, "N", RecordGrid::UpperColumn, "--", false, 0.1, kInf, "G", "Inf"},
        EditCase{true, "K", RecordGrid::UpperColumn, "++", true, 0.1, kInf, "G", "Inf"},
        // Activity "UREA" (scale 2000, 0 to +infinity).
        EditCase{false, "UREA", RecordGrid::UpperColumn, "++", true, 0, kInf, "", "Inf"},
        EditCase{false, "UREA", RecordGrid::UpperColumn, "400", true, 0, 0.2, "", "400"},
        EditCase{false, "UREA", RecordGrid::LowerColumn, "--", true, -kInf, kInf, "", "-Inf"},
        EditCase{false, "UREA", RecordGrid::LowerColumn, "100", true, 0.05, kInf, "", "100"}));

TEST_F(LpDataEditorsTest, ALowerBoundOfZeroLeavesTheBoundLetterAlone) {
    Entry("_P").Bound = "L";
    ASSERT_TRUE(R().SetText(RowOf(R(), "P"), RecordGrid::LowerColumn, "0"));
    EXPECT_EQ(Entry("_P").Bound, "L");
    EXPECT_DOUBLE_EQ(Entry("_P").LowerBound, 0);
}

TEST_F(LpDataEditorsTest, MoneyScaleAndFlags) {
    const int n = RowOf(R(), "N");
    EXPECT_EQ(R().Header(RecordGrid::CostColumn), "Min");
    // A restriction's "Min" and "Price" are stored and shown without scaling, 5 decimals.
    ASSERT_TRUE(R().SetText(n, RecordGrid::CostColumn, "0.25"));
    EXPECT_DOUBLE_EQ(Entry("_N").Cost, 0.25);
    EXPECT_EQ(R().Cell(n, RecordGrid::CostColumn).text, "$0.25000");
    ASSERT_TRUE(R().SetText(n, RecordGrid::PriceColumn, "3"));
    EXPECT_DOUBLE_EQ(Entry("_N").Price, 3);

    // An activity's cost is typed per ton.
    ASSERT_TRUE(A().SetText(0, RecordGrid::CostColumn, "600"));
    EXPECT_DOUBLE_EQ(Entry("UREA").Cost, 0.3);
    ASSERT_TRUE(A().SetText(0, RecordGrid::ScaleColumn, "1"));
    EXPECT_EQ(A().Cell(0, RecordGrid::CostColumn).text, "$0.30");
    // A scale of 0 would make every value of the row meaningless.
    EXPECT_FALSE(A().SetText(0, RecordGrid::ScaleColumn, "0"));
    // A scale of 0 is refused where it is typed, as any text that is not a scale.
    EXPECT_EQ(program.View().Status.Text(),
              "A scale of 0 is not taken: every value shown is divided by the scale.");
    EXPECT_FALSE(A().SetText(0, RecordGrid::ScaleColumn, "x"));
    EXPECT_EQ(Entry("UREA").InputScale, 1);

    ASSERT_TRUE(A().SetChecked(0, RecordGrid::LoColumn, true));
    ASSERT_TRUE(A().SetChecked(0, RecordGrid::UpColumn, true));
    EXPECT_TRUE(Entry("UREA").LowerPmt && Entry("UREA").UpperPmt);
    EXPECT_FALSE(A().SetChecked(0, RecordGrid::BasicColumn, true));
    EXPECT_FALSE(Entry("UREA").Basic);
    ASSERT_TRUE(R().SetChecked(n, RecordGrid::LoColumn, false));
    EXPECT_FALSE(Entry("_N").LowerPmt);

    ASSERT_TRUE(A().SetText(0, RecordGrid::NameColumn, "Urea 46"));
    ASSERT_TRUE(A().SetText(0, RecordGrid::CodeColumn, "U46"));
    EXPECT_EQ(Entry("UREA").Name, "Urea 46");
    EXPECT_EQ(Entry("UREA").Code, "U46");

    // The request list follows the flags when the model is shown again.
    program.Form().Request().FormulateTabItemClick();
    EXPECT_EQ(program.View().InputGrid.Rows(), 4);
}

TEST_F(LpDataEditorsTest, ACostOrScaleThatWouldOverflowIsRefusedWithAMessage) {
    // The file keeps the cost at its scale: 1e300 per ton is taken, but not a scale of 1e20
    // with it, nor a cost of 1e308 at a scale of 1e-10.
    ASSERT_TRUE(A().SetText(0, RecordGrid::CostColumn, "1e300"));
    EXPECT_FALSE(A().SetText(0, RecordGrid::ScaleColumn, "1e20"));
    EXPECT_FALSE(A().SetText(0, RecordGrid::ScaleColumn, "0"));
    // A scale of 0 is refused where it is typed, as any text that is not a scale.
    EXPECT_EQ(program.View().Status.Text(),
              "A scale of 0 is not taken: every value shown is divided by the scale.");
    ASSERT_TRUE(A().SetText(0, RecordGrid::ScaleColumn, "1e-10"));
    EXPECT_FALSE(A().SetText(0, RecordGrid::CostColumn, "1e308"));
    EXPECT_THAT(program.Dialogs().messages,
                ::testing::ElementsAre(
                    "At the scale 1E20 the cost or price of UREA would be beyond the largest "
                    "number: the scale is not taken.",
                    "1E308 at the scale 1E-10 is beyond the largest number: it is not taken."));
    EXPECT_EQ(Entry("UREA").InputScale, 1e-10);
    EXPECT_DOUBLE_EQ(Entry("UREA").Cost * 2000, 1e300);
    // And what is taken can be saved and opened again.
    program.Form().Groups().SaveBtnClick();
    EXPECT_EQ(program.Dialogs().messages.size(), 2u);
}

TEST_F(LpDataEditorsTest, DataCellsAreCoefficientsInTheRestrictionsScale) {
    ASSERT_EQ(B().State().Rows(), 5);
    ASSERT_EQ(B().State().Columns(), 5);
    EXPECT_EQ(B().Header(0), "");
    EXPECT_EQ(B().Header(1), "N");
    EXPECT_EQ(B().Header(4), "WT");
    EXPECT_EQ(B().Cell(0, 0).text, "Urea");
    EXPECT_EQ(B().Cell(0, 1).text, "46");
    EXPECT_EQ(B().Cell(1, 2).text, "46");
    EXPECT_EQ(B().Cell(4, 4).text, "-1");
    ASSERT_TRUE(B().SetText(0, 1, "21"));
    EXPECT_DOUBLE_EQ(program.Solver().B(0, 0), 0.21);
    EXPECT_EQ(B().Cell(0, 1).text, "21");
    EXPECT_FALSE(B().SetText(0, 1, ""));
    EXPECT_FALSE(B().SetText(0, 1, "x"));
    EXPECT_FALSE(B().SetText(0, 6, "1"));
    EXPECT_DOUBLE_EQ(program.Solver().B(0, 0), 0.21);
    ASSERT_TRUE(B().SetText(0, 0, " u46 "));
    EXPECT_EQ(Entry("UREA").Code, "U46");
    EXPECT_FALSE(B().SetText(0, 0, "  "));
    EXPECT_EQ(Entry("UREA").Code, "U46");
}

TEST_F(LpDataEditorsTest, AfterASolveTheGridsFollowTheLastTableau) {
    TestModel model = TestModel::NPK();
    model.rows.push_back({"CA", "Calcium", 0});  // lime brings calcium nobody asks for
    model.materials[3].analysis = {{"CA", 0.36}};
    model.materials.push_back({"SOPG", "SOP Gran", {{"K", 0.5}}, 780, 975});
    program.Home().PutGroup("TABLEAU", model.Text());
    program.Form().Groups().GroupEditItemClick("TABLEAU");
    program.Form().Request().BtnSolveClick();
    ASSERT_TRUE(program.Solver().IsSolved());
    // Materials in the blend are basic: they stand among the restrictions now, and the
    // nutrients at their bounds among the activities.
    EXPECT_GE(RowOf(R(), "UREA"), 0);
    EXPECT_GE(RowOf(A(), "N"), 0);
    EXPECT_TRUE(R().Cell(RowOf(R(), "UREA"), RecordGrid::BasicColumn).checked);

    // Only a cell between a material out of the blend and a nutrient row in the basis is a
    // coefficient of the model; typing there puts the model back into its built order.
    lp::TMPS& solver = program.Solver();
    const int sop = RowOf(A(), "SOPG");
    ASSERT_GE(sop, 0);
    int calcium = -1;
    for (int c = 1; c < B().State().Columns(); ++c) {
        if (B().Header(c) == "CA") {
            calcium = c;
        }
    }
    ASSERT_GE(calcium, 1);
    EXPECT_FALSE(B().SetText(RowOf(A(), "N"), calcium, "5"));
    EXPECT_FALSE(solver.InModelOrder());
    ASSERT_TRUE(B().SetText(sop, calcium, "5"));
    EXPECT_TRUE(solver.InModelOrder());
    EXPECT_DOUBLE_EQ(solver.ModelCoefficient(4, 3), 0.05);
}

TEST_F(LpDataEditorsTest, TabClicksRedrawTheirGrid) {
    FormView& view = program.View();
    const auto a = view.AGrid.DataRevision();
    const auto r = view.RGrid.DataRevision();
    const auto b = view.BGrid.DataRevision();
    program.Form().LpData().TabItem13Click();
    program.Form().LpData().TabItem14Click();
    program.Form().LpData().TabItem15Click();
    EXPECT_GT(view.AGrid.DataRevision(), a);
    EXPECT_GT(view.RGrid.DataRevision(), r);
    EXPECT_GT(view.BGrid.DataRevision(), b);
}

}  // namespace
}  // namespace mixtal::workspace
