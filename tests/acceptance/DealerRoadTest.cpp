// SPDX-License-Identifier: Apache-2.0
// The whole program as a dealer uses it, on a real X server and a fresh data root: the first
// start installs the data, the example data are switched on, the group "BLEND" is picked, a
// grade is asked for and solved, the order is split into batches, the legal tag is read in all
// five languages, a customer is invoiced, the file copy is made and "Print" writes the four
// files; a per-acre request is solved; the window is closed from its menu and a new start finds
// the settings as they were left. Every step goes through the real widgets: clicks on buttons,
// tabs, list entries and grid cells, typing into boxes and grid editors.
//
// With MIXTAL_SCREENSHOT_DIR set, each page that holds data is saved there as a PNG on the way.

#include "ui/BottomPanel.h"
#include "ui/BuildGroupPage.h"
#include "ui/CommunityPage.h"
#include "ui/CustomerPage.h"
#include "ui/DesktopProgram.h"
#include "ui/EditItemsPage.h"
#include "ui/EditLpDataPage.h"
#include "ui/FormulatePage.h"
#include "ui/InsightPanel.h"
#include "ui/MainWindow.h"
#include "ui/OutputArea.h"
#include "workspace/Program.h"
#include "ui/ShowItemDataPage.h"
#include "ui/SalesBinder.h"
#include "ui/TonnagePages.h"
#include "workspace/SalesPart.h"
#include "data/DataModule1.h"
#include "workspace/FormulateForm.h"
#include "data/Value.h"
#include "ui/SwitchBox.h"
#include "TestHome.h"
#include "WindowDriver.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QHeaderView>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace mixtal::ui {
namespace {

namespace fs = std::filesystem;

using mixtal::testing::ClickCell;
using mixtal::testing::ClickItem;
using mixtal::testing::ClickPage;
using mixtal::testing::ClickTab;
using mixtal::testing::FakeDialogs;
using mixtal::testing::PickFromDropDown;
using mixtal::testing::ReadLines;
using mixtal::testing::RowWith;
using mixtal::testing::TypeInto;
using mixtal::testing::TypeIntoCell;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Where the data and the documents lie below $MIXTAL_HOME, written out here as a user finds
// them rather than asked of the program.
fs::path Home() {
    return fs::path(qEnvironmentVariable("MIXTAL_HOME").toStdString());
}
fs::path SharedFolder() {
    return Home() / "TarvSoftware" / "Mixtal";
}
fs::path DocumentsFolder() {
    return Home() / "Documents" / "TarvSoftware" / "Mixtal";
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The wording of total nitrogen on the legal tag, per entry of the language drop-down.
struct TagLanguage {
    const char* entry;
    const char* nitrogen;
};
const TagLanguage kTagLanguages[] = {{"English", "Total Nitrogen (N)"},
                                     {"French", "Azote total (N)"},
                                     {"Spanish", "Nitrógeno total (N)"},
                                     {"German", "Gesamtstickstoff (N)"},
                                     {"Russian", "Общий азот (N)"}};

class DealerRoadTest : public ::testing::Test {
  protected:
    void TearDown() override { program.reset(); }

    void Start() {
        program = std::make_unique<DesktopProgram>(&dialogs);
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }

    MainWindow& window() const { return program->window(); }
    const FormulatePage::Controls& formulate() const { return window().formulate().controls(); }
    const OutputArea::Controls& output() const { return window().output().controls(); }
    const CustomerPage::Controls& customer() const { return window().customer().controls(); }
    const BottomPanel::Controls& bottom() const { return window().bottomPanel().controls(); }
    lp::TMPS& solver() const { return program->program().Solver(); }

    // Saves the window as it looks now, when screenshots are asked for.
    void Shot(const char* name) const {
        const QString folder = qEnvironmentVariable("MIXTAL_SCREENSHOT_DIR");
        if (folder.isEmpty()) {
            return;
        }
        QDir().mkpath(folder);
        // Layouts settle from the event queue; the picture is of the window the user sees.
        QCoreApplication::processEvents();
        const QString file = QDir(folder).filePath(QString::fromLatin1(name) + ".png");
        EXPECT_TRUE(window().grab().save(file)) << file.toStdString();
    }

    void ShowOutputPage(OutputArea::Page page) const {
        ClickTab(output().OutPutTabControl, static_cast<int>(page));
    }

    int requestRow(const QString& name) const {
        return RowWith(formulate().InputGrid->model(), 0, name);
    }
    void request(const QString& name, const QString& amount) const {
        const int row = requestRow(name);
        ASSERT_GE(row, 0) << name.toStdString();
        TypeIntoCell(formulate().InputGrid, row, 2, amount);
    }

    // The amounts of the mix sheet's material lines, in pounds (the total line left out).
    // The pounds of the material lines of the mix sheet (amount, then scale reading).
    double MixSheetPounds() const {
        static const QRegularExpression line(
            QStringLiteral("^(.+\\S)\\s+(\\d+)\\s+(\\d+)\\s+Lbs$"));
        double sum = 0;
        for (const QString& text : output().MixMemo->toPlainText().split('\n')) {
            const QRegularExpressionMatch match = line.match(text);
            if (match.hasMatch()) {
                sum += match.captured(2).toDouble();
            }
        }
        return sum;
    }
    // The weight of the batch the mix sheet lists.
    double BatchPounds() const {
        static const QRegularExpression line(QStringLiteral("^Batch\\s+(\\d+)\\s+Lbs$"));
        for (const QString& text : output().MixMemo->toPlainText().split('\n')) {
            const QRegularExpressionMatch match = line.match(text);
            if (match.hasMatch()) {
                return match.captured(1).toDouble();
            }
        }
        return -1;
    }

    void FirstStartInstallsTheData();
    void ExampleDataSwitchedOn();
    void GroupPickedFromTheList();
    void GradeRequestSolved();
    void OrderSplitIntoBatches();
    void LegalTagInEveryLanguage();
    void CustomerInvoiced();
    void FileCopyMade();
    void PrintWritesTheFourFiles();
    void FailedRequestShown();
    void EveryOtherPageHoldsData();
    void PerAcreRequestSolved();
    void SettingsChangedAndWindowQuit();
    void NextStartRestoresTheSettings();

    FakeDialogs dialogs;
    std::unique_ptr<DesktopProgram> program;
    QString firmName;
};

void DealerRoadTest::FirstStartInstallsTheData() {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "runs on a real X server only";
    ASSERT_FALSE(Home().empty()) << "MIXTAL_HOME is not set";
    ASSERT_FALSE(fs::exists(SharedFolder() / "Community"));
    ASSERT_NO_FATAL_FAILURE(Start());

    for (const char* table :
         {"Units.cds", "Fert.cds", "Active.cds", "Tag.cds", "From.cds", "STATES.CDS",
          "COUNTIES.CDS", "ZIPCODES.CDS", "FertDEf.CDS", "AgProduct.CDS"}) {
        EXPECT_TRUE(fs::is_regular_file(SharedFolder() / "Community" / table)) << table;
    }
    for (const char* table :
         {"Item.cds", "MyFert.cds", "MySource.cds", "Firm.CDS", "UFTRS.CDS", "GRADES.CDS"}) {
        EXPECT_TRUE(fs::is_regular_file(SharedFolder() / "Company" / table)) << table;
    }
    for (const char* group : {"BLEND.MPS", "CORN.MPS", "FLUID.MPS", "MICROS.MPS"}) {
        EXPECT_TRUE(fs::is_regular_file(SharedFolder() / "Example" / group)) << group;
    }
    // The catalogue is read back from the installed tables.
    EXPECT_GT(window().community().controls().FertDataGrid->model()->rowCount(), 100);
    EXPECT_FALSE(formulate().BtnSolve->isEnabled());
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

void DealerRoadTest::ExampleDataSwitchedOn() {
    ASSERT_FALSE(formulate().ExampleSwitch->isChecked());
    QTest::mouseClick(formulate().ExampleSwitch, Qt::LeftButton);
    ASSERT_TRUE(formulate().ExampleSwitch->isChecked());
    EXPECT_TRUE(bottom().AutoSwitch->isChecked());
    // The example stores and customers are generated; the retail customers are listed.
    EXPECT_TRUE(fs::is_regular_file(SharedFolder() / "Example" / "Firm.CDS"));
    EXPECT_TRUE(customer().C2->isChecked());
    EXPECT_GT(customer().FirmGrid->model()->rowCount(), 0);
    // The group list shows the example groups for a pick.
    ASSERT_TRUE(formulate().GroupEdit->isVisible());
    QStringList groups;
    for (int row = 0; row < formulate().GroupEdit->count(); ++row) {
        groups << formulate().GroupEdit->item(row)->text();
    }
    EXPECT_THAT(groups, ::testing::IsSupersetOf({QStringLiteral("BLEND"), QStringLiteral("CORN")}));
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

void DealerRoadTest::GroupPickedFromTheList() {
    ASSERT_TRUE(ClickItem(formulate().GroupEdit, QStringLiteral("BLEND")));
    EXPECT_TRUE(formulate().BtnSolve->isEnabled());
    EXPECT_EQ(bottom().GroupEdt->text(), "BLEND");
    EXPECT_TRUE(window().editLpData().controls().Memo1->toPlainText().startsWith(
        QStringLiteral("NAME          BLEND")));
    // A grade model: percentages, the N-P-K boxes, the order in tons.
    EXPECT_EQ(formulate().InputGrid->model()->headerData(2, Qt::Horizontal).toString(), "Percent");
    EXPECT_TRUE(formulate().NSpinBox->isVisible());
    EXPECT_FALSE(formulate().RateSpinBox->isVisible());
    EXPECT_GE(requestRow(QStringLiteral("Nitrogen")), 0);
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

void DealerRoadTest::GradeRequestSolved() {
    // Each typed request solves at once: first a 15-10-10, then the 10-10-10.
    ASSERT_NO_FATAL_FAILURE(request(QStringLiteral("Nitrogen"), QStringLiteral("15")));
    EXPECT_EQ(formulate().NSpinBox->value(), 15);
    EXPECT_THAT(output().LabelMemo->toPlainText().toStdString(), HasSubstr("15-10-10"));
    ASSERT_NO_FATAL_FAILURE(request(QStringLiteral("Nitrogen"), QStringLiteral("10")));
    ASSERT_NO_FATAL_FAILURE(request(QStringLiteral("Phosphate"), QStringLiteral("10")));
    ASSERT_NO_FATAL_FAILURE(request(QStringLiteral("Potash"), QStringLiteral("10")));

    QTest::mouseClick(formulate().BtnSolve, Qt::LeftButton);
    ASSERT_TRUE(solver().IsSolved());
    EXPECT_EQ(formulate().NSpinBox->value(), 10);
    EXPECT_EQ(formulate().PSpinBox->value(), 10);
    EXPECT_EQ(formulate().KSpinBox->value(), 10);
    QAbstractItemModel* grid = formulate().InputGrid->model();
    EXPECT_EQ(grid->index(requestRow(QStringLiteral("Nitrogen")), 2).data().toString(), "10");
    EXPECT_GE(grid->index(requestRow(QStringLiteral("Nitrogen")), 3).data().toDouble(), 9.995);
    EXPECT_TRUE(output().MixLayout->isVisible());
    EXPECT_TRUE(output().MixMemo->toPlainText().startsWith("Material          Per Batch     Scale  Unit"));
    // One ton of product in one batch: the material lines add up to 2000 pounds.
    EXPECT_EQ(BatchPounds(), 2000);
    EXPECT_EQ(MixSheetPounds(), 2000);
    EXPECT_THAT(output().LabelMemo->toPlainText().toStdString(), HasSubstr("10-10-10"));
    EXPECT_THAT(dialogs.messages, IsEmpty());
    Shot("page-formulate");
}

void DealerRoadTest::OrderSplitIntoBatches() {
    ShowOutputPage(OutputArea::Page::MixSheet);
    ASSERT_TRUE(output().MixLayout->isVisible());
    ASSERT_TRUE(output().EqualSwitch->isChecked());
    // 2.5 tons in batches of at most 1500 pounds: 5000 / 1500 rounded up.
    TypeInto(formulate().AcresEdit, QStringLiteral("2.5"));
    TypeInto(output().MaxBatchSpinBox, QStringLiteral("1500"));
    EXPECT_EQ(output().MaxBatchSpinBox->value(), 1500);
    EXPECT_EQ(output().NumBatchesSpinBox->value(), 4);
    EXPECT_EQ(formulate().AcresEdit->text(), "2.50000");
    EXPECT_EQ(output().MaxLbsLabel->text(), "Max Lbs.");
    EXPECT_EQ(output().EqualLabel->text(), "=");
    EXPECT_TRUE(output().MixMemo->toPlainText().startsWith("Material          Per Batch     Scale  Unit"));
    // The sheet a plant loads from: four batches of 1250 pounds, the lines adding up to one.
    const QString mix = output().MixMemo->toPlainText();
    EXPECT_TRUE(mix.contains(QStringLiteral("Batch                  1250            Lbs")));
    EXPECT_TRUE(mix.contains(QStringLiteral("Batches                   4")));
    EXPECT_TRUE(mix.contains(QStringLiteral("Order                  5000            Lbs")));
    EXPECT_EQ(MixSheetPounds(), 1250);
    EXPECT_THAT(dialogs.messages, IsEmpty());
    Shot("page-mix-sheet");
    Shot("mix-sheet-batches");
}

void DealerRoadTest::LegalTagInEveryLanguage() {
    ShowOutputPage(OutputArea::Page::LegalTag);
    ASSERT_TRUE(output().TagLayout->isVisible());
    for (const TagLanguage& language : kTagLanguages) {
        SCOPED_TRACE(language.entry);
        ASSERT_TRUE(PickFromDropDown(output().ComboEdit1, QString::fromUtf8(language.entry)));
        const std::string tag = output().LabelMemo->toPlainText().toStdString();
        EXPECT_THAT(tag, HasSubstr(language.nitrogen));
        EXPECT_THAT(tag, HasSubstr("10-10-10"));
    }
    // Back to English for the rest of the road.
    ASSERT_TRUE(PickFromDropDown(output().ComboEdit1, QStringLiteral("English")));
    EXPECT_THAT(output().LabelMemo->toPlainText().toStdString(), HasSubstr("Total Nitrogen (N)"));
    EXPECT_THAT(dialogs.messages, IsEmpty());
    Shot("page-legal-tag");
}

void DealerRoadTest::CustomerInvoiced() {
    ShowOutputPage(OutputArea::Page::Customer);
    ASSERT_TRUE(output().FirmLayout->isVisible());
    ASSERT_GE(customer().FirmGrid->model()->rowCount(), 3);
    ClickCell(customer().FirmGrid, 2, 1);
    const QString id = customer().FirmID->text();
    firmName = customer().FirmName->text();
    ASSERT_FALSE(id.isEmpty());
    ASSERT_FALSE(firmName.isEmpty());
    EXPECT_EQ(customer().FirmGrid->currentIndex().row(), 2);
    Shot("page-customer");

    ShowOutputPage(OutputArea::Page::Invoice);
    ASSERT_TRUE(output().InvoiceLayout->isVisible());
    const QStringList invoice = output().InvoiceMemo->toPlainText().split('\n');
    const QStringList shipTo{QString(),
                             QStringLiteral("Ship to:"),
                             QString(),
                             "   " + id,
                             "   " + firmName,
                             "   " + customer().FirmAddress->text(),
                             "   " + customer().FirmCity->text() + " " +
                                 customer().FirmState->text() + "," +
                                 customer().FirmZipCode->text(),
                             QString()};
    ASSERT_GT(invoice.size(), shipTo.size());
    EXPECT_EQ(invoice.mid(0, shipTo.size()), shipTo);
    EXPECT_TRUE(invoice[shipTo.size()].startsWith(QStringLiteral("Item")));
    EXPECT_TRUE(invoice.last().startsWith(QStringLiteral("Total")));
    EXPECT_EQ(output().iTonsLabel->text(), "2.50");
    EXPECT_THAT(dialogs.messages, IsEmpty());
    Shot("page-invoice");
}

void DealerRoadTest::FileCopyMade() {
    ShowOutputPage(OutputArea::Page::FileCopy);
    ASSERT_TRUE(output().FileLayout->isVisible());
    const std::string copy = output().FileMemo->toPlainText().toStdString();
    EXPECT_TRUE(output().FileMemo->toPlainText().startsWith(QStringLiteral("          File Copy")));
    EXPECT_THAT(copy, HasSubstr("Total Nitrogen (N)"));
    EXPECT_THAT(copy, HasSubstr("Material          Per Batch     Scale  Unit"));
    // The invoice section of the file copy has no ship-to block.
    EXPECT_THAT(copy, ::testing::Not(HasSubstr("Ship to:")));
    EXPECT_THAT(dialogs.messages, IsEmpty());
    Shot("page-file-copy");
}

void DealerRoadTest::PrintWritesTheFourFiles() {
    ASSERT_FALSE(fs::exists(DocumentsFolder() / "Label.txt"));
    QTest::mouseClick(formulate().BtnPrint, Qt::LeftButton);
    for (const char* name : {"Label.txt", "Mix.txt", "Invoice.txt", "File.txt"}) {
        EXPECT_TRUE(fs::is_regular_file(DocumentsFolder() / name)) << name;
    }
    EXPECT_THAT(ReadLines(DocumentsFolder() / "Label.txt"),
                Contains(HasSubstr("Total Nitrogen (N)")));
    EXPECT_THAT(ReadLines(DocumentsFolder() / "Label.txt"), Contains(HasSubstr("10-10-10")));
    EXPECT_THAT(ReadLines(DocumentsFolder() / "Mix.txt"),
                Contains(HasSubstr("Material          Per Batch     Scale  Unit")));
    EXPECT_THAT(ReadLines(DocumentsFolder() / "Invoice.txt"), Contains("Ship to:"));
    EXPECT_THAT(ReadLines(DocumentsFolder() / "Invoice.txt"),
                Contains("   " + firmName.toStdString()));
    EXPECT_THAT(ReadLines(DocumentsFolder() / "File.txt"), Contains(HasSubstr("File Copy")));
    // Text files as a Windows user expects them too: CR LF line ends.
    EXPECT_THAT(ReadAll(DocumentsFolder() / "Mix.txt"), HasSubstr("Unit\r\n"));
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

void DealerRoadTest::FailedRequestShown() {
    const std::string printed = ReadAll(DocumentsFolder() / "Label.txt");
    const int nitrogen = formulate().NSpinBox->value();
    // 60 % nitrogen: no blend of the group holds that much.
    ASSERT_NO_FATAL_FAILURE(request(QStringLiteral("Nitrogen"), QStringLiteral("60")));
    ASSERT_FALSE(solver().IsSolved());
    for (const QPlainTextEdit* memo : {output().MixMemo, output().LabelMemo, output().InvoiceMemo,
                                       output().FileMemo}) {
        EXPECT_EQ(memo->toPlainText(), "Solve Failed!");
    }
    // The figures of the last good blend stay, marked as not current, with its request.
    EXPECT_EQ(formulate().NSpinBox->value(), nitrogen);
    EXPECT_THAT(formulate().NSpinBox->toolTip().toStdString(), HasSubstr("Not current"));
    EXPECT_THAT(formulate().NSpinBox->toolTip().toStdString(), HasSubstr("Nitrogen > 10"));
    EXPECT_TRUE(window().findChild<InsightPanel*>()->controls().DiagnosisBox->isVisible());
    // Print keeps the files of the last good blend.
    QTest::mouseClick(formulate().BtnPrint, Qt::LeftButton);
    EXPECT_EQ(ReadAll(DocumentsFolder() / "Label.txt"), printed);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_THAT(dialogs.messages[0], HasSubstr("Nothing was printed"));
    Shot("failed-request");
    dialogs.messages.clear();

    ASSERT_NO_FATAL_FAILURE(request(QStringLiteral("Nitrogen"), QStringLiteral("10")));
    ASSERT_TRUE(solver().IsSolved());
    EXPECT_TRUE(formulate().NSpinBox->toolTip().isEmpty());
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

void DealerRoadTest::EveryOtherPageHoldsData() {
    // The group read again: the model editors show it as its file holds it, not as the last
    // solve's pivots left it.
    QTest::mouseClick(formulate().BtnLoad, Qt::LeftButton);
    ASSERT_TRUE(ClickItem(formulate().GroupEdit, QStringLiteral("BLEND")));
    EXPECT_TRUE(output().MixMemo->toPlainText().isEmpty());
    const int entries = static_cast<int>(solver().ActC.size());

    ClickPage(window(), MainWindow::Page::EditLPData);
    const EditLpDataPage::Controls& lp = window().editLpData().controls();
    ClickTab(lp.Tabs->tabBar(), static_cast<int>(EditLpDataPage::Page::Activities));
    EXPECT_EQ(lp.AGrid->model()->rowCount(), entries);
    EXPECT_EQ(RowWith(lp.AGrid->model(), 1, QStringLiteral("UREA")), 0);
    EXPECT_EQ(RowWith(lp.AGrid->model(), 1, QStringLiteral("PRODUCT")), entries - 1);
    Shot("page-edit-lp-activities");
    ClickTab(lp.Tabs->tabBar(), static_cast<int>(EditLpDataPage::Page::Restrictions));
    EXPECT_EQ(RowWith(lp.RGrid->model(), 0, QStringLiteral("Nitrogen")), 0);
    Shot("page-edit-lp-restrictions");
    ClickTab(lp.Tabs->tabBar(), static_cast<int>(EditLpDataPage::Page::Data));
    EXPECT_EQ(lp.BGrid->model()->rowCount(), entries);
    EXPECT_EQ(lp.BGrid->model()->index(0, 1).data().toString(), "46");
    Shot("page-edit-lp-data");
    ClickTab(lp.Tabs->tabBar(), static_cast<int>(EditLpDataPage::Page::EditMPS));
    EXPECT_TRUE(lp.Memo1->toPlainText().startsWith(QStringLiteral("NAME          BLEND")));
    Shot("page-edit-mps");
    ClickTab(lp.Tabs->tabBar(), static_cast<int>(EditLpDataPage::Page::EditInfo));
    EXPECT_FALSE(lp.gN->text().isEmpty());
    Shot("page-edit-info");

    // Build Group: the items with the group's materials ticked; ammonium sulfate picked.
    ClickPage(window(), MainWindow::Page::BuildGroup);
    QTableView* itemGrid = window().buildGroup().controls().wwDataGridItem;
    const int sulfate = RowWith(itemGrid->model(), 1, QStringLiteral("AS"));
    ASSERT_GE(sulfate, 0);
    EXPECT_EQ(itemGrid->model()->index(sulfate, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    ClickCell(itemGrid, sulfate, 1);
    Shot("page-build-group");

    // Community: the catalogue, with what DAP is derived from.
    ClickPage(window(), MainWindow::Page::Community);
    const CommunityPage::Controls& community = window().community().controls();
    const int dap = RowWith(community.FertDataGrid->model(), 6, QStringLiteral("DAP"));
    ASSERT_GE(dap, 0);
    ClickCell(community.FertDataGrid, dap, 6);
    ASSERT_TRUE(community.wwDataGridFrom->isVisible());
    EXPECT_EQ(community.wwDataGridFrom->model()->rowCount(), 1);
    Shot("page-community");

    // Edit Items on the item picked in Build Group, with its nitrogen forms and sulfur shown.
    ClickPage(window(), MainWindow::Page::EditItems);
    const EditItemsPage::Controls& items = window().editItems().controls();
    EXPECT_EQ(items.Item->text(), "AS");
    ClickTab(items.Tabs->tabBar(), static_cast<int>(EditItemsPage::Page::Information));
    Shot("page-edit-items-information");
    ClickTab(items.Tabs->tabBar(), static_cast<int>(EditItemsPage::Page::Grade));
    EXPECT_EQ(items.N->text(), "21");
    QTest::mouseClick(items.CheckBox1, Qt::LeftButton);
    QTest::mouseClick(items.CheckBox2, Qt::LeftButton);
    EXPECT_TRUE(items.PanelDetail->isVisible());
    EXPECT_TRUE(items.PanelSecondary->isVisible());
    Shot("page-edit-items-grade");
    ClickTab(items.Tabs->tabBar(), static_cast<int>(EditItemsPage::Page::Technical));
    Shot("page-edit-items-technical");
    ClickTab(items.Tabs->tabBar(), static_cast<int>(EditItemsPage::Page::Sources));
    EXPECT_GT(items.SourcesGrid->model()->rowCount(), 0);
    EXPECT_GT(items.IngredientsGrid->model()->rowCount(), 0);
    Shot("page-edit-items-sources");

    // The two tonnage pages have no function yet; they are shown as they are.
    ClickPage(window(), MainWindow::Page::StateTonnage);
    Shot("page-state-tonnage");
    ClickPage(window(), MainWindow::Page::StateReport);
    Shot("page-state-report");

    ClickPage(window(), MainWindow::Page::ShowItemData);
    const ShowItemDataPage::Controls& raw = window().showItemData().controls();
    QTest::mouseClick(raw.RadioButton2, Qt::LeftButton);
    EXPECT_TRUE(raw.RadioButton2->isChecked());
    EXPECT_GT(raw.StringGrid1->model()->rowCount(), 100);
    Shot("page-show-item-data");
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

void DealerRoadTest::PerAcreRequestSolved() {
    ClickPage(window(), MainWindow::Page::Formulate);
    QTest::mouseClick(formulate().Grade, Qt::LeftButton);
    EXPECT_EQ(formulate().Grade->text(), "Grade");
    EXPECT_EQ(formulate().InputGrid->model()->headerData(2, Qt::Horizontal).toString(), "Per Acre");
    EXPECT_EQ(formulate().AcresLabel->text(), "Acres");
    EXPECT_TRUE(formulate().RateSpinBox->isVisible());
    EXPECT_FALSE(formulate().NSpinBox->isVisible());

    // 120 pounds of nitrogen per acre.
    ASSERT_NO_FATAL_FAILURE(request(QStringLiteral("Nitrogen"), QStringLiteral("120")));
    QTest::mouseClick(formulate().BtnSolve, Qt::LeftButton);
    ASSERT_TRUE(solver().IsSolved());
    const int nitrogen = requestRow(QStringLiteral("Nitrogen"));
    QAbstractItemModel* grid = formulate().InputGrid->model();
    EXPECT_EQ(grid->index(nitrogen, 2).data().toString(), "120");
    // The rate is the pounds of blend per acre, and at the solved analysis it carries the 120
    // pounds of nitrogen; the mix sheet lists the batch of the order, its lines adding up to it.
    const int rate = formulate().RateSpinBox->value();
    EXPECT_GT(rate, 120);
    EXPECT_EQ(MixSheetPounds(), BatchPounds());
    const double percentNitrogen = grid->index(nitrogen, 3).data().toDouble();
    EXPECT_NEAR(percentNitrogen * rate / 100.0, 120.0, 120.0 * 0.01);

    // 40 acres at that rate, in batches of at most 1500 pounds.
    TypeInto(formulate().AcresEdit, QStringLiteral("40"));
    EXPECT_EQ(formulate().RateSpinBox->value(), rate);
    EXPECT_EQ(output().NumBatchesSpinBox->value(), static_cast<int>(std::ceil(40.0 * rate / 1500)));
    EXPECT_THAT(dialogs.messages, IsEmpty());
    Shot("page-formulate-per-acre");
}

void DealerRoadTest::SettingsChangedAndWindowQuit() {
    const int pounds = formulate().RateSpinBox->value();
    QTest::mouseClick(formulate().MetricSwitch, Qt::LeftButton);
    ASSERT_TRUE(formulate().MetricSwitch->isChecked());
    EXPECT_EQ(formulate().RateLabel->text(), "Kgs/Hectare");
    ASSERT_TRUE(output().MixLayout->isVisible());
    // Metric converts: the rate in kilograms per hectare, the mix sheet in kilograms.
    EXPECT_NEAR(formulate().RateSpinBox->value(), pounds * 1.12085, 1.5);
    EXPECT_TRUE(output().MixMemo->toPlainText().contains(QStringLiteral("Kgm")));
    EXPECT_FALSE(output().MixMemo->toPlainText().contains(QStringLiteral("Lbs")));
    EXPECT_EQ(formulate().InputGrid->model()->headerData(2, Qt::Horizontal).toString(),
              "Per Hectare");
    Shot("metric-blend");
    QTest::mouseClick(output().EqualSwitch, Qt::LeftButton);
    ASSERT_FALSE(output().EqualSwitch->isChecked());
    EXPECT_EQ(output().EqualLabel->text(), "<>");

    // File, then Quit, with the mouse.
    QMenuBar* menus = window().menuBar();
    QAction* fileMenu = menus->actions().value(0);
    ASSERT_NE(fileMenu, nullptr);
    ASSERT_EQ(fileMenu->text(), "&File");
    QTest::mouseClick(menus, Qt::LeftButton, {}, menus->actionGeometry(fileMenu).center());
    QMenu* file = fileMenu->menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    QAction* quit = window().actions().quit;
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(quit).center());
    EXPECT_FALSE(window().isVisible());

    const std::vector<std::string> settings =
        ReadLines(SharedFolder() / "Community" / "Mixtal.ini");
    EXPECT_THAT(settings, Contains("MetricSwitch=1"));
    EXPECT_THAT(settings, Contains("EqualSwitch=0"));
    EXPECT_THAT(settings, Contains("AutoSwitch=1"));
    EXPECT_THAT(settings, Contains("GroupEdt=BLEND"));
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

void DealerRoadTest::NextStartRestoresTheSettings() {
    program.reset();
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(formulate().MetricSwitch->isChecked());
    EXPECT_EQ(formulate().RateLabel->text(), "Kgs/Hectare");
    EXPECT_FALSE(output().EqualSwitch->isChecked());
    EXPECT_EQ(output().EqualLabel->text(), "<>");
    EXPECT_TRUE(bottom().AutoSwitch->isChecked());
    EXPECT_TRUE(bottom().RatiosSwitch->isChecked());
    EXPECT_TRUE(formulate().DrySwitch->isChecked());
    EXPECT_EQ(bottom().GroupEdt->text(), "BLEND");
    // The example data are not a setting: every start is on the company's data.
    EXPECT_FALSE(formulate().ExampleSwitch->isChecked());
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(DealerRoadTest, FormulatePrintInvoiceAndStartAgainWithTheSettingsKept) {
    ASSERT_NO_FATAL_FAILURE(FirstStartInstallsTheData());
    ASSERT_NO_FATAL_FAILURE(ExampleDataSwitchedOn());
    ASSERT_NO_FATAL_FAILURE(GroupPickedFromTheList());
    ASSERT_NO_FATAL_FAILURE(GradeRequestSolved());
    ASSERT_NO_FATAL_FAILURE(OrderSplitIntoBatches());
    ASSERT_NO_FATAL_FAILURE(LegalTagInEveryLanguage());
    ASSERT_NO_FATAL_FAILURE(CustomerInvoiced());
    ASSERT_NO_FATAL_FAILURE(FileCopyMade());
    ASSERT_NO_FATAL_FAILURE(PrintWritesTheFourFiles());
    ASSERT_NO_FATAL_FAILURE(FailedRequestShown());
    ASSERT_NO_FATAL_FAILURE(EveryOtherPageHoldsData());
    ASSERT_NO_FATAL_FAILURE(PerAcreRequestSolved());
    ASSERT_NO_FATAL_FAILURE(SettingsChangedAndWindowQuit());
    ASSERT_NO_FATAL_FAILURE(NextStartRestoresTheSettings());
}

// The counter's road: three blends sold to customers in two states on days of the first and
// second quarter, the tickets listed and filtered, reprinted as printed after a supplier's price
// list changed the costs, one voided, and the tonnage reported by quarter for every state.
class SalesRoadTest : public DealerRoadTest {
  protected:
    struct Sold {
        const char* customer;
        const char* state;
        const char* grade[3];
        const char* tons;
        const char* day;
    };

    void SellTo(const Sold& sale) {
        ClickPage(window(), MainWindow::Page::Formulate);
        ASSERT_NO_FATAL_FAILURE(request(QStringLiteral("Nitrogen"), QString::fromLatin1(sale.grade[0])));
        ASSERT_NO_FATAL_FAILURE(request(QStringLiteral("Phosphate"), QString::fromLatin1(sale.grade[1])));
        ASSERT_NO_FATAL_FAILURE(request(QStringLiteral("Potash"), QString::fromLatin1(sale.grade[2])));
        ASSERT_TRUE(solver().IsSolved());
        TypeInto(formulate().AcresEdit, QString::fromLatin1(sale.tons));
        ShowOutputPage(OutputArea::Page::Customer);
        QAbstractItemModel* firms = customer().FirmGrid->model();
        int row = -1;
        for (int column = 0; column < firms->columnCount() && row < 0; ++column) {
            row = RowWith(firms, column, QString::fromLatin1(sale.customer));
        }
        ASSERT_GE(row, 0) << sale.customer;
        ClickCell(customer().FirmGrid, row, 0);
        ASSERT_EQ(customer().FirmID->text(), QString::fromLatin1(sale.customer));
        program->sales().SetClock([day = std::string(sale.day)] { return *data::ParseDateTime(day); });
        ASSERT_TRUE(formulate().BtnSell->isEnabled()) << formulate().BtnSell->toolTip().toStdString();
        QTest::mouseClick(formulate().BtnSell, Qt::LeftButton);
        EXPECT_THAT(dialogs.messages, IsEmpty());
        printed.push_back({});
        for (const char* name : {"Label.txt", "Mix.txt", "Invoice.txt", "File.txt"}) {
            printed.back().push_back(ReadAll(DocumentsFolder() / name));
        }
        EXPECT_THAT(printed.back()[2], HasSubstr(std::string("   ") + sale.customer + "\r\n"));
    }

    const TicketHistoryPage::Controls& tickets() const { return window().tickets().controls(); }
    const StateReportPage::Controls& report() const { return window().stateReport().controls(); }

    QStringList ColumnOf(QTableView* grid, int column) const {
        QStringList texts;
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            texts << grid->model()->index(row, column).data().toString();
        }
        return texts;
    }

    QString ReportOf(const char* period) {
        report().Period.YearSpin->setValue(2025);
        report().Period.PeriodCombo->setCurrentText(QString::fromLatin1(period));
        QTest::mouseClick(report().CreateAllTablesBtn, Qt::LeftButton);
        return report().ReportMemo->toPlainText();
    }

    std::vector<std::vector<std::string>> printed;
};

TEST_F(SalesRoadTest, BlendsSoldListedReprintedVoidedAndReportedByQuarter) {
    ASSERT_NO_FATAL_FAILURE(Start());
    if (!formulate().ExampleSwitch->isChecked()) {
        QTest::mouseClick(formulate().ExampleSwitch, Qt::LeftButton);
    }
    ASSERT_TRUE(formulate().ExampleSwitch->isChecked());
    ClickPage(window(), MainWindow::Page::Formulate);
    if (!formulate().GroupEdit->isVisible()) {
        QTest::mouseClick(formulate().BtnLoad, Qt::LeftButton);
    }
    ASSERT_TRUE(ClickItem(formulate().GroupEdit, QStringLiteral("BLEND")));

    const Sold sales[] = {{"R1001", "GA", {"10", "10", "10"}, "12", "2025-02-10T09:15:00"},
                          {"R1006", "FL", {"15", "15", "15"}, "8", "2025-03-05T14:40:00"},
                          {"R1001", "GA", {"20", "10", "10"}, "5.5", "2025-05-12T10:05:00"}};
    for (const Sold& sale : sales) {
        ASSERT_NO_FATAL_FAILURE(SellTo(sale));
    }

    // The history lists the three, newest first; a customer's filter narrows it.
    ClickPage(window(), MainWindow::Page::Tickets);
    EXPECT_EQ(ColumnOf(tickets().TicketGrid, 1), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(ColumnOf(tickets().TicketGrid, 5), (QStringList{"GA", "FL", "GA"}));
    TypeInto(tickets().CustomerEdit, QStringLiteral("R1001"));
    QTest::mouseClick(tickets().ShowTicketsBtn, Qt::LeftButton);
    EXPECT_EQ(ColumnOf(tickets().TicketGrid, 1), (QStringList{"3", "1"}));
    tickets().CustomerEdit->clear();
    TypeInto(tickets().GradeEdit, QStringLiteral("15-15-15"));
    QTest::mouseClick(tickets().ShowTicketsBtn, Qt::LeftButton);
    EXPECT_EQ(ColumnOf(tickets().TicketGrid, 1), (QStringList{"2"}));
    tickets().GradeEdit->clear();
    QTest::mouseClick(tickets().ShowTicketsBtn, Qt::LeftButton);
    // A click on the Tons title sorts by tons.
    QTest::mouseClick(tickets().TicketGrid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(tickets().TicketGrid->horizontalHeader()->sectionViewportPosition(7) + 5, 5));
    EXPECT_EQ(ColumnOf(tickets().TicketGrid, 1), (QStringList{"3", "2", "1"}));

    // A supplier's price list changes the costs, after its preview is confirmed.
    const fs::path priceList = Home() / "prices.csv";
    std::ofstream(priceList) << "Item,Cost,Unit\nUREA,999,ton\nNOPE,5,ton\n";
    program->salesBinder().setOpenFileQuestion(
        [&priceList](const QString&, const QString&, const QString&) {
            return QString::fromStdString(priceList.string());
        });
    dialogs.confirmAnswer = true;
    ClickPage(window(), MainWindow::Page::EditItems);
    QTest::mouseClick(window().editItems().controls().ImportCostsButton, Qt::LeftButton);
    ASSERT_FALSE(dialogs.confirmations.empty());
    EXPECT_THAT(dialogs.confirmations.back(),
                ::testing::AllOf(HasSubstr("UREA"), HasSubstr("999"), HasSubstr("NOPE")));
    EXPECT_EQ(data::ParseFloat(data::ValueToText(program->form().DataModule1().ItemClientDataSet.Lookup(
                  "Loc;Item", {data::Value(std::string("001")), data::Value(std::string("UREA"))},
                  "FUSCost"))),
              999.0);

    // Each ticket prints again byte for byte as it was sold.
    ClickPage(window(), MainWindow::Page::Tickets);
    for (int row = 0; row < 3; ++row) {
        ClickCell(tickets().TicketGrid, row, 1);
        const int number = tickets().TicketGrid->model()->index(row, 1).data().toInt();
        QTest::mouseClick(tickets().ReprintBtn, Qt::LeftButton);
        std::vector<std::string> again;
        for (const char* name : {"Label.txt", "Mix.txt", "Invoice.txt", "File.txt"}) {
            again.push_back(ReadAll(DocumentsFolder() / name));
        }
        EXPECT_EQ(again, printed[static_cast<std::size_t>(number - 1)]) << "ticket " << number;
    }
    EXPECT_THAT(dialogs.messages, IsEmpty());
    Shot("page-tickets");

    // Quarterly tonnage: Q1 holds the two first sales, one in each state; Q2 the third.
    ClickPage(window(), MainWindow::Page::StateReport);
    const std::string q2 = ReportOf("Q2").toStdString();
    EXPECT_THAT(q2, ::testing::AllOf(HasSubstr("GA  Georgia"), Not(HasSubstr("FL  Florida")),
                                     ::testing::ContainsRegex("All states +5\\.500")));
    const std::string q1 = ReportOf("Q1").toStdString();
    EXPECT_THAT(q1, ::testing::AllOf(::testing::ContainsRegex("Total GA +12\\.000"),
                                     ::testing::ContainsRegex("Total FL +8\\.000"),
                                     ::testing::ContainsRegex("All states +20\\.000")));
    EXPECT_TRUE(report().ExportPdfBtn->isEnabled());
    Shot("tonnage-report-q1");

    // Ticket 2 is voided with its reason; it stays in the list, marked.
    ClickPage(window(), MainWindow::Page::Tickets);
    dialogs.inputAnswers.push_back(std::string("wrong customer"));
    ClickCell(tickets().TicketGrid, 1, 1);
    QTest::mouseClick(tickets().VoidBtn, Qt::LeftButton);
    EXPECT_EQ(ColumnOf(tickets().TicketGrid, 9), (QStringList{"", "Void", ""}));

    // The void one leaves the report.
    ClickPage(window(), MainWindow::Page::StateReport);
    EXPECT_THAT(ReportOf("Q1").toStdString(),
                ::testing::AllOf(Not(HasSubstr("FL  Florida")),
                                 ::testing::ContainsRegex("All states +12\\.000")));

    ClickPage(window(), MainWindow::Page::StateTonnage);
    const StateTonnagePage::Controls& tonnage = window().stateTonnage().controls();
    tonnage.Period.YearSpin->setValue(2025);
    tonnage.Period.PeriodCombo->setCurrentText(QStringLiteral("H1"));
    QTest::mouseClick(tonnage.BuildRecordsBtn, Qt::LeftButton);
    EXPECT_EQ(tonnage.UFTRSGrid->model()->rowCount(), 2);
    Shot("page-state-tonnage-records");

    // Blend again: the first ticket's group and request, solved on the Formulate page.
    ClickPage(window(), MainWindow::Page::Tickets);
    ClickCell(tickets().TicketGrid, 2, 1);
    QTest::mouseClick(tickets().BlendAgainBtn, Qt::LeftButton);
    EXPECT_EQ(window().pages()->currentWidget(), window().page(MainWindow::Page::Formulate));
    EXPECT_TRUE(solver().IsSolved());
    EXPECT_THAT(output().LabelMemo->toPlainText().toStdString(), HasSubstr("10-10-10"));
    EXPECT_EQ(formulate().AcresEdit->text(), QStringLiteral("12"));
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

}  // namespace
}  // namespace mixtal::ui
