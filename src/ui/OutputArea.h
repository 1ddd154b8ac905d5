// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabBar;
class QTableView;

namespace mixtal::ui {

class CustomerPage;
class SwitchBox;

// The output area of the Formulate page: the tab bar "Customer", "Mix Sheet", "Legal Tag",
// "Invoice", "File Copy" over six layouts that lie on top of each other. Which layouts are
// visible is decided by the handlers, not by the tab bar: the Itemize button and the Tag/Mix
// toggle show layouts that have no tab of their own.
class OutputArea : public QWidget {
    Q_OBJECT

  public:
    enum class Page { Customer, MixSheet, LegalTag, Invoice, FileCopy };

    struct Controls {
        QTabBar* OutPutTabControl = nullptr;

        CustomerPage* FirmLayout = nullptr;
        QWidget* MixLayout = nullptr;
        QWidget* TagLayout = nullptr;
        QWidget* InvoiceLayout = nullptr;
        QWidget* FileLayout = nullptr;
        QWidget* ItemizeLayout = nullptr;

        // Mix sheet and batching panel.
        QPlainTextEdit* MixMemo = nullptr;
        QFrame* MixPanel1 = nullptr;
        QSpinBox* NumBatchesSpinBox = nullptr;
        QLabel* BatchesLabel = nullptr;
        QSpinBox* MaxBatchSpinBox = nullptr;
        QLabel* MaxLbsLabel = nullptr;
        QSpinBox* MaxCFSpinBox = nullptr;
        QLabel* MaxCFLabel = nullptr;
        QLineEdit* DensityEdit = nullptr;
        QLabel* DensityLabel = nullptr;
        SwitchBox* EqualSwitch = nullptr;
        QLabel* EqualLabel = nullptr;
        QLabel* TotalBatchLabel = nullptr;

        // Legal tag.
        QPlainTextEdit* LabelMemo = nullptr;
        QFrame* LabelPanel = nullptr;
        QLabel* LanguageLabel = nullptr;
        QComboBox* ComboEdit1 = nullptr;
        SwitchBox* Switch2 = nullptr;
        QLabel* ElementLabel = nullptr;

        // Invoice and its summary panel.
        QPlainTextEdit* InvoiceMemo = nullptr;
        QFrame* InvoicePanel = nullptr;
        QLabel* TonsLabel = nullptr;
        QLabel* PriceLabel = nullptr;
        QLabel* TotalLabel = nullptr;
        QLabel* CostLabel = nullptr;
        QLabel* MarginLabel = nullptr;
        QLabel* iTonsLabel = nullptr;
        QLabel* iPriceLabel = nullptr;
        QLabel* iTotalLabel = nullptr;
        QLabel* iCostLabel = nullptr;
        QLabel* iMarginLabel = nullptr;

        // File copy and itemized list.
        QPlainTextEdit* FileMemo = nullptr;
        QTableView* ItemizeGrid = nullptr;
    };

    explicit OutputArea(QWidget* parent = nullptr);

    const Controls& controls() const { return c_; }
    CustomerPage& customer() const { return *c_.FirmLayout; }

    // The layouts in stacking order.
    QList<QWidget*> layouts() const;
    // Makes one layout the only visible one, as a tab click or the Itemize button does.
    void showOnly(QWidget* layout) const;
    // A control at the right end of the tab bar's row.
    void addToHeader(QWidget* widget);

  private:
    QWidget* buildMixLayout(QWidget* parent);
    QWidget* buildTagLayout(QWidget* parent);
    QWidget* buildInvoiceLayout(QWidget* parent);
    QWidget* buildFileLayout(QWidget* parent);
    QWidget* buildItemizeLayout(QWidget* parent);

    Controls c_;
    QHBoxLayout* header_ = nullptr;
};

}  // namespace mixtal::ui
