// SPDX-License-Identifier: Apache-2.0
// The road of one formulation through the window's handlers, without a display: "Start" opens
// the working group, the model is shown, a request is typed, the blend is solved at once, the
// documents show it, and "Save" writes the edited model back.

#include <cmath>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/DataModule1.h"
#include "workspace/DocumentsPart.h"
#include "workspace/GroupFilesPart.h"
#include "workspace/RequestPart.h"
#include "lp/TMPS.h"
#include "data/Table.h"
#include "TestHome.h"

namespace mixtal::workspace {
namespace {

using mixtal::testing::FormulateHarness;
using mixtal::testing::ReadLines;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

int RowOf(RequestGrid& grid, const std::string& name) {
    for (int row = 0; row < grid.State().Rows(); ++row) {
        if (grid.Cell(row, RequestGrid::RequestColumn).text == name) {
            return row;
        }
    }
    return -1;
}

// What showing a model does in each request mode: the mode follows the PRODUCT lower bound, and
// the request column and order boxes follow the mode.
void ExpectRequestModeShown(FormulateHarness& program, bool gradeMode) {
    const FormView& view = program.View();
    EXPECT_EQ(program.Solver().GetGradeUsed(), gradeMode);
    EXPECT_EQ(view.InputGridValueHeader, gradeMode ? "Percent" : "Per Acre");
    EXPECT_EQ(view.AcresLabel.text, gradeMode ? "Ton" : "Acres");
    EXPECT_EQ(view.NSpinBox.visible, gradeMode);
    EXPECT_EQ(view.RateSpinBox.visible, !gradeMode);
}

TEST(FormulationRoadTest, StartTypeSolveShowAndSave) {
    FormulateHarness program;
    program.Home().CopyExampleGroup("BLEND");
    program.Launch();
    TFormulateForm& form = program.Form();
    FormView& view = program.View();
    EXPECT_EQ(form.State().CurrentGroupFile, (program.Home().Company() / "BLEND.MPS").string());
    EXPECT_FALSE(view.BtnSolve.enabled);

    // 1. "Start" reads the working group's file into the MPS memo and the solver.
    view.MixMemo.SetLines({"old mix sheet"});
    form.Request().StartClick();
    EXPECT_EQ(view.Memo1.Lines(), ReadLines(program.Home().Company() / "BLEND.MPS"));
    EXPECT_THAT(view.MixMemo.Lines(), IsEmpty());
    EXPECT_EQ(program.Solver().ActC.size(), 12u);  // 11 materials and PRODUCT
    EXPECT_TRUE(view.BtnSolve.enabled && view.Grade.enabled && view.TagBtn.enabled);
    EXPECT_EQ(view.GroupEdt.text, "BLEND");

    // 2. The model is shown: grade mode from the PRODUCT lower bound, the request list built.
    ExpectRequestModeShown(program, true);
    RequestGrid& grid = form.Request().InputGrid();
    ASSERT_EQ(grid.State().Rows(), 6);
    EXPECT_EQ(grid.Cell(0, RequestGrid::RequestColumn).text, "Nitrogen");
    EXPECT_EQ(grid.Cell(0, RequestGrid::SideColumn).text, ">");
    EXPECT_EQ(grid.Cell(0, RequestGrid::ValueColumn).text, "10");
    EXPECT_EQ(view.AGrid.Rows(), 12);
    EXPECT_EQ(view.RGrid.Rows(), 7);
    EXPECT_EQ(view.BGrid.Columns(), 8);

    // 3.-5. A request typed into the grid solves at once and the documents show the blend.
    const int nitrogen = RowOf(grid, "Nitrogen");
    ASSERT_TRUE(grid.SetText(nitrogen, RequestGrid::ValueColumn, "12"));
    EXPECT_TRUE(program.Solver().IsSolved());
    EXPECT_GT(program.Solver().Iteration, 0);
    EXPECT_DOUBLE_EQ(program.Solver().ActRes.at("_N").LowerBound, 0.12);
    EXPECT_EQ(grid.Cell(nitrogen, RequestGrid::ValueColumn).text, "12");
    EXPECT_EQ(grid.Cell(nitrogen, RequestGrid::AnalysisColumn).text, "12.00");
    EXPECT_EQ(view.NSpinBox.value, 12);
    EXPECT_EQ(view.PSpinBox.value, 10);
    EXPECT_EQ(view.KSpinBox.value, 10);
    EXPECT_EQ(view.OutPutTab, OutputPage::MixSheet);
    EXPECT_EQ(view.ShownLayout, OutputLayout::Mix);
    ASSERT_GE(view.MixMemo.Lines().size(), 3u);
    EXPECT_EQ(view.MixMemo.Lines().front(), "Material          Per Batch     Scale  Unit");
    EXPECT_THAT(view.MixMemo.Lines().back(), HasSubstr("Order"));
    EXPECT_THAT(view.MixMemo.Lines().back(), HasSubstr("2000"));
    EXPECT_THAT(view.LabelMemo.Lines(), ::testing::Contains(HasSubstr("12-10-10")));
    EXPECT_THAT(view.LabelMemo.Lines(), ::testing::Contains(HasSubstr("Total Nitrogen (N)")));
    EXPECT_THAT(program.Dialogs().messages, IsEmpty());

    // 6. "Save" writes the model with its edited bound back to the group's file.
    form.Groups().SaveBtnClick();
    lp::TMPS reread;
    reread.ReadMPSFile(program.Home().Company() / "BLEND.MPS");
    EXPECT_DOUBLE_EQ(reread.ActRes.at("_N").LowerBound, 0.12);
    EXPECT_EQ(reread.ActC, program.Solver().ActC);
    EXPECT_EQ(view.Memo1.Lines(), ReadLines(program.Home().Company() / "BLEND.MPS"));
    EXPECT_THAT(program.Dialogs().messages, IsEmpty());
}

TEST(FormulationRoadTest, PerAcreGroupPickedFromTheListShowsRateAndPounds) {
    FormulateHarness program;
    program.Home().CopyExampleGroup("CORN");
    program.Launch();
    TFormulateForm& form = program.Form();
    FormView& view = program.View();

    // No BLEND in the folder: "Start" shows the group list instead.
    EXPECT_TRUE(form.State().CurrentGroupFile.empty());
    form.Request().StartClick();
    EXPECT_TRUE(view.GroupEdit.visible);
    EXPECT_THAT(view.GroupEdit.Items(), ElementsAre("CORN"));

    form.Groups().GroupEditItemClick("CORN");
    EXPECT_FALSE(view.GroupEdit.visible);
    EXPECT_EQ(form.State().CurrentGroup, "CORN");
    EXPECT_EQ(view.GroupEdt.text, "CORN");
    ExpectRequestModeShown(program, false);

    form.Request().BtnSolveClick();
    ASSERT_TRUE(program.Solver().IsSolved());
    // 180-70-90 lb N-P-K with sulfur and zinc takes well over 500 lb of product per acre.
    EXPECT_EQ(view.RateSpinBox.value,
              static_cast<int>(std::lround(program.Solver().GetProduct() * 100)));
    EXPECT_GT(view.RateSpinBox.value, 500);
    EXPECT_THAT(view.MixMemo.Lines(), ::testing::Contains(HasSubstr("Lbs")));
}

TEST(FormulationRoadTest, FluidGroupTurnsTheDrySwitchOffAndShowsTheSaltOutTemperature) {
    FormulateHarness program;
    program.Home().CopyExampleGroup("FLUID");
    program.Launch();
    TFormulateForm& form = program.Form();
    FormView& view = program.View();
    EXPECT_FALSE(view.SaltOutTemp.visible);
    form.Groups().GroupEditItemClick("FLUID");
    EXPECT_FALSE(view.DrySwitch.on);
    EXPECT_TRUE(view.SaltOutTemp.visible);
    EXPECT_EQ(view.DensityLabel.text, "Lbs/Gal.");
    form.Request().BtnSolveClick();
    ASSERT_TRUE(program.Solver().IsSolved());
    EXPECT_EQ(view.NSpinBox.value, 9);
    EXPECT_EQ(view.PSpinBox.value, 18);
    EXPECT_EQ(view.KSpinBox.value, 9);
    EXPECT_NE(view.SaltOutTemp.text, "32");
}

TEST(FormulationRoadTest, TheLegalTagNamesTheSourcesOfTheItemsInTheBlend) {
    FormulateHarness program;
    program.Home().InstallExampleData();
    program.Launch();
    TFormulateForm& form = program.Form();
    // The example data, as the "Example:" switch gives them.
    form.DataModule1().SetExample(true);
    form.State().GroupFolder = form.DataModule1().GroupPath();
    form.Groups().ListGroups();
    EXPECT_THAT(program.View().GroupEdit.Items(), ElementsAre("BLEND", "CORN", "FLUID", "MICROS"));
    form.Groups().GroupEditItemClick("BLEND");
    form.Request().BtnSolveClick();
    ASSERT_TRUE(program.Solver().IsSolved());
    EXPECT_THAT(program.View().LabelMemo.Lines(),
                ::testing::Contains(HasSubstr("Plant Nutrients derived from: Urea")));

    // A source renamed in the table shows at the next rebuild.
    // (through a cursor of its own: the table's view follows the current item)
    data::Table sources;
    sources.CloneCursor(form.DataModule1().MySourceClientDataSet);
    ASSERT_TRUE(sources.Locate("LOC;ITEM", {data::Value("001"), data::Value("UREA")}));
    sources.Edit();
    sources.FieldByName("Name").SetString("Carbamide");
    sources.Post();
    form.Documents().BuildLegalTag();
    EXPECT_THAT(program.View().LabelMemo.Lines(),
                ::testing::Contains(HasSubstr("derived from: Carbamide")));
}

TEST(FormulationRoadTest, WithTraceOnASolveWritesTheReportIntoTheDataFolder) {
    FormulateHarness program;
    program.Home().CopyExampleGroup("BLEND");
    program.Launch();
    TFormulateForm& form = program.Form();
    form.Request().StartClick();
    program.View().SwTrace.on = true;
    form.Request().SwTraceSwitch();
    form.Request().BtnSolveClick();
    program.View().SwTrace.on = false;
    form.Request().SwTraceSwitch();
    ASSERT_TRUE(std::filesystem::exists(program.Home().Company() / "Report.txt"));
    EXPECT_FALSE(ReadLines(program.Home().Company() / "Report.txt").empty());
}

// The report goes to the data in use when the solve runs: with the example data switched on after
// the trace, into the example folder, not the company's.
TEST(FormulationRoadTest, TheReportFollowsTheDataInUse) {
    FormulateHarness program;
    program.Home().InstallExampleData();
    program.Launch();
    TFormulateForm& form = program.Form();
    program.View().SwTrace.on = true;
    form.Request().SwTraceSwitch();
    form.DataModule1().SetExample(true);
    form.State().GroupFolder = form.DataModule1().GroupPath();
    form.Groups().GroupEditItemClick("BLEND");
    form.Request().BtnSolveClick();
    program.View().SwTrace.on = false;
    form.Request().SwTraceSwitch();
    EXPECT_TRUE(std::filesystem::exists(program.Home().Example() / "Report.txt"));
    EXPECT_FALSE(std::filesystem::exists(program.Home().Company() / "Report.txt"));
}

}  // namespace
}  // namespace mixtal::workspace
