// SPDX-License-Identifier: Apache-2.0
#include "ui/FormBinder.h"

#include "ui/BottomPanel.h"
#include "ui/BusyCursor.h"
#include "ui/CheckedCellDelegate.h"
#include "ui/ClickableFrame.h"
#include "workspace/DocumentsPart.h"
#include "ui/EditLpDataPage.h"
#include "workspace/FormulateForm.h"
#include "ui/FormulatePage.h"
#include "workspace/GroupFilesPart.h"
#include "ui/KeyRelay.h"
#include "workspace/LpDataEditors.h"
#include "ui/MainWindow.h"
#include "ui/OutputArea.h"
#include "workspace/RequestPart.h"
#include "ui/SwitchBox.h"
#include "workspace/UnitsPart.h"
#include "ui/ViewApply.h"
#include "ui/WorkspaceGridModel.h"

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <exception>

namespace mixtal::ui {

using workspace::FormView;
using workspace::OutputLayout;
using workspace::OutputPage;

namespace {

// Widths of the coefficient grid: the material names, then one narrow column per nutrient.
constexpr int kDataNameColumnWidth = 100;
// Used for every column of the B grid after the first, which holds the names.
constexpr int kDataValueColumnWidth = 50;
// The request grid: name, the side (">" or "<"), the request and the analysis.
constexpr int kRequestColumnWidths[] = {130, 24, 80, 80};

// Enter, on the main keyboard or the keypad, is the one key code the handlers act on.
int HandlerKey(int qtKey) {
    // Return and keypad Enter both become workspace::kEnterKey; every other key code passes
    // through unchanged.
    return qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter ? workspace::kEnterKey : qtKey;
}

}  // namespace

// Parented to the window, so the binder is destroyed with it. bindGrids comes first because every
// refresh syncs the grid models it creates; the final refresh shows the workspace's first state.
FormBinder::FormBinder(MainWindow& window, workspace::TFormulateForm& form)
    : QObject(&window), window_(window), form_(form) {
    bindGrids();
    bindFormulatePage();
    bindOutputArea();
    bindBottomPanel();
    bindEditLpData();
    bindWindow();
    refresh();
}

// Called by run before every handler. Text and spin values are copied into the FormView here,
// because the handlers read them from the view and not from the widgets.
void FormBinder::pull() {
    // What the user typed into boxes the workspace reads; switches and lists report their
    // changes as they happen.
    const FormulatePage::Controls& f = window_.formulate().controls();
    const OutputArea::Controls& o = window_.output().controls();
    FormView& view = form_.View();
    view.AcresEdit.text = f.AcresEdit->text().toStdString();
    view.SaltOutTemp.text = f.SaltOutTemp->text().toStdString();
    view.RateSpinBox.value = f.RateSpinBox->value();
    view.NSpinBox.value = f.NSpinBox->value();
    view.PSpinBox.value = f.PSpinBox->value();
    view.KSpinBox.value = f.KSpinBox->value();
    view.NumBatchesSpinBox.value = o.NumBatchesSpinBox->value();
    view.MaxBatchSpinBox.value = o.MaxBatchSpinBox->value();
    view.MaxCFSpinBox.value = o.MaxCFSpinBox->value();
    view.DensityEdit.text = o.DensityEdit->text().toStdString();
    // The group box lives on the bottom panel, not on the Formulate page.
    view.GroupEdt.text = window_.bottomPanel().controls().GroupEdt->text().toStdString();
}

// The handlers are all dispatched through this function.
void FormBinder::run(const std::function<void()>& handler) {
    // A handler runs to its end before the window takes the next event; the cursor says so.
    const BusyCursor busy;
    try {
        // pull sits inside the try, so a failure while reading the boxes is reported like a
        // handler's.
        pull();
        handler();
    } catch (const std::exception& error) {
        // What a handler did not handle ends the operation where it stood; the user sees it.
        refresh();
        form_.Dialogs().ShowMessage(error.what());
    }
    refresh();
}

// The handler is moved into the connection and runs through run on every click.
void FormBinder::onClick(QAbstractButton* button, std::function<void()> handler) {
    connect(button, &QAbstractButton::clicked, this,
            [this, handler = std::move(handler)] { run(handler); });
}

void FormBinder::onKeys(QWidget* widget, bool keyDown, std::function<void(int)> handler) {
    KeyRelay* relay = KeyRelay::of(widget);
    auto call = [this, handler = std::move(handler)](int key) {
        // The inner lambda captures the handler by reference; this holds because run calls it at
        // once, while the outer lambda is still alive.
        run([&handler, key] { handler(HandlerKey(key)); });
    };
    if (keyDown) {
        connect(relay, &KeyRelay::keyDown, this, call);
    } else {
        connect(relay, &KeyRelay::keyUp, this, call);
    }
}

// ---------------------------------------------------------------- binding

void FormBinder::bindGrids() {
    // Builds one editable grid over a workspace source: a model, and a delegate that asks the
    // model whether typed cell text is acceptable.
    auto make = [this](workspace::GridSource& source, QTableView* view) {
        auto* model = new WorkspaceGridModel(source, this);
        view->setModel(model);
        auto* cells = new CheckedCellDelegate(
            [model](const QModelIndex& index, const QString& text) {
                return model->textProblem(index, text);
            },
            view);
        view->setItemDelegate(cells);
        connect(cells, &CheckedCellDelegate::problemChanged, this, [this](const QString& problem) {
            // An empty problem leaves the status bar alone, so the last problem stays shown until
            // another message replaces it.
            if (!problem.isEmpty()) {
                window_.statusBar()->showMessage(problem);
            }
        });
        // An edited cell can change the figures shown elsewhere, so the whole window refreshes.
        connect(model, &WorkspaceGridModel::edited, this, [this] { refresh(); });
        connect(model, &WorkspaceGridModel::failed, this, [this](const QString& message) {
            // Showing the message through run gives it the busy cursor, the pull and the refresh
            // that follow every handler.
            run([&] { form_.Dialogs().ShowMessage(message.toStdString()); });
        });
        return model;
    };
    QTableView* requests = window_.formulate().controls().InputGrid;
    inputGrid_ = make(form_.Request().InputGrid(), requests);
    connect(inputGrid_, &QAbstractItemModel::modelReset, this, [requests] {
        QHeaderView* header = requests->horizontalHeader();
        // The column < 4 test keeps the index inside kRequestColumnWidths; any further columns
        // keep their default width.
        for (int column = 0; column < header->count() && column < 4; ++column) {
            header->resizeSection(column, kRequestColumnWidths[column]);
        }
    });
    const EditLpDataPage::Controls& lp = window_.editLpData().controls();
    aGrid_ = make(form_.LpData().AGrid(), lp.AGrid);
    rGrid_ = make(form_.LpData().RGrid(), lp.RGrid);
    bGrid_ = make(form_.LpData().BGrid(), lp.BGrid);
    // The lambda copies the controls rather than referring to the local lp.
    connect(bGrid_, &QAbstractItemModel::modelReset, this, [lp] {
        QHeaderView* header = lp.BGrid->horizontalHeader();
        for (int column = 0; column < header->count(); ++column) {
            // Column 0 holds the material names; each later column holds one nutrient.
            header->resizeSection(column,
                                  column == 0 ? kDataNameColumnWidth : kDataValueColumnWidth);
        }
    });
}

void FormBinder::bindFormulatePage() {
    const FormulatePage::Controls& c = window_.formulate().controls();
    workspace::RequestPart& request = form_.Request();
    workspace::UnitsPart& units = form_.Units();
    workspace::GroupFilesPart& groups = form_.Groups();
    FormView& view = form_.View();

    // Each handler captures a part of form_ by reference, so the form must outlive the binder.
    onClick(c.Start, [&request] { request.StartClick(); });
    onClick(c.BtnLoad, [&request] { request.BtnLoadClick(); });
    onClick(c.BtnSolve, [&request] { request.BtnSolveClick(); });
    onClick(c.Grade, [&request] { request.GradeClick(); });
    onClick(c.MaxGradeBtn, [&request] { request.MaxGradeBtnClick(); });
    onClick(c.RefreshBtn, [&request] { request.RefreshBtnClick(); });
    onClick(c.SaveBtn, [&groups] { groups.SaveBtnClick(); });
    onClick(c.ConvertBtn, [&units] { units.ConvertBtnClick(); });
    connect(c.InputLayout, &ClickableFrame::clicked, this,
            [this, &groups] { run([&groups] { groups.InputLayoutClick(); }); });

    // A grade typed into a box counts when it is complete (Enter, leaving the box, the arrows),
    // not at every digit.
    struct GradeBox {
        QSpinBox* box;
        workspace::SpinState* state;
        void (workspace::RequestPart::*handler)();
    };
    // The lambda copies grade, because the initializer-list elements end with the loop.
    for (const GradeBox& grade :
         {GradeBox{c.NSpinBox, &view.NSpinBox, &workspace::RequestPart::NSpinBoxChange},
          GradeBox{c.PSpinBox, &view.PSpinBox, &workspace::RequestPart::PSpinBoxChange},
          GradeBox{c.KSpinBox, &view.KSpinBox, &workspace::RequestPart::KSpinBoxChange}}) {
        // With keyboard tracking off, valueChanged fires only when the value is complete, not at
        // each digit.
        grade.box->setKeyboardTracking(false);
        connect(grade.box, &QSpinBox::valueChanged, this, [this, grade, &request](int value) {
            run([&] {
                grade.state->value = value;
                (request.*grade.handler)();
            });
        });
    }

    // Switches are not read by pull, so each one stores its state in the view before its handler
    // runs.
    connect(c.MetricSwitch, &QCheckBox::toggled, this, [this, &view, &units](bool on) {
        run([&] {
            view.MetricSwitch.on = on;
            units.MetricSwitchToggled();
        });
    });
    connect(c.DrySwitch, &QCheckBox::toggled, this, [this, &view, &units](bool on) {
        run([&] {
            view.DrySwitch.on = on;
            units.DrySwitchSwitch();
        });
    });
    connect(c.SwTrace, &QCheckBox::toggled, this, [this, &view, &request](bool on) {
        run([&] {
            view.SwTrace.on = on;
            request.SwTraceSwitch();
        });
    });

    // The order size is checked as it is typed; the batches follow on Enter.
    connect(c.AcresEdit, &QLineEdit::textEdited, this, [this, edit = c.AcresEdit](const QString& text) {
        // Runs outside run on each keystroke: there is no pull and no refresh, only the box's mark
        // changes. value_or stores an empty string when the text has no problem.
        const auto problem = form_.Documents().OrderSizeProblem(text.toStdString());
        form_.View().AcresEdit.problem = problem.value_or(std::string());
        MarkProblem(edit, Text(form_.View().AcresEdit.problem));
    });
    // Key down and key up go to separate unit handlers, with Enter already translated by
    // HandlerKey.
    onKeys(c.AcresEdit, true, [&units](int key) { units.AcresEditKeyDown(key); });
    onKeys(c.AcresEdit, false, [&units](int key) { units.AcresEditKeyUp(key); });
    onKeys(c.RateSpinBox, true, [&units](int key) { units.RateSpinBoxKeyDown(key); });
    onKeys(c.RateSpinBox, false, [&units](int key) { units.RateSpinBoxKeyUp(key); });

    connect(c.GroupEdit, &QListWidget::itemClicked, this, [this, &groups](QListWidgetItem* item) {
        // The item text is copied before the handler runs.
        const std::string name = item->text().toStdString();
        run([&] { groups.GroupEditItemClick(name); });
    });

    // A click on the "Formulate" tab shows the model again.
    connect(window_.pages()->tabBar(), &QTabBar::tabBarClicked, this, [this, &request](int index) {
        // Only a click on the Formulate tab runs its handler; other tabs do nothing here.
        if (index == static_cast<int>(MainWindow::Page::Formulate)) {
            run([&request] { request.FormulateTabItemClick(); });
        }
    });
}

void FormBinder::bindOutputArea() {
    const OutputArea::Controls& c = window_.output().controls();
    workspace::DocumentsPart& documents = form_.Documents();
    FormView& view = form_.View();

    // The tab index is cast straight to OutputPage, so the tab order must match that enum's order.
    auto showPage = [this, &documents](int index) {
        run([&] { documents.OutPutTabControlChange(static_cast<OutputPage>(index)); });
    };
    connect(c.OutPutTabControl, &QTabBar::currentChanged, this, showPage);
    // A click on the tab already shown rebuilds its document too.
    QTabBar* tabs = c.OutPutTabControl;
    // currentChanged does not fire for a click on the tab already shown, and a click on another
    // tab already runs through currentChanged. Index -1, a click outside any tab, is ignored.
    connect(tabs, &QTabBar::tabBarClicked, this, [tabs, showPage](int index) {
        if (index >= 0 && index == tabs->currentIndex()) {
            showPage(index);
        }
    });

    // The maximum batch runs its own handler and then the order update, in that order.
    connect(c.MaxBatchSpinBox, &QSpinBox::valueChanged, this, [this, &view, &documents](int value) {
        run([&] {
            view.MaxBatchSpinBox.value = value;
            documents.MaxBatchSpinBoxChange();
            documents.OrderChanged();
        });
    });
    connect(c.EqualSwitch, &QCheckBox::toggled, this, [this, &view, &documents](bool on) {
        run([&] {
            view.EqualSwitch.on = on;
            documents.EqualSwitchClick();
            documents.OrderChanged();
        });
    });
    // Registered after the Acres problem check in bindFormulatePage, so on each keystroke that box
    // is marked before the order follows.
    bindOrderBoxes();
    for (QWidget* box :
         {static_cast<QWidget*>(c.MaxBatchSpinBox), static_cast<QWidget*>(c.MaxCFSpinBox),
          static_cast<QWidget*>(c.NumBatchesSpinBox), static_cast<QWidget*>(c.EqualSwitch)}) {
        // Key up in any of the four order boxes goes to the same handler.
        onKeys(box, false, [&documents](int key) { documents.OrderBoxKey(key); });
    }
}

void FormBinder::bindOrderBoxes() {
    // The batches and the mix sheet follow every change of the order, not only Enter: what is
    // typed is read at once, and a value still being typed that is not usable changes nothing.
    const FormulatePage::Controls& f = window_.formulate().controls();
    const OutputArea::Controls& o = window_.output().controls();
    workspace::DocumentsPart& documents = form_.Documents();
    // textEdited fires only for the user's typing, not for text set during a refresh. Spin boxes
    // keep keyboard tracking here, so every digit typed updates the order.
    auto follow = [this, &documents] { run([&documents] { documents.OrderChanged(); }); };
    connect(f.AcresEdit, &QLineEdit::textEdited, this, follow);
    connect(f.RateSpinBox, &QSpinBox::valueChanged, this, follow);
    connect(o.MaxCFSpinBox, &QSpinBox::valueChanged, this, follow);
    connect(o.DensityEdit, &QLineEdit::textEdited, this, follow);
}

void FormBinder::bindBottomPanel() {
    const BottomPanel::Controls& c = window_.bottomPanel().controls();
    FormView& view = form_.View();
    workspace::RequestPart& request = form_.Request();
    connect(c.AutoSwitch, &QCheckBox::toggled, this,
            [this, &view](bool on) { run([&] { view.AutoSwitch.on = on; }); });
    connect(c.RatiosSwitch, &QCheckBox::toggled, this, [this, &view, &request](bool on) {
        run([&] {
            view.RatiosSwitch.on = on;
            request.RatiosSwitchSwitch();
        });
    });
}

void FormBinder::bindEditLpData() {
    const EditLpDataPage::Controls& c = window_.editLpData().controls();
    workspace::GroupFilesPart& groups = form_.Groups();
    workspace::LpDataEditors& lp = form_.LpData();
    FormView& view = form_.View();

    onClick(c.LoadMPSBtn, [&groups] { groups.LoadMPSBtnClick(); });
    onClick(c.BuildMPSBtn, [&groups] { groups.BuildMPSBtnClick(); });
    // The memo is read here because pull does not read it. Recording its revision as applied means
    // the refresh after the handler does not write the same text back over the memo.
    onClick(c.SaveMPSBtn, [this, &groups, &view, memo = c.Memo1] {
        // "Save MPS" writes the text as the user left it.
        view.Memo1.SetLines(SplitLines(memo->toPlainText()));
        applied_.memo1 = view.Memo1.Revision();
        groups.SaveMPSBtnClick();
    });
    onClick(c.DeleteMPSBtn, [&groups] { groups.DeleteMPSBtnClick(); });
    onClick(c.FixScaleBtn, [&groups] { groups.FixScaleBtnClick(); });
    onClick(c.Button1, [this] { form_.Button1Click(); });
    connect(c.GroupListBox, &QListWidget::itemClicked, this,
            [this, &groups](QListWidgetItem* item) {
                const std::string name = item->text().toStdString();
                run([&] { groups.GroupListBoxItemClick(name); });
            });
    connect(c.Tabs->tabBar(), &QTabBar::tabBarClicked, this, [this, &lp](int index) {
        // The tab index is cast to the page enum; any page not listed does nothing.
        switch (static_cast<EditLpDataPage::Page>(index)) {
            case EditLpDataPage::Page::Activities:
                run([&lp] { lp.TabItem13Click(); });
                break;
            case EditLpDataPage::Page::Restrictions:
                run([&lp] { lp.TabItem14Click(); });
                break;
            case EditLpDataPage::Page::Data:
                run([&lp] { lp.TabItem15Click(); });
                break;
            default:
                break;
        }
    });
}

void FormBinder::bindWindow() {
    // mayClose starts true, so if FormCloseQuery throws, the message is shown and the window may
    // still close.
    window_.setCloseQuery([this] {
        bool mayClose = true;
        run([&] { mayClose = form_.FormCloseQuery(); });
        return mayClose;
    });
    // This runs outside run: there is no busy cursor, and a thrown exception is not caught here.
    // The boxes and the layout are pulled first, so FormClose sees the final state.
    connect(&window_, &MainWindow::closing, this, [this] {
        pull();
        pullWindowLayout();
        if (const auto problem = form_.FormClose()) {
            form_.Dialogs().ShowMessage(*problem);
        }
    });
}

void FormBinder::applyWindowLayout() {
    const workspace::WindowLayout& layout = form_.View().Window;
    // An empty string skips the restore, so the window keeps its default geometry and splitter.
    if (!layout.Geometry.empty()) {
        window_.restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(layout.Geometry)));
    }
    if (!layout.FormulateSplitter.empty()) {
        window_.formulate().splitter()->restoreState(
            QByteArray::fromBase64(QByteArray::fromStdString(layout.FormulateSplitter)));
    }
    window_.actions().costPanel->setChecked(layout.CostPanelOpen);
}

// Geometry and splitter state are stored as Base64 text, which applyWindowLayout decodes.
void FormBinder::pullWindowLayout() {
    workspace::WindowLayout& layout = form_.View().Window;
    layout.Geometry = window_.saveGeometry().toBase64().toStdString();
    layout.FormulateSplitter =
        window_.formulate().splitter()->saveState().toBase64().toStdString();
    layout.CostPanelOpen = window_.actions().costPanel->isChecked();
}

// ---------------------------------------------------------------- refresh

void FormBinder::refresh() {
    // A refresh started from inside a refresh returns at once. This happens, for example, when a
    // widget's change signal runs a handler while a page is being updated. The outer refresh
    // finishes the job.
    if (refreshing_) {
        return;
    }
    refreshing_ = true;
    refreshFormulatePage();
    refreshOutputArea();
    refreshBottomPanel();
    refreshEditLpData();
    // Emitted only after every page has been updated.
    emit refreshed();
    refreshing_ = false;
}

void FormBinder::refreshFormulatePage() {
    const FormulatePage::Controls& c = window_.formulate().controls();
    const FormView& view = form_.View();
    Apply(c.Start, view.Start);
    Apply(c.BtnLoad, view.BtnLoad);
    Apply(c.BtnSolve, view.BtnSolve);
    Apply(c.Grade, view.Grade);
    Apply(c.MaxGradeBtn, view.MaxGradeBtn);
    Apply(c.RefreshBtn, view.RefreshBtn);
    Apply(c.TagBtn, view.TagBtn);
    Apply(c.SaveBtn, view.SaveBtn);
    Apply(c.ConvertBtn, view.ConvertBtn);

    Apply(c.GradeLabel, view.GradeLabel);
    Apply(c.NSpinBox, view.NSpinBox);
    Apply(c.PSpinBox, view.PSpinBox);
    Apply(c.KSpinBox, view.KSpinBox);
    Apply(c.LabelDash1, view.LabelDash1);
    Apply(c.LabelDash2, view.LabelDash2);

    Apply(c.MetricSwitch, view.MetricSwitch);
    Apply(c.DrySwitch, view.DrySwitch);
    Apply(c.SwTrace, view.SwTrace);
    Apply(c.SaltOutTemp, view.SaltOutTemp);
    Apply(c.SaltOutTF, view.SaltOutTF);
    Apply(c.AcresLabel, view.AcresLabel);
    Apply(c.AcresEdit, view.AcresEdit);
    Apply(c.RateLabel, view.RateLabel);
    Apply(c.RateSpinBox, view.RateSpinBox);
    // Called after the boxes are applied, so their greying and note reflect the blend as it now
    // stands.
    applyBlendCurrency(c);

    Apply(c.RequestHint, view.RequestHint);
    // The request grid is synced from its source on every refresh.
    inputGrid_->sync();
    // The group list and the status bar are rewritten only when their revision differs from the
    // one last applied.
    Apply(c.GroupEdit, view.GroupEdit, applied_.groupEdit);
    Apply(window_.statusBar(), view.Status, applied_.status);
}

void FormBinder::applyBlendCurrency(const FormulatePage::Controls& c) {
    // After a failed solve the figures the blend put into these boxes are those of the last good
    // blend: shown greyed, with the request they belong to.
    const FormView& view = form_.View();
    // For example, BlendCurrent false with a LastGoodRequest set greys the five boxes and notes
    // that request. With an empty LastGoodRequest, the boxes are shown as current with no note.
    const bool stale = !view.BlendCurrent && !view.LastGoodRequest.empty();
    const QString note =
        stale ? QStringLiteral("Not current: from the last good blend (%1); the last request "
                               "could not be solved.")
                    .arg(Text(view.LastGoodRequest))
              : QString();
    for (QWidget* box : {static_cast<QWidget*>(c.NSpinBox), static_cast<QWidget*>(c.PSpinBox),
                         static_cast<QWidget*>(c.KSpinBox), static_cast<QWidget*>(c.RateSpinBox),
                         static_cast<QWidget*>(c.SaltOutTemp)}) {
        ApplyCurrency(box, !stale, note);
    }
}

void FormBinder::refreshOutputArea() {
    const OutputArea& output = window_.output();
    const OutputArea::Controls& c = output.controls();
    const FormView& view = form_.View();

    if (c.OutPutTabControl->currentIndex() != static_cast<int>(view.OutPutTab)) {
        // Blocked so that changing the tab does not run OutPutTabControlChange again.
        const QSignalBlocker quiet(c.OutPutTabControl);
        c.OutPutTabControl->setCurrentIndex(static_cast<int>(view.OutPutTab));
    }
    // value() gives nullptr for a layout with no widget, and showOnly runs only when the layout to
    // show is hidden.
    QWidget* shown = output.layouts().value(static_cast<int>(view.ShownLayout));
    if (shown != nullptr && shown->isHidden()) {
        output.showOnly(shown);
    }

    // The memos are rewritten only when their revision has changed, so the user's scroll and
    // cursor are not reset on every refresh.
    Apply(c.MixMemo, view.MixMemo, applied_.mix);
    Apply(c.LabelMemo, view.LabelMemo, applied_.label);
    Apply(c.InvoiceMemo, view.InvoiceMemo, applied_.invoice);
    Apply(c.FileMemo, view.FileMemo, applied_.file);

    Apply(c.NumBatchesSpinBox, view.NumBatchesSpinBox);
    Apply(c.MaxBatchSpinBox, view.MaxBatchSpinBox);
    Apply(c.MaxCFSpinBox, view.MaxCFSpinBox);
    Apply(c.DensityEdit, view.DensityEdit);
    Apply(c.DensityLabel, view.DensityLabel);
    Apply(c.MaxLbsLabel, view.MaxLbsLabel);
    Apply(c.MaxCFLabel, view.MaxCFLabel);
    Apply(c.EqualSwitch, view.EqualSwitch);
    Apply(c.EqualLabel, view.EqualLabel);
    Apply(c.TotalBatchLabel, view.TotalBatchLabel);
}

void FormBinder::refreshBottomPanel() {
    const BottomPanel::Controls& c = window_.bottomPanel().controls();
    const FormView& view = form_.View();
    Apply(c.GroupEdt, view.GroupEdt);
    Apply(c.AutoSwitch, view.AutoSwitch);
    Apply(c.RatiosSwitch, view.RatiosSwitch);
}

void FormBinder::refreshEditLpData() {
    const EditLpDataPage::Controls& c = window_.editLpData().controls();
    const FormView& view = form_.View();
    // The three data grids follow their workspace sources on every refresh.
    aGrid_->sync();
    rGrid_->sync();
    bGrid_->sync();
    Apply(c.Memo1, view.Memo1, applied_.memo1);
    Apply(c.GroupListBox, view.GroupListBox, applied_.groupListBox);
}

}  // namespace mixtal::ui
