// SPDX-License-Identifier: Apache-2.0
#include "ui/FirmPagesBinder.h"

#include "ui/BusyCursor.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>

#include <array>
#include <exception>
#include <utility>

#include "ui/CustomerPage.h"
#include "data/DataModule1.h"
#include "ui/FieldBinder.h"
#include "workspace/FirmPages.h"
#include "ui/FormulatePage.h"
#include "ui/MainWindow.h"
#include "ui/RecordNavigator.h"
#include "ui/SwitchBox.h"
#include "ui/TableModel.h"
#include "workspace/TonnageColumns.h"
#include "ui/TonnagePages.h"
#include "data/UFTRSData.h"

namespace mixtal::ui {

namespace {

using workspace::NavigatorButton;

// The default reporter: a modal warning box titled "Mixtal" over the given widget. The lambda
// keeps only the widget pointer, so that widget must outlive every call to the reporter.
FailureReporter WarningBoxOver(QWidget* parent) {
    return [parent](const QString& message) {
        QMessageBox::warning(parent, QStringLiteral("Mixtal"), message);
    };
}

// Maps each navigator button to the workspace button of the same name, so that the workspace
// handler can be called with its own enum.
NavigatorButton HandlerButton(RecordNavigator::Button button) {
    switch (button) {
        case RecordNavigator::Button::First:
            return NavigatorButton::First;
        case RecordNavigator::Button::Prior:
            return NavigatorButton::Prior;
        case RecordNavigator::Button::Next:
            return NavigatorButton::Next;
        case RecordNavigator::Button::Last:
            return NavigatorButton::Last;
        case RecordNavigator::Button::Insert:
            return NavigatorButton::Insert;
        case RecordNavigator::Button::Delete:
            return NavigatorButton::Delete;
        case RecordNavigator::Button::Edit:
            return NavigatorButton::Edit;
        case RecordNavigator::Button::Post:
            return NavigatorButton::Post;
        case RecordNavigator::Button::Cancel:
            return NavigatorButton::Cancel;
    }
    // Reached only for a value outside the listed enumerators, such as an integer cast into the
    // enum; First is used then.
    return NavigatorButton::First;
}

// Handler strings come back as std::string; QString::fromStdString reads their bytes as UTF-8.
QString Qs(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// ---- Customer page ------------------------------------------------------------------------------

CustomerPageBinder::CustomerPageBinder(CustomerPage& page, workspace::FirmPages& firmPages,
                                       QObject* parent)
    : QObject(parent), page_(page), pages_(firmPages), reporter_(WarningBoxOver(&page)) {
    const CustomerPage::Controls& c = page_.controls();
    data::TuData& uData = pages_.uData();
    // The boxes edit the Firm table's current row: leaving a box after typing posts the value
    // through FieldBinder.
    fields_ = new FieldBinder(uData.Firm, this);
    // Each pair is a line edit and the Firm field it shows; the names are Latin-1 literals,
    // converted when they are bound.
    const std::pair<QLineEdit*, const char*> bound[] = {
        {c.FirmName, "FirmName"},
        {c.FirmAddress, "FirmAddress"},
        {c.FirmCity, "FirmCity"},
        {c.FirmState, "FirmState"},
        {c.FirmZipCode, "FirmZipCode"},
        {c.FirmID, "FirmID"},
        {c.FirmPhone, "FirmPhone"},
        {c.FirmeMail, "FirmeMail"},
        {c.FirmShipperID, "FirmShipperID"},
        {c.FirmCounty, "FirmCounty"},
        {c.StoreID, "StoreID"},
    };
    for (const auto& [edit, field] : bound)
        fields_->bind(edit, QString::fromLatin1(field));
    // The lambda reads reporter_ when it is called, so a reporter set later through setReporter is
    // used. Connecting reporter_ itself would copy the reporter in place now.
    connect(fields_, &FieldBinder::errorOccurred, this, [this](const QString& m) { reporter_(m); });

    // The grid shows the same Firm table as the boxes; the empty list asks for no chosen columns.
    grid_ = new TableModel(uData.Firm, {}, this);
    followTableCursor(*c.FirmGrid, *grid_);
    fitColumnsToText(*c.FirmGrid);
    connect(grid_, &TableModel::errorOccurred, this, [this](const QString& m) { reporter_(m); });

    // refresh comes last: it checks the filter's radio button with its signals blocked, so showing
    // the first state runs no view handler.
    bindViews();
    bindNavigator();
    bindSearches();
    refresh();
}

CustomerPageBinder::~CustomerPageBinder() = default;

// An empty reporter restores the warning box, so reporter_ is never empty when a failure is
// reported.
void CustomerPageBinder::setReporter(FailureReporter reporter) {
    reporter_ = reporter ? std::move(reporter) : WarningBoxOver(&page_);
}

void CustomerPageBinder::bindViews() {
    const CustomerPage::Controls& c = page_.controls();
    // Each radio button is paired with the CustomerPart member that switches the firm view when
    // that button becomes checked.
    const std::array<std::pair<QRadioButton*, void (workspace::CustomerPart::*)()>, 5> views{{
        {c.C1, &workspace::CustomerPart::C1Click},
        {c.C2, &workspace::CustomerPart::C2Click},
        {c.C3, &workspace::CustomerPart::C3Click},
        {c.C4, &workspace::CustomerPart::C4Click},
        {c.C5, &workspace::CustomerPart::C5Click},
    }};
    for (const auto& [radio, click] : views) {
        connect(radio, &QRadioButton::toggled, this, [this, click](bool checked) {
            // toggled fires for the button turned off as well as the one turned on; only the
            // checked one runs, so one click runs one handler.
            if (checked)
                run([this, click] { (pages_.Customer().*click)(); });
        });
    }
}

void CustomerPageBinder::bindNavigator() {
    const CustomerPage::Controls& c = page_.controls();
    // The navigator drives the same Firm table the boxes are bound to.
    navigator_ = new NavigatorLink(*c.CustomerBindNavigator, fields_->table(), this);
    // The loop casts 0 to kButtonCount - 1 into Button, so it relies on the enum's values being
    // exactly that range. Every button's own action is replaced: the workspace handler decides
    // what each press does, and the table handed in goes unused.
    for (int i = 0; i < RecordNavigator::kButtonCount; ++i) {
        const auto button = static_cast<RecordNavigator::Button>(i);
        navigator_->setAction(button, [this, button](data::Table&) {
            applyOutcome(pages_.Customer().CustomerBindNavigatorClick(HandlerButton(button)));
        });
    }
    // A refusal is reported first; refresh then shows the filter and the licence panel as the
    // handlers left them.
    connect(navigator_, &NavigatorLink::errorOccurred, this, [this](const QString& message) {
        reporter_(message);
        refresh();
    });
}

void CustomerPageBinder::bindSearches() {
    const CustomerPage::Controls& c = page_.controls();
    connect(c.SearchEditButton2, &QToolButton::clicked, this, [this] {
        run([this] {
            const CustomerPage::Controls& boxes = page_.controls();
            const auto found =
                pages_.Customer().SearchEditButton2Click(boxes.FirmZipCode->text().toStdString());
            // No match leaves the city, state and county boxes as they were.
            if (!found)
                return;
            boxes.FirmCity->setText(Qs(found->City));
            boxes.FirmState->setText(Qs(found->State));
            boxes.FirmCounty->setText(Qs(found->County));
            boxes.FirmCountyName->setText(Qs(found->CountyName));
        });
    });
    // textChanged fires for each change of the text, typed or set, so the tracking search follows
    // every keystroke.
    connect(c.edSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
        run([this, text] { pages_.Customer().edSearchChangeTracking(text.toStdString()); });
    });
}

// Only std::exception is caught; its what() text goes to the reporter. refresh runs after a
// failure too, so the page shows the state the handler left.
void CustomerPageBinder::run(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        reporter_(QString::fromStdString(error.what()));
    }
    refresh();
}

void CustomerPageBinder::applyOutcome(const workspace::NavigatorOutcome& outcome) {
    const CustomerPage::Controls& c = page_.controls();
    // The filter label is replaced on every press, even when the handler left it empty.
    c.FirmFilter->setText(Qs(outcome.FirmFilterLabel));
    refresh();
    // At most one of the two focus targets is chosen; any other Focus leaves focus where it was.
    if (outcome.Focus == workspace::CustomerFocus::LicenseChooser)
        c.AllStatesLicense->setFocus();
    if (outcome.Focus == workspace::CustomerFocus::ZipCode)
        c.FirmZipCode->setFocus();
}

void CustomerPageBinder::refresh() {
    const CustomerPage::Controls& c = page_.controls();
    QRadioButton* const views[] = {c.C1, c.C2, c.C3, c.C4, c.C5};
    // FirmFilterType indexes the array directly, so it must be 0 to 4: for example, 2 selects C3.
    QRadioButton* chosen = views[pages_.Firms().FirmFilterType()];
    if (!chosen->isChecked()) {
        // Blocked so that checking the button does not run its view handler again. The button it
        // unchecks still emits toggled(false), which the checked test in bindViews ignores.
        const QSignalBlocker blocker(chosen);
        chosen->setChecked(true);
    }
    const bool licence = pages_.Customer().LicensePanelVisible();
    // The states are added only the first time the panel is shown with an empty drop-down; later
    // refreshes keep the list and the user's choice.
    if (licence && c.AllStatesLicense->count() == 0) {
        for (const std::string& state : pages_.Customer().LicenseStates()) {
            c.AllStatesLicense->addItem(Qs(state));
        }
    }
    c.LicenseLayout->setVisible(licence);
}

// ---- Tonnage pages ------------------------------------------------------------------------------

TonnagePagesBinder::TonnagePagesBinder(StateTonnagePage& tonnage, StateReportPage&,
                                       data::TuData& uData, QObject* parent)
    : QObject(parent) {
    QList<TableColumn> columns;
    for (const workspace::TonnageColumn& column : workspace::TonnageColumns()) {
        // Every column is shown as text; its field and title come from the shared tonnage column
        // list.
        columns.append({Qs(column.Field), Qs(column.Title), TableColumn::Kind::Text, true});
    }
    grid_ = new TableModel(uData.UFTRS, columns, this);
    QTableView* view = tonnage.controls().UFTRSGrid;
    followTableCursor(*view, *grid_);
    // The width of the digit "0" in the grid's font is the unit for every column.
    const int digit = QFontMetrics(view->font()).horizontalAdvance(QLatin1Char('0'));
    const auto& widths = workspace::TonnageColumns();
    for (int i = 0; i < static_cast<int>(widths.size()); ++i) {
        // width = digit × (max(declared width, title length) + 2). For example, a declared width
        // of 6 and the title "Tons" give 8 digits. widths and columns come from the same list, so
        // they have the same size.
        view->setColumnWidth(i, digit * (std::max(widths[static_cast<std::size_t>(i)].Width,
                                                  static_cast<int>(columns[i].title.size())) +
                                         2));
    }
    // first() needs at least one tonnage box. The box itself is the connection's context, so the
    // connection ends when the box is destroyed.
    QLineEdit* first = tonnage.controls().TonnageBoxes.first();
    connect(first, &QLineEdit::returnPressed, first, [first] { first->clearFocus(); });
}

TonnagePagesBinder::~TonnagePagesBinder() = default;

// ---- Example switch -----------------------------------------------------------------------------

ExampleSwitchBinder::ExampleSwitchBinder(SwitchBox& control, workspace::FirmPages& firmPages,
                                         QObject* parent)
    : QObject(parent), control_(control), pages_(firmPages), reporter_(WarningBoxOver(&control)) {
    connect(&control_, &QCheckBox::toggled, this, [this](bool on) {
        // The busy cursor stays until the lambda returns, through the switch and the resync.
        const BusyCursor busy;
        try {
            pages_.Example().ExampleSwitchSwitch(on);
        } catch (const std::exception& error) {
            reporter_(QString::fromStdString(error.what()));
        }
        const bool onExample = pages_.DataModule1().Example();
        // The switch is set back to the data set the data module reports. After a failure it no
        // longer matches the click; signals are blocked so that resetting it does not run the
        // switch again.
        if (control_.isChecked() != onExample) {
            const QSignalBlocker blocker(control_);
            control_.setChecked(onExample);
        }
        // Emitted after failures too, so pages over the firm tables refresh in every case.
        emit switched();
    });
}

void ExampleSwitchBinder::setReporter(FailureReporter reporter) {
    reporter_ = reporter ? std::move(reporter) : WarningBoxOver(&control_);
}

// ---- All of them -------------------------------------------------------------------------------

FirmPagesBinding::FirmPagesBinding(MainWindow& window, workspace::FirmPages& firmPages,
                                   QObject* parent)
    : QObject(parent),
      customer_(new CustomerPageBinder(window.customer(), firmPages, this)),
      tonnage_(new TonnagePagesBinder(window.stateTonnage(), window.stateReport(),
                                      firmPages.uData(), this)),
      exampleSwitch_(
          new ExampleSwitchBinder(*window.formulate().controls().ExampleSwitch, firmPages, this)) {
    // The Customer page redraws its firm view and licence panel after every switch.
    connect(exampleSwitch_, &ExampleSwitchBinder::switched, customer_,
            &CustomerPageBinder::refresh);
}

// The tonnage binder has no reporter. An empty reporter restores the warning boxes of both
// binders.
void FirmPagesBinding::setReporter(const FailureReporter& reporter) {
    customer_->setReporter(reporter);
    exampleSwitch_->setReporter(reporter);
}

}  // namespace mixtal::ui
