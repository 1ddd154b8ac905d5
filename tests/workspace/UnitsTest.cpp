// SPDX-License-Identifier: Apache-2.0
// Units, rates and conversion: the labels the Metric and Dry switches set, the unit factor, the
// total weight, Enter in the order-size boxes, and "Convert".

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "workspace/DocumentsPart.h"
#include "workspace/GroupFilesPart.h"
#include "workspace/RequestPart.h"
#include "TestHome.h"
#include "workspace/UnitsPart.h"

namespace mixtal::workspace {
namespace {

using mixtal::testing::FormulateHarness;
using mixtal::testing::TestModel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

enum class Toggle { MetricOn, MetricOff, DryOn, DryOff };

struct UnitLabels {
    const char* acres;
    const char* rate;
    const char* header;
    const char* density;
    const char* maxWeight;
    const char* maxVolume;
    int displayUnit;
};

const UnitLabels kUsDryPerAcre{"Acres",    "Lbs/Acre", "Per Acre", "Lbs/CF.",
                               "Max Lbs.", "Max CF.",  1};
const UnitLabels kMetricPerHectare{
    "Hectares", "Kgs/Hectare", "Per Hectare", "Kg./CM.", "Max Kgs.", "Max CM.", 11};

struct LabelCase {
    const char* name;
    bool gradeMode;
    std::vector<Toggle> toggles;
    UnitLabels labels;
    bool saltOutShown;
};

// Starts the program on the group "BLEND" holding the N-P-K test model, in grade or per-acre
// mode, and presses "Start".
void StartOnTestBlend(FormulateHarness& program, bool gradeMode = true) {
    TestModel model = TestModel::NPK();
    if (!gradeMode) {
        model.productLower = 0;
        model.productUpper = 0;
    }
    program.Home().PutGroup("BLEND", model.Text());
    program.Launch();
    program.Form().Request().StartClick();
}

class UnitLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(UnitLabelTest, TheSwitchesSetEveryUnitLabel) {
    const LabelCase& c = GetParam();
    FormulateHarness program;
    StartOnTestBlend(program, c.gradeMode);
    TFormulateForm& form = program.Form();
    FormView& view = program.View();
    for (Toggle toggle : c.toggles) {
        if (toggle == Toggle::MetricOn || toggle == Toggle::MetricOff) {
            view.MetricSwitch.on = toggle == Toggle::MetricOn;
            form.Units().MetricSwitchSwitch();
        } else {
            view.DrySwitch.on = toggle == Toggle::DryOn;
            form.Units().DrySwitchSwitch();
        }
    }
    EXPECT_EQ(view.AcresLabel.text, c.labels.acres);
    EXPECT_EQ(view.RateLabel.text, c.labels.rate);
    EXPECT_EQ(view.InputGridValueHeader, c.labels.header);
    EXPECT_EQ(view.DensityLabel.text, c.labels.density);
    EXPECT_EQ(view.MaxLbsLabel.text, c.labels.maxWeight);
    EXPECT_EQ(view.MaxCFLabel.text, c.labels.maxVolume);
    EXPECT_EQ(form.State().DisplayUnit, c.labels.displayUnit);
    EXPECT_EQ(view.SaltOutTemp.visible, c.saltOutShown);
    EXPECT_EQ(view.SaltOutTF.visible, c.saltOutShown);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, UnitLabelTest,
    ::testing::Values(
        LabelCase{"MetricOnPerAcre", false, {Toggle::MetricOn}, kMetricPerHectare, false},
        LabelCase{
            "MetricOffPerAcre", false, {Toggle::MetricOn, Toggle::MetricOff}, kUsDryPerAcre, false},
        LabelCase{"FluidUs",
                  false,
                  {Toggle::MetricOff, Toggle::DryOff},
                  {"Acres", "Lbs/Acre", "Per Acre", "Lbs/Gal.", "Max Lbs.", "Max Gal", 1},
                  true},
        LabelCase{
            "FluidMetric", false, {Toggle::MetricOn, Toggle::DryOff}, kMetricPerHectare, true},
        LabelCase{"DryAgainUs", false, {Toggle::DryOff, Toggle::DryOn}, kUsDryPerAcre, false},
        // The Metric switch writes the dry captions also for a fluid product.
        LabelCase{
            "MetricOffWhileFluid", false, {Toggle::DryOff, Toggle::MetricOff}, kUsDryPerAcre, true},
        // In grade mode the request column stays "Percent".
        LabelCase{"MetricOnGrade",
                  true,
                  {Toggle::MetricOn},
                  {"mTon", "Kgs/Hectare", "Percent", "Kg./CM.", "Max Kgs.", "Max CM.", 11},
                  false},
        LabelCase{"MetricOffGrade",
                  true,
                  {Toggle::MetricOn, Toggle::MetricOff},
                  {"Tons", "Lbs/Acre", "Percent", "Lbs/CF.", "Max Lbs.", "Max CF.", 1},
                  false},
        LabelCase{"FluidGrade",
                  true,
                  {Toggle::DryOff},
                  {"Tons", "Lbs/Acre", "Percent", "Lbs/Gal.", "Max Lbs.", "Max Gal", 1},
                  true}),
    [](const ::testing::TestParamInfo<LabelCase>& param) { return param.param.name; });

TEST(UnitLabelTest, TheRequestModeShowsHectaresAndTheGradeButtonFollowsMetric) {
    FormulateHarness program;
    StartOnTestBlend(program);
    TFormulateForm& form = program.Form();
    FormView& view = program.View();
    view.MetricSwitch.on = true;
    form.Units().MetricSwitchSwitch();
    form.Request().ShowRequestMode();
    EXPECT_EQ(view.AcresLabel.text, "Ton");
    EXPECT_EQ(view.Grade.caption, "Hectare");
    form.Request().GradeClick();
    EXPECT_EQ(view.AcresLabel.text, "Hectares");
    EXPECT_EQ(view.InputGridValueHeader, "Per Hectare");
    EXPECT_EQ(view.Grade.caption, "Grade");
}

class SolvedBlendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StartOnTestBlend(program);
        program.Form().Request().BtnSolveClick();
        ASSERT_TRUE(program.Solver().IsSolved());
    }
    UnitsPart& Units() { return program.Form().Units(); }
    FormulateHarness program;
};

TEST_F(SolvedBlendTest, UnitFactorConvertsByTheUnitsWeightsInPounds) {
    EXPECT_DOUBLE_EQ(Units().UnitFactor(0, 1, 3), 6000);  // tons to pounds
    EXPECT_DOUBLE_EQ(Units().UnitFactor(1, 0, 6000), 3);
    EXPECT_DOUBLE_EQ(Units().UnitFactor(2, 1, 1), 100);  // a hundredweight
    EXPECT_NEAR(Units().UnitFactor(1, 11, 2.2046226218), 1, 1e-12);
    // A unit with no Units row has no weight: the factor is 0.
    EXPECT_EQ(Units().UnitFactor(99, 1, 5), 0);
    EXPECT_EQ(Units().UnitFactor(1, 99, 5), 0);
}

TEST_F(SolvedBlendTest, TheTotalWeightAddsTheMaterialsInTheDisplayUnit) {
    // One ton of product, its materials in tons (unit 0), shown in pounds.
    EXPECT_NEAR(Units().ShowTotalWeight(), 2000, 1e-9);
    EXPECT_EQ(program.View().TotalBatchLabel.text, "2000");
    EXPECT_FALSE(program.View().TotalBatchLabel.visible);
    program.View().MetricSwitch.on = true;
    Units().MetricSwitchSwitch();
    EXPECT_NEAR(Units().ShowTotalWeight(), 2000 / 2.2046226218, 1e-6);
    // The maximum batch box refreshes it.
    program.View().TotalBatchLabel.text.clear();
    program.Form().Documents().MaxBatchSpinBoxChange();
    EXPECT_THAT(program.View().TotalBatchLabel.text, HasSubstr("907.18"));
}

// The user's Metric switch converts the order and the blender; turned back with nothing typed
// between, the boxes hold what the user typed, not a figure rounded twice.
TEST_F(SolvedBlendTest, TheMetricSwitchConvertsTheOrderAndTheBlender) {
    FormView& view = program.View();
    view.AcresEdit.text = "2.5";
    view.MaxBatchSpinBox.Set(1500);
    Units().AcresEditKeyUp(kEnterKey);
    ASSERT_EQ(view.NumBatchesSpinBox.value, 4);

    view.MetricSwitch.on = true;
    Units().MetricSwitchToggled();
    EXPECT_EQ(view.AcresEdit.text, "2.26796");
    EXPECT_EQ(view.MaxBatchSpinBox.value, 680);
    EXPECT_EQ(view.MaxCFSpinBox.value, 6);
    // 2268 kg in batches of at most 680 kg.
    EXPECT_EQ(view.NumBatchesSpinBox.value, 4);

    view.MetricSwitch.on = false;
    Units().MetricSwitchToggled();
    EXPECT_EQ(view.AcresEdit.text, "2.50000");
    EXPECT_EQ(view.MaxBatchSpinBox.value, 1500);
    EXPECT_EQ(view.MaxCFSpinBox.value, 200);

    // A figure typed while metric is converted from what was typed.
    view.MetricSwitch.on = true;
    Units().MetricSwitchToggled();
    view.MaxBatchSpinBox.Set(1000);
    view.MetricSwitch.on = false;
    Units().MetricSwitchToggled();
    EXPECT_EQ(view.MaxBatchSpinBox.value, 2205);
}

TEST_F(SolvedBlendTest, EnterInTheOrderBoxesSplitsTheOrderOtherKeysDoNot) {
    FormView& view = program.View();
    ASSERT_TRUE(program.Solver().GetGradeUsed());
    view.AcresEdit.text = "2.5";
    Units().AcresEditKeyDown('A');
    EXPECT_EQ(program.Form().State().BatchCount, 1);
    Units().AcresEditKeyUp(kEnterKey);
    EXPECT_EQ(program.Form().State().BatchCount, 3);
    EXPECT_NEAR(program.Form().State().BatchSize, 5000.0 / 3, 1e-9);
    EXPECT_EQ(view.NumBatchesSpinBox.value, 3);
    EXPECT_EQ(view.AcresEdit.text, "2.50000");

    view.EqualSwitch.on = false;
    program.Form().Documents().EqualSwitchClick();
    EXPECT_EQ(view.EqualLabel.text, "<>");
    Units().RateSpinBoxKeyUp(kEnterKey);
    EXPECT_DOUBLE_EQ(program.Form().State().BatchSize, 2000);
    EXPECT_DOUBLE_EQ(program.Form().State().ExtraSize, 1000);

    // A text that is not an order size stays in the box, marked with the reason, and changes
    // nothing; no message box stands in the way of mending it (Enter comes as a key down and
    // a key up, and neither brings one).
    for (const char* text : {"abc", "", "1e999", "-3"}) {
        SCOPED_TRACE(text);
        view.AcresEdit.text = text;
        Units().AcresEditKeyDown(kEnterKey);
        Units().AcresEditKeyUp(kEnterKey);
        EXPECT_EQ(view.AcresEdit.text, text);
        EXPECT_FALSE(view.AcresEdit.problem.empty());
        EXPECT_EQ(view.Status.Text(), view.AcresEdit.problem);
    }
    EXPECT_THAT(program.Dialogs().messages, IsEmpty());
    view.AcresEdit.text = "abc";
    Units().AcresEditKeyUp(kEnterKey);
    EXPECT_THAT(view.AcresEdit.problem, HasSubstr("'abc' is not a valid floating point value"));
    EXPECT_EQ(program.Form().State().BatchCount, 3);
    // A usable size takes the mark away.
    view.AcresEdit.text = "2";
    Units().AcresEditKeyUp(kEnterKey);
    EXPECT_EQ(view.AcresEdit.problem, "");
    EXPECT_EQ(program.Form().State().BatchCount, 2);
}

TEST_F(SolvedBlendTest, ConvertWritesTheRescaledModelBesideTheGroupFile) {
    const double cost = program.Solver().ActRes.at("UREA").Cost;
    Units().ConvertBtnClick();
    const std::filesystem::path converted = program.Home().Company() / "BLEND9.MPS";
    ASSERT_TRUE(std::filesystem::exists(converted));
    lp::TMPS reread;
    reread.ReadMPSFile(converted);
    // Urea (scale 2000) stands beside "N" (scale 100): everything of it times 20.
    EXPECT_DOUBLE_EQ(program.Solver().ActRes.at("UREA").Cost, cost * 20);
    EXPECT_NEAR(reread.ModelCoefficient(0, 0), 0.46 * 20, 1e-9);
    EXPECT_NEAR(reread.ModelCoefficient(0, 3), 2000, 1e-9);  // the weight row has scale 1
    // PRODUCT has no restriction at its position and keeps its values.
    EXPECT_EQ(reread.ActRes.at("PRODUCT").UpperBound, 1);
    EXPECT_EQ(program.View().Memo1.Lines(), mixtal::testing::ReadLines(converted));
    EXPECT_THAT(program.Dialogs().messages, IsEmpty());
}

TEST(ConvertTest, ConvertWithoutAWorkingGroupFileSaysSo) {
    FormulateHarness program;
    program.Launch();
    program.Form().Units().ConvertBtnClick();
    ASSERT_EQ(program.Dialogs().messages.size(), 1u);
    EXPECT_THAT(program.Dialogs().messages[0], HasSubstr("open a group first"));
    for (const std::filesystem::path& file : program.Home().Files()) {
        EXPECT_THAT(file.string(), ::testing::Not(HasSubstr("9.MPS")));
    }
}

}  // namespace
}  // namespace mixtal::workspace
