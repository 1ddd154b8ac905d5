// The firm side of the window bound to its handlers: the Customer page's views, navigator,
// boxes, searches and licence panel; the tonnage grid; the "Example:" switch.

#include "FirmPagesBinder.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include "CustomerPage.h"
#include "FirmFixture.h"
#include "FormulatePage.h"
#include "MainWindow.h"
#include "RecordNavigator.h"
#include "SwitchBox.h"
#include "TableModel.h"
#include "TonnagePages.h"

namespace mixtal::ui {
namespace {

using Button = RecordNavigator::Button;
using workspace::testing::AddFirm;
using workspace::testing::AppendRow;
using workspace::testing::Column;

class FirmPagesBinderTest : public workspace::testing::FirmFixture {
  protected:
    FirmPagesBinderTest() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        firms->SelectState("GA");
        firms->AddStore();
        AddFirm(Firm(), "0S1001", workspace::kRetailFirm, "R1001", "Acme Farm Supply");
        AddFirm(Firm(), "0S1001", workspace::kRetailFirm, "R1002", "acre Growers");
        binder = std::make_unique<CustomerPageBinder>(window.customer(), *firms, uData());
        binder->setReporter([this](const QString& message) { failures << message; });
        c().CustomerBindNavigator->setConfirmer([](QWidget*, const QString&) { return true; });
    }
    const CustomerPage::Controls& c() const { return window.customer().controls(); }
    QAbstractItemModel* grid() const { return c().FirmGrid->model(); }
    void press(Button button) { c().CustomerBindNavigator->button(button)->click(); }

    MainWindow window;
    std::unique_ptr<CustomerPageBinder> binder;
    QStringList failures;
};

TEST_F(FirmPagesBinderTest, TheRetailViewIsChosenAtStartAndTheViewButtonsFollow) {
    QAbstractItemModelTester tester(grid(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_TRUE(c().C2->isChecked());
    EXPECT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(c().FirmName->text(), "Acme Farm Supply");
    c().C4->click();
    EXPECT_EQ(firms->FirmFilterType(), workspace::kStoresView);
    EXPECT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(c().FirmName->text(), "Store 1001 Name");
    EXPECT_EQ(c().StoreID->text(), "0S1001");
    c().C5->click();
    EXPECT_EQ(grid()->rowCount(), 3);
    // A handler that changes the view moves the radio button with it.
    firms->AddWholesaleFirm(0);
    binder->refresh();
    EXPECT_TRUE(c().C3->isChecked());
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(FirmPagesBinderTest, TheNavigatorAddsGeneratedFirmsAndDeletesStores) {
    press(Button::Insert);
    EXPECT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(c().FirmID->text(), "R1003");
    EXPECT_EQ(c().FirmZipCode->text(), "30003");
    EXPECT_EQ(c().FirmFilter->text(), "Firm Filter [StoreID] = '0S1001' and [FirmType] = 1");

    firms->SelectState("AL");
    c().C4->click();
    press(Button::Insert);
    EXPECT_EQ(c().FirmID->text(), "0S1002");
    EXPECT_EQ(c().FirmZipCode->text(), "35630");
    press(Button::First);
    press(Button::Delete);  // store 0S1001 with its three customers
    EXPECT_EQ(firms->CurrentStoreID(), "0S1002");
    c().C5->click();
    EXPECT_EQ(grid()->rowCount(), 1);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(FirmPagesBinderTest, TheLicencePanelOpensForANewStateFirm) {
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

TEST_F(FirmPagesBinderTest, BoxesPostTheirFieldAndTheSearchesFillAndMove) {
    c().FirmPhone->setText("(706)555-0100");
    c().FirmPhone->setModified(true);
    emit c().FirmPhone->editingFinished();
    EXPECT_EQ(uData().Firm.State(), data::TableState::Browse);
    EXPECT_EQ(uData().Firm.FieldByName("FirmPhone").AsString(), "(706)555-0100");

    c().FirmZipCode->setText("30004");
    c().SearchEditButton2->click();
    EXPECT_EQ(c().FirmCity->text(), "Alpharetta");
    EXPECT_EQ(c().FirmState->text(), "GA");
    EXPECT_EQ(c().FirmCounty->text(), "121");
    EXPECT_EQ(c().FirmCountyName->text(), "Fulton");
    press(Button::Post);
    EXPECT_EQ(uData().Firm.FieldByName("FirmCity").AsString(), "Alpharetta");

    c().edSearch->setText("ACR");
    EXPECT_EQ(c().FirmID->text(), "R1002");
    EXPECT_EQ(c().FirmGrid->currentIndex().row(), 1);
    c().edSearch->setText("nobody");
    EXPECT_EQ(c().FirmID->text(), "R1002");
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(FirmPagesBinderTest, TheTonnageGridShowsTheRecordsReadOnly) {
    AppendRow(uData().UFTRS, {{"StoreID", "0S1001"},
                              {"STATE", "GA"},
                              {"COUNTY", "013"},
                              {"GRADE", "10-10-10"},
                              {"QUANTITY", "12500"},
                              {"CONTAINER", "2"},
                              {"USE", "3"}});
    TonnagePagesBinder tonnage(window.stateTonnage(), window.stateReport(), uData());
    QAbstractItemModel* model = window.stateTonnage().controls().UFTRSGrid->model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model->columnCount(), 38);
    ASSERT_EQ(model->rowCount(), 1);
    std::map<QString, QString> cells;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        if (!cells.contains(title)) cells[title] = model->index(0, column).data().toString();
        EXPECT_FALSE(model->flags(model->index(0, column)) & Qt::ItemIsEditable) << column;
    }
    EXPECT_EQ(cells["Grade"], "10-10-10");
    EXPECT_EQ(cells["Key"], "GA013");
    EXPECT_EQ(cells["Tons"], "12.5");
    EXPECT_EQ(cells["Bulk"], "12.5");
    EXPECT_EQ(cells["Bag"], "0");
    EXPECT_EQ(cells["nFarm"], "12.5");
    EXPECT_TRUE(cells.contains("Stare"));
    EXPECT_EQ(window.stateTonnage().controls().TonnageBoxes.first()->text(), "Nitrogen");
}

TEST_F(FirmPagesBinderTest, TheExampleSwitchMovesTheWholeProgramAndBack) {
    QStringList calls;
    workspace::ExampleSwitch exampleSwitch(
        module(), uData(), *firms,
        {[&](bool on) { calls << (on ? "auto on" : "auto off"); }, [&] { calls << "clear"; },
         [&](const std::string&) { calls << "groups"; }});
    SwitchBox& control = *window.formulate().controls().ExampleSwitch;
    ExampleSwitchBinder switchBinder(control, exampleSwitch, [this] { return module().Example(); });
    switchBinder.setReporter([this](const QString& message) { failures << message; });
    QObject::connect(&switchBinder, &ExampleSwitchBinder::switched, binder.get(),
                     &CustomerPageBinder::refresh);

    control.setChecked(true);
    EXPECT_TRUE(module().Example());
    EXPECT_EQ(calls, QStringList({"auto on", "clear", "groups"}));
    EXPECT_TRUE(c().C2->isChecked());
    EXPECT_EQ(grid()->rowCount(), 15);
    EXPECT_EQ(c().FirmID->text(), "R1001");
    EXPECT_EQ(c().FirmName->text(), "GA Retail 1001 Name");

    control.setChecked(false);
    EXPECT_FALSE(module().Example());
    EXPECT_TRUE(c().C5->isChecked());
    EXPECT_EQ(grid()->rowCount(), 3);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(FirmPagesBinderTest, AFailedSwitchIsShownAndTheControlStaysOnTheDataInUse) {
    binder.reset();
    Stop();
    std::filesystem::remove_all(Example());
    mixtal::testing::WriteTextFile(Example(), "a file where the folder should be");
    Start();
    SwitchBox& control = *window.formulate().controls().ExampleSwitch;
    workspace::ExampleSwitch broken(module(), uData(), *firms, {});
    ExampleSwitchBinder brokenBinder(control, broken, [this] { return module().Example(); });
    brokenBinder.setReporter([this](const QString& message) { failures << message; });
    control.setChecked(true);
    EXPECT_EQ(failures.size(), 1);
    EXPECT_FALSE(control.isChecked());
}

}  // namespace
}  // namespace mixtal::ui
