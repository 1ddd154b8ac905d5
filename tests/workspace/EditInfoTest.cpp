// SPDX-License-Identifier: Apache-2.0
// The "Edit Info" page: the maximum grade of a ratio in a material system at the Formulate
// page's salt-out temperature or at a design temperature. Expected grades are worked out from
// the coefficient tables by hand (Y32 of the ratio, plus the region's slope per degree above
// 32 F), then rounded to two significant digits.

#include <array>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "workspace/EditInfoPart.h"
#include "workspace/GroupFilesPart.h"
#include "workspace/RequestPart.h"
#include "lp/TMPS.h"
#include "TestHome.h"

namespace mixtal::workspace {
namespace {

using mixtal::testing::FormulateHarness;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Grade = std::array<std::string, 3>;

struct Case {
    const char* name;
    int matSys;
    std::array<int, 3> ratio;
    // The Formulate page's box and MatSysClick; empty: the design temperature and its change.
    std::string formulateBox;
    int designTemperature;
    Grade expected;
    bool designTemperatureShown;
    bool noteShown;
};

const Case kCases[] = {
    // Y32 = 22.9007 for 1:1:1 in "55% Poly UAN": a third of it is 7.6336.
    {"55% Poly UAN at 32 F", 3, {1, 1, 1}, "32", 0, {"7.60", "7.60", "7.60"}, true, false},
    // Region 8, slope 0.215: (33 x 0.215 + 22.9007) / 3 = 9.9986, shown rounded down: the most
    // that stays in solution is never shown above itself.
    {"55% Poly UAN at 65 F", 3, {1, 1, 1}, "65", 0, {"9.90", "9.90", "9.90"}, true, false},
    // Nitrogen only in "No Poly UAN": Y32 = 32.6265, region 1, slope 0.143: 35.2005 at 50 F.
    {"No Poly UAN at 50 F", 2, {1, 0, 0}, "", 50, {"35.00", "0.00", "0.00"}, true, false},
    // 2:1:1 in "70% Poly UAN": Y32 = 20.0184, region 8: 21.7384 at 40 F, half of it nitrogen.
    {"70% Poly UAN at 40 F", 4, {2, 1, 1}, "", 40, {"10.00", "5.40", "5.40"}, true, false},
    // Phosphate only is region 0 (no slope): the 32 F value, Y32 = 50.8453, at any temperature.
    {"outside the model", 3, {0, 1, 0}, "", 80, {"0.00", "50.00", "0.00"}, true, true},
    // Systems without a model hide the design temperature and leave the boxes alone.
    {"Dry", 0, {1, 1, 1}, "32", 0, {"7.60", "7.60", "7.60"}, false, true},
    {"Other", 9, {3, 1, 0}, "", 70, {"7.60", "7.60", "7.60"}, false, true},
};

TEST(EditInfoTest, MaximumGradeOfARatioInEachSystemAtTheChosenTemperature) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FormulateHarness program;
        program.Launch();
        EditInfoPart editInfo(program.Form());
        FormView& view = program.View();
        EXPECT_EQ(view.MatSys, 3);
        view.MatSys = c.matSys;
        view.rN.value = c.ratio[0];
        view.rP.value = c.ratio[1];
        view.rK.value = c.ratio[2];
        if (!c.formulateBox.empty()) {
            view.SaltOutTemp.text = c.formulateBox;
            editInfo.MatSysClick();
        } else {
            view.SaltOutTemperature.value = c.designTemperature;
            editInfo.SaltOutTemperatureChange();
        }
        EXPECT_EQ((Grade{view.gN.text, view.gP.text, view.gK.text}), c.expected);
        EXPECT_EQ(view.SaltOutTemperature.visible, c.designTemperatureShown);
        EXPECT_EQ(view.SaltOutLabel.visible, c.designTemperatureShown);
        EXPECT_EQ(view.SaltOutNote.text.empty(), !c.noteShown) << view.SaltOutNote.text;
        EXPECT_THAT(program.Dialogs().messages, IsEmpty());
    }
}

TEST(EditInfoTest, ARatioChangeWorksFromTheFormulatePagesTemperatureAndAModelAgain) {
    FormulateHarness program;
    program.Launch();
    EditInfoPart editInfo(program.Form());
    FormView& view = program.View();
    view.SaltOutTemp.text = "65";
    view.rN.value = 2;
    editInfo.rNChange();
    // 2:1:1 in "55% Poly UAN" at 65 F.
    EXPECT_NE(view.gN.text, "7.60");
    const std::string atSixtyFive = view.gN.text;

    // A system without a model hides the temperature; picking one with a model shows it again.
    view.MatSys = 7;
    editInfo.MatSysClick();
    EXPECT_FALSE(view.SaltOutTemperature.visible);
    EXPECT_EQ(view.gN.text, atSixtyFive);
    view.MatSys = 3;
    view.rN.value = 1;
    editInfo.rPChange();
    EXPECT_TRUE(view.SaltOutTemperature.visible);
    EXPECT_EQ(view.gN.text, "9.90");
}

TEST(EditInfoTest, AFormulateTemperatureThatIsNotANumberIsReportedAndTheBoxesStay) {
    struct Text {
        std::string shown;
        std::string message;
    };
    for (const Text& text : {Text{"Outside model", "has no salt-out temperature"},
                             Text{"warm", "'warm' is not a valid floating point value"}}) {
        SCOPED_TRACE(text.shown);
        FormulateHarness program;
        program.Launch();
        EditInfoPart editInfo(program.Form());
        FormView& view = program.View();
        view.SaltOutTemp.text = text.shown;
        view.rK.value = 4;
        editInfo.rKChange();
        EXPECT_EQ(view.gN.text, "7.60");
        EXPECT_EQ(view.gK.text, "7.60");
        EXPECT_THAT(program.Dialogs().messages, ElementsAre(HasSubstr(text.message)));
    }
}

TEST(EditInfoTest, AFluidBlendOutsideTheModelSaysSoInTheFormulateBoxAndOnThePage) {
    FormulateHarness program;
    program.Home().CopyExampleGroup("FLUID");
    program.Launch();
    EditInfoPart editInfo(program.Form());
    FormView& view = program.View();
    program.Form().Groups().GroupEditItemClick("FLUID");
    RequestGrid& grid = program.Form().Request().InputGrid();
    // Phosphate from 10-34-0 alone: 18 % P brings 5.3 % N, shown as 5 in the N box, and
    // 18 > 3.4 x 5 is too much phosphate for "55% Poly UAN".
    for (const auto& [row, text] : {std::pair{0, "0"}, std::pair{2, "0"}, std::pair{1, "18"}}) {
        ASSERT_TRUE(grid.SetText(row, RequestGrid::ValueColumn, text));
    }
    ASSERT_TRUE(program.Solver().IsSolved());
    EXPECT_EQ(view.NSpinBox.value, 5);
    EXPECT_EQ(view.PSpinBox.value, 18);
    EXPECT_TRUE(view.SaltOutTemp.visible);
    EXPECT_EQ(view.SaltOutTemp.text, "Outside model");

    editInfo.MatSysClick();
    EXPECT_EQ(view.gN.text, "7.60");
    EXPECT_THAT(program.Dialogs().messages,
                ElementsAre("The blend on the Formulate page has no salt-out temperature"));
}

}  // namespace
}  // namespace mixtal::workspace
