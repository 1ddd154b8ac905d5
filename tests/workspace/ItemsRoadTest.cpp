// SPDX-License-Identifier: Apache-2.0
// The road of a new user without a window: from an empty company folder, import a dozen
// catalogue materials, price them, build a group, solve a 10-10-10 grade and a per-acre request,
// save the group, start the program again and load the group with the same answers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "ItemsTestSupport.h"

namespace mixtal::workspace {
namespace {

using data::Value;
using mixtal::testing::IncludeOnly;
using mixtal::testing::ItemsHome;
using mixtal::testing::Levels;
using mixtal::testing::ProgramRun;
using mixtal::testing::RequestGrade;
using mixtal::testing::RequestPerAcre;
using mixtal::testing::TickMaterials;
using ::testing::IsEmpty;

const std::vector<std::string> kMaterials{"UREA", "AN",   "AS",   "DAP", "MAP",   "TSP",
                                          "MOPG", "SOPG", "KNO3", "S90", "LIMEC", "GYPSUM"};
const std::map<std::string, double> kPerAcre{{"_N", 120}, {"_P", 60}, {"_K", 90}};

struct Answer {
    double objective = 0;
    std::map<std::string, double> levels;
};

Answer Solve(lp::TFUS& solver) {
    EXPECT_TRUE(solver.Solve());
    EXPECT_TRUE(solver.IsSolved());
    return {solver.GetObjValue(), Levels(solver)};
}

void ExpectSameAnswer(const Answer& a, const Answer& b) {
    EXPECT_NEAR(a.objective, b.objective, 1e-9 * std::max(1.0, std::abs(a.objective)));
    ASSERT_EQ(a.levels.size(), b.levels.size());
    for (const auto& [code, level] : a.levels) {
        ASSERT_TRUE(b.levels.count(code)) << code;
        EXPECT_NEAR(level, b.levels.at(code), 1e-9) << code;
    }
}

double Level(lp::TFUS& solver, const std::string& key) {
    EXPECT_TRUE(solver.Seek(key)) << key;
    return solver.GetLevel();
}

TEST(ItemsRoadTest, FromAnEmptyCompanyFolderToASavedGroupThatSolvesTheSameAfterARestart) {
    ItemsHome home;
    Answer grade;
    Answer perAcre;
    std::filesystem::path groupFile;
    {
        ProgramRun run;
        data::TDataModule1& module = run.Module();
        ASSERT_TRUE(module.CatalogueOpen());
        ASSERT_EQ(module.ItemClientDataSet.RecordCount(), 0);

        // Community: tick and import.
        TickMaterials(module.FertClientDataSet, kMaterials);
        const ImportReport imported = run.Items().community().Import();
        ASSERT_THAT(imported.failed, IsEmpty());
        ASSERT_EQ(imported.written.size(), kMaterials.size());
        EXPECT_EQ(ImportMessage(imported), "");

        // Edit Items: a cost of the dealer's own for DAP, then every price from the margins.
        ASSERT_TRUE(module.ItemClientDataSet.Locate("Loc;Item", {Value("001"), Value("DAP")}));
        module.ItemClientDataSet.Edit();
        module.ItemClientDataSet.FieldByName("FUSCost").SetFloat(720);
        module.ItemClientDataSet.Post();
        EXPECT_EQ(run.Items().editor().MarginAll(), 12);

        // Build Group: every imported material.
        run.Items().builder().ClearIncluded();
        IncludeOnly(module.ItemClientDataSet, kMaterials);
        const BuildResult built = run.Items().Build();
        EXPECT_EQ(built.materials, 12);
        EXPECT_THAT(built.notes, IsEmpty());
        ASSERT_TRUE(run.solver.Seek("DAP"));
        EXPECT_DOUBLE_EQ(run.solver.GetCost() * run.solver.GetScale(), 720);

        // A 10-10-10 grade: one unit of product at least 10 % of N, P2O5 and K2O.
        RequestGrade(run.solver, 10, 10, 10);
        grade = Solve(run.solver);
        EXPECT_NEAR(Level(run.solver, "PRODUCT"), 1, 1e-9);
        for (const char* nutrient : {"_N", "_P", "_K"})
            EXPECT_GE(Level(run.solver, nutrient), 0.1 - 1e-9) << nutrient;
        EXPECT_GT(grade.objective, 0);

        // Per acre: 120 lb N, 60 lb P2O5, 90 lb K2O, the amount of product free.
        RequestPerAcre(run.solver, kPerAcre);
        perAcre = Solve(run.solver);
        EXPECT_GE(Level(run.solver, "_N"), 1.2 - 1e-9);
        EXPECT_GE(Level(run.solver, "_K"), 0.9 - 1e-9);
        EXPECT_GT(Level(run.solver, "PRODUCT"), 0);

        // Save: the group file in the company folder, written from the model as built.
        groupFile = std::filesystem::path(module.GroupPath()) / "ROAD.MPS";
        run.solver.SaveMPSFile(groupFile, "ROAD");
        EXPECT_TRUE(run.start.Close(run.start.ReadSettings()));
    }
    EXPECT_EQ(groupFile.parent_path(), home.Company());
    ASSERT_TRUE(std::filesystem::exists(groupFile));

    // A new start: new data modules and a new solver on the same data root.
    ProgramRun again;
    EXPECT_EQ(again.Module().ItemClientDataSet.RecordCount(), 12);
    again.Module().ItemClientDataSet.Edit();
    again.Module().ItemClientDataSet.FieldByName("Hazardous").SetBoolean(false);
    again.Module().ItemClientDataSet.Post();
    again.solver.ReadMPSFile(groupFile);
    mixtal::testing::ShowRequestMode(again.solver);
    again.Items().ModelLoaded();
    // Every material of the group is ticked again.
    data::Table items("Item");
    items.CloneCursor(again.Module().ItemClientDataSet);
    for (items.First(); !items.Eof(); items.Next())
        EXPECT_TRUE(items.FieldByName("Hazardous").AsBoolean());

    // The saved bounds are the per-acre request's.
    ExpectSameAnswer(perAcre, Solve(again.solver));
    RequestGrade(again.solver, 10, 10, 10);
    ExpectSameAnswer(grade, Solve(again.solver));
}

}  // namespace
}  // namespace mixtal::workspace
