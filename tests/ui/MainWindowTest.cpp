// SPDX-License-Identifier: Apache-2.0
// The window as built: every control the handlers will bind to, with its object name, kind,
// caption or initial value, and its created-hidden, enabled and checked state.

#include "ui/BottomPanel.h"
#include "ui/BuildGroupPage.h"
#include "ui/ClickableFrame.h"
#include "ui/CommunityPage.h"
#include "ui/CustomerPage.h"
#include "ui/EditItemsPage.h"
#include "ui/EditLpDataPage.h"
#include "ui/FormulatePage.h"
#include "ui/MainWindow.h"
#include "ui/OutputArea.h"
#include "ui/RecordNavigator.h"
#include "ui/ShowItemDataPage.h"
#include "ui/SwitchBox.h"
#include "ui/TonnagePages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

namespace mixtal::ui {
namespace {

// Checks the MainWindow as built, before any handler is bound, with one fresh window per test from
// the fixture. A table of ControlRow entries drives the main test: each row is made by a page
// macro that gives both a member's name as a string and a lambda that fetches that member from the
// page's Controls struct. The loop then compares the control's object name, uniqueness, class,
// shown text and hidden, enabled and checked state against the row. The helpers shownText,
// captionOf and tabTitles turn widgets into strings the tests can compare. The other tests cover
// buddy captions, spin-box ranges, list entries, tab order against the Page enums, memo fonts,
// read-only boxes, the analysis-box maps and the window's size.
enum class Hidden { No, Yes };
enum class Enabled { Yes, No };
// The three state enums fill the trailing ControlRow fields by position, so a row that needs a
// Check value must also spell out its Hidden and Enabled values, as the switch and radio rows do.
enum class Check { None, On, Off };

// One expected control. Only the first four fields are required, and the defaults (not hidden,
// enabled, no check test) cover most rows, so a row lists only the state that differs from them.
struct ControlRow {
    const char* name;
    // The macros' lambdas capture nothing, so they convert to plain function pointers. This lets
    // the whole table be a const array of aggregates with no std::function.
    QWidget* (*fromControls)(const MainWindow&);
    // Checked with QObject::inherits, so a subclass also passes. Classes with their own
    // meta-object must be named with their namespace, as in the mixtal::ui:: strings.
    const char* className;
    const char* text;  // caption, initial text, current entry, or spin-box value
    Hidden hidden = Hidden::No;
    Enabled enabled = Enabled::Yes;
    // None skips the checked test. On or Off also requires the control to be a QAbstractButton, or
    // the row fails its assertion.
    Check check = Check::None;
};

// Names a Controls member and fetches it, so that each row also proves that the typed struct
// and the object name agree.
#define FORMULATE(member) \
#member, [](const MainWindow& w) -> QWidget* { return w.formulate().controls().member; }
// Each remaining macro repeats the pattern for another MainWindow page accessor. A member placed
// under the wrong page's macro fails to compile, because that page's Controls has no such member.
#define OUTPUT(member) \
#member, [](const MainWindow& w) -> QWidget* { return w.output().controls().member; }
#define CUSTOMER(member) \
#member, [](const MainWindow& w) -> QWidget* { return w.customer().controls().member; }
#define LPDATA(member) \
#member, [](const MainWindow& w) -> QWidget* { return w.editLpData().controls().member; }
#define ITEMS(member) \
#member, [](const MainWindow& w) -> QWidget* { return w.editItems().controls().member; }
#define BUILD(member) \
#member, [](const MainWindow& w) -> QWidget* { return w.buildGroup().controls().member; }
#define COMMUNITY(member) \
#member, [](const MainWindow& w) -> QWidget* { return w.community().controls().member; }
// REPORT reads the stateReport() page and VIEWER the showItemData() page. Both are used only in
// the section just before the bottom panel.
#define REPORT(member) \
#member, [](const MainWindow& w) -> QWidget* { return w.stateReport().controls().member; }
#define VIEWER(member) \
#member, [](const MainWindow& w) -> QWidget* { return w.showItemData().controls().member; }
#define BOTTOM(member) \
#member, [](const MainWindow& w) -> QWidget* { return w.bottomPanel().controls().member; }

// Class names passed to inherits(). QLabel and the scroll-area views also derive from QFrame, so a
// kPanel row proves only that the control is some kind of frame.
constexpr const char* kButton = "QPushButton";
constexpr const char* kLabel = "QLabel";
constexpr const char* kEdit = "QLineEdit";
constexpr const char* kSpin = "QSpinBox";
constexpr const char* kSwitch = "mixtal::ui::SwitchBox";
constexpr const char* kCheckBox = "QCheckBox";
constexpr const char* kRadio = "QRadioButton";
constexpr const char* kGrid = "QTableView";
constexpr const char* kList = "QListWidget";
constexpr const char* kCombo = "QComboBox";
constexpr const char* kMemo = "QPlainTextEdit";
constexpr const char* kPanel = "QFrame";
constexpr const char* kNavigator = "mixtal::ui::RecordNavigator";

// Rows are checked independently, so their order only groups them by page. A trailing "" expects
// shownText to be empty, either because the control holds no text or because shownText has no
// branch for its class (frames, grids, navigators, plain widgets).
const ControlRow kControls[] = {
    // Formulate: request and solve.
    {FORMULATE(InputLayout), "mixtal::ui::ClickableFrame", ""},
    {FORMULATE(Start), kButton, "Start"},
    {FORMULATE(BtnLoad), kButton, "Load"},
    {FORMULATE(BtnSolve), kButton, "Calc", Hidden::No, Enabled::No},
    {FORMULATE(Grade), kButton, "Grade", Hidden::No, Enabled::No},
    {FORMULATE(MaxGradeBtn), kButton, "Max", Hidden::Yes},
    {FORMULATE(RefreshBtn), kButton, "Refresh", Hidden::Yes},
    {FORMULATE(TagBtn), kButton, "Tag", Hidden::No, Enabled::No},
    {FORMULATE(BtnItemize), kButton, "Itemize"},
    {FORMULATE(SaveBtn), kButton, "Save"},
    {FORMULATE(BtnPrint), kButton, "Print"},
    {FORMULATE(ConvertBtn), kButton, "Convert", Hidden::Yes},
    {FORMULATE(GradeLabel), kPanel, ""},
    {FORMULATE(NSpinBox), kSpin, "0"},
    {FORMULATE(LabelDash1), kLabel, "-"},
    {FORMULATE(PSpinBox), kSpin, "0"},
    {FORMULATE(LabelDash2), kLabel, "-"},
    {FORMULATE(KSpinBox), kSpin, "0"},
    {FORMULATE(SwTrace), kSwitch, "Trace:", Hidden::No, Enabled::Yes, Check::Off},
    {FORMULATE(ExampleSwitch), kSwitch, "Example:", Hidden::No, Enabled::Yes, Check::Off},
    {FORMULATE(InputGrid), kGrid, ""},
    {FORMULATE(GroupEdit), kList, "", Hidden::Yes},
    // Formulate: units and rate.
    {FORMULATE(MetricSwitch), kSwitch, "Metric", Hidden::No, Enabled::Yes, Check::Off},
    {FORMULATE(DrySwitch), kSwitch, "", Hidden::No, Enabled::Yes, Check::On},
    {FORMULATE(DryLabel), kLabel, "Dry"},
    {FORMULATE(FluidLabel), kLabel, "Fluid"},
    {FORMULATE(SaltOutTemp), kEdit, "32", Hidden::Yes},
    {FORMULATE(SaltOutTF), kEdit, "F", Hidden::Yes},
    {FORMULATE(AcresLabel), kLabel, "Acres"},
    {FORMULATE(AcresEdit), kEdit, "1"},
    {FORMULATE(RateLabel), kLabel, "Lbs/Acre"},
    {FORMULATE(RateSpinBox), kSpin, "516"},
    // Output area; only the invoice is shown at start.
    {OUTPUT(OutPutTabControl), "QTabBar", "Invoice"},
    {OUTPUT(FirmLayout), "mixtal::ui::CustomerPage", "", Hidden::Yes},
    {OUTPUT(MixLayout), "QWidget", "", Hidden::Yes},
    {OUTPUT(TagLayout), "QWidget", "", Hidden::Yes},
    {OUTPUT(InvoiceLayout), "QWidget", ""},
    {OUTPUT(FileLayout), "QWidget", "", Hidden::Yes},
    {OUTPUT(ItemizeLayout), "QWidget", "", Hidden::Yes},
    {OUTPUT(MixMemo), kMemo, ""},
    {OUTPUT(MixPanel1), kPanel, ""},
    {OUTPUT(NumBatchesSpinBox), kSpin, "1"},
    {OUTPUT(BatchesLabel), kLabel, "Batches"},
    {OUTPUT(MaxBatchSpinBox), kSpin, "2000"},
    {OUTPUT(MaxLbsLabel), kLabel, "Max Lbs."},
    {OUTPUT(MaxCFSpinBox), kSpin, "200"},
    {OUTPUT(MaxCFLabel), kLabel, "Max CF."},
    {OUTPUT(DensityEdit), kEdit, "10"},
    {OUTPUT(DensityLabel), kLabel, "LB/CF"},
    {OUTPUT(EqualSwitch), kSwitch, "", Hidden::No, Enabled::Yes, Check::On},
    {OUTPUT(EqualLabel), kLabel, "="},
    {OUTPUT(TotalBatchLabel), kLabel, "", Hidden::Yes},
    {OUTPUT(LabelMemo), kMemo, ""},
    {OUTPUT(LabelPanel), kPanel, ""},
    {OUTPUT(LanguageLabel), kLabel, "Language"},
    {OUTPUT(ComboEdit1), kCombo, "English"},
    // Controls without an operation behind them are not shown.
    {OUTPUT(Switch2), kSwitch, "", Hidden::Yes, Enabled::Yes, Check::Off},
    {OUTPUT(ElementLabel), kLabel, "Element", Hidden::Yes},
    {OUTPUT(InvoiceMemo), kMemo, ""},
    {OUTPUT(InvoicePanel), kPanel, ""},
    {OUTPUT(TonsLabel), kLabel, "Tons"},
    {OUTPUT(PriceLabel), kLabel, "Price"},
    {OUTPUT(TotalLabel), kLabel, "Total"},
    {OUTPUT(CostLabel), kLabel, "Cost"},
    {OUTPUT(MarginLabel), kLabel, "Margin"},
    {OUTPUT(iTonsLabel), kLabel, "1.0"},
    {OUTPUT(iPriceLabel), kLabel, "$250.00"},
    {OUTPUT(iTotalLabel), kLabel, "$250.00"},
    {OUTPUT(iCostLabel), kLabel, "$220.00"},
    {OUTPUT(iMarginLabel), kLabel, "%20.5"},
    {OUTPUT(FileMemo), kMemo, ""},
    {OUTPUT(ItemizeGrid), kGrid, ""},
    // Customer page; the main window starts on the Retail view.
    {CUSTOMER(C1), kRadio, "State", Hidden::No, Enabled::Yes, Check::Off},
    {CUSTOMER(C2), kRadio, "Retail", Hidden::No, Enabled::Yes, Check::On},
    {CUSTOMER(C3), kRadio, "Wholesale", Hidden::No, Enabled::Yes, Check::Off},
    {CUSTOMER(C4), kRadio, "Stores", Hidden::No, Enabled::Yes, Check::Off},
    {CUSTOMER(C5), kRadio, "All", Hidden::No, Enabled::Yes, Check::Off},
    {CUSTOMER(edSearch), kEdit, ""},
    {CUSTOMER(FirmFilter), kLabel, ""},
    {CUSTOMER(CustomerBindNavigator), kNavigator, ""},
    {CUSTOMER(FirmName), kEdit, ""},
    {CUSTOMER(FirmAddress), kEdit, ""},
    {CUSTOMER(FirmCity), kEdit, ""},
    {CUSTOMER(FirmState), kEdit, ""},
    {CUSTOMER(FirmZipCode), kEdit, ""},
    {CUSTOMER(SearchEditButton2), "QToolButton", "Search"},
    {CUSTOMER(FirmID), kEdit, ""},
    {CUSTOMER(FirmPhone), kEdit, ""},
    {CUSTOMER(FirmeMail), kEdit, ""},
    {CUSTOMER(FirmShipperID), kEdit, ""},
    {CUSTOMER(FirmCounty), kEdit, ""},
    {CUSTOMER(FirmCountyName), kEdit, ""},
    {CUSTOMER(StoreID), kEdit, ""},
    {CUSTOMER(cbFirmUse), kCombo, ""},
    {CUSTOMER(EditFirmType), kEdit, ""},
    {CUSTOMER(LicenseLayout), kPanel, "", Hidden::Yes},
    {CUSTOMER(LicenseLabel), kLabel, "License"},
    {CUSTOMER(AllStatesLicense), kCombo, ""},
    {CUSTOMER(EditLicense), kEdit, ""},
    {CUSTOMER(SetStoreIDBtn), kButton, "Set Store ID", Hidden::Yes},
    {CUSTOMER(DoneBtn), kButton, "Done", Hidden::Yes},
    {CUSTOMER(CreateExampleBtn), kButton, "Create Example - This Resets All Data", Hidden::Yes},
    {CUSTOMER(RestoreExampleBtn), kButton, "Restore from Example Data", Hidden::Yes},
    {CUSTOMER(SetupStateSwitch), kSwitch, "Setup State Information", Hidden::Yes, Enabled::Yes,
     Check::Off},
    {CUSTOMER(FirmGrid), kGrid, ""},
    // Edit LP Data.
    {LPDATA(AGrid), kGrid, ""},
    {LPDATA(RGrid), kGrid, ""},
    {LPDATA(BGrid), kGrid, ""},
    {LPDATA(Memo1), kMemo, ""},
    {LPDATA(LoadMPSBtn), kButton, "Load MPS"},
    {LPDATA(BuildMPSBtn), kButton, "Build MPS"},
    {LPDATA(SaveMPSBtn), kButton, "Save MPS"},
    {LPDATA(DeleteMPSBtn), kButton, "Delete MPS"},
    {LPDATA(FixScaleBtn), kButton, "Fix Scale"},
    {LPDATA(Button1), kButton, "Paths"},
    {LPDATA(UpdateItemsBtn), kButton, "Update Items"},
    {LPDATA(LoadXMLBtn), kButton, "Load XML"},
    {LPDATA(RelativeValueButton), kButton, "Relative Value"},
    {LPDATA(GroupListBox), kList, "", Hidden::Yes},
    {LPDATA(XMLListBox), kList, "", Hidden::Yes},
    {LPDATA(MatSysLabel), kLabel, "Material System"},
    {LPDATA(MatSys), kList, "55% Poly UAN"},
    {LPDATA(DefaultRatioLabel), kLabel, "Default Ratio"},
    {LPDATA(rN), kSpin, "1"},
    {LPDATA(rP), kSpin, "1"},
    {LPDATA(rK), kSpin, "1"},
    {LPDATA(MaxGradeLabel), kLabel, "Maximum Grade"},
    {LPDATA(gN), kEdit, "7.60"},
    {LPDATA(gP), kEdit, "7.60"},
    {LPDATA(gK), kEdit, "7.60"},
    {LPDATA(SaltOutLabel), kLabel, "Salt Out Temperature"},
    {LPDATA(SaltOutTemperature), kSpin, "32"},
    // Edit Items.
    {ITEMS(BindNavigatorItem), kNavigator, ""},
    {ITEMS(edDescription), kEdit, ""},
    {ITEMS(Loc), kEdit, ""},
    {ITEMS(Item), kEdit, ""},
    {ITEMS(AccountNumberEdit), kEdit, ""},
    {ITEMS(UOMComboBox), kCombo, ""},
    {ITEMS(Label95), kLabel, "Blend Unit"},
    {ITEMS(BlendCost), kEdit, ""},
    {ITEMS(Label98), kLabel, "Blend cost"},
    {ITEMS(Price1), kEdit, ""},
    {ITEMS(Label3), kLabel, "Blend Price"},
    {ITEMS(MarginSpinBox), kSpin, "20"},
    {ITEMS(Label5), kLabel, "Margin %"},
    {ITEMS(PlacesSpinBox), kSpin, "2"},
    {ITEMS(PlacesLabel), kLabel, "Places"},
    {ITEMS(TonEdit), kEdit, "0.0"},
    {ITEMS(Label6), kLabel, "$/Ton"},
    {ITEMS(MarginButton), kButton, "Margin"},
    {ITEMS(MarginAllButton), kButton, "Margin All"},
    {ITEMS(EstimateCostsButton), kButton, "Estimate Costs"},
    {ITEMS(N), kEdit, ""},
    {ITEMS(P), kEdit, ""},
    {ITEMS(K), kEdit, ""},
    {ITEMS(AmmN), kEdit, ""},
    {ITEMS(NitN), kEdit, ""},
    {ITEMS(UreaN), kEdit, ""},
    {ITEMS(OtherN), kEdit, ""},
    {ITEMS(WinN), kEdit, ""},
    {ITEMS(Coat), kEdit, ""},
    {ITEMS(Slow), kEdit, ""},
    {ITEMS(CheckBox1), kCheckBox, "Nitrogen Detail", Hidden::No, Enabled::Yes, Check::Off},
    {ITEMS(CheckBox2), kCheckBox, "Secondary Nutrients", Hidden::No, Enabled::Yes, Check::Off},
    {ITEMS(CheckBox3), kCheckBox, "Minor Nutrients", Hidden::No, Enabled::Yes, Check::Off},
    {ITEMS(CheckBox4), kCheckBox, "Non-Nutrient Metals", Hidden::No, Enabled::Yes, Check::Off},
    {ITEMS(PanelDetail), kPanel, "", Hidden::Yes},
    {ITEMS(PanelSecondary), kPanel, "", Hidden::Yes},
    {ITEMS(PanelMinor), kPanel, "", Hidden::Yes},
    {ITEMS(PanelNonNutrient), kPanel, "", Hidden::Yes},
    {ITEMS(Release30), kEdit, ""},
    {ITEMS(Release60), kEdit, ""},
    {ITEMS(Release90), kEdit, ""},
    {ITEMS(Release120), kEdit, ""},
    {ITEMS(Release150), kEdit, ""},
    {ITEMS(Release180), kEdit, ""},
    {ITEMS(SourcesGrid), kGrid, ""},
    {ITEMS(IngredientsGrid), kGrid, ""},
    // Build Group; at start every form and every type is shown.
    {BUILD(wwDataGridItem), kGrid, ""},
    {BUILD(BuildBtn), kButton, "Build"},
    {BUILD(ClearBtn), kButton, "Clear"},
    {BUILD(EveryRadioButton), kRadio, "Every", Hidden::No, Enabled::Yes, Check::On},
    {BUILD(DryRadioButton), kRadio, "Dry", Hidden::No, Enabled::Yes, Check::Off},
    {BUILD(FluidRadioButton), kRadio, "Fluid", Hidden::No, Enabled::Yes, Check::Off},
    {BUILD(AllRadioButton), kRadio, "All", Hidden::No, Enabled::Yes, Check::On},
    {BUILD(FertRadioButton), kRadio, "Fert", Hidden::No, Enabled::Yes, Check::Off},
    {BUILD(ChemRadioButton), kRadio, "Chem", Hidden::No, Enabled::Yes, Check::Off},
    {BUILD(OtherRadioButton), kRadio, "Other", Hidden::No, Enabled::Yes, Check::Off},
    // Community; the catalogue starts unfiltered and ordered by N-P-K.
    {COMMUNITY(FertDataGrid), kGrid, ""},
    {COMMUNITY(FilterCheckBox), kCheckBox, "Filter", Hidden::No, Enabled::Yes, Check::Off},
    {COMMUNITY(FilterPanel), kPanel, "", Hidden::Yes},
    {COMMUNITY(FavoriteCheck), kCheckBox, "Favorite", Hidden::No, Enabled::Yes, Check::Off},
    {COMMUNITY(GenericCheckbox), kCheckBox, "Generic", Hidden::No, Enabled::Yes, Check::Off},
    {COMMUNITY(PolyCheck), kCheckBox, "Poly Coat", Hidden::No, Enabled::Yes, Check::Off},
    {COMMUNITY(SulfurCheck), kCheckBox, "Sulfur Coat", Hidden::No, Enabled::Yes, Check::Off},
    {COMMUNITY(ChelateCheck), kCheckBox, "Chelate", Hidden::No, Enabled::Yes, Check::Off},
    {COMMUNITY(HeatBox), kCheckBox, "Heat", Hidden::No, Enabled::Yes, Check::Off},
    {COMMUNITY(ShowNPKGroup), "QGroupBox", "Show NPK"},
    {COMMUNITY(NFilter), kRadio, "N", Hidden::No, Enabled::Yes, Check::Off},
    {COMMUNITY(PFilter), kRadio, "P", Hidden::No, Enabled::Yes, Check::Off},
    {COMMUNITY(KFilter), kRadio, "K", Hidden::No, Enabled::Yes, Check::Off},
    {COMMUNITY(ALLFilter), kRadio, "All", Hidden::No, Enabled::Yes, Check::On},
    {COMMUNITY(ShowFormGroup), "QGroupBox", "Show Form"},
    {COMMUNITY(DryFilter), kRadio, "Dry", Hidden::No, Enabled::Yes, Check::Off},
    {COMMUNITY(LiquidFilter), kRadio, "Liquid", Hidden::No, Enabled::Yes, Check::Off},
    {COMMUNITY(AllFormFilter), kRadio, "All", Hidden::No, Enabled::Yes, Check::On},
    {COMMUNITY(AddSourceBtn), kButton, "Add Source"},
    {COMMUNITY(DoMyBtn), kButton, "Import"},
    {COMMUNITY(ClearBtn2), kButton, "Clear"},
    {COMMUNITY(wwDataGridFrom), kGrid, ""},
    {COMMUNITY(wwAIDataGrid), kGrid, "", Hidden::Yes},
    {COMMUNITY(ActiveIngreidentPanel), kPanel, "", Hidden::Yes},
    {COMMUNITY(ActiveNavigator), kNavigator, ""},
    // State Report and Show Item Data; the viewer starts on the Tag table.
    {REPORT(CreateAllTablesBtn), kButton, "Create All Tables"},
    {VIEWER(RadioButton1), kRadio, "Units", Hidden::No, Enabled::Yes, Check::Off},
    {VIEWER(RadioButton2), kRadio, "Fert", Hidden::No, Enabled::Yes, Check::Off},
    {VIEWER(RadioButton3), kRadio, "Tag", Hidden::No, Enabled::Yes, Check::On},
    {VIEWER(RadioButton4), kRadio, "Firm", Hidden::No, Enabled::Yes, Check::Off},
    {VIEWER(RadioButton5), kRadio, "MyFert", Hidden::No, Enabled::Yes, Check::Off},
    {VIEWER(RadioButton6), kRadio, "MySource", Hidden::No, Enabled::Yes, Check::Off},
    {VIEWER(RadioButton7), kRadio, "Item", Hidden::No, Enabled::Yes, Check::Off},
    {VIEWER(RadioButton8), kRadio, "From", Hidden::No, Enabled::Yes, Check::Off},
    {VIEWER(RadioButton9), kRadio, "Active", Hidden::No, Enabled::Yes, Check::Off},
    {VIEWER(StringGrid1), kGrid, ""},
    // Bottom panel.
    {BOTTOM(GroupEdt), kEdit, "BLEND"},
    {BOTTOM(LocEdit), kEdit, "001"},
    {BOTTOM(AutoSwitch), kSwitch, "Auto", Hidden::No, Enabled::Yes, Check::On},
    {BOTTOM(RatiosSwitch), kSwitch, "Ratios", Hidden::No, Enabled::Yes, Check::On},
};

// What the user reads on a control before anything is bound to it.
QString shownText(const QWidget* widget) {
    // The casts are tried in order and the first match wins. The classes tested here do not derive
    // from one another, so the order does not change any result. Buttons, switches, check boxes
    // and radios all report their caption here.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        return edit->text();
    }
    // A spin box yields its value as a decimal string, so the NSpinBox row's "0" and the
    // RateSpinBox row's "516" are current values, not captions.
    if (const auto* spin = qobject_cast<const QSpinBox*>(widget)) {
        return QString::number(spin->value());
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return combo->currentText();
    }
    // A list with no current item yields empty even when it holds entries. So the MatSys row's
    // "55% Poly UAN" proves that entry is selected, while GroupListBox's "" proves nothing is.
    if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
        return list->currentItem() != nullptr ? list->currentItem()->text() : QString();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        return group->title();
    }
    // Only the current tab's title is returned. The OutPutTabControl row's "Invoice" therefore
    // proves the bar starts on the fourth of the five titles checked in
    // PagesAndInnerPagesAreInOrder.
    if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        return tabs->tabText(tabs->currentIndex());
    }
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget)) {
        return memo->toPlainText();
    }
    // Frames, grids, navigators and plain widgets fall through to here, and their rows expect "".
    return {};
}

// The caption label placed beside a control (its buddy), or empty when there is none.
QString captionOf(const MainWindow& window, const QWidget* control) {
    // Scans every QLabel below the window in findChildren order and returns the first whose buddy
    // is the control. A second label buddied to the same control is never seen. With no buddy the
    // result is "", so a wrong row fails the comparison rather than crashing.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() == control) {
            return label->text();
        }
    }
    return {};
}

// Titles come back in tab-index order, and a widget with no tabs gives an empty list. It takes a
// QTabWidget, so the output area's QTabBar is read by its own loop below.
QStringList tabTitles(const QTabWidget* tabs) {
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i) {
        titles << tabs->tabText(i);
    }
    return titles;
}

// gtest builds a new fixture for each TEST_F, so every test sees a freshly constructed window and
// no state carries over. No test here calls show() on it.
class MainWindowTest : public ::testing::Test {
  protected:
    MainWindow window;
};

// SCOPED_TRACE tags each failure with the row's member name. The ASSERTs inside the loop return
// from the test body, so a null control or a non-button check row stops checking the remaining
// rows.
TEST_F(MainWindowTest, EveryControlHasItsNameKindCaptionAndStartState) {
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        QWidget* control = row.fromControls(window);
        ASSERT_NE(control, nullptr);
        // Tying the object name to the stringized member name means a lookup by name reaches the
        // same widget as the typed struct.
        EXPECT_EQ(control->objectName(), name);
        // findChildren searches the whole tree, so a count of one means no other widget anywhere
        // in the window shares the name, not just among siblings.
        EXPECT_EQ(window.findChildren<QWidget*>(name).size(), 1) << "object name not unique";
        // On failure the actual meta-object class name is printed, to show which kind was built
        // instead.
        EXPECT_TRUE(control->inherits(row.className)) << control->metaObject()->className();
        EXPECT_EQ(shownText(control), QString::fromUtf8(row.text));
        // isHidden reads the control's own hidden state, so the result does not depend on whether
        // its page is the one on display.
        EXPECT_EQ(control->isHidden(), row.hidden == Hidden::Yes);
        // isEnabled is false when any ancestor is disabled. An Enabled::Yes row therefore needs
        // the whole parent chain enabled, and an Enabled::No row passes whichever level was
        // disabled.
        EXPECT_EQ(control->isEnabled(), row.enabled == Enabled::Yes);
        if (row.check != Check::None) {
            const auto* button = qobject_cast<const QAbstractButton*>(control);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->isChecked(), row.check == Check::On);
        }
    }
}

// Covers every named widget, including those absent from kControls, which the per-row uniqueness
// check at the top never reaches.
TEST_F(MainWindowTest, NamedWidgetsAreUniqueSoThatFindChildReachesTheRightOne) {
    std::map<QString, int> counts;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        // Qt's own inner widgets (tab-bar scroll buttons among them) and the navigators'
        // buttons repeat by design.
        const QWidget* parent = widget->parentWidget();
        // Only direct children of a navigator or tab bar are skipped, so a named widget nested
        // deeper inside them is still counted. Unnamed widgets are skipped too, because empty
        // names would all collide.
        if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")) ||
            qobject_cast<const RecordNavigator*>(parent) != nullptr ||
            qobject_cast<const QTabBar*>(parent) != nullptr) {
            continue;
        }
        ++counts[name];
    }
    // std::map keeps names sorted, so duplicates are reported in name order, one message each.
    for (const auto& [name, count] : counts) {
        EXPECT_EQ(count, 1) << name.toStdString();
    }
}

// Checks the buddy pairing, not just label text. Several texts here also appear as kControls label
// rows (for example "Acres" for AcresLabel), and this test proves that the label is the one paired
// with its control.
TEST_F(MainWindowTest, CaptionsStandBesideTheirControls) {
    struct Caption {
        const QWidget* control;
        const char* text;
    };
    const FormulatePage::Controls& f = window.formulate().controls();
    const OutputArea::Controls& o = window.output().controls();
    const CustomerPage::Controls& c = window.customer().controls();
    const EditLpDataPage::Controls& l = window.editLpData().controls();
    const EditItemsPage::Controls& i = window.editItems().controls();
    const CommunityPage::Controls& m = window.community().controls();
    const BottomPanel::Controls& b = window.bottomPanel().controls();
    // myFertBoxes.value returns a null pointer for a missing key, which the assertion below
    // reports with the caption text before captionOf is reached.
    const Caption captions[] = {
        {f.AcresEdit, "Acres"},
        {f.RateSpinBox, "Lbs/Acre"},
        {o.NumBatchesSpinBox, "Batches"},
        {o.MaxBatchSpinBox, "Max Lbs."},
        {o.MaxCFSpinBox, "Max CF."},
        {o.DensityEdit, "LB/CF"},
        {o.ComboEdit1, "Language"},
        {c.FirmName, "Name"},
        {c.FirmAddress, "Address"},
        {c.FirmCity, "City"},
        {c.FirmState, "State"},
        {c.FirmZipCode, "Zip Code"},
        {c.FirmID, "ID"},
        {c.FirmPhone, "Phone"},
        {c.FirmeMail, "eMail"},
        {c.FirmShipperID, "Shipper ID"},
        {c.FirmCounty, "County"},
        {c.StoreID, "Store ID"},
        {c.EditLicense, "License"},
        {l.MatSys, "Material System"},
        {l.SaltOutTemperature, "Salt Out Temperature"},
        {i.edDescription, "Description"},
        {i.Loc, "Location"},
        {i.Item, "Item Code"},
        {i.AccountNumberEdit, "Account Number"},
        {i.UOMComboBox, "Blend Unit"},
        {i.BlendCost, "Blend cost"},
        {i.Price1, "Blend Price"},
        {i.MarginSpinBox, "Margin %"},
        {i.PlacesSpinBox, "Places"},
        {i.TonEdit, "$/Ton"},
        {i.N, "N"},
        {i.P, "P"},
        {i.K, "K"},
        {i.AmmN, "Amm"},
        {i.NitN, "Nit"},
        {i.UreaN, "Urea"},
        {i.OtherN, "Other"},
        {i.WinN, "Win"},
        {i.Coat, "Coat"},
        {i.Slow, "Slow"},
        {i.myFertBoxes.value("CA"), "Calcium"},
        {i.myFertBoxes.value("MG"), "Magnesium"},
        {i.myFertBoxes.value("S"), "Sulfur"},
        {i.myFertBoxes.value("WSS"), "Free"},
        {i.myFertBoxes.value("CL"), "Chlorine"},
        {i.myFertBoxes.value("B"), "Boron"},
        {i.myFertBoxes.value("ZN"), "Zinc"},
        {i.myFertBoxes.value("AS"), "Arsenic"},
        {i.myFertBoxes.value("CD"), "Cadminum"},
        {i.myFertBoxes.value("SE"), "Selenium"},
        {i.Release30, "1 Month"},
        {i.Release60, "3 Months"},
        {i.Release90, "6 Months"},
        {i.Release120, "9 Months"},
        {i.Release150, "12 Months"},
        {i.Release180, "15 Months"},
        {i.myFertBoxes.value("WATER"), "Total Water %"},
        {i.myFertBoxes.value("CACO3"), "CaCO3 Equivalent"},
        {i.CCDBEdit, "Community Chemical Database Key"},
        {m.ActiveITEM, "ID"},
        {m.ActiveNAME, "Name"},
        {m.ActiveCAS, "CAS"},
        {m.ActiveITEMTYPE, "Type"},
        {m.ActiveMOLWT, "Molecular Weight"},
        {b.GroupEdt, "Group"},
        {b.LocEdit, "Loc"},
    };
    // ASSERT_NE stops the test at the first missing control, so any later captions go unchecked
    // until it exists.
    for (const Caption& caption : captions) {
        ASSERT_NE(caption.control, nullptr) << caption.text;
        EXPECT_EQ(captionOf(window, caption.control), QString::fromUtf8(caption.text))
            << caption.control->objectName().toStdString();
    }
}

// Ranges are checked apart from start values. For example, MaxBatchSpinBox starts at 2000 in
// kControls and must allow 1 to 40000 in steps of 10.
TEST_F(MainWindowTest, SpinBoxesHaveTheirRanges) {
    struct Range {
        const QSpinBox* box;
        int minimum;
        int maximum;
        int step;
    };
    const FormulatePage::Controls& f = window.formulate().controls();
    const OutputArea::Controls& o = window.output().controls();
    const EditLpDataPage::Controls& l = window.editLpData().controls();
    const EditItemsPage::Controls& i = window.editItems().controls();
    const Range ranges[] = {
        {f.NSpinBox, 0, 100, 1},
        {f.PSpinBox, 0, 100, 1},
        {f.KSpinBox, 0, 100, 1},
        {f.RateSpinBox, 0, 5000, 1},
        {o.NumBatchesSpinBox, 1, 9999999, 1},
        {o.MaxBatchSpinBox, 1, 40000, 10},
        {o.MaxCFSpinBox, 1, 40000, 1},
        {l.rN, 0, 100, 1},
        {l.rP, 0, 100, 1},
        {l.rK, 0, 100, 1},
        {l.SaltOutTemperature, 0, 100, 1},
        {i.MarginSpinBox, 0, 100, 1},
        {i.PlacesSpinBox, 0, 100, 1},
    };
    // Each box is dereferenced for its name before any check, so every entry in ranges must point
    // at a built spin box.
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.box->objectName().toStdString());
        EXPECT_EQ(range.box->minimum(), range.minimum);
        EXPECT_EQ(range.box->maximum(), range.maximum);
        EXPECT_EQ(range.box->singleStep(), range.step);
    }
}

// Entries are compared as whole ordered lists, so adding, removing, renaming or reordering an
// entry fails the test.
TEST_F(MainWindowTest, ChoiceListsHoldTheirEntriesInOrder) {
    auto comboItems = [](const QComboBox* combo) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) {
            items << combo->itemText(i);
        }
        return items;
    };
    auto listItems = [](const QListWidget* list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) {
            items << list->item(i)->text();
        }
        return items;
    };
    EXPECT_EQ(comboItems(window.output().controls().ComboEdit1),
              QStringList({"English", "French", "Spanish", "German", "Russian"}));
    // The last cbFirmUse entry is an empty string, so the "" start text in its kControls row
    // matches both no selection and that last entry being current.
    EXPECT_EQ(comboItems(window.customer().controls().cbFirmUse),
              QStringList({"Farm", "N-Farm Residential Lawn/Turf", "N-Farm Golf, Athletic Field",
                           "N-Farm Garden/Landscape", "N-Farm Potting/Planting Soil",
                           "N-Farm Nursery/GreenHouse", ""}));
    // With the start entry from kControls, MatSys begins at the fourth entry, "55% Poly UAN".
    EXPECT_EQ(listItems(window.editLpData().controls().MatSys),
              QStringList({"Dry", "Suspension", "No Poly UAN", "55% Poly UAN", "70% Poly UAN",
                           "No Poly Urea", "55% Poly Urea", "Fluid", "Ranco II", "Other"}));
    // ItemFilterList has no kControls row, so only its entries are checked, not its start
    // selection.
    EXPECT_EQ(listItems(window.editItems().controls().ItemFilterList),
              QStringList({"All", "Fertilizer", "Chemicals", "Serves", "Other", "Assemblies"}));
}

// The enums used to switch pages must match these title orders, which the checks after the title
// lists tie together.
TEST_F(MainWindowTest, PagesAndInnerPagesAreInOrder) {
    EXPECT_EQ(tabTitles(window.pages()),
              QStringList({"Formulate", "Edit LP Data", "Edit Items", "Build Group", "Community",
                           "State Tonnage", "State Report", "Show Item Data", "Tickets"}));
    EXPECT_EQ(tabTitles(window.editLpData().controls().Tabs),
              QStringList({"Activities", "Restrictions", "Data", "Edit MPS", "Edit Info"}));
    EXPECT_EQ(tabTitles(window.editItems().controls().Tabs),
              QStringList({"Information", "Grade", "Technical", "Sources"}));
    const QTabBar* output = window.output().controls().OutPutTabControl;
    QStringList outputTitles;
    for (int i = 0; i < output->count(); ++i) {
        outputTitles << output->tabText(i);
    }
    EXPECT_EQ(outputTitles,
              QStringList({"Customer", "Mix Sheet", "Legal Tag", "Invoice", "File Copy"}));

    // The enums the binder switches pages with agree with the tab order.
    EXPECT_EQ(window.page(MainWindow::Page::Community), &window.community());
    // page() must return the same widget as each named accessor, which holds only if each enum
    // value matches that page's tab position.
    EXPECT_EQ(window.page(MainWindow::Page::ShowItemData), &window.showItemData());
    EXPECT_EQ(window.page(MainWindow::Page::Tickets), &window.tickets());
    // The Data enum, cast to an index, must select the tab that directly parents BGrid. With the
    // titles above, that is index 2, "Data".
    EXPECT_EQ(
        window.editLpData().controls().Tabs->widget(static_cast<int>(EditLpDataPage::Page::Data)),
        window.editLpData().controls().BGrid->parentWidget());
    // With the titles above, MixSheet must cast to index 1.
    EXPECT_EQ(output->tabText(static_cast<int>(OutputArea::Page::MixSheet)), "Mix Sheet");
}

// Only the first tonnage box has a caption, and every later box must have empty text.
TEST_F(MainWindowTest, StateTonnageShowsFifteenBoxesHeadedByNitrogen) {
    const StateTonnagePage::Controls& t = window.stateTonnage().controls();
    // ASSERT_EQ guards the indexing below against a list shorter than the page's own count.
    ASSERT_EQ(t.TonnageBoxes.size(), StateTonnagePage::kBoxCount);
    EXPECT_EQ(t.TonnageBoxes.first()->text(), "Nitrogen");
    for (int i = 1; i < t.TonnageBoxes.size(); ++i) {
        EXPECT_TRUE(t.TonnageBoxes[i]->text().isEmpty());
    }
}

TEST_F(MainWindowTest, MemosKeepColumnsAndDoNotWrap) {
    // Counts memos across the whole window. The five memo rows in kControls plus ReportMemo make
    // up the six.
    const QList<QPlainTextEdit*> memos = window.findChildren<QPlainTextEdit*>();
    // mix sheet, legal tag, invoice, file copy, model text, tonnage report
    ASSERT_EQ(memos.size(), 6);
    for (const QPlainTextEdit* memo : memos) {
        SCOPED_TRACE(memo->objectName().toStdString());
        const QFontMetricsF metrics(memo->font());
        // A font passes only if every printable ASCII character from '!' to '~' has exactly the
        // width of a space, which is what keeps columns aligned in these documents.
        const qreal width = metrics.horizontalAdvance(QLatin1Char(' '));
        for (char c = '!'; c <= '~'; ++c) {
            EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char(c)), width) << "character " << c;
        }
        // Lines are not wrapped, so long lines scroll sideways instead of breaking columns.
        EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
        // The user may touch up a document (the tag's brand name) before it is printed; the
        // tonnage report is printed from the records as they are.
        EXPECT_EQ(memo->isReadOnly(), memo->objectName() == QStringLiteral("ReportMemo"));
    }
    // Point sizes are checked for only these two memos; the other memos are held only to fixed
    // width, no wrapping and the read-only rule.
    EXPECT_EQ(window.output().controls().MixMemo->font().pointSize(), 14);
    EXPECT_EQ(window.output().controls().InvoiceMemo->font().pointSize(), 11);
}

// LocEdit starts at "001" and the three grade boxes at "7.60", and the user cannot edit them.
// GroupEdt and AcresEdit stay editable.
TEST_F(MainWindowTest, BoxesTheProgramWritesAreReadOnly) {
    const EditLpDataPage::Controls& l = window.editLpData().controls();
    for (const QLineEdit* box : {l.gN, l.gP, l.gK, window.bottomPanel().controls().LocEdit,
                                 window.formulate().controls().SaltOutTF}) {
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
    }
    EXPECT_FALSE(window.bottomPanel().controls().GroupEdt->isReadOnly());
    EXPECT_FALSE(window.formulate().controls().AcresEdit->isReadOnly());
}

// The map must hold every listed key and have exactly as many entries as the list. Since the 65
// keys are distinct, that means the map holds these keys and no others.
TEST_F(MainWindowTest, AnalysisBoxesAreKeyedByTheirFieldNames) {
    const EditItemsPage::Controls& i = window.editItems().controls();
    const char* fields[] = {
        "N",          "AMMN",       "NITN",       "UREAN", "OTHERN",    "WINN",      "COATN",
        "SLOWN",      "P",          "K",          "CA",    "WSCA",      "CHCA",      "MG",
        "WSMG",       "CHMG",       "S",          "WSS",   "CL",        "B",         "WSB",
        "CHB",        "CO",         "WSCO",       "CHCO",  "CU",        "WSCU",      "CHCU",
        "FE",         "WSFE",       "CHFE",       "MN",    "WSMN",      "CHMN",      "MO",
        "WSMO",       "CHMO",       "ZN",         "WSZN",  "CHZN",      "AS",        "CD",
        "HG",         "NI",         "PB",         "SE",    "Release30", "Release60", "Release90",
        "Release120", "Release150", "Release180", "WATER", "CLAY",      "AMMONIA",   "HEATSOL",
        "HEATCAP",    "HEATNH3",    "LIQP",       "SOL32", "SOL77",     "SALTINDEX", "CACO3",
        "SOL232",     "SOL277"};
    for (const char* field : fields) {
        EXPECT_NE(i.myFertBoxes.value(QString::fromLatin1(field)), nullptr) << field;
    }
    EXPECT_EQ(i.myFertBoxes.size(), static_cast<qsizetype>(std::size(fields)));
    // Map keys need not match member names: "AMMN" must be the same box as AmmN, and "COATN" the
    // same box as Coat.
    EXPECT_EQ(i.myFertBoxes.value("AMMN"), i.AmmN);
    EXPECT_EQ(i.myFertBoxes.value("COATN"), i.Coat);
    EXPECT_EQ(i.myFertBoxes.value("CHS"), nullptr);  // chelated sulfur has no box
    // Only the presence of the three check keys is tested, not the size of myFertChecks.
    for (const char* field : {"POLYCOAT", "SULFURCOAT", "CHELATE"}) {
        EXPECT_NE(i.myFertChecks.value(QString::fromLatin1(field)), nullptr) << field;
    }
}

// boundedTo takes the smaller value for each dimension separately. A default wider than the screen
// but shorter than it therefore opens at the screen's width and the default height.
TEST_F(MainWindowTest, OpensAtItsDefaultSizeOrTheScreensIfSmaller) {
    const QSize available = window.screen()->availableGeometry().size();
    EXPECT_EQ(window.size(), MainWindow::kDefaultSize.boundedTo(available));
    EXPECT_EQ(window.windowTitle(), "Mixtal");
    // The window must open on the first page, Formulate.
    EXPECT_EQ(window.pages()->currentIndex(), static_cast<int>(MainWindow::Page::Formulate));
}

}  // namespace
}  // namespace mixtal::ui
