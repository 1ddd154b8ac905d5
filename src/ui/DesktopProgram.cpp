#include "DesktopProgram.h"

#include "FormBinder.h"
#include "FormulateForm.h"
#include "FormulatePage.h"
#include "InsightBinder.h"
#include "InsightPanel.h"
#include "InsightPart.h"
#include "MainWindow.h"
#include "NumberText.h"
#include "Program.h"
#include "QtUserDialogs.h"

#include <QLocale>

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
    // Solver, material data module, tonnage data module; then the window.
    program_ = std::make_unique<workspace::Program>();
    window_ = std::make_unique<MainWindow>();
    if (dialogs == nullptr) {
        ownDialogs_ = std::make_unique<QtUserDialogs>(window_.get());
        dialogs = ownDialogs_.get();
    }
    for (const std::string& message : program_->Start().Messages()) {
        dialogs->ShowMessage(message);
    }
    form_ = std::make_unique<workspace::TFormulateForm>(program_->Solver(), program_->Start(),
                                                        *dialogs, regional);
    binder_ = new FormBinder(*window_, *form_);
    // Beside the output area: why a blend failed, what it costs, fluids at a design temperature.
    insight_ = std::make_unique<workspace::InsightPart>(*form_);
    auto* insightPanel = new InsightPanel;
    window_->formulate().addBesideOutput(insightPanel);
    insightBinder_ = new InsightBinder(*insightPanel, *insight_, *binder_);
    form_->FormCreate();
    binder_->refresh();
}

DesktopProgram::~DesktopProgram() {
    // The binder goes with the window, before the form it calls.
    window_.reset();
    insight_.reset();
    form_.reset();
    program_.reset();
}

}  // namespace mixtal::ui
