// SPDX-License-Identifier: Apache-2.0
// The whole program as a dealer uses it, on a real X server and a fresh data root: the first
// start installs the data, the example data are switched on, the group "BLEND" is picked, a
// grade is asked for and solved, the order is split into batches, the legal tag is read in all
// five languages, a customer is invoiced, the file copy is made and "Print" writes the four
// files; a per-acre request is solved; the window is closed from its menu and a new start finds
// the settings as they were left. A second road starts from nothing on the dealer's own data:
// materials imported from the catalogue, priced, built into a group, saved, loaded and solved,
// with every question the window asks before it would lose work, answered "Cancel" first. Both
// roads run with the window at 1024 x 768, 1280 x 800 and 1920 x 1080, and on each the documents
// are checked to be readable whole beside the panels. Every step goes through the real widgets:
// clicks on buttons, tabs, menus, list entries and grid cells, typing into boxes and grid editors.
//
// With MIXTAL_SCREENSHOT_DIR set, each page that holds data is saved there as a PNG on the way:
// the 1280 x 800 pictures in the folder itself, the others in a folder named by their size.

#include "ui/BottomPanel.h"
#include "ui/BuildGroupPage.h"
#include "ui/CommunityPage.h"
#include "ui/CustomerPage.h"
#include "ui/DesktopProgram.h"
#include "ui/EditItemsPage.h"
#include "ui/EditLpDataPage.h"
#include "workspace/UserDialogs.h"
#include "ui/FormulatePage.h"
#include "ui/HelpWindows.h"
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
#include <QApplication>
#include <QDialog>
#include <QFontMetricsF>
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
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QHeaderView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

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

// The window sizes each road is walked at: a small laptop, the size the window is made for, a
// desktop screen.
struct WindowSize {
    int width;
    int height;
    const char* name;
};
const WindowSize kWindowSizes[] = {
    {1024, 768, "1024x768"}, {1280, 800, "1280x800"}, {1920, 1080, "1920x1080"}};
// The pictures of the user guide are taken at this size.
constexpr const char* kGuideSize = "1280x800";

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

// The bytes of the four documents Print writes, in the order it writes them.
std::vector<std::string> PrintedFiles() {
    std::vector<std::string> files;
    for (const char* name : {"Label.txt", "Mix.txt", "Invoice.txt", "File.txt"}) {
        files.push_back(ReadAll(DocumentsFolder() / name));
    }
    return files;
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

// The data root the wrapper made; each walk gets a fresh folder below it.
const fs::path& DataRootOfTheRun() {
    static const fs::path root = Home();
    return root;
}

class DealerRoadTest : public ::testing::TestWithParam<WindowSize> {
  protected:
    void SetUp() override {
        ASSERT_FALSE(DataRootOfTheRun().empty()) << "MIXTAL_HOME is not set";
        // "Road/Size" names the walk.
        const QString walk =
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
                .replace(QLatin1Char('/'), QLatin1Char('-'));
        const fs::path home = DataRootOfTheRun() / walk.toStdString();
        qputenv("MIXTAL_HOME", QByteArray::fromStdString(home.string()));
    }
    void TearDown() override { program.reset(); }

    // A start of the program; the first one of a walk puts the window at the walk's size, a
    // later one finds it at the size it was left at.
    void Start(bool sized = true) {
        program = std::make_unique<DesktopProgram>(&dialogs);
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        // The keyboard's shortcuts go to the active window, as on a desktop.
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        if (sized) {
            window().resize(GetParam().width, GetParam().height);
            QTRY_COMPARE(window().size(), QSize(GetParam().width, GetParam().height));
        }
        QCoreApplication::processEvents();
    }

    MainWindow& window() const { return program->window(); }
    const FormulatePage::Controls& formulate() const { return window().formulate().controls(); }
    const OutputArea::Controls& output() const { return window().output().controls(); }
    const CustomerPage::Controls& customer() const { return window().customer().controls(); }
    const BottomPanel::Controls& bottom() const { return window().bottomPanel().controls(); }
    lp::TMPS& solver() const { return program->program().Solver(); }

    // Saves the window (or another one) as it looks now, when screenshots are asked for.
    void Shot(const char* name, QWidget* shown = nullptr) const {
        QString folder = qEnvironmentVariable("MIXTAL_SCREENSHOT_DIR");
        if (folder.isEmpty()) {
            return;
        }
        if (std::string_view(GetParam().name) != kGuideSize) {
            folder = QDir(folder).filePath(QString::fromLatin1(GetParam().name));
        }
        QDir().mkpath(folder);
        // Layouts settle from the event queue; the picture is of the window the user sees.
        QCoreApplication::processEvents();
        const QString file = QDir(folder).filePath(QString::fromLatin1(name) + ".png");
        QWidget* what = shown != nullptr ? shown : &window();
        EXPECT_TRUE(what->grab().save(file)) << file.toStdString();
    }

    QString Status() const { return window().statusBar()->currentMessage(); }

    // A click on a menu of the menu bar, then on one of its entries.
    void ChooseFromMenu(const QString& menuTitle, QAction* entry) {
        QMenuBar* menus = window().menuBar();
        QAction* menu = nullptr;
        for (QAction* candidate : menus->actions()) {
            if (candidate->text() == menuTitle) {
                menu = candidate;
            }
        }
        ASSERT_NE(menu, nullptr) << menuTitle.toStdString();
        QTest::mouseClick(menus, Qt::LeftButton, {}, menus->actionGeometry(menu).center());
        QMenu* opened = menu->menu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(opened));
        QTest::mouseClick(opened, Qt::LeftButton, {}, opened->actionGeometry(entry).center());
    }

    // The lines of a document are seen whole: the memo lies inside the window and its widest
    // line, with each of the column titles of the line that heads the columns, fits its width.
    void ExpectReadableWhole(QPlainTextEdit* memo, const QString& headingStart,
                             const QStringList& columns) const {
        QCoreApplication::processEvents();
        ASSERT_TRUE(memo->isVisible());
        QWidget* viewport = memo->viewport();
        const QRect inWindow(viewport->mapTo(&window(), QPoint(0, 0)), viewport->size());
        EXPECT_TRUE(window().rect().contains(inWindow))
            << "the document reaches out of the window at " << GetParam().name;
        EXPECT_EQ(memo->horizontalScrollBar()->value(), 0);
        const QFontMetricsF metrics(memo->document()->defaultFont());
        const qreal room = viewport->width() - 2 * memo->document()->documentMargin();
        QString heading;
        qreal widest = 0;
        for (const QString& line : memo->toPlainText().split('\n')) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
            if (heading.isEmpty() && line.startsWith(headingStart)) {
                heading = line;
            }
        }
        ASSERT_FALSE(heading.isEmpty()) << headingStart.toStdString();
        EXPECT_LE(widest, room) << "the widest line does not fit at " << GetParam().name;
        for (const QString& column : columns) {
            SCOPED_TRACE(column.toStdString());
            const qsizetype at = heading.indexOf(column);
            ASSERT_GE(at, 0);
            EXPECT_LE(metrics.horizontalAdvance(heading.left(at + column.size())), room);
        }
    }

    // The invoice's and the mix sheet's columns, seen on their pages. On the smallest screen
    // the cost panel leaves room for the mix sheet only; the invoice is read with it shut.
    void ExpectDocumentsReadable() {
        const bool roomForTheInvoice =
            GetParam().width >= 1280 || !window().actions().costPanel->isChecked();
        if (roomForTheInvoice) {
            ShowOutputPage(OutputArea::Page::Invoice);
            ExpectReadableWhole(
                output().InvoiceMemo, QStringLiteral("Item"),
                {QStringLiteral("Qty"), QStringLiteral("Price"), QStringLiteral("Total")});
        }
        ShowOutputPage(OutputArea::Page::MixSheet);
        ExpectReadableWhole(output().MixMemo, QStringLiteral("Material"), {QStringLiteral("Unit")});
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

    void FirstStartSaysWhatToDo();
    void HelpShowsTheGuideAndTheAboutBox();
    void MaterialsImported();
    void ItemsPricedAndBadValuesRefused();
    void ImportAgainKeepsTheOwnPrices();
    void GroupBuiltAndSaved();
    void OwnGroupSolvedAndLoadedAgain();
    void DeleteAsksAndKeepsTheGroupOnNo();
    void FocusStaysWhereItWasPut();

    const CommunityPage::Controls& community() const { return window().community().controls(); }
    const EditItemsPage::Controls& items() const { return window().editItems().controls(); }
    QTableView* itemGrid() const { return window().buildGroup().controls().wwDataGridItem; }
    // Ticks the check column of the rows showing the codes, with a click on the row and the
    // space bar, as a keyboard user does.
    void Tick(QTableView* grid, int checkColumn, int codeColumn, const QStringList& codes) {
        for (const QString& code : codes) {
            const int row = RowWith(grid->model(), codeColumn, code);
            ASSERT_GE(row, 0) << code.toStdString();
            ClickCell(grid, row, checkColumn);
            QTest::keyClick(grid, Qt::Key_Space);
            ASSERT_EQ(grid->model()->index(row, checkColumn).data(Qt::CheckStateRole).toInt(),
                      Qt::Checked)
                << code.toStdString();
        }
    }
    // The item shown on Edit Items: picked on Build Group's item list.
    void PickItem(const QString& code) {
        ClickPage(window(), MainWindow::Page::BuildGroup);
        const int row = RowWith(itemGrid()->model(), 1, code);
        ASSERT_GE(row, 0) << code.toStdString();
        ClickCell(itemGrid(), row, 1);
        ClickPage(window(), MainWindow::Page::EditItems);
        ASSERT_EQ(items().Item->text(), code);
    }

    FakeDialogs dialogs;
    std::unique_ptr<DesktopProgram> program;
    QString firmName;
    QList<int> draggedSplitter;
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

    // The splitter between the request side and the documents, dragged by hand, stays where
    // it was put through the solve.
    QSplitter* splitter = window().formulate().splitter();
    const QList<int> before = splitter->sizes();
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(-40, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(-40, 0));
    ASSERT_NE(splitter->sizes(), before) << "the drag did not move the splitter";
    draggedSplitter = splitter->sizes();

    QTest::mouseClick(formulate().BtnSolve, Qt::LeftButton);
    ASSERT_TRUE(solver().IsSolved());
    EXPECT_EQ(splitter->sizes(), draggedSplitter);
    EXPECT_THAT(Status().toStdString(), HasSubstr("Blend solved."));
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
    // Another page and back to Formulate: the documents of the blend are still there.
    const QString mixSheet = output().MixMemo->toPlainText();
    ClickPage(window(), MainWindow::Page::EditLPData);
    ClickPage(window(), MainWindow::Page::Formulate);
    EXPECT_EQ(output().MixMemo->toPlainText(), mixSheet);
    EXPECT_EQ(formulate().NSpinBox->value(), 10);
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

    // The documents are read whole, with the cost panel shut and open (F9) beside them.
    ASSERT_NO_FATAL_FAILURE(ExpectDocumentsReadable());
    ASSERT_FALSE(window().actions().costPanel->isChecked());
    QTest::keyClick(&window(), Qt::Key_F9);
    ASSERT_TRUE(window().actions().costPanel->isChecked());
    ASSERT_NO_FATAL_FAILURE(ExpectDocumentsReadable());
    Shot("cost-panel-open");
    QTest::keyClick(&window(), Qt::Key_F9);
    EXPECT_FALSE(window().actions().costPanel->isChecked());
    ShowOutputPage(OutputArea::Page::Invoice);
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

    // File, then Quit, with the mouse. The request typed into BLEND is not saved: the window
    // asks; Cancel keeps it open with the request, Discard lets it go.
    QAbstractItemModel* requests = formulate().InputGrid->model();
    const QString asked =
        requests->index(requestRow(QStringLiteral("Nitrogen")), 2).data().toString();
    dialogs.saveAnswer = workspace::UnsavedChoice::Cancel;
    ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(QStringLiteral("&File"), window().actions().quit));
    ASSERT_EQ(dialogs.saveQuestions.size(), 1u);
    EXPECT_THAT(dialogs.saveQuestions[0], HasSubstr("\"BLEND\" has changes that are not saved"));
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(Status(), "Cancelled: the model and its changes are kept.");
    EXPECT_EQ(requests->index(requestRow(QStringLiteral("Nitrogen")), 2).data().toString(),
              asked);
    dialogs.saveAnswer = workspace::UnsavedChoice::Discard;
    ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(QStringLiteral("&File"), window().actions().quit));
    EXPECT_EQ(dialogs.saveQuestions.size(), 2u);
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
    ASSERT_NO_FATAL_FAILURE(Start(false));
    // The window comes back at the size it was left at, the splitter where it was dragged.
    EXPECT_EQ(window().size(), QSize(GetParam().width, GetParam().height));
    EXPECT_EQ(window().formulate().splitter()->sizes(), draggedSplitter);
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

// The own materials of the second road, as the catalogue codes them.
// Lime and gypsum fill the ton where the nutrients take less.
const QStringList kOwnMaterials{"UREA", "DAP", "MOPG", "AS", "LIMEC", "GYPSUM"};

void DealerRoadTest::FirstStartSaysWhatToDo() {
    // Nothing to solve yet: the request side names the two roads instead of blank boxes.
    EXPECT_FALSE(formulate().BtnSolve->isEnabled());
    ASSERT_TRUE(formulate().RequestHint->isVisible());
    const std::string hint = formulate().RequestHint->text().toStdString();
    EXPECT_THAT(hint, HasSubstr("switch \"Example:\" on"));
    EXPECT_THAT(hint, HasSubstr("on \"Community\" tick \"Include\""));
    ClickPage(window(), MainWindow::Page::BuildGroup);
    ASSERT_TRUE(window().buildGroup().controls().ItemsHint->isVisible());
    EXPECT_THAT(window().buildGroup().controls().ItemsHint->text().toStdString(),
                HasSubstr("You have no items yet"));
    ClickPage(window(), MainWindow::Page::Formulate);
    EXPECT_THAT(dialogs.messages, IsEmpty());
    Shot("first-start");
}

void DealerRoadTest::HelpShowsTheGuideAndTheAboutBox() {
    ASSERT_NO_FATAL_FAILURE(
        ChooseFromMenu(QStringLiteral("&Help"), window().actions().userGuide));
    UserGuideWindow* guide = program->userGuide();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(guide));
    EXPECT_THAT(guide->browser()->toPlainText().toStdString(),
                HasSubstr("The road of one formulation"));
    // The window stays usable beside the guide.
    EXPECT_FALSE(guide->isModal());
    Shot("help-user-guide", guide);
    guide->close();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));

    // The About box is modal: it is looked at and closed from the event loop it runs, once it
    // is shown.
    QString heading;
    QTimer lookAtTheBox;
    QObject::connect(&lookAtTheBox, &QTimer::timeout, [this, &heading, &lookAtTheBox] {
        auto* about = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
        if (about == nullptr || !about->isVisible()) {
            return;
        }
        lookAtTheBox.stop();
        heading = about->heading();
        EXPECT_THAT(about->licenceText().toStdString(), HasSubstr("Apache License"));
        EXPECT_FALSE(about->noticeText().isEmpty());
        Shot("help-about", about);
        about->reject();
    });
    lookAtTheBox.start(20);
    ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(QStringLiteral("&Help"), window().actions().about));
    lookAtTheBox.stop();
    EXPECT_THAT(heading.toStdString(), HasSubstr("Mixtal " + ProgramVersion().toStdString()));
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
}

void DealerRoadTest::MaterialsImported() {
    ClickPage(window(), MainWindow::Page::Community);
    QAbstractItemModel* catalogue = community().FertDataGrid->model();
    ASSERT_GT(catalogue->rowCount(), 100);
    // "Filter" with nothing else ticked shows no material, and says why.
    QTest::mouseClick(community().FilterCheckBox, Qt::LeftButton);
    if (catalogue->rowCount() == 0) {
        EXPECT_THAT(Status().toStdString(), HasSubstr("matches the filter"));
        EXPECT_THAT(Status().toStdString(), HasSubstr("untick \"Filter\""));
    }
    QTest::mouseClick(community().FilterCheckBox, Qt::LeftButton);
    ASSERT_GT(catalogue->rowCount(), 100);

    ASSERT_NO_FATAL_FAILURE(Tick(community().FertDataGrid, 0, 6, kOwnMaterials));
    QTest::mouseClick(community().DoMyBtn, Qt::LeftButton);
    EXPECT_EQ(Status(), "6 items imported.");
    EXPECT_THAT(dialogs.confirmations, IsEmpty());
    EXPECT_EQ(itemGrid()->model()->rowCount(), 6);
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

void DealerRoadTest::ItemsPricedAndBadValuesRefused() {
    ASSERT_NO_FATAL_FAILURE(PickItem(QStringLiteral("UREA")));
    EXPECT_FALSE(items().ItemsHint->isVisible());
    // Letters and a negative cost are not taken: the text stays, marked, and says why, with
    // no box in the way; Escape brings the stored cost back.
    const QString stored = items().BlendCost->text();
    TypeInto(items().BlendCost, QStringLiteral("-5"));
    EXPECT_EQ(items().BlendCost->text(), "-5");
    EXPECT_THAT(items().BlendCost->toolTip().toStdString(), HasSubstr("A cost cannot be negative"));
    EXPECT_THAT(Status().toStdString(), HasSubstr("A cost cannot be negative"));
    TypeInto(items().BlendCost, QStringLiteral("abc"));
    EXPECT_THAT(items().BlendCost->toolTip().toStdString(), HasSubstr("\"abc\" is not a number"));
    QTest::keyClick(items().BlendCost, Qt::Key_Escape);
    EXPECT_EQ(items().BlendCost->text(), stored);
    EXPECT_THAT(dialogs.messages, IsEmpty());

    // The dealer's own costs, then prices from the margin for every item.
    TypeInto(items().BlendCost, QStringLiteral("545"));
    EXPECT_EQ(items().BlendCost->text(), "545");
    const std::pair<const char*, const char*> costs[] = {
        {"DAP", "720"}, {"MOPG", "400"}, {"AS", "300"}, {"LIMEC", "30"}, {"GYPSUM", "40"}};
    for (const auto& [code, cost] : costs) {
        ASSERT_NO_FATAL_FAILURE(PickItem(QString::fromLatin1(code)));
        TypeInto(items().BlendCost, QString::fromLatin1(cost));
    }
    QTest::mouseClick(items().MarginAllButton, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "6 Item Prices Updated");
    dialogs.messages.clear();
    ASSERT_NO_FATAL_FAILURE(PickItem(QStringLiteral("UREA")));
    EXPECT_EQ(items().BlendCost->text(), "545");
    Shot("own-edit-items");
}

void DealerRoadTest::ImportAgainKeepsTheOwnPrices() {
    // "Import" again with the ticks still set asks before it replaces the dealer's items;
    // "No" imports nothing new and keeps the cost of 545.
    ClickPage(window(), MainWindow::Page::Community);
    dialogs.confirmAnswer = false;
    QTest::mouseClick(community().DoMyBtn, Qt::LeftButton);
    ASSERT_EQ(dialogs.confirmations.size(), 1u);
    EXPECT_THAT(dialogs.confirmations[0], HasSubstr("these are your items already"));
    EXPECT_THAT(dialogs.confirmations[0], HasSubstr("UREA"));
    EXPECT_THAT(Status().toStdString(), HasSubstr("kept as they were"));
    dialogs.confirmAnswer = true;
    ASSERT_NO_FATAL_FAILURE(PickItem(QStringLiteral("UREA")));
    EXPECT_EQ(items().BlendCost->text(), "545");
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

void DealerRoadTest::GroupBuiltAndSaved() {
    ClickPage(window(), MainWindow::Page::BuildGroup);
    EXPECT_FALSE(window().buildGroup().controls().ItemsHint->isVisible());
    ASSERT_NO_FATAL_FAILURE(Tick(itemGrid(), 0, 1, kOwnMaterials));
    Shot("own-build-group");
    QTest::mouseClick(window().buildGroup().controls().BuildBtn, Qt::LeftButton);
    EXPECT_THAT(Status().toStdString(),
                HasSubstr("Model built: 6 materials,"));
    EXPECT_THAT(Status().toStdString(), HasSubstr("costs and prices from your items"));
    // Costs from the items, whatever "Auto" says.
    EXPECT_DOUBLE_EQ(solver().ActRes.at("UREA").Cost * 2000, 545);
    EXPECT_THAT(dialogs.messages, IsEmpty());

    // Saved under a name of its own, and listed at once.
    ClickPage(window(), MainWindow::Page::Formulate);
    EXPECT_TRUE(formulate().BtnSolve->isEnabled());
    EXPECT_FALSE(formulate().RequestHint->isVisible());
    TypeInto(bottom().GroupEdt, QStringLiteral("MYBLEND"));
    QTest::mouseClick(formulate().SaveBtn, Qt::LeftButton);
    EXPECT_THAT(Status().toStdString(), HasSubstr("Group MYBLEND saved"));
    EXPECT_TRUE(fs::is_regular_file(SharedFolder() / "Company" / "MYBLEND.MPS"));
    QTest::mouseClick(formulate().BtnLoad, Qt::LeftButton);
    EXPECT_FALSE(formulate().GroupEdit->findItems(QStringLiteral("MYBLEND"), Qt::MatchExactly)
                     .isEmpty());
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

void DealerRoadTest::OwnGroupSolvedAndLoadedAgain() {
    ASSERT_TRUE(ClickItem(formulate().GroupEdit, QStringLiteral("MYBLEND")));
    EXPECT_THAT(Status().toStdString(), HasSubstr("Group MYBLEND opened"));
    // A group built from items asks per acre; the button beside Calc turns it to a grade.
    QAbstractItemModel* grid = formulate().InputGrid->model();
    ASSERT_EQ(grid->headerData(2, Qt::Horizontal).toString(), "Per Acre");
    QTest::mouseClick(formulate().Grade, Qt::LeftButton);
    ASSERT_EQ(grid->headerData(2, Qt::Horizontal).toString(), "Percent");
    ASSERT_NO_FATAL_FAILURE(request(QStringLiteral("Nitrogen"), QStringLiteral("10")));
    ASSERT_NO_FATAL_FAILURE(request(QStringLiteral("Phosphate"), QStringLiteral("10")));
    ASSERT_NO_FATAL_FAILURE(request(QStringLiteral("Potash"), QStringLiteral("10")));
    // A negative request is refused where it is typed.
    ASSERT_NO_FATAL_FAILURE(request(QStringLiteral("Potash"), QStringLiteral("-5")));
    EXPECT_THAT(Status().toStdString(), HasSubstr("negative"));
    QTest::mouseClick(formulate().BtnSolve, Qt::LeftButton);
    ASSERT_TRUE(solver().IsSolved());
    EXPECT_THAT(output().LabelMemo->toPlainText().toStdString(), HasSubstr("10-10-10"));
    ASSERT_NO_FATAL_FAILURE(ExpectDocumentsReadable());
    const QString mixSheet = output().MixMemo->toPlainText();

    // Grade to per acre: a percentage is no amount per acre; the requests are converted or
    // cleared, never read as pounds.
    const int rate = formulate().RateSpinBox->value();
    ASSERT_GT(rate, 0);
    QTest::mouseClick(formulate().Grade, Qt::LeftButton);
    ASSERT_EQ(grid->headerData(2, Qt::Horizontal).toString(), "Per Acre");
    EXPECT_THAT(Status().toStdString(),
                HasSubstr("Per-acre mode: requests in pounds per acre, converted at " +
                          std::to_string(rate) + " lb/acre"));
    EXPECT_DOUBLE_EQ(
        grid->index(requestRow(QStringLiteral("Nitrogen")), 2).data().toString().toDouble(),
        10.0 * rate / 100);
    QTest::mouseClick(formulate().Grade, Qt::LeftButton);
    ASSERT_EQ(grid->headerData(2, Qt::Horizontal).toString(), "Percent");
    EXPECT_EQ(grid->index(requestRow(QStringLiteral("Nitrogen")), 2).data().toString(), "10");

    // The requests are not saved: Load asks; Cancel keeps the blend as it is.
    ASSERT_NO_FATAL_FAILURE(request(QStringLiteral("Nitrogen"), QStringLiteral("10")));
    ASSERT_NO_FATAL_FAILURE(request(QStringLiteral("Phosphate"), QStringLiteral("10")));
    ASSERT_NO_FATAL_FAILURE(request(QStringLiteral("Potash"), QStringLiteral("10")));
    dialogs.saveAnswer = workspace::UnsavedChoice::Cancel;
    const std::size_t asked = dialogs.saveQuestions.size();
    QTest::mouseClick(formulate().Start, Qt::LeftButton);
    ASSERT_EQ(dialogs.saveQuestions.size(), asked + 1);
    EXPECT_THAT(dialogs.saveQuestions.back(), HasSubstr("\"MYBLEND\" has changes"));
    EXPECT_EQ(Status(), "Cancelled: the model and its changes are kept.");
    EXPECT_EQ(grid->index(requestRow(QStringLiteral("Nitrogen")), 2).data().toString(), "10");
    EXPECT_FALSE(output().MixMemo->toPlainText().isEmpty());

    // Save keeps them; then Start opens the group named in the box, not BLEND.
    dialogs.saveAnswer = workspace::UnsavedChoice::Save;
    QTest::mouseClick(formulate().Start, Qt::LeftButton);
    EXPECT_EQ(bottom().GroupEdt->text(), "MYBLEND");
    EXPECT_THAT(Status().toStdString(), HasSubstr("Group MYBLEND opened"));
    QTest::mouseClick(formulate().BtnSolve, Qt::LeftButton);
    ASSERT_TRUE(solver().IsSolved());
    EXPECT_EQ(output().MixMemo->toPlainText(), mixSheet);
    EXPECT_THAT(dialogs.messages, IsEmpty());
    Shot("own-formulate");
}

void DealerRoadTest::DeleteAsksAndKeepsTheGroupOnNo() {
    // A second group to delete: the open one cannot be.
    TypeInto(bottom().GroupEdt, QStringLiteral("SPARE"));
    QTest::mouseClick(formulate().SaveBtn, Qt::LeftButton);
    ASSERT_TRUE(fs::is_regular_file(SharedFolder() / "Company" / "SPARE.MPS"));
    TypeInto(bottom().GroupEdt, QStringLiteral("MYBLEND"));

    ClickPage(window(), MainWindow::Page::EditLPData);
    const EditLpDataPage::Controls& lp = window().editLpData().controls();
    ClickTab(lp.Tabs->tabBar(), static_cast<int>(EditLpDataPage::Page::EditMPS));
    dialogs.confirmAnswer = false;
    QTest::mouseClick(lp.DeleteMPSBtn, Qt::LeftButton);
    ASSERT_TRUE(ClickItem(lp.GroupListBox, QStringLiteral("SPARE")));
    ASSERT_FALSE(dialogs.confirmations.empty());
    EXPECT_THAT(dialogs.confirmations.back(), HasSubstr("delete the group \"SPARE\""));
    EXPECT_EQ(Status(), "Not deleted: the group \"SPARE\" is kept.");
    EXPECT_TRUE(fs::is_regular_file(SharedFolder() / "Company" / "SPARE.MPS"));

    // Yes: the file goes to the trash folder, from where it can be taken back.
    dialogs.confirmAnswer = true;
    QTest::mouseClick(lp.DeleteMPSBtn, Qt::LeftButton);
    ASSERT_TRUE(ClickItem(lp.GroupListBox, QStringLiteral("SPARE")));
    EXPECT_FALSE(fs::exists(SharedFolder() / "Company" / "SPARE.MPS"));
    EXPECT_TRUE(fs::is_regular_file(SharedFolder() / "Company" / "Trash" / "SPARE.MPS"));
    EXPECT_THAT(Status().toStdString(), HasSubstr("Group SPARE deleted"));
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

void DealerRoadTest::FocusStaysWhereItWasPut() {
    // The cursor in the legal tag's text; a click on the Customer tab leaves the group name
    // alone, and typing goes where the user puts it.
    ClickPage(window(), MainWindow::Page::Formulate);
    ShowOutputPage(OutputArea::Page::LegalTag);
    QTest::mouseClick(output().LabelMemo->viewport(), Qt::LeftButton);
    ASSERT_TRUE(output().LabelMemo->hasFocus());
    ShowOutputPage(OutputArea::Page::Customer);
    EXPECT_FALSE(bottom().GroupEdt->hasFocus());
    EXPECT_FALSE(bottom().GroupEdt->hasSelectedText());
    EXPECT_EQ(bottom().GroupEdt->text(), "MYBLEND");
}

TEST_P(DealerRoadTest, FormulatePrintInvoiceAndStartAgainWithTheSettingsKept) {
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

TEST_P(DealerRoadTest, OwnMaterialsImportedBuiltSavedLoadedAndSolved) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(FirstStartSaysWhatToDo());
    ASSERT_NO_FATAL_FAILURE(HelpShowsTheGuideAndTheAboutBox());
    ASSERT_NO_FATAL_FAILURE(MaterialsImported());
    ASSERT_NO_FATAL_FAILURE(ItemsPricedAndBadValuesRefused());
    ASSERT_NO_FATAL_FAILURE(ImportAgainKeepsTheOwnPrices());
    ASSERT_NO_FATAL_FAILURE(GroupBuiltAndSaved());
    ASSERT_NO_FATAL_FAILURE(OwnGroupSolvedAndLoadedAgain());
    ASSERT_NO_FATAL_FAILURE(DeleteAsksAndKeepsTheGroupOnNo());
    ASSERT_NO_FATAL_FAILURE(FocusStaysWhereItWasPut());
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, DealerRoadTest, ::testing::ValuesIn(kWindowSizes),
                         [](const ::testing::TestParamInfo<WindowSize>& size) {
                             return std::string("At") + size.param.name;
                         });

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
        printed.push_back(PrintedFiles());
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

TEST_P(SalesRoadTest, BlendsSoldListedReprintedVoidedAndReportedByQuarter) {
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
        EXPECT_EQ(PrintedFiles(), printed[static_cast<std::size_t>(number - 1)])
            << "ticket " << number;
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

// The counter's road at the size the window is made for.
INSTANTIATE_TEST_SUITE_P(WindowSizes, SalesRoadTest, ::testing::Values(kWindowSizes[1]),
                         [](const ::testing::TestParamInfo<WindowSize>& size) {
                             return std::string("At") + size.param.name;
                         });

}  // namespace
}  // namespace mixtal::ui
