// SPDX-License-Identifier: Apache-2.0
#include "ui/OutputArea.h"

#include "documents/MixSheet.h"
#include "ui/CustomerPage.h"
#include "ui/FitToWidth.h"
#include "ui/SwitchBox.h"
#include "ui/WidgetFactory.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace mixtal::ui {

namespace {

// Point size given to make::memo for the mix sheet's text; the invoice memo gets the smaller size
// below, and the tag and file memos get none.
constexpr int kMixMemoPointSize = 14;
constexpr int kInvoiceMemoPointSize = 11;

// Makes an empty, named child of `parent` for one overlapping layer; the caller adds its layout
// and contents.
QWidget* layer(QWidget* parent, const char* name) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    // Layers overlap; an opaque background keeps the lower ones from showing through.
    widget->setAutoFillBackground(true);
    return widget;
}

// A layer that holds one widget filling it.
QWidget* layerHolding(QWidget* layerWidget, QWidget* content) {
    auto* layout = new QVBoxLayout(layerWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return layerWidget;
}

}  // namespace

OutputArea::OutputArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OutputArea"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The tab titles are added in the order of the Page enum, so a tab's index equals
    // static_cast<int>(Page): Customer 0, Mix Sheet 1, Legal Tag 2, Invoice 3, File Copy 4.
    c_.OutPutTabControl = new QTabBar(this);
    c_.OutPutTabControl->setObjectName(QStringLiteral("OutPutTabControl"));
    c_.OutPutTabControl->setExpanding(false);
    c_.OutPutTabControl->setDocumentMode(true);
    // A click on a tab keeps the focus in the output area instead of leaving it where a hidden
    // page had it.
    c_.OutPutTabControl->setFocusPolicy(Qt::StrongFocus);
    // Tabs that scroll move under the pointer between press and release; narrow, the titles are
    // shortened instead.
    c_.OutPutTabControl->setUsesScrollButtons(false);
    c_.OutPutTabControl->setElideMode(Qt::ElideRight);
    for (const char* title : {"Customer", "Mix Sheet", "Legal Tag", "Invoice", "File Copy"}) {
        c_.OutPutTabControl->addTab(QString::fromLatin1(title));
    }
    // The tab bar takes stretch 1 in this row, so widgets added later through addToHeader sit
    // packed at the right end.
    header_ = new QHBoxLayout;
    header_->setContentsMargins(0, 0, 0, 0);
    header_->addWidget(c_.OutPutTabControl, 1);
    layout->addLayout(header_);

    auto* stack = new QFrame(this);
    stack->setObjectName(QStringLiteral("OutputLayouts"));
    stack->setFrameShape(QFrame::StyledPanel);
    // All six layers go into the same grid cell (0, 0) and so lie on top of each other; their
    // addWidget order here is the order layouts() returns.
    auto* stackLayout = new QGridLayout(stack);
    c_.FirmLayout = new CustomerPage(stack);
    // The customer page is not made by layer(), so it needs its own opaque background to hide the
    // layers beneath it.
    c_.FirmLayout->setAutoFillBackground(true);
    stackLayout->addWidget(c_.FirmLayout, 0, 0);
    stackLayout->addWidget(buildMixLayout(stack), 0, 0);
    stackLayout->addWidget(buildTagLayout(stack), 0, 0);
    stackLayout->addWidget(buildInvoiceLayout(stack), 0, 0);
    stackLayout->addWidget(buildFileLayout(stack), 0, 0);
    // The itemize layer has no tab; only showOnly brings it up.
    stackLayout->addWidget(buildItemizeLayout(stack), 0, 0);
    layout->addWidget(stack, 1);

    // At start only the invoice is shown; the tab bar says so too.
    showOnly(c_.InvoiceLayout);
    // Page::Invoice is index 3, the "Invoice" tab.
    c_.OutPutTabControl->setCurrentIndex(static_cast<int>(Page::Invoice));
}

// Appends after the stretching tab bar, so each widget added lands right of the ones before it.
void OutputArea::addToHeader(QWidget* widget) {
    header_->addWidget(widget);
}

QList<QWidget*> OutputArea::layouts() const {
    // Same order as the stacking in the constructor: customer, mix, tag, invoice, file, itemize.
    return {c_.FirmLayout,    c_.MixLayout,  c_.TagLayout,
            c_.InvoiceLayout, c_.FileLayout, c_.ItemizeLayout};
}

namespace {

// The first widget inside `layer` that takes focus from the keyboard.
QWidget* FirstFocusableIn(QWidget* layer) {
    // Walks the focus chain starting just after `layer` and stops when it comes back to `layer` or
    // reaches null, so the walk ends even when the layer has no focusable child.
    for (QWidget* next = layer->nextInFocusChain(); next != nullptr && next != layer;
         next = next->nextInFocusChain()) {
        // Skips widgets outside the layer, hidden within it, or disabled. It also skips widgets
        // whose focus policy lacks the Tab bit, such as those that take focus only by click.
        if (layer->isAncestorOf(next) && next->isVisibleTo(layer) && next->isEnabled() &&
            (next->focusPolicy() & Qt::TabFocus) != 0) {
            return next;
        }
    }
    return nullptr;
}

}  // namespace

void OutputArea::showOnly(QWidget* layout) const {
    // Focus in a layer about to be hidden would fall to the next control of the window (the
    // group name, its text selected for the next key to replace): it moves into the layer shown.
    QWidget* focused = QApplication::focusWidget();
    // Checked before any visibility changes: once the focused layer is hidden, focus has already
    // moved and the original holder can no longer be seen.
    bool focusLeaves = false;
    for (QWidget* each : layouts()) {
        // True only when the focus sits in a layer other than the one being shown; focus already
        // inside `layout`, or nowhere, stays where it is.
        focusLeaves |= each != layout && focused != nullptr && each->isAncestorOf(focused);
    }
    for (QWidget* each : layouts()) {
        each->setVisible(each == layout);
    }
    // With a null `layout`, every layer is hidden and focus is not moved.
    if (focusLeaves && layout != nullptr) {
        // When the shown layer has nothing to take focus, the tab bar takes it; its StrongFocus
        // policy lets it accept focus.
        QWidget* target = FirstFocusableIn(layout);
        (target != nullptr ? target : static_cast<QWidget*>(c_.OutPutTabControl))
            ->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* OutputArea::buildMixLayout(QWidget* parent) {
    QWidget* mix = layer(parent, "MixLayout");
    // Stored before the memo and panel are built, since they are parented to this layer.
    c_.MixLayout = mix;
    auto* layout = new QVBoxLayout(mix);
    layout->setContentsMargins(0, 0, 0, 0);
    c_.MixMemo = make::memo(mix, "MixMemo", kMixMemoPointSize);
    // FitLinesToWidth is applied to each memo: mix, tag, invoice and file.
    FitLinesToWidth(c_.MixMemo);
    // Stretch 1 gives the memo the height the batching panel below does not use.
    layout->addWidget(c_.MixMemo, 1);

    c_.MixPanel1 = make::panel(mix, "MixPanel1");
    auto* panel = new QGridLayout(c_.MixPanel1);
    // A count of the batches the order takes, as many as an order can need.
    c_.NumBatchesSpinBox = make::spinBox(c_.MixPanel1, "NumBatchesSpinBox",
                                         {documents::kMinBatches, documents::kMaxBatches, 1, 1});
    c_.MaxBatchSpinBox = make::spinBox(c_.MixPanel1, "MaxBatchSpinBox", {1, 40000, 2000, 10});
    c_.MaxCFSpinBox = make::spinBox(c_.MixPanel1, "MaxCFSpinBox", {1, 40000, 200, 1});
    c_.DensityEdit = make::edit(c_.MixPanel1, "DensityEdit", QStringLiteral("10"));
    c_.DensityEdit->setMaximumWidth(80);
    c_.EqualSwitch = make::switchBox(c_.MixPanel1, "EqualSwitch", QString(), true);
    c_.EqualSwitch->setToolTip(QStringLiteral("On: batches of equal size"));
    c_.EqualLabel = make::label(c_.MixPanel1, "EqualLabel", QStringLiteral("="));
    // The label is kept at least as wide as "<>" plus 4 pixels, so a text of that width fits
    // without the row resizing.
    c_.EqualLabel->setMinimumWidth(
        c_.EqualLabel->fontMetrics().horizontalAdvance(QStringLiteral("<>")) + 4);
    c_.TotalBatchLabel = make::label(c_.MixPanel1, "TotalBatchLabel", QString());
    // Hidden at start; the label is created here but only shown from elsewhere.
    c_.TotalBatchLabel->hide();

    c_.BatchesLabel =
        make::formRow(panel, 0, 0, "BatchesLabel", QStringLiteral("Batches"), c_.NumBatchesSpinBox);
    c_.MaxLbsLabel =
        make::formRow(panel, 0, 1, "MaxLbsLabel", QStringLiteral("Max Lbs."), c_.MaxBatchSpinBox);
    c_.MaxCFLabel =
        make::formRow(panel, 1, 0, "MaxCFLabel", QStringLiteral("Max CF."), c_.MaxCFSpinBox);
    c_.DensityLabel =
        make::formRow(panel, 1, 1, "DensityLabel", QStringLiteral("LB/CF"), c_.DensityEdit);
    auto* equalRow = new QHBoxLayout;
    equalRow->addWidget(c_.EqualSwitch);
    equalRow->addWidget(c_.EqualLabel);
    equalRow->addStretch();
    // The equal switch and its label go in column 4; column 5 takes the stretch, so the four form
    // columns keep their natural width on the left.
    panel->addLayout(equalRow, 0, 4);
    panel->addWidget(c_.TotalBatchLabel, 1, 4);
    panel->setColumnStretch(5, 1);
    layout->addWidget(c_.MixPanel1);
    return mix;
}

QWidget* OutputArea::buildTagLayout(QWidget* parent) {
    QWidget* tag = layer(parent, "TagLayout");
    c_.TagLayout = tag;
    auto* layout = new QVBoxLayout(tag);
    layout->setContentsMargins(0, 0, 0, 0);

    c_.LabelPanel = make::panel(tag, "LabelPanel");
    auto* panel = new QHBoxLayout(c_.LabelPanel);
    c_.LanguageLabel = make::label(c_.LabelPanel, "LanguageLabel", QStringLiteral("Language"));
    c_.ComboEdit1 = make::comboBox(
        c_.LabelPanel, "ComboEdit1",
        {QStringLiteral("English"), QStringLiteral("French"), QStringLiteral("Spanish"),
         QStringLiteral("German"), QStringLiteral("Russian")});
    // Lets the label's mnemonic move focus to the language list.
    c_.LanguageLabel->setBuddy(c_.ComboEdit1);
    c_.ElementLabel = make::label(c_.LabelPanel, "ElementLabel", QStringLiteral("Element"));
    c_.Switch2 = make::switchBox(c_.LabelPanel, "Switch2", QString(), false);
    panel->addWidget(c_.LanguageLabel);
    panel->addWidget(c_.ComboEdit1);
    panel->addStretch();
    panel->addWidget(c_.ElementLabel);
    panel->addWidget(c_.Switch2);
    // No operation reads the "Element" switch; it is not shown.
    c_.ElementLabel->hide();
    c_.Switch2->hide();
    layout->addWidget(c_.LabelPanel);

    // The tag memo gets no point size, unlike the mix and invoice memos.
    c_.LabelMemo = make::memo(tag, "LabelMemo");
    FitLinesToWidth(c_.LabelMemo);
    layout->addWidget(c_.LabelMemo, 1);
    return tag;
}

QWidget* OutputArea::buildInvoiceLayout(QWidget* parent) {
    QWidget* invoice = layer(parent, "InvoiceLayout");
    c_.InvoiceLayout = invoice;
    // A horizontal layout: the memo on the left takes the stretch, and the summary panel keeps its
    // width on the right.
    auto* layout = new QHBoxLayout(invoice);
    layout->setContentsMargins(0, 0, 0, 0);
    c_.InvoiceMemo = make::memo(invoice, "InvoiceMemo", kInvoiceMemoPointSize);
    FitLinesToWidth(c_.InvoiceMemo);
    layout->addWidget(c_.InvoiceMemo, 1);

    c_.InvoicePanel = make::panel(invoice, "InvoicePanel");
    auto* panel = new QGridLayout(c_.InvoicePanel);
    // Each row holds the addresses of two Controls fields, so the loop below can fill c_ for every
    // caption and value pair without repeating the same code.
    struct SummaryRow {
        QLabel** caption;
        const char* captionName;
        const char* captionText;
        QLabel** value;
        const char* valueName;
        const char* valueText;
    };
    // The value texts are only initial placeholders; OutputBinder::refresh replaces them with the
    // view's invoice summary.
    const SummaryRow rows[] = {
        {&c_.TonsLabel, "TonsLabel", "Tons", &c_.iTonsLabel, "iTonsLabel", "1.0"},
        {&c_.PriceLabel, "PriceLabel", "Price", &c_.iPriceLabel, "iPriceLabel", "$250.00"},
        {&c_.TotalLabel, "TotalLabel", "Total", &c_.iTotalLabel, "iTotalLabel", "$250.00"},
        {&c_.CostLabel, "CostLabel", "Cost", &c_.iCostLabel, "iCostLabel", "$220.00"},
        {&c_.MarginLabel, "MarginLabel", "Margin", &c_.iMarginLabel, "iMarginLabel", "%20.5"},
    };
    int row = 0;
    for (const SummaryRow& summary : rows) {
        *summary.caption = make::label(c_.InvoicePanel, summary.captionName,
                                       QString::fromLatin1(summary.captionText));
        *summary.value =
            make::label(c_.InvoicePanel, summary.valueName, QString::fromLatin1(summary.valueText));
        (*summary.value)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*summary.value)->setTextInteractionFlags(Qt::TextSelectableByMouse);
        panel->addWidget(*summary.caption, row, 0);
        panel->addWidget(*summary.value, row, 1);
        ++row;
    }
    // After five rows `row` is 5; stretching that empty row keeps the summary packed at the top.
    panel->setRowStretch(row, 1);
    // At 150 pixels the panel keeps room for the values when the memo takes the width.
    c_.InvoicePanel->setMinimumWidth(150);
    layout->addWidget(c_.InvoicePanel);
    return invoice;
}

QWidget* OutputArea::buildFileLayout(QWidget* parent) {
    c_.FileLayout = layer(parent, "FileLayout");
    c_.FileMemo = make::memo(c_.FileLayout, "FileMemo");
    FitLinesToWidth(c_.FileMemo);
    // The file copy layer is only its memo, filling the layer.
    return layerHolding(c_.FileLayout, c_.FileMemo);
}

QWidget* OutputArea::buildItemizeLayout(QWidget* parent) {
    c_.ItemizeLayout = layer(parent, "ItemizeLayout");
    // The itemized list layer is only this table, filling the layer; its model is set by
    // OutputBinder.
    c_.ItemizeGrid = make::grid(c_.ItemizeLayout, "ItemizeGrid");
    return layerHolding(c_.ItemizeLayout, c_.ItemizeGrid);
}

}  // namespace mixtal::ui
