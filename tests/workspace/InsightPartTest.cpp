// SPDX-License-Identifier: Apache-2.0
// The panel beside the output area on the shipped example groups: a failed solve explained
// beside the unchanged "Solve Failed!" memos (from "Calc", a request edit and the ratio solve),
// the cost panel after a solve with the figures the cost analysis gives, and a fluid grade
// flagged at the design temperature and capped by "Max in solution" and by "Max".

#include <cmath>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "workspace/DocumentsPart.h"
#include "workspace/GroupFilesPart.h"
#include "workspace/InsightPart.h"
#include "workspace/OutputPart.h"
#include "workspace/RequestPart.h"
#include "TestHome.h"
#include "workspace/UnitsPart.h"

namespace mixtal::workspace {
namespace {

using mixtal::testing::FormulateHarness;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// An example group opened in the window, with the panel beside it.
class ExampleGroup {
  public:
    explicit ExampleGroup(const std::string& name) {
        program.Home().CopyExampleGroup(name);
        program.Launch();
        insight = std::make_unique<InsightPart>(program.Form());
        program.Form().Groups().GroupEditItemClick(name);
    }
    TFormulateForm& Form() { return program.Form(); }
    FormView& View() { return program.View(); }
    InsightView& Panel() { return insight->View(); }
    lp::TMPS& Solver() { return program.Solver(); }
    RequestGrid& Grid() { return program.Form().Request().InputGrid(); }

    int RowOf(const std::string& name) {
        for (int row = 0; row < Grid().State().Rows(); ++row) {
            if (Grid().Cell(row, RequestGrid::RequestColumn).text == name) {
                return row;
            }
        }
        return -1;
    }

    FormulateHarness program;
    std::unique_ptr<InsightPart> insight;
};

const std::vector<std::string> kSolveFailed{"Solve Failed!"};

TEST(InsightPartTest, AFailedRequestIsExplainedBesideTheUnchangedMemos) {
    ExampleGroup group("BLEND");
    EXPECT_FALSE(group.Panel().Panel.visible) << "nothing to show before a solve";
    const int nitrogen = group.RowOf("Nitrogen");
    ASSERT_GE(nitrogen, 0);
    ASSERT_TRUE(group.Grid().SetText(nitrogen, RequestGrid::ValueColumn, "50"));
    EXPECT_FALSE(group.Solver().IsSolved());
    EXPECT_EQ(group.View().MixMemo.Lines(), kSolveFailed);
    EXPECT_EQ(group.View().LabelMemo.Lines(), kSolveFailed);
    const InsightView& panel = group.Panel();
    EXPECT_TRUE(panel.Panel.visible);
    EXPECT_TRUE(panel.DiagnosisBox.visible);
    EXPECT_FALSE(panel.CostBox.visible);
    ASSERT_GE(panel.Diagnosis.Lines().size(), 2u);
    EXPECT_THAT(panel.Diagnosis.Lines().front(),
                HasSubstr("N 50 percent is out of reach of the group's materials: the most N "
                          "possible is 46 percent"));
    EXPECT_THAT(panel.Diagnosis.Lines().back(), HasSubstr("To make a blend, change N from 50 to"));
    // The user's model is as the failed solve left it: the request still asks for 50.
    EXPECT_DOUBLE_EQ(group.Solver().ActRes.at("_N").LowerBound, 0.5);

    // Back to a blend that can be made: the diagnosis gives way to the costs.
    ASSERT_TRUE(group.Grid().SetText(nitrogen, RequestGrid::ValueColumn, "10"));
    EXPECT_TRUE(group.Solver().IsSolved());
    EXPECT_FALSE(panel.DiagnosisBox.visible);
    EXPECT_THAT(panel.Diagnosis.Lines(), IsEmpty());
    EXPECT_TRUE(panel.CostBox.visible);
}

TEST(InsightPartTest, TheCostPanelShowsTheFiguresOfTheSolvedBlend) {
    ExampleGroup group("BLEND");
    group.Form().Request().BtnSolveClick();
    ASSERT_TRUE(group.Solver().IsSolved());
    const InsightView& panel = group.Panel();
    EXPECT_TRUE(panel.CostBox.visible);
    const lp::SolutionCosts expected = lp::PriceSolution(group.Solver());
    ASSERT_EQ(panel.NutrientGrid.Rows(), static_cast<int>(expected.nutrients.size()));
    ASSERT_EQ(panel.MaterialGrid.Rows(), static_cast<int>(expected.materials.size()));
    EXPECT_THAT(panel.CostSummary.text, HasSubstr("per ton; one more unit of a request, per "
                                                  "point per ton"));
    NutrientCostGrid& nutrients = group.insight->NutrientGrid();
    EXPECT_EQ(nutrients.Header(NutrientCostGrid::CostColumn), "One more");
    EXPECT_EQ(nutrients.Cell(0, NutrientCostGrid::RequestColumn).text, "Nitrogen");
    EXPECT_EQ(nutrients.Cell(0, NutrientCostGrid::SideColumn).text, ">");
    EXPECT_EQ(nutrients.Cell(0, NutrientCostGrid::AskedColumn).text, "10");
    char cost[32];
    std::snprintf(cost, sizeof cost, "%.2f", *expected.nutrients[0].costPerUnit);
    EXPECT_EQ(nutrients.Cell(0, NutrientCostGrid::CostColumn).text, cost);
    MaterialRangeGrid& materials = group.insight->MaterialGrid();
    bool sawUsed = false;
    bool sawUnused = false;
    for (int row = 0; row < panel.MaterialGrid.Rows(); ++row) {
        const lp::MaterialRange& material = expected.materials[static_cast<std::size_t>(row)];
        const std::string place = materials.Cell(row, MaterialRangeGrid::PlaceColumn).text;
        if (material.used) {
            sawUsed = true;
            EXPECT_THAT(place, ::testing::AnyOf(HasSubstr(" to "), HasSubstr("up to "),
                                                HasSubstr("from "), HasSubstr("at any cost")));
        } else {
            sawUnused = true;
            EXPECT_THAT(place, ::testing::AnyOf(HasSubstr("enters below "), "cannot enter"));
        }
    }
    EXPECT_TRUE(sawUsed && sawUnused);
    EXPECT_FALSE(panel.FluidBox.visible) << "a dry group has no design temperature";
}

// Per acre the panel's amounts are what the blend holds per acre (levels count hundreds of
// pounds per acre), and with the Metric switch on every figure is converted, not relabelled.
TEST(InsightPartTest, PerAcreAmountsAndMetricFiguresAreTheBlends) {
    ExampleGroup group("CORN");
    ASSERT_FALSE(group.Solver().GetGradeUsed());
    const int nitrogen = group.RowOf("Nitrogen");
    ASSERT_GE(nitrogen, 0);
    ASSERT_TRUE(group.Grid().SetText(nitrogen, RequestGrid::ValueColumn, "150"));
    ASSERT_TRUE(group.Solver().IsSolved());
    const lp::SolutionCosts us = *group.insight->Costs();
    double pounds = 0;
    for (const lp::MaterialRange& material : us.materials) {
        const lp::TFUS::DataType& record = group.Solver().ActRes.at(material.code);
        EXPECT_NEAR(material.amount, record.Level * 100, 1e-9) << material.code;
        pounds += material.amount;
    }
    // the materials add up to the rate the blend is applied at
    EXPECT_NEAR(pounds, group.Solver().GetProduct() * 100, 1e-6);
    EXPECT_EQ(us.blendCostUnit, "per acre");

    group.View().MetricSwitch.on = true;
    group.Form().Units().MetricSwitchSwitch();
    const lp::SolutionCosts metric = *group.insight->Costs();
    EXPECT_EQ(metric.blendCostUnit, "per hectare");
    EXPECT_NEAR(metric.blendCost, us.blendCost / 0.40468564224, 1e-6);
    ASSERT_EQ(metric.materials.size(), us.materials.size());
    for (std::size_t m = 0; m < us.materials.size(); ++m) {
        EXPECT_NEAR(metric.materials[m].amount, us.materials[m].amount * 1.12085116, 1e-5);
    }
    ASSERT_FALSE(metric.nutrients.empty());
    EXPECT_EQ(metric.nutrients[0].unitText, "per kg per hectare");
    EXPECT_NEAR(metric.nutrients[0].asked, 150 * 1.12085116, 1e-5);
    EXPECT_THAT(group.Panel().CostSummary.text, HasSubstr("per hectare"));
    // the rate box and the request grid follow: kilograms per hectare
    EXPECT_EQ(group.View().RateSpinBox.value,
              static_cast<int>(std::lround(group.Solver().GetProduct() * 100 * 1.12085116)));
    EXPECT_EQ(group.Grid().Cell(nitrogen, RequestGrid::ValueColumn).text, "168.1276734");
}

// A quantity forced in the itemized list makes a new blend: the panel prices that one.
TEST(InsightPartTest, AnItemizedQuantityIsPricedAsTheNewBlend) {
    ExampleGroup group("BLEND");
    OutputPart output(group.Form());
    group.Form().Request().ShowModel();
    group.Form().Request().BtnSolveClick();
    ASSERT_TRUE(group.Solver().IsSolved());
    int row = -1;
    for (std::size_t slot = 0; slot < group.Solver().ActC.size(); ++slot) {
        if (group.Solver().ActC[slot] == "AS") {
            row = static_cast<int>(slot);
        }
    }
    ASSERT_GE(row, 0);
    ASSERT_TRUE(output.Itemize().SetText(row, 1, "200"));
    ASSERT_TRUE(group.Solver().IsSolved());
    const lp::SolutionCosts shown = *group.insight->Costs();
    const lp::SolutionCosts solved = lp::PriceSolution(group.Solver());
    EXPECT_NEAR(shown.blendCost, solved.blendCost, 1e-9);
    for (const lp::MaterialRange& material : shown.materials) {
        if (material.code == "AS") {
            EXPECT_NEAR(material.amount, 200, 1e-6);
        }
    }
}

TEST(InsightPartTest, AFailedRatioSolveIsExplainedBeforeItsBoundsComeBack) {
    ExampleGroup group("BLEND");
    group.Form().Request().BtnSolveClick();
    ASSERT_TRUE(group.Solver().IsSolved());
    FormView& view = group.View();
    ASSERT_TRUE(view.RatiosSwitch.on);
    view.NSpinBox.value = 40;  // 40-40-40 cannot be made
    group.Form().Request().NSpinBoxChange();
    EXPECT_THAT(group.program.Dialogs().messages, ElementsAre("Solve Failed"));
    EXPECT_DOUBLE_EQ(group.Solver().ActRes.at("_N").LowerBound, 0.1) << "bounds restored";
    const InsightView& panel = group.Panel();
    EXPECT_TRUE(panel.DiagnosisBox.visible);
    ASSERT_FALSE(panel.Diagnosis.Lines().empty());
    EXPECT_THAT(panel.Diagnosis.Lines().back(), HasSubstr("To make a blend, change "));
    EXPECT_THAT(panel.Diagnosis.Lines().back(), HasSubstr(" from 40 to "));
}

TEST(InsightPartTest, AFluidGradeAboveTheDesignTemperatureIsFlaggedAndCapped) {
    ExampleGroup group("FLUID");
    FormView& view = group.View();
    InsightView& panel = group.Panel();
    ASSERT_FALSE(view.DrySwitch.on) << "the fluid group holds water";
    EXPECT_TRUE(panel.FluidBox.visible);
    EXPECT_TRUE(panel.Panel.visible);
    // 9-18-9 in "55% Poly UAN" salts out at 55 F.
    EXPECT_TRUE(panel.FluidFlagged);
    EXPECT_TRUE(panel.CapBtn.enabled);
    EXPECT_EQ(panel.FluidCheck.text,
              "9-18-9 salts out at 55 F, above the design temperature of 32 F: the strongest "
              "grade of its ratio in solution at 32 F is 7.75-15.51-7.75");

    // Warmer storage: in solution, nothing to cap.
    panel.DesignTemperature.value = 70;
    group.insight->DesignTemperatureChange();
    EXPECT_FALSE(panel.FluidFlagged);
    EXPECT_FALSE(panel.CapBtn.enabled);

    panel.DesignTemperature.value = 40;
    group.insight->DesignTemperatureChange();
    ASSERT_TRUE(panel.FluidFlagged);
    group.insight->CapBtnClick();
    EXPECT_TRUE(group.Solver().IsSolved());
    EXPECT_NE(view.MixMemo.Lines(), kSolveFailed);
    const double n = group.Solver().ActRes.at("_N").LowerBound * 100;
    const double p = group.Solver().ActRes.at("_P").LowerBound * 100;
    EXPECT_NEAR(p / n, 2.0, 1e-12) << "the ratio of the request is kept";
    saltout::TVASaltOutTemp model;
    EXPECT_LE(
        *model.Temp(n, p, group.Solver().ActRes.at("_K").LowerBound * 100, saltout::k55PolyUAN)
             .degreesF,
        40.0);
    EXPECT_FALSE(panel.FluidFlagged);
    EXPECT_THAT(panel.FluidCheck.text, HasSubstr("it stays in solution at the design temperature "
                                                 "of 40 F"));
    EXPECT_TRUE(panel.CostBox.visible) << "the capped grade was solved and priced";

    // Dry again: the design temperature goes with the salt-out box.
    view.DrySwitch.on = true;
    group.Form().Units().DrySwitchSwitch();
    group.insight->FollowDrySwitch();
    EXPECT_FALSE(panel.FluidBox.visible);
}

TEST(InsightPartTest, MaxCapsAFluidMaximumGradeThatWouldSaltOut) {
    ExampleGroup group("FLUID");
    InsightView& panel = group.Panel();
    ASSERT_TRUE(panel.FluidBox.visible);
    group.Form().Request().MaxGradeBtnClick();
    // The maximum grade of the group's materials salts out at 32 F: it is capped and solved.
    EXPECT_TRUE(group.Solver().IsSolved());
    EXPECT_FALSE(panel.FluidFlagged) << panel.FluidCheck.text;
    EXPECT_THAT(panel.FluidCheck.text, HasSubstr("it stays in solution"));
    EXPECT_TRUE(panel.CostBox.visible);

    // With the design temperature out of the way nothing is capped: Max leaves its grade.
    ExampleGroup warm("FLUID");
    warm.Panel().DesignTemperature.value = 120;
    warm.insight->DesignTemperatureChange();
    warm.Form().Request().MaxGradeBtnClick();
    EXPECT_FALSE(warm.Panel().CostBox.visible) << "the maximum grade itself is not priced";
}

TEST(InsightPartTest, BackOnFormulateThePanelStillShowsTheBlend) {
    // The Formulate tab shows the same model again: its costs and a failure's diagnosis stay.
    ExampleGroup group("BLEND");
    group.Form().Request().BtnSolveClick();
    ASSERT_TRUE(group.Panel().CostBox.visible);
    const int nutrients = group.Panel().NutrientGrid.Rows();
    group.Form().Request().FormulateTabItemClick();
    EXPECT_TRUE(group.Panel().CostBox.visible);
    EXPECT_EQ(group.Panel().NutrientGrid.Rows(), nutrients);
    EXPECT_TRUE(group.Panel().Panel.visible);

    ASSERT_TRUE(group.Grid().SetText(group.RowOf("Nitrogen"), RequestGrid::ValueColumn, "50"));
    ASSERT_TRUE(group.Panel().DiagnosisBox.visible);
    group.Form().Request().FormulateTabItemClick();
    EXPECT_TRUE(group.Panel().DiagnosisBox.visible);
}

TEST(InsightPartTest, AnotherModelClearsThePanel) {
    ExampleGroup group("BLEND");
    group.Form().Request().BtnSolveClick();
    ASSERT_TRUE(group.Panel().CostBox.visible);
    group.program.Home().CopyExampleGroup("CORN");
    group.Form().Groups().GroupEditItemClick("CORN");
    EXPECT_FALSE(group.Panel().CostBox.visible);
    EXPECT_FALSE(group.Panel().DiagnosisBox.visible);
    EXPECT_EQ(group.Panel().NutrientGrid.Rows(), 0);
    EXPECT_FALSE(group.insight->Costs().has_value());
}

}  // namespace
}  // namespace mixtal::workspace
