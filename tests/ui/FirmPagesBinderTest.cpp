// SPDX-License-Identifier: Apache-2.0
// The firm side of the window bound to its handlers: the Customer page's views, navigator,
// boxes, searches and licence panel; the tonnage grid; the "Example:" switch.

#include "ui/FirmPagesBinder.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ui/CustomerPage.h"
#include "FirmFixture.h"
#include "workspace/FirmPages.h"
#include "ui/FormulatePage.h"
#include "ui/MainWindow.h"
#include "ui/RecordNavigator.h"
#include "ui/SwitchBox.h"
#include "ui/TableModel.h"
#include "ui/TonnagePages.h"

namespace mixtal::ui {
namespace {

using Button = RecordNavigator::Button;
using workspace::testing::AddFirm;
using workspace::testing::AppendRow;
using workspace::testing::Column;

// Each test starts bound, with state GA chosen, one store added, two retail firms under store
// 0S1001 and the Retail view as firm filter. The order matters: the confirmer is set before
// binding, and Bind comes before any ops() call, because ops() dereferences pages.
class FirmPagesBinderTest : public workspace::testing::FirmFixture {
  protected:
    FirmPagesBinderTest() {
        // A US English default locale fixes how numbers are formatted, for example "12.5" with a
        // dot in the tonnage grid.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The confirmer always answers yes, so a navigator Delete goes ahead without a dialog.
        c().CustomerBindNavigator->setConfirmer([](QWidget*, const QString&) { return true; });
        Bind();
        ops().SelectState("GA");
        ops().AddStore();
        AddFirm(Firm(), "0S1001", workspace::kRetailFirm, "R1001", "Acme Farm Supply");
        // The lower-case name lets the search test show that "ACR" finds "acre" whatever the case.
        AddFirm(Firm(), "0S1001", workspace::kRetailFirm, "R1002", "acre Growers");
        ops().SetFirmFilter(workspace::kRetailView);
    }
    // Unbind drops the binding before the pages, since the binding is built on *pages.
    ~FirmPagesBinderTest() override { Unbind(); }

    // The firm side as the window owns it, with the window's part of the switch recorded.
    void Bind() {
        // The first three hooks record the window's part of the Example switch in calls, so tests
        // can check which hooks ran and in what order. The fourth hook does nothing.
        pages = std::make_unique<workspace::FirmPages>(
            module(), uData(),
            workspace::ExampleSwitchHooks{
                [this](bool on) { calls << (on ? "auto on" : "auto off"); },
                [this] { calls << "clear"; }, [this](const std::string&) { calls << "groups"; },
                [](const std::string&) {}});
        // The mutable counter gives 1, 2, 3 and so on, one number per call.
        ops().SetShipperNumberSource([n = 0]() mutable { return ++n; });
        binding = std::make_unique<FirmPagesBinding>(window, *pages);
        // The reporter is installed right after the binding is built. Messages from the binding's
        // handlers land in failures, which most tests expect to stay empty.
        binding->setReporter([this](const QString& message) { failures << message; });
    }
    void Unbind() {
        // Binding first, then pages: the reverse of the order in which Bind creates them.
        binding.reset();
        pages.reset();
    }
    workspace::FirmOperations& ops() { return pages->Firms(); }
    const CustomerPage::Controls& c() const { return window.customer().controls(); }
    QAbstractItemModel* grid() const { return c().FirmGrid->model(); }
    // The click goes through the navigator's own button widget, as a user's click would.
    void press(Button button) { c().CustomerBindNavigator->button(button)->click(); }

    MainWindow window;
    std::unique_ptr<workspace::FirmPages> pages;
    std::unique_ptr<FirmPagesBinding> binding;
    QStringList failures;
    QStringList calls;
};

TEST_F(FirmPagesBinderTest, TheRetailViewIsChosenAtStartAndTheViewButtonsFollow) {
    // In Fatal mode, the tester aborts on any model inconsistency caused by the view changes that
    // follow.
    QAbstractItemModelTester tester(grid(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // After the fixture's Retail filter, C2 is checked and the grid shows the two added firms,
    // with the first one current.
    EXPECT_TRUE(c().C2->isChecked());
    EXPECT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(c().FirmName->text(), "Acme Farm Supply");
    // After the click, the filter is kStoresView, and the single store's name and ID fill the
    // boxes.
    c().C4->click();
    EXPECT_EQ(ops().FirmFilterType(), workspace::kStoresView);
    EXPECT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(c().FirmName->text(), "Store 1001 Name");
    EXPECT_EQ(c().StoreID->text(), "0S1001");
    // C5 gives three rows from the same data.
    c().C5->click();
    EXPECT_EQ(grid()->rowCount(), 3);
    // A handler that changes the view moves the radio button with it.
    ops().AddWholesaleFirm(0);
    binding->customer().refresh();
    EXPECT_TRUE(c().C3->isChecked());
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(FirmPagesBinderTest, TheNavigatorAddsGeneratedFirmsAndDeletesStores) {
    // The generated firm's ID continues after R1001 and R1002, giving R1003.
    press(Button::Insert);
    EXPECT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(c().FirmID->text(), "R1003");
    EXPECT_EQ(c().FirmZipCode->text(), "30003");
    EXPECT_EQ(c().FirmFilter->text(), "Showing retail customers of store 0S1001");

    // With state AL and the stores view, Insert creates the next store ID, 0S1002, with a zip code
    // different from the Georgia firms'.
    ops().SelectState("AL");
    c().C4->click();
    press(Button::Insert);
    EXPECT_EQ(c().FirmID->text(), "0S1002");
    EXPECT_EQ(c().FirmZipCode->text(), "35630");
    // First moves back to 0S1001 before Delete, so 0S1002 is what remains current afterwards.
    press(Button::First);
    press(Button::Delete);  // store 0S1001 with its three customers
    EXPECT_EQ(ops().CurrentStoreID(), "0S1002");
    c().C5->click();
    EXPECT_EQ(grid()->rowCount(), 1);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(FirmPagesBinderTest, TheLicencePanelOpensForANewStateFirm) {
    // The licence panel is hidden while browsing. It opens only for an insert after C1, showing
    // four states with Georgia at index 2, and closes again on Cancel, which puts the Firm table
    // back in Browse.
    EXPECT_TRUE(c().LicenseLayout->isHidden());
    c().C1->click();
    press(Button::Insert);
    EXPECT_FALSE(c().LicenseLayout->isHidden());
    ASSERT_EQ(c().AllStatesLicense->count(), 4);
    EXPECT_EQ(c().AllStatesLicense->itemText(2), "Georgia");
    EXPECT_EQ(uData().Firm.State(), data::TableState::Insert);
    press(Button::Cancel);
    EXPECT_TRUE(c().LicenseLayout->isHidden());
    EXPECT_EQ(uData().Firm.State(), data::TableState::Browse);
}

// The box is marked modified before editingFinished, as a user's edit would be. The field is then
// written and posted at once, leaving the table in Browse.
TEST_F(FirmPagesBinderTest, BoxesPostTheirFieldAndTheSearchesFillAndMove) {
    c().FirmPhone->setText("(706)555-0100");
    c().FirmPhone->setModified(true);
    emit c().FirmPhone->editingFinished();
    EXPECT_EQ(uData().Firm.State(), data::TableState::Browse);
    EXPECT_EQ(uData().Firm.FieldByName("FirmPhone").AsString(), "(706)555-0100");

    // The zip search fills city, state, county code and county name. Only Post then stores them in
    // the record.
    c().FirmZipCode->setText("30004");
    c().SearchEditButton2->click();
    EXPECT_EQ(c().FirmCity->text(), "Alpharetta");
    EXPECT_EQ(c().FirmState->text(), "GA");
    EXPECT_EQ(c().FirmCounty->text(), "121");
    EXPECT_EQ(c().FirmCountyName->text(), "Fulton");
    press(Button::Post);
    EXPECT_EQ(uData().Firm.FieldByName("FirmCity").AsString(), "Alpharetta");

    // Each change of the search text moves to the matching firm, found without regard to case:
    // "ACR" lands on "acre Growers" in row 1.
    c().edSearch->setText("ACR");
    EXPECT_EQ(c().FirmID->text(), "R1002");
    EXPECT_EQ(c().FirmGrid->currentIndex().row(), 1);
    // A text with no match leaves the current firm where it was.
    c().edSearch->setText("nobody");
    EXPECT_EQ(c().FirmID->text(), "R1002");
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(FirmPagesBinderTest, TheTonnageGridShowsTheRecordsReadOnly) {
    // A single tonnage record for store 0S1001: a QUANTITY of 12500 is expected to show as 12.5
    // tons, since 12500 / 1000 = 12.5.
    AppendRow(uData().UFTRS, {{"StoreID", "0S1001"},
                              {"STATE", "GA"},
                              {"COUNTY", "013"},
                              {"GRADE", "10-10-10"},
                              {"QUANTITY", "12500"},
                              {"CONTAINER", "2"},
                              {"USE", "3"}});
    QAbstractItemModel* model = window.stateTonnage().controls().UFTRSGrid->model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The grid shows 38 columns for the one record appended above.
    ASSERT_EQ(model->columnCount(), 38);
    ASSERT_EQ(model->rowCount(), 1);
    std::map<QString, QString> cells;
    // Header titles can repeat, so only the first column with each title is kept. Every cell of
    // the row must refuse editing.
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        if (!cells.contains(title))
            cells[title] = model->index(0, column).data().toString();
        EXPECT_FALSE(model->flags(model->index(0, column)) & Qt::ItemIsEditable) << column;
    }
    EXPECT_EQ(cells["Grade"], "10-10-10");
    // The key joins STATE and COUNTY: "GA" + "013" gives "GA013".
    EXPECT_EQ(cells["Key"], "GA013");
    // The test expects the whole 12.5 under Bulk and nFarm and 0 under Bag.
    EXPECT_EQ(cells["Tons"], "12.5");
    EXPECT_EQ(cells["Bulk"], "12.5");
    EXPECT_EQ(cells["Bag"], "0");
    EXPECT_EQ(cells["nFarm"], "12.5");
    EXPECT_TRUE(cells.contains("Stare"));
    // The first tonnage box must be labelled "Nitrogen".
    EXPECT_EQ(window.stateTonnage().controls().TonnageBoxes.first()->text(), "Nitrogen");
}

TEST_F(FirmPagesBinderTest, TheExampleSwitchMovesTheWholeProgramAndBack) {
    SwitchBox& control = *window.formulate().controls().ExampleSwitch;
    // Checking the switch must turn the program to the example data: the three recording hooks run
    // in order, and the grid holds 15 firms with R1001 current.
    control.setChecked(true);
    EXPECT_TRUE(module().Example());
    EXPECT_EQ(calls, QStringList({"auto on", "clear", "groups"}));
    EXPECT_TRUE(c().C2->isChecked());
    EXPECT_EQ(grid()->rowCount(), 15);
    EXPECT_EQ(c().FirmID->text(), "R1001");
    EXPECT_EQ(c().FirmName->text(), "GA Retail 1001 Name");

    // Unchecking returns to the fixture's data, shown with C5 and three rows.
    control.setChecked(false);
    EXPECT_FALSE(module().Example());
    EXPECT_TRUE(c().C5->isChecked());
    EXPECT_EQ(grid()->rowCount(), 3);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(FirmPagesBinderTest, AFailedSwitchIsShownAndTheControlStaysOnTheDataInUse) {
    // The binding and pages are dropped before the module stops, and rebuilt after it starts
    // again. A plain file is written where the example folder was, so turning the switch on must
    // fail.
    Unbind();
    Stop();
    std::filesystem::remove_all(Example());
    // The plain file replaces the folder that Example() names, which was removed just above.
    mixtal::testing::WriteTextFile(Example(), "a file where the folder should be");
    Start();
    Bind();
    SwitchBox& control = *window.formulate().controls().ExampleSwitch;
    control.setChecked(true);
    // The failure is reported once, the switch moves back to unchecked, the module stays off the
    // example data, and none of the window's hooks runs.
    EXPECT_EQ(failures.size(), 1);
    EXPECT_FALSE(control.isChecked());
    EXPECT_FALSE(module().Example());
    EXPECT_TRUE(calls.isEmpty());
}

}  // namespace
}  // namespace mixtal::ui
