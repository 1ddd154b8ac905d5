// SPDX-License-Identifier: Apache-2.0
#include "ui/DesktopProgram.h"

#include "ui/FirmPagesBinder.h"
#include "workspace/FirmsPart.h"
#include "ui/EditInfoBinder.h"
#include "workspace/EditInfoPart.h"
#include "ui/FormBinder.h"
#include "workspace/FormulateForm.h"
#include "ui/ItemsBinder.h"
#include "workspace/ItemsPart.h"
#include "ui/FormulatePage.h"
#include "ui/HelpWindows.h"
#include "ui/InsightBinder.h"
#include "ui/InsightPanel.h"
#include "workspace/InsightPart.h"
#include "ui/MainWindow.h"
#include "lp/NumberText.h"
#include "ui/OutputBinder.h"
#include "ui/SalesBinder.h"
#include "workspace/SalesPart.h"
#include "workspace/OutputPart.h"
#include "workspace/Program.h"
#include "ui/QtUserDialogs.h"
#include "ui/ReadOnlyMode.h"

#include <QAction>
#include <QCoreApplication>
#include <QLocale>
#include <QStatusBar>

namespace mixtal::ui {

documents::RegionalSettings RegionalSettingsOf(const QLocale& locale) {
    documents::RegionalSettings settings = documents::EnUsRegionalSettings();
    if (locale.language() == QLocale::C) {
        return settings;
    }
    settings.decimalSeparator = locale.decimalPoint().toStdString();
    settings.thousandsSeparator = locale.groupSeparator().toStdString();
    settings.negativeSign = locale.negativeSign().toStdString();
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    if (!symbol.isEmpty()) {
        settings.currencySymbol = symbol.toStdString();
        const QString sample = locale.toCurrencyString(1.0);
        const bool after = sample.indexOf(symbol) > sample.indexOf(locale.zeroDigit());
        settings.currencyPosition = after ? documents::CurrencyPosition::AfterNumber
                                          : documents::CurrencyPosition::BeforeNumber;
        settings.currencySpacing.assign(after ? 1 : 0, ' ');
    }
    return settings;
}

DesktopProgram::DesktopProgram(workspace::UserDialogs* dialogs) {
    const documents::RegionalSettings regional = RegionalSettingsOf(QLocale::system());
    if (regional.decimalSeparator.size() == 1) {
        lp::SetDecimalSeparator(regional.decimalSeparator.front());
    }
    if (dialogs == nullptr) {
        ownDialogs_ = std::make_unique<QtUserDialogs>();
        dialogs = ownDialogs_.get();
    }
    // Solver, material data module, tonnage data module; then the window.
    program_ = std::make_unique<workspace::Program>(
        std::filesystem::path(), workspace::DataUse::Window,
        [dialogs](const std::string& text) { return dialogs->OpenReadOnlyOrQuit(text); });
    if (program_->Start().QuitChosen())
        return;
    window_ = std::make_unique<MainWindow>();
    if (ownDialogs_)
        ownDialogs_->SetParent(window_.get());
    for (const std::string& message : program_->Start().Messages()) {
        dialogs->ShowMessage(message);
    }
    form_ = std::make_unique<workspace::TFormulateForm>(program_->Solver(), program_->Start(),
                                                        *dialogs, regional);
    output_ = std::make_unique<workspace::OutputPart>(*form_);
    editInfo_ = std::make_unique<workspace::EditInfoPart>(*form_);
    binder_ = new FormBinder(*window_, *form_);
    // The item pages: a part of the form, bound to their own widgets.
    items_ = std::make_unique<workspace::ItemsPart>(*form_);
    itemsBinder_ = new ItemsBinder(*window_, *items_, *dialogs, [this] { binder_->refresh(); });
    QObject::connect(binder_, &FormBinder::refreshed, itemsBinder_, &ItemsBinder::refresh);
    // The firm side: Customer page, tonnage pages and the "Example:" switch.
    firms_ =
        std::make_unique<workspace::FirmsPart>(*form_, [this] { items_->DataFolderChanged(); });
    firmsBinding_ = new FirmPagesBinding(*window_, firms_->Pages(), window_.get());
    // The switch takes a moment: each step is said in the status bar, and the window paints it
    // (and nothing the user does meanwhile is taken) before the step runs.
    firms_->SetProgress([this](const std::string& step) {
        window_->statusBar()->showMessage(QString::fromStdString(step));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    firmsBinding_->setReporter(
        [dialogs](const QString& message) { dialogs->ShowMessage(message.toStdString()); });
    QObject::connect(&firmsBinding_->exampleSwitch(), &ExampleSwitchBinder::switched, window_.get(),
                     [this] { binder_->refresh(); });
    outputBinder_ = new OutputBinder(*window_, *binder_, *form_, *output_);
    editInfoBinder_ = new EditInfoBinder(*window_, *binder_, *form_, *editInfo_);
    // Beside the output area: why a blend failed, what it costs, fluids at a design temperature.
    insight_ = std::make_unique<workspace::InsightPart>(*form_);
    auto* insightPanel = new InsightPanel;
    window_->formulate().addBesideOutput(insightPanel);
    insightBinder_ = new InsightBinder(*insightPanel, *insight_, *binder_);
    // Selling, the ticket history, the tonnage pages' commands and the price lists.
    sales_ = std::make_unique<workspace::SalesPart>(*form_, *output_);
    salesBinder_ = new SalesBinder(*window_, *binder_, *sales_);
    form_->FormCreate();
    bindHelpAndView(*insightBinder_);
    binder_->applyWindowLayout();
    binder_->refresh();
    if (form_->ReadOnly())
        ShowReadOnly(*window_, QString::fromStdString(form_->ReadOnlyReason()));
}

void DesktopProgram::bindHelpAndView(InsightBinder& insight) {
    const MainWindow::Actions& actions = window_->actions();
    QObject::connect(actions.costPanel, &QAction::toggled, &insight,
                     &InsightBinder::setPanelWanted);
    QObject::connect(actions.userGuide, &QAction::triggered, window_.get(), [this] {
        if (guide_ == nullptr) {
            guide_ = new UserGuideWindow(window_.get());
        }
        guide_->show();
        guide_->raise();
        guide_->activateWindow();
    });
    QObject::connect(actions.about, &QAction::triggered, window_.get(), [this] {
        AboutDialog about(window_.get());
        about.exec();
    });
}

DesktopProgram::~DesktopProgram() {
    // The binders go with the window, before the form and the parts they call; a part leaves
    // the form before the form goes.
    window_.reset();
    sales_.reset();
    firms_.reset();
    items_.reset();
    editInfo_.reset();
    output_.reset();
    insight_.reset();
    form_.reset();
    program_.reset();
}

}  // namespace mixtal::ui
