// SPDX-License-Identifier: Apache-2.0
// "Relative Value": the cost and unit of every material of the model written into the community
// catalogue, after a solve as before it.

#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/DataModule1.h"
#include "workspace/RelativeValue.h"
#include "workspace/RequestPart.h"
#include "lp/TMPS.h"
#include "data/Table.h"
#include "TestHome.h"

namespace mixtal::workspace {
namespace {


using mixtal::testing::FormulateHarness;

struct CatalogueRow {
    double PH = 0;
    int BAGSIZE = 0;
};

CatalogueRow RowOf(data::Table& table, const std::string& item) {
    EXPECT_TRUE(table.Locate("ITEM", data::Value(item))) << item;
    return {table.FieldByName("PH").AsFloat(), table.FieldByName("BAGSIZE").AsInteger()};
}

TEST(RelativeValueTest, EveryActivityOfTheSolvedModelWritesItsCostAndUnitIntoTheCatalogue) {
    FormulateHarness program;
    program.Home().CopyExampleGroup("BLEND");
    program.Launch();
    TFormulateForm& form = program.Form();
    form.Request().StartClick();
    form.Request().BtnSolveClick();
    lp::TMPS& solver = program.Solver();
    ASSERT_TRUE(solver.IsSolved());
    // The materials in the blend are basic after the solve: the activity cursor would skip them.
    ASSERT_TRUE(solver.ActRes.at("UREA").Basic);
    solver.ActRes.at("UREA").Cost = 555.25 / 2000;
    solver.ActRes.at("TSP").UnitNum = 1;

    // The catalogue page shows everything but muriate of potash and stands on SOP.
    data::Table& fert = form.DataModule1().FertClientDataSet;
    data::Table all;
    all.CloneCursor(fert);
    const CatalogueRow potashBefore = RowOf(all, "MOPG");
    fert.SetFilter("ITEM<>'MOPG'");
    fert.SetFiltered(true);
    ASSERT_TRUE(fert.Locate("ITEM", data::Value("SOPG")));
    const int shownRow = fert.RecNo();

    EXPECT_EQ(RelativeValueButtonClick(form), 10);  // 11 materials, one filtered out

    EXPECT_EQ(fert.RecNo(), shownRow);
    EXPECT_EQ(fert.Filter(), "ITEM<>'MOPG'");
    // Written through to the file: a table opened afresh reads the new values.
    data::Table reread;
    reread.SetFileName(program.Home().Community() / "Fert.cds");
    reread.Open();
    for (const std::string& key : solver.ActC) {
        SCOPED_TRACE(key);
        if (key == "PRODUCT") {
            continue;
        }
        const lp::TFUS::DataType& activity = solver.ActRes.at(key);
        const CatalogueRow row = RowOf(reread, key);
        if (key == "MOPG") {
            EXPECT_DOUBLE_EQ(row.PH, potashBefore.PH);
            EXPECT_EQ(row.BAGSIZE, potashBefore.BAGSIZE);
        } else {
            EXPECT_DOUBLE_EQ(row.PH, activity.Cost * activity.InputScale);
            EXPECT_EQ(row.BAGSIZE, activity.UnitNum);
        }
    }
    EXPECT_DOUBLE_EQ(RowOf(reread, "UREA").PH, 555.25);
    // Per short ton, as the catalogue keeps it and the model file writes it.
    EXPECT_DOUBLE_EQ(RowOf(reread, "DAP").PH, 740);
    EXPECT_EQ(RowOf(reread, "TSP").BAGSIZE, 1);
    EXPECT_EQ(RowOf(reread, "DAP").BAGSIZE, 0);
}

}  // namespace
}  // namespace mixtal::workspace
