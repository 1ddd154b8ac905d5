// SPDX-License-Identifier: Apache-2.0
// The "Community" page on the shipped catalogue: filter and order, "Clear", "DoMy" with the
// margin rule, materials that cannot be imported, and imports stopped on the way.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "workspace/CatalogueImport.h"
#include "ItemsTestSupport.h"
#include "workspace/OwnRowsWriter.h"
#include "workspace/TableRows.h"

namespace mixtal::workspace {
namespace {

using data::Table;
using data::Value;
using mixtal::testing::Codes;
using mixtal::testing::ItemsHome;
using mixtal::testing::ItemsTest;
using mixtal::testing::ProgramRun;
using mixtal::testing::SetField;
using mixtal::testing::TickMaterials;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class CommunityTest : public ItemsTest {
  protected:
    // FertClientDataSet is the shipped catalogue that the page filters and orders; the tests read
    // its record count, index name and current row through this accessor.
    Table& Fert() { return Module().FertClientDataSet; }
    Community& Page() { return run.Items().community(); }

    // The rows of an own table for one item code, all locations and filters aside.
    int OwnRows(Table& table, const std::string& code) {
        // The count walks a clone named "own" rather than `table` itself, so the caller's cursor
        // on `table` stays where it was. A duplicate row left by an import counts twice, so 1
        // means exactly one row.
        Table all("own");
        all.CloneCursor(table);
        int count = 0;
        for (all.First(); !all.Eof(); all.Next())
            count += all.FieldByName("ITEM").AsString() == code;
        return count;
    }
};

TEST_F(CommunityTest, TheFilterControlsNarrowAndOrderTheCatalogue) {
    // Unfiltered, all 153 shipped materials show, with NH3 first in the default order.
    EXPECT_EQ(Fert().RecordCount(), 153);
    EXPECT_EQ(Codes(Fert(), "ITEM").front(), "NH3");

    // Only "Filter" is ticked here; every other choice keeps its default.
    CatalogueFilterState state;
    state.filter = true;
    Page().SetFilterState(state);
    // Every shipped material is generic, so the plain filter hides them all; the message says
    // which conditions hide them and which boxes change them.
    EXPECT_EQ(Fert().RecordCount(), 0);
    EXPECT_THAT(Page().EmptyFilterMessage(),
                AllOf(HasSubstr("No material of the catalogue matches the filter"),
                      HasSubstr("not generic"), HasSubstr("\"Generic\""),
                      HasSubstr("untick \"Filter\"")));

    // With "Generic" ticked, 136 of the 153 pass, so 17 stay hidden by the remaining conditions.
    // The empty-filter message goes blank as soon as any row matches.
    state.generic = true;
    Page().SetFilterState(state);
    EXPECT_EQ(Fert().RecordCount(), 136);
    EXPECT_EQ(Page().EmptyFilterMessage(), "");

    // Choosing P both narrows the list to 44 rows and switches the index to the P index, which
    // puts MAPTG first.
    state.nutrient = NutrientChoice::P;
    Page().SetFilterState(state);
    EXPECT_EQ(Fert().RecordCount(), 44);
    EXPECT_EQ(Codes(Fert(), "ITEM").front(), "MAPTG");
    EXPECT_EQ(Fert().IndexName(), "FertClientDataSetIndexP");

    state.nutrient = NutrientChoice::All;
    state.form = FormChoice::Liquid;
    Page().SetFilterState(state);
    // Liquid gives 29 and Dry gives 107, which sum to 136: each generic material that passes is
    // one form or the other.
    EXPECT_EQ(Fert().RecordCount(), 29);
    state.form = FormChoice::Dry;
    Page().SetFilterState(state);
    EXPECT_EQ(Fert().RecordCount(), 107);

    state.form = FormChoice::All;
    state.chelate = true;
    Page().SetFilterState(state);
    // The chelate box narrows the 136 generic rows to 12.
    EXPECT_EQ(Fert().RecordCount(), 12);

    // "P" with the filter off orders by P but shows every material.
    state = {};
    // `state = {}` resets every choice, so the filter is off again and only the nutrient ordering
    // applies.
    state.nutrient = NutrientChoice::P;
    Page().SetFilterState(state);
    EXPECT_EQ(Fert().RecordCount(), 153);
    EXPECT_EQ(Codes(Fert(), "ITEM").front(), "MAPTG");
    // An empty Filter string shows that P with the filter off changes only the order.
    EXPECT_EQ(Fert().Filter(), "");

    // Entering the page applies the controls again.
    int refreshed = 0;
    // The current workspace is dropped so that one can be built whose hooks count grid refresh
    // requests.
    run.items.reset();
    workspace::ItemsHooks hooks;
    hooks.RefreshRequestGrid = [&refreshed] { ++refreshed; };
    workspace::ItemsWorkspace items(Module(), run.start.uData(), run.solver, hooks);
    items.community().SetFilterState(state);
    // The index is moved to name order, so the check below shows that entering the tab put the P
    // index back.
    Fert().SetIndexName("FertClientDataSetName");
    items.CommunityTabEntered();
    // One refresh request comes from entering the tab once.
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(Fert().IndexName(), "FertClientDataSetIndexP");
}

TEST_F(CommunityTest, ClearUnticksTheFlagsOfTheShownMaterialsOnly) {
    TickMaterials(Fert(), {"UREA", "DAP", "UAN28"});
    // DAP and UAN28 are also marked REGULATED, the flag the "Favorite" choice selects on. UREA is
    // ticked for import only.
    SetField(Fert(), "ITEM", {Value("DAP")}, "REGULATED", true);
    SetField(Fert(), "ITEM", {Value("UAN28")}, "REGULATED", true);

    CatalogueFilterState state;
    state.filter = true;
    state.generic = true;
    state.form = FormChoice::Liquid;
    Page().SetFilterState(state);
    // Liquid only: UAN28 is hidden by "Favorite" off, UREA and DAP by the form.
    EXPECT_EQ(Page().ClearFlags(), 0);

    // Favourites only: clearing takes each row out of the list as it goes; all are cleared.
    state.favorite = true;
    state.form = FormChoice::All;
    Page().SetFilterState(state);
    EXPECT_THAT(Codes(Fert(), "ITEM"), ElementsAre("UAN28", "DAP"));
    // Two rows are cleared, DAP and UAN28, which were the rows shown under the favourite filter.
    EXPECT_EQ(Page().ClearFlags(), 2);
    // Cleared rows no longer pass the favourite filter, so the list ends empty.
    EXPECT_EQ(Fert().RecordCount(), 0);

    state = {};
    Page().SetFilterState(state);
    ASSERT_TRUE(Fert().Locate("ITEM", Value("UREA")));
    // UREA was hidden while clearing, so its import tick survives.
    EXPECT_TRUE(Fert().FieldByName("REPORT").AsBoolean());
    ASSERT_TRUE(Fert().Locate("ITEM", Value("DAP")));
    EXPECT_FALSE(Fert().FieldByName("REPORT").AsBoolean());
    EXPECT_FALSE(Fert().FieldByName("REGULATED").AsBoolean());
}

TEST_F(CommunityTest, DerivedFromRowsAreDeletedOnlyAfterTheQuestion) {
    // Locating UAN28 makes FromClientDataSet show its two derived-from rows, with Urea as the
    // current one.
    ASSERT_TRUE(Fert().Locate("ITEM", Value("UAN28")));
    Table& from = Module().FromClientDataSet;
    ASSERT_EQ(from.RecordCount(), 2);
    EXPECT_EQ(Page().DeleteSourceQuestion(), "Do you really want to delete Urea?");
    Page().DeleteCurrentSource();
    EXPECT_EQ(from.RecordCount(), 1);
    ASSERT_TRUE(Fert().Locate("ITEM", Value("WATER")));
    // WATER has no derived-from row, so there is no question to ask.
    EXPECT_FALSE(Page().DeleteSourceQuestion());

    EXPECT_EQ(&Page().SourceGridTable(), &from);
    // The source grids then read ActiveClientDataSet, opened and filtered to ITEMTYPE=1, instead
    // of the From table.
    Page().ShowIngredientsInSourceGrids();
    EXPECT_EQ(&Page().SourceGridTable(), &Module().ActiveClientDataSet);
    EXPECT_TRUE(Module().ActiveClientDataSet.Active());
    EXPECT_EQ(Module().ActiveClientDataSet.Filter(), "ITEMTYPE=1");
}

TEST_F(CommunityTest, DoMyImportsTheTickedMaterialsAsPricedItems) {
    // UREA's PH of 100 becomes FUSCost, and the five prices are cost divided by one minus the
    // margin. For example 100/0.8 = 125, 100/0.75 = 133.33, and so on down to 100/0.6 = 166.67.
    SetField(Fert(), "ITEM", {Value("UREA")}, "PH", 100.0);
    TickMaterials(Fert(), {"UREA", "UAN28", "DAP", "WATER"});
    const ImportReport report = Page().Import();
    EXPECT_THAT(report.failed, IsEmpty());
    EXPECT_THAT(report.written, ElementsAre("UREA", "UAN28", "DAP", "WATER"));
    EXPECT_THAT(report.notes,
                ElementsAre("WATER has no nutrient analysis: in a blend it only adds weight"));

    ASSERT_TRUE(LocateItem("UREA"));
    struct Expect {
        const char* field;
        Value value;
    };
    // The expected UREA item row: names taken from the catalogue, type F, dry, all units 0, a cost
    // equal to PH, and 2000 lbs.
    const Expect urea[] = {
        {"InventoryName", Value("Urea, Granular")},
        {"InvoiceName", Value("Urea, Granular")},
        {"FUSName", Value("Urea")},
        {"TYPE", Value("F")},
        {"IsFluid", Value(false)},
        {"FUSUOM", Value(0)},
        {"InvoiceUOM", Value(0)},
        {"InventoryUOM", Value(0)},
        {"FUSMixed", Value(true)},
        {"FUSCost", Value(100.0)},
        {"Price1", Value(125.0)},
        {"Price2", Value(133.33)},
        {"Price3", Value(142.86)},
        {"Price4", Value(153.85)},
        {"Price5", Value(166.67)},
        {"FUSLBS", Value(2000.0)},
        {"Density", Value(47.0)},
        {"SPG", Value(1.32)},
    };
    for (const Expect& e : urea) {
        // CompareValues compares by value across Value kinds. On a mismatch, the failure names the
        // field and prints its text.
        EXPECT_EQ(data::CompareValues(Item().FieldByName(e.field).AsValue(), e.value), 0)
            << e.field << " = " << Item().FieldByName(e.field).AsString();
    }
    Table& myFert = Module().MyFertClientDataSet;
    // MyFert shows only the current item's rows, which is why one row shows here though four
    // materials were written. MySource below follows the current item in the same way.
    ASSERT_EQ(myFert.RecordCount(), 1);
    EXPECT_EQ(myFert.FieldByName("N").AsFloat(), 46);
    EXPECT_EQ(myFert.FieldByName("UREAN").AsFloat(), 46);
    // The nutrient, salt index and UFTRS figures are carried from the catalogue row into the
    // item's MyFert row.
    EXPECT_EQ(myFert.FieldByName("UFTRS").AsInteger(), 118);
    EXPECT_EQ(myFert.FieldByName("SALTINDEX").AsFloat(), 75.4);

    ASSERT_TRUE(LocateItem("UAN28"));
    EXPECT_TRUE(Item().FieldByName("IsFluid").AsBoolean());
    EXPECT_EQ(Item().FieldByName("Price1").AsFloat(), 425);
    Table& sources = Module().MySourceClientDataSet;
    // UAN28's two derived-from rows become its own source rows, with AITEM set to the item and
    // ITEMTYPE set to 1.
    EXPECT_THAT(Codes(sources, "Name"), ElementsAre("Urea", "Ammonium Nitrate"));
    EXPECT_THAT(Codes(sources, "AITEM"), ElementsAre("UAN28", "UAN28"));
    EXPECT_THAT(Codes(sources, "ITEMTYPE"), ElementsAre("1", "1"));
    ASSERT_TRUE(LocateItem("WATER"));
    EXPECT_EQ(sources.RecordCount(), 0);

    // Importing again leaves the items that are there as they are: their costs and prices may
    // be the user's own by now.
    SetField(Fert(), "ITEM", {Value("UREA")}, "PH", 200.0);
    // All four ticked materials are items now, which is what the page checks before asking whether
    // to replace them.
    EXPECT_THAT(TickedMaterialsThatAreItems(Module()), ElementsAre("UREA", "UAN28", "DAP", "WATER"));
    // The default import keeps existing items. They are reported as kept, and since materials were
    // ticked, nothingToDo stays false.
    const ImportReport kept = Page().Import();
    EXPECT_THAT(kept.written, IsEmpty());
    EXPECT_THAT(kept.kept, ElementsAre("UREA", "UAN28", "DAP", "WATER"));
    EXPECT_FALSE(kept.nothingToDo);
    ASSERT_TRUE(LocateItem("UREA"));
    // Price5 still comes from the first PH of 100, not from the new 200.
    EXPECT_EQ(Item().FieldByName("Price5").AsFloat(), 166.67);

    // Asked to replace them, it refreshes the rows instead of adding more.
    const ImportReport again = Page().Import(ExistingItems::Replace);
    EXPECT_EQ(again.written.size(), 4u);
    EXPECT_EQ(OwnRows(Item(), "UREA"), 1);
    EXPECT_EQ(OwnRows(myFert, "UREA"), 1);
    EXPECT_EQ(OwnRows(sources, "UAN28"), 2);
    ASSERT_TRUE(LocateItem("UREA"));
    // The new PH of 200 gives 200/0.6 = 333.33.
    EXPECT_EQ(Item().FieldByName("Price5").AsFloat(), 333.33);
    // "Include" stays ticked.
    ASSERT_TRUE(Fert().Locate("ITEM", Value("UREA")));
    EXPECT_TRUE(Fert().FieldByName("REPORT").AsBoolean());
}

TEST_F(CommunityTest, AnItemHiddenByTheItemFilterIsUpdatedNotAddedTwice) {
    TickMaterials(Fert(), {"UAN28"});
    Page().Import();
    // The item filter on Dry hides the fluid UAN28 from the item view. Replace must still find its
    // existing row rather than append a second one, and OwnRows counts over a clone that sees the
    // hidden row.
    run.Items().builder().ApplyItemFilter(ItemFormChoice::Dry, ItemTypeChoice::All);
    ASSERT_FALSE(LocateItem("UAN28"));
    EXPECT_THAT(TickedMaterialsThatAreItems(Module()), ElementsAre("UAN28"));
    const ImportReport report = Page().Import(ExistingItems::Replace);
    EXPECT_THAT(report.failed, IsEmpty());
    EXPECT_THAT(report.written, ElementsAre("UAN28"));
    EXPECT_EQ(OwnRows(Item(), "UAN28"), 1);
}

TEST_F(CommunityTest, MaterialsThatCannotBeItemsAreNamedAndTheOthersImported) {
    // Rows a user's catalogue might hold: a lower-case code, no name, no mix name.
    auto addMaterial = [this](const char* code, const char* name, const char* mixName, double n) {
        Table& fert = Fert();
        fert.Append();
        fert.FieldByName("ITEM").SetString(code);
        fert.FieldByName("NAME").SetString(name);
        fert.FieldByName("MIXNAME").SetString(mixName);
        fert.FieldByName("COMPANY").SetString("Generic");
        fert.FieldByName("N").SetFloat(n);
        fert.FieldByName("PH").SetFloat(300);
        fert.FieldByName("REPORT").SetBoolean(true);
        fert.Post();
    };
    // The cases are a lower-case code, no name, no mix name, and a blank inside the code. UREA is
    // ticked as a good material alongside them.
    addMaterial("urea2", "Urea, lower case", "Urea", 46);
    addMaterial("NONAME", "", "", 10);
    addMaterial("NOMIX", "Mix name missing", "", 12);
    addMaterial("SPACE 1", "Blank in code", "Blank", 5);
    TickMaterials(Fert(), {"UREA"});

    const ImportReport report = Page().Import();
    // NOMIX is still written, under its plain name. The other three each give a failure entry and
    // leave no rows.
    EXPECT_THAT(report.written, ::testing::UnorderedElementsAre("UREA", "NOMIX"));
    ASSERT_EQ(report.failed.size(), 3u);
    const std::string message = ImportMessage(report);
    EXPECT_THAT(message, HasSubstr("3 items were not written:"));
    EXPECT_THAT(message, HasSubstr("urea2: Item code 'urea2' has lower-case letters"));
    EXPECT_THAT(message, HasSubstr("NONAME: Material NONAME has no name"));
    EXPECT_THAT(message, HasSubstr("SPACE 1: Item code 'SPACE 1' may hold only"));
    // The NOMIX note is part of the message even though NOMIX itself was written.
    EXPECT_THAT(message, HasSubstr("NOMIX has no mix name: its name is used instead"));
    ASSERT_TRUE(LocateItem("NOMIX"));
    EXPECT_EQ(Item().FieldByName("FUSName").AsString(), "Mix name missing");
    EXPECT_FALSE(LocateItem("urea2"));
    EXPECT_EQ(OwnRows(Module().MyFertClientDataSet, "NONAME"), 0);
}

TEST_F(CommunityTest, NothingTickedOrAFilterHidingTheTickedImportsNothing) {
    // With nothing ticked, the report says there is nothing to do.
    EXPECT_TRUE(Page().Import().nothingToDo);
    TickMaterials(Fert(), {"UAN28"});
    CatalogueFilterState state;
    state.filter = true;
    state.generic = true;
    // Dry hides the fluid UAN28, so its tick alone does not import it: the report says nothing to
    // do, writes no item and gives an empty message.
    state.form = FormChoice::Dry;
    Page().SetFilterState(state);
    const ImportReport report = Page().Import();
    EXPECT_TRUE(report.nothingToDo);
    EXPECT_EQ(Item().RecordCount(), 0);
    EXPECT_EQ(ImportMessage(report), "");
}

// ---- Writing stopped on the way -----------------------------------------------------------

// The own tables' rows as text, for comparing the whole state before and after.
std::string OwnState(data::TDataModule1& module) {
    // Each table's rows are sorted as text, so the comparison does not depend on cursor order or
    // index. Each line is prefixed with its table's name.
    std::string state;
    for (Table* table :
         {&module.ItemClientDataSet, &module.MyFertClientDataSet, &module.MySourceClientDataSet}) {
        Table all("own");
        all.CloneCursor(*table);
        std::vector<std::string> rows;
        for (all.First(); !all.Eof(); all.Next()) {
            std::string row;
            for (const auto& [field, value] : workspace::CurrentRowValues(all)) {
                row += field + "=" + data::ValueToText(value) + ";";
            }
            rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end());
        for (const std::string& row : rows)
            state += table->Name() + ": " + row + "\n";
    }
    return state;
}

// Runs `body` in a child process, which ends at once (as a crash would) when `body` calls the
// stop it is handed; returns whether the child stopped there.
bool StoppedInChild(const std::function<void(const std::function<void()>& stop)>& body) {
    // The child runs `body`. `stop` calls `_exit(42)`, which ends the process without running
    // destructors or exit handlers, so files are left as a crash would leave them.
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            // An escaping exception exits with 1 and a normal return with 0, so only 42 means the
            // child stopped at the step.
            body([] { ::_exit(42); });
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal is not WIFEXITED and so counts as not stopped.
    return WIFEXITED(status) && WEXITSTATUS(status) == 42;
}

TEST(InterruptedImportTest, AnImportStoppedAtAnyStepIsUndoneAtTheNextStart) {
    // Each name is a step reported by the import; the child is stopped at one of them per pass,
    // and SCOPED_TRACE names that step in any failure.
    for (const char* stopAt : {"journal written", "item written", "MySource committed",
                               "MyFert committed", "Item committed"}) {
        SCOPED_TRACE(stopAt);
        // A new home per pass, so each stop point starts from the same saved state.
        ItemsHome home;
        std::string before;
        {
            // The setup run ends with its block before the child starts. `before` holds UREA with
            // the user's FUSCost of 999 and three more ticked materials.
            ProgramRun run;
            // UREA is an item already, with a cost of the user's own; the import would change it.
            TickMaterials(run.Module().FertClientDataSet, {"UREA"});
            ASSERT_THAT(ImportIncludedMaterials(run.Module()).written, ElementsAre("UREA"));
            SetField(run.Module().ItemClientDataSet, "Loc;Item", {Value("001"), Value("UREA")},
                     "FUSCost", 999.0);
            TickMaterials(run.Module().FertClientDataSet, {"UAN28", "DAP", "MOPG"});
            before = OwnState(run.Module());
        }
        // The child imports with Replace and stops when the named step is reached.
        const bool stopped = StoppedInChild([&](const std::function<void()>& stop) {
            ProgramRun run;
            ImportIncludedMaterials(run.Module(), ExistingItems::Replace,
                                    [&](const std::string& step) {
                if (step == stopAt)
                    stop();
            });
        });
        ASSERT_TRUE(stopped);
        // The stopped import leaves its journal in the company folder.
        EXPECT_TRUE(std::filesystem::exists(home.Company() / OwnRowsWriter::kJournalName));

        // A fresh start finds the journal, restores the own tables to `before`, reports one
        // message naming the interrupted import and UAN28, and removes the journal.
        ProgramRun after;
        EXPECT_EQ(OwnState(after.Module()), before);
        ASSERT_EQ(after.Items().Messages().size(), 1u);
        EXPECT_THAT(after.Items().Messages()[0], HasSubstr("interrupted"));
        EXPECT_THAT(after.Items().Messages()[0], HasSubstr("UAN28"));
        EXPECT_FALSE(std::filesystem::exists(home.Company() / OwnRowsWriter::kJournalName));
    }
}

TEST(InterruptedImportTest, AnErrorBetweenTheCommitsPutsEveryItemBack) {
    ItemsHome home;
    ProgramRun run;
    TickMaterials(run.Module().FertClientDataSet, {"UAN28", "DAP"});
    const std::string before = OwnState(run.Module());
    // The throw at "MyFert committed" comes after some commits. Both items fail with the error as
    // the message, the state matches `before` again, and no journal is left.
    const ImportReport report = ImportIncludedMaterials(run.Module(), ExistingItems::Keep,
                                                        [](const std::string& step) {
        if (step == "MyFert committed")
            throw std::runtime_error("MyFert.cds: disk full");
    });
    EXPECT_THAT(report.written, IsEmpty());
    ASSERT_EQ(report.failed.size(), 2u);
    EXPECT_EQ(report.failed[0].message, "MyFert.cds: disk full");
    EXPECT_EQ(OwnState(run.Module()), before);
    EXPECT_FALSE(std::filesystem::exists(home.Company() / OwnRowsWriter::kJournalName));
}

TEST(InterruptedImportTest, AnItemRefusedHalfWayIsPutBackAndTheOthersWritten) {
    ItemsHome home;
    ProgramRun run;
    data::TDataModule1& module = run.Module();
    TickMaterials(module.FertClientDataSet, {"UAN28"});
    ImportIncludedMaterials(module);
    const std::string before = OwnState(module);

    // The writer covers the three own tables and journals to the module's item journal file.
    OwnRowsWriter writer(
        {module.ItemClientDataSet, module.MyFertClientDataSet, module.MySourceClientDataSet},
        ItemJournalFile(module));
    // UAN28 is listed twice. Its callback appends a source row and then throws, so that
    // half-written row must be undone. NEW1 adds a source row and an item row.
    const ItemWriteReport report =
        writer.Write({"UAN28", "NEW1", "UAN28"}, [](const std::string& code, OwnCursors& own) {
            // Both items get a changed or new source row first.
            own.mySource.Append();
            own.mySource.FieldByName("LOC").SetString("001");
            own.mySource.FieldByName("ITEM").SetString(code);
            own.mySource.FieldByName("Name").SetString("Half written");
            own.mySource.Post();
            if (code == "UAN28")
                throw std::invalid_argument("refused on purpose");
            own.item.Append();
            own.item.FieldByName("Loc").SetString("001");
            own.item.FieldByName("Item").SetString(code);
            own.item.FieldByName("FUSName").SetString("New");
            own.item.Post();
        });
    // Only NEW1 is written, and UAN28 gives one failure entry even though it is listed twice.
    EXPECT_THAT(report.written, ElementsAre("NEW1"));
    ASSERT_EQ(report.failed.size(), 1u);
    EXPECT_EQ(report.failed[0].item, "UAN28");
    EXPECT_EQ(report.failed[0].message, "refused on purpose");

    // The restarted run reads the tables back from disk, so these checks see what was committed.
    ProgramRun restarted;
    std::string after = OwnState(restarted.Module());
    // What changed is NEW1's two rows, nothing of UAN28.
    EXPECT_THAT(after, HasSubstr("ITEM=NEW1"));
    EXPECT_THAT(after, HasSubstr("Item=NEW1"));
    // UAN28's half-written source row is not there.
    EXPECT_THAT(after, Not(HasSubstr("ITEM=UAN28;AITEM=;ITEMTYPE=;Name=Half written")));
    // Dropping NEW1's lines must leave exactly the state from before the write, which shows UAN28
    // was not touched.
    std::string withoutNew;
    std::istringstream lines(after);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("NEW1") == std::string::npos)
            withoutNew += line + "\n";
    }
    EXPECT_EQ(withoutNew, before);
}

}  // namespace
}  // namespace mixtal::workspace
