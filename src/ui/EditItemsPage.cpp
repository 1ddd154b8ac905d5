// SPDX-License-Identifier: Apache-2.0
#include "ui/EditItemsPage.h"

#include "ui/RecordNavigator.h"
#include "ui/WidgetFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace mixtal::ui {

namespace {

// Ranges given to make::spinBox for MarginSpinBox and PlacesSpinBox.
constexpr make::SpinRange kMarginRange{0, 100, 20, 1};
constexpr make::SpinRange kPlacesRange{0, 100, 2, 1};
// Width limit of each analysis box; the technical property edits and that grid's box column use it
// too.
constexpr int kAnalysisBoxWidth = 70;

// One nutrient row: its caption and the field names of its total, water-soluble and chelated
// boxes. A null name leaves that column empty; only the secondary panel uses that.
struct Element {
    const char* caption;
    const char* total;
    const char* waterSoluble;
    const char* chelated;
};

// Boron to zinc: total, water-soluble and chelated part.
constexpr Element kMinorElements[] = {
    {"Boron", "B", "WSB", "CHB"},        {"Cobalt", "CO", "WSCO", "CHCO"},
    {"Copper", "CU", "WSCU", "CHCU"},    {"Iron", "FE", "WSFE", "CHFE"},
    {"Manganese", "MN", "WSMN", "CHMN"}, {"Molybdenum", "MO", "WSMO", "CHMO"},
    {"Zinc", "ZN", "WSZN", "CHZN"},
};

struct Metal {
    const char* caption;
    const char* field;
};

// Captions and field names of the non-nutrient panel, one row each in this order.
constexpr Metal kNonNutrientMetals[] = {
    {"Arsenic", "AS"}, {"Cadminum", "CD"}, {"Mercury", "HG"},
    {"Lead", "PB"},    {"Nickel", "NI"},   {"Selenium", "SE"},
};

// Wraps a page in a frameless scroll area that resizes the page to fit. The scroll area gets the
// page's object name, since the scroll area is what the tab holds.
QWidget* scrolled(QWidget* content, const char* pageName) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QString::fromLatin1(pageName));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

// The caption at the start of a panel row, naming the row's first box.
void rowCaption(QGridLayout* grid, int row, const QString& text, QWidget* box) {
    // The caption's buddy is the box, so its mnemonic moves focus there.
    auto* caption = new QLabel(text, grid->parentWidget());
    caption->setBuddy(box);
    grid->addWidget(caption, row, 0);
}

// Centred header label for a column of boxes.
QLabel* columnHeader(QWidget* parent, const QString& text) {
    auto* header = new QLabel(text, parent);
    header->setAlignment(Qt::AlignCenter);
    return header;
}

}  // namespace

EditItemsPage::EditItemsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabItem3"));
    auto* layout = new QVBoxLayout(this);
    c_.Tabs = new QTabWidget(this);
    c_.Tabs->setObjectName(QStringLiteral("EditItemsTabControl"));
    // Tabs are added in the order Information, Grade, Technical, Sources. The binder compares a
    // clicked tab's index with EditItemsPage::Page::Sources, so that enum must follow this order.
    c_.Tabs->addTab(buildInformationPage(), QStringLiteral("Information"));
    c_.Tabs->addTab(buildGradePage(), QStringLiteral("Grade"));
    c_.Tabs->addTab(buildTechnicalPage(), QStringLiteral("Technical"));
    c_.Tabs->addTab(buildSourcesPage(), QStringLiteral("Sources"));
    layout->addWidget(c_.Tabs);
}

// Every MyFert box is made here: right-aligned, no wider than kAnalysisBoxWidth, and entered in
// myFertBoxes under its field name, which is where the binder finds the boxes to bind.
QLineEdit* EditItemsPage::myFertBox(QWidget* parent, const char* objectName, const char* field) {
    QLineEdit* box = make::edit(parent, objectName);
    box->setMaximumWidth(kAnalysisBoxWidth);
    box->setAlignment(Qt::AlignRight);
    c_.myFertBoxes.insert(QString::fromLatin1(field), box);
    return box;
}

QWidget* EditItemsPage::buildInformationPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("InformationTabItem"));
    auto* layout = new QVBoxLayout(page);
    // The hint and the navigator sit above the three columns.
    c_.ItemsHint = make::hint(page, "EditItemsHint");
    layout->addWidget(c_.ItemsHint);
    c_.BindNavigatorItem = new RecordNavigator(page);
    c_.BindNavigatorItem->setObjectName(QStringLiteral("BindNavigatorItem"));
    layout->addWidget(c_.BindNavigatorItem);

    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);

    auto* item = new QGroupBox(QStringLiteral("Item"), page);
    item->setObjectName(QStringLiteral("ItemGroup"));
    auto* itemGrid = new QGridLayout(item);
    c_.edDescription = make::edit(item, "edDescription");
    c_.Loc = make::edit(item, "Loc");
    c_.Item = make::edit(item, "Item");
    c_.AccountNumberEdit = make::edit(item, "AccountNumberEdit");
    c_.MixNameEdit = make::edit(item, "MixNameEdit");
    c_.CCDBEdit = make::edit(item, "CCDBEdit");
    // The location and code boxes are narrower than the other text boxes.
    c_.Loc->setMaximumWidth(60);
    c_.Item->setMaximumWidth(120);
    // Rows 0 to 5 pair a caption with its box. The two check boxes follow in rows 6 and 7 under
    // the boxes' column, and row 8's stretch keeps them all at the top.
    make::formRow(itemGrid, 0, 0, "edDescriptionLabel", QStringLiteral("Description"),
                  c_.edDescription);
    make::formRow(itemGrid, 1, 0, "LocLabel", QStringLiteral("Location"), c_.Loc);
    make::formRow(itemGrid, 2, 0, "ItemLabel", QStringLiteral("Item Code"), c_.Item);
    make::formRow(itemGrid, 3, 0, "AccountNumberLabel", QStringLiteral("Account Number"),
                  c_.AccountNumberEdit);
    make::formRow(itemGrid, 4, 0, "MixNameLabel", QStringLiteral("Mix Name"), c_.MixNameEdit);
    make::formRow(itemGrid, 5, 0, "CCDBLabel", QStringLiteral("Community Chemical Database Key"),
                  c_.CCDBEdit);
    c_.BillableCheck = make::checkBox(item, "BillableCheck", QStringLiteral("Billable"));
    c_.MixedItemCheck = make::checkBox(item, "MixedItemCheck", QStringLiteral("MixedItem"));
    itemGrid->addWidget(c_.BillableCheck, 6, 1);
    itemGrid->addWidget(c_.MixedItemCheck, 7, 1);
    itemGrid->setRowStretch(8, 1);
    // The Item, Pricing and side columns share the width 3 : 2 : 1.
    columns->addWidget(item, 3);

    auto* pricing = new QGroupBox(QStringLiteral("Pricing"), page);
    pricing->setObjectName(QStringLiteral("PricingGroup"));
    auto* priceGrid = new QGridLayout(pricing);
    // Starts empty; the unit names come from the binder's fillUnitList.
    c_.UOMComboBox = make::comboBox(pricing, "UOMComboBox", {});
    c_.UOMComboBox->setMinimumContentsLength(10);
    c_.BlendCost = make::edit(pricing, "BlendCost");
    c_.Price1 = make::edit(pricing, "Price1");
    c_.MarginSpinBox = make::spinBox(pricing, "MarginSpinBox", kMarginRange);
    c_.PlacesSpinBox = make::spinBox(pricing, "PlacesSpinBox", kPlacesRange);
    // Starts at 0.0; the binder reads its text when it works the price out from the margin.
    c_.TonEdit = make::edit(pricing, "TonEdit", QStringLiteral("0.0"));
    for (QWidget* box : {static_cast<QWidget*>(c_.BlendCost), static_cast<QWidget*>(c_.Price1),
                         static_cast<QWidget*>(c_.TonEdit)}) {
        box->setMaximumWidth(140);
    }
    c_.MarginSpinBox->setMaximumWidth(90);
    c_.PlacesSpinBox->setMaximumWidth(90);
    // The captions are kept in the controls as well as shown.
    c_.Label95 =
        make::formRow(priceGrid, 0, 0, "Label95", QStringLiteral("Blend Unit"), c_.UOMComboBox);
    c_.Label98 =
        make::formRow(priceGrid, 1, 0, "Label98", QStringLiteral("Blend cost"), c_.BlendCost);
    c_.Label3 = make::formRow(priceGrid, 2, 0, "Label3", QStringLiteral("Blend Price"), c_.Price1);
    c_.Label5 =
        make::formRow(priceGrid, 3, 0, "Label5", QStringLiteral("Margin %"), c_.MarginSpinBox);
    c_.PlacesLabel =
        make::formRow(priceGrid, 4, 0, "PlacesLabel", QStringLiteral("Places"), c_.PlacesSpinBox);
    c_.Label6 = make::formRow(priceGrid, 5, 0, "Label6", QStringLiteral("$/Ton"), c_.TonEdit);
    c_.MarginButton = make::button(pricing, "MarginButton", QStringLiteral("Margin"));
    c_.MarginAllButton = make::button(pricing, "MarginAllButton", QStringLiteral("Margin All"));
    c_.EstimateCostsButton =
        make::button(pricing, "EstimateCostsButton", QStringLiteral("Estimate Costs"));
    auto* priceButtons = new QHBoxLayout;
    priceButtons->addWidget(c_.MarginButton);
    priceButtons->addWidget(c_.MarginAllButton);
    priceButtons->addWidget(c_.EstimateCostsButton);
    // The three price buttons share one row spanning the caption and box columns.
    priceGrid->addLayout(priceButtons, 6, 0, 1, 2);
    c_.ImportCostsButton =
        make::button(pricing, "ImportCostsButton", QStringLiteral("Import Costs..."));
    c_.ImportCostsButton->setToolTip(
        QStringLiteral("Read a supplier's price list (CSV) into the blend costs, after a "
                       "preview"));
    c_.ExportItemsButton =
        make::button(pricing, "ExportItemsButton", QStringLiteral("Export Items..."));
    c_.ExportItemsButton->setToolTip(
        QStringLiteral("Write the items with their costs and prices to a CSV file"));
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(c_.ImportCostsButton);
    listButtons->addWidget(c_.ExportItemsButton);
    priceGrid->addLayout(listButtons, 7, 0, 1, 2);
    // Row 8 stretches and column 2, right of the boxes, takes spare width, keeping the grid packed
    // at the top left.
    priceGrid->setRowStretch(8, 1);
    priceGrid->setColumnStretch(2, 1);
    columns->addWidget(pricing, 2);

    auto* sideColumn = new QVBoxLayout;
    auto* filter = new QGroupBox(QStringLiteral("Filter"), page);
    filter->setObjectName(QStringLiteral("ItemFilterGroup"));
    auto* filterLayout = new QVBoxLayout(filter);
    // The row index is what the binder passes to ItemFilterListClick, so these captions must stay
    // in this order.
    c_.ItemFilterList = make::listBox(
        filter, "ItemFilterList",
        {QStringLiteral("All"), QStringLiteral("Fertilizer"), QStringLiteral("Chemicals"),
         QStringLiteral("Serves"), QStringLiteral("Other"), QStringLiteral("Assemblies")});
    // All is chosen at start.
    c_.ItemFilterList->setCurrentRow(0);
    // Tall enough for every row without a scroll bar: one row's height times the rows, plus both
    // frame edges and 4 pixels. With 16-pixel rows and a 1-pixel frame that is 16 × 6 + 2 + 4 =
    // 102.
    c_.ItemFilterList->setFixedHeight(c_.ItemFilterList->sizeHintForRow(0) *
                                          c_.ItemFilterList->count() +
                                      2 * c_.ItemFilterList->frameWidth() + 4);
    filterLayout->addWidget(c_.ItemFilterList);
    sideColumn->addWidget(filter);

    auto* kind = new QGroupBox(QStringLiteral("Type"), page);
    kind->setObjectName(QStringLiteral("ItemTypeGroup"));
    auto* kindLayout = new QVBoxLayout(kind);
    // The four radios share the group box as parent, which makes them exclusive among themselves
    // while auto-exclusive is on.
    c_.FertilizerTypeRadio = make::radio(kind, "FertilizerTypeRadio", QStringLiteral("Fertilizer"));
    c_.ChemicalTypeRadio = make::radio(kind, "ChemicalTypeRadio", QStringLiteral("Chemical"));
    c_.ServiceTypeRadio = make::radio(kind, "ServiceTypeRadio", QStringLiteral("Service"));
    c_.OtherTypeRadio = make::radio(kind, "OtherTypeRadio", QStringLiteral("Other"));
    for (QRadioButton* type :
         {c_.FertilizerTypeRadio, c_.ChemicalTypeRadio, c_.ServiceTypeRadio, c_.OtherTypeRadio}) {
        kindLayout->addWidget(type);
    }
    sideColumn->addWidget(kind);
    sideColumn->addStretch();
    columns->addLayout(sideColumn, 1);
    // The stretch below the columns keeps them at the top of the page.
    layout->addStretch(1);
    return page;
}

QWidget* EditItemsPage::buildGradePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* npk = new QHBoxLayout;
    // The N, P and K boxes take their field names as object names; each caption shows that name
    // and is its box's buddy.
    c_.N = myFertBox(page, "N", "N");
    c_.P = myFertBox(page, "P", "P");
    c_.K = myFertBox(page, "K", "K");
    for (QLineEdit* box : {c_.N, c_.P, c_.K}) {
        auto* caption = new QLabel(box->objectName(), page);
        caption->setObjectName(box->objectName() + QStringLiteral("Label"));
        caption->setBuddy(box);
        npk->addWidget(caption);
        npk->addWidget(box);
        npk->addSpacing(12);
    }
    npk->addStretch();
    layout->addLayout(npk);

    auto* checks = new QHBoxLayout;
    // Each check shows one panel below; the pairing is made at the end of this method.
    c_.CheckBox1 = make::checkBox(page, "CheckBox1", QStringLiteral("Nitrogen Detail"));
    c_.CheckBox2 = make::checkBox(page, "CheckBox2", QStringLiteral("Secondary Nutrients"));
    c_.CheckBox3 = make::checkBox(page, "CheckBox3", QStringLiteral("Minor Nutrients"));
    c_.CheckBox4 = make::checkBox(page, "CheckBox4", QStringLiteral("Non-Nutrient Metals"));
    for (QCheckBox* check : {c_.CheckBox1, c_.CheckBox2, c_.CheckBox3, c_.CheckBox4}) {
        checks->addWidget(check);
    }
    checks->addStretch();
    layout->addLayout(checks);

    // The nitrogen detail panel takes the whole width. The other three sit in one row, aligned to
    // the top so a short panel is not stretched.
    layout->addWidget(buildDetailPanel(page));
    auto* panels = new QHBoxLayout;
    panels->addWidget(buildSecondaryPanel(page), 0, Qt::AlignTop);
    panels->addWidget(buildMinorPanel(page), 0, Qt::AlignTop);
    panels->addWidget(buildNonNutrientPanel(page), 0, Qt::AlignTop);
    panels->addStretch();
    layout->addLayout(panels);
    layout->addStretch(1);

    // Each check box shows its panel; nothing else depends on them.
    const std::pair<QCheckBox*, QFrame*> switches[] = {{c_.CheckBox1, c_.PanelDetail},
                                                       {c_.CheckBox2, c_.PanelSecondary},
                                                       {c_.CheckBox3, c_.PanelMinor},
                                                       {c_.CheckBox4, c_.PanelNonNutrient}};
    // Each panel starts shown or hidden by its check's state and then follows toggled, so a panel
    // is hidden exactly while its check is off.
    for (const auto& [check, panel] : switches) {
        panel->setVisible(check->isChecked());
        connect(check, &QCheckBox::toggled, panel, &QWidget::setVisible);
    }
    // The grade page is returned inside a scroll area named GradeTabItem, which is what the tab
    // holds.
    return scrolled(page, "GradeTabItem");
}

// Nitrogen forms in columns: caption above box, one column per form in the table's order, and a
// stretch column after the last (column 7 for the seven forms).
QFrame* EditItemsPage::buildDetailPanel(QWidget* parent) {
    c_.PanelDetail = make::panel(parent, "PanelDetail");
    auto* grid = new QGridLayout(c_.PanelDetail);
    struct Form {
        QLineEdit** box;
        const char* objectName;
        const char* field;
        const char* caption;
    };
    const Form forms[] = {
        {&c_.AmmN, "AmmN", "AMMN", "Amm"},     {&c_.NitN, "NitN", "NITN", "Nit"},
        {&c_.UreaN, "UreaN", "UREAN", "Urea"}, {&c_.OtherN, "OtherN", "OTHERN", "Other"},
        {&c_.WinN, "WinN", "WINN", "Win"},     {&c_.Coat, "Coat", "COATN", "Coat"},
        {&c_.Slow, "Slow", "SLOWN", "Slow"},
    };
    int column = 0;
    for (const Form& form : forms) {
        *form.box = myFertBox(c_.PanelDetail, form.objectName, form.field);
        QLabel* caption = columnHeader(c_.PanelDetail, QString::fromLatin1(form.caption));
        caption->setBuddy(*form.box);
        grid->addWidget(caption, 0, column);
        grid->addWidget(*form.box, 1, column);
        ++column;
    }
    grid->setColumnStretch(column, 1);
    return c_.PanelDetail;
}

// Header row 0 names the columns; elements fill rows 1 to 4. A null name leaves its cell empty:
// Sulfur has no chelated box and Chlorine has only a total.
QFrame* EditItemsPage::buildSecondaryPanel(QWidget* parent) {
    c_.PanelSecondary = make::panel(parent, "PanelSecondary");
    auto* grid = new QGridLayout(c_.PanelSecondary);
    grid->addWidget(columnHeader(c_.PanelSecondary, QStringLiteral("Total")), 0, 1);
    grid->addWidget(columnHeader(c_.PanelSecondary, QStringLiteral("W.S.")), 0, 2);
    grid->addWidget(columnHeader(c_.PanelSecondary, QStringLiteral("Che'")), 0, 3);
    const Element secondary[] = {
        {"Calcium", "CA", "WSCA", "CHCA"},
        {"Magnesium", "MG", "WSMG", "CHMG"},
        {"Sulfur", "S", "WSS", nullptr},
        {"Chlorine", "CL", nullptr, nullptr},
    };
    int row = 1;
    for (const Element& element : secondary) {
        QLineEdit* total = myFertBox(c_.PanelSecondary, element.total, element.total);
        rowCaption(grid, row, QString::fromLatin1(element.caption), total);
        grid->addWidget(total, row, 1);
        if (element.waterSoluble != nullptr) {
            grid->addWidget(
                myFertBox(c_.PanelSecondary, element.waterSoluble, element.waterSoluble), row, 2);
        }
        if (element.chelated != nullptr) {
            grid->addWidget(myFertBox(c_.PanelSecondary, element.chelated, element.chelated), row,
                            3);
        }
        ++row;
    }
    // Sulfur's second box holds free sulfur rather than a water-soluble part.
    QLineEdit* freeSulfur = c_.myFertBoxes.value(QStringLiteral("WSS"));
    // The WSS box is looked up by its field name. Its caption goes to row 3, column 3: row 3 is
    // Sulfur's (Calcium 1, Magnesium 2, Sulfur 3), and column 3 is free because Sulfur has no
    // chelated box. Reordering the table above moves the caption off its row.
    freeSulfur->setToolTip(QStringLiteral("Free"));
    auto* freeCaption = new QLabel(QStringLiteral("Free"), c_.PanelSecondary);
    freeCaption->setBuddy(freeSulfur);
    grid->addWidget(freeCaption, 3, 3);
    return c_.PanelSecondary;
}

// All seven minor elements have all three boxes, so rows 1 to 7 are full.
QFrame* EditItemsPage::buildMinorPanel(QWidget* parent) {
    c_.PanelMinor = make::panel(parent, "PanelMinor");
    auto* grid = new QGridLayout(c_.PanelMinor);
    grid->addWidget(columnHeader(c_.PanelMinor, QStringLiteral("Total")), 0, 1);
    grid->addWidget(columnHeader(c_.PanelMinor, QStringLiteral("W.S.")), 0, 2);
    grid->addWidget(columnHeader(c_.PanelMinor, QStringLiteral("Che'")), 0, 3);
    int row = 1;
    for (const Element& element : kMinorElements) {
        QLineEdit* total = myFertBox(c_.PanelMinor, element.total, element.total);
        rowCaption(grid, row, QString::fromLatin1(element.caption), total);
        grid->addWidget(total, row, 1);
        grid->addWidget(myFertBox(c_.PanelMinor, element.waterSoluble, element.waterSoluble), row,
                        2);
        grid->addWidget(myFertBox(c_.PanelMinor, element.chelated, element.chelated), row, 3);
        ++row;
    }
    return c_.PanelMinor;
}

// No header row: the metals fill rows 0 to 5, caption then box.
QFrame* EditItemsPage::buildNonNutrientPanel(QWidget* parent) {
    c_.PanelNonNutrient = make::panel(parent, "PanelNonNutrient");
    auto* grid = new QGridLayout(c_.PanelNonNutrient);
    int row = 0;
    for (const Metal& metal : kNonNutrientMetals) {
        QLineEdit* box = myFertBox(c_.PanelNonNutrient, metal.field, metal.field);
        rowCaption(grid, row, QString::fromLatin1(metal.caption), box);
        grid->addWidget(box, row, 1);
        ++row;
    }
    return c_.PanelNonNutrient;
}

QWidget* EditItemsPage::buildTechnicalPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* release = new QGroupBox(QStringLiteral("Release"), page);
    release->setObjectName(QStringLiteral("ReleaseGroup"));
    auto* releaseGrid = new QGridLayout(release);
    struct ReleaseBox {
        QLineEdit** box;
        const char* field;
        const char* caption;
    };
    // Release boxes use their field names as object names and are registered for binding like the
    // analysis boxes.
    const ReleaseBox releases[] = {
        {&c_.Release30, "Release30", "1 Month"},     {&c_.Release60, "Release60", "3 Months"},
        {&c_.Release90, "Release90", "6 Months"},    {&c_.Release120, "Release120", "9 Months"},
        {&c_.Release150, "Release150", "12 Months"}, {&c_.Release180, "Release180", "15 Months"},
    };
    int column = 0;
    for (const ReleaseBox& entry : releases) {
        *entry.box = myFertBox(release, entry.field, entry.field);
        QLabel* caption = columnHeader(release, QString::fromLatin1(entry.caption));
        caption->setBuddy(*entry.box);
        releaseGrid->addWidget(caption, 0, column);
        releaseGrid->addWidget(*entry.box, 1, column);
        ++column;
    }
    // The stretch column after the six releases keeps the boxes at their width.
    releaseGrid->setColumnStretch(column, 1);
    layout->addWidget(release);

    auto* properties = new QGroupBox(QStringLiteral("Properties"), page);
    properties->setObjectName(QStringLiteral("PropertiesGroup"));
    auto* grid = new QGridLayout(properties);
    // These four are made with make::edit, so they are not in myFertBoxes. The binder binds the
    // bulk density and specific gravity boxes to the Item fields Density and SPG.
    c_.BulkDensityEdit = make::edit(properties, "BulkDensityEdit");
    c_.SpecificGravityEdit = make::edit(properties, "SpecificGravityEdit");
    c_.PolyPEdit = make::edit(properties, "PolyPEdit");
    c_.RancoFactorEdit = make::edit(properties, "RancoFactorEdit");
    struct Property {
        QWidget* box;
        const char* caption;
    };
    // Two lists fill two caption-and-box column pairs, columns 0–1 and 2–3, each from row 0. The
    // myFertBox calls here both make and register their boxes.
    const Property properties1[] = {
        {c_.BulkDensityEdit, "Bulk Density"},
        {c_.SpecificGravityEdit, "Specific Gravity"},
        {c_.PolyPEdit, "Poly P%"},
        {myFertBox(properties, "WATER", "WATER"), "Total Water %"},
        {myFertBox(properties, "CLAY", "CLAY"), "Clay %"},
        {c_.RancoFactorEdit, "Ranco Factor"},
        {myFertBox(properties, "HEATCAP", "HEATCAP"), "Heat Capacity"},
    };
    const Property properties2[] = {
        {myFertBox(properties, "HEATSOL", "HEATSOL"), "Heat of Solution"},
        {myFertBox(properties, "HEATNH3", "HEATNH3"), "Heat of Reaction"},
        {myFertBox(properties, "LIQP", "LIQP"), "Liquid Phase"},
        {myFertBox(properties, "SALTINDEX", "SALTINDEX"), "Salt Index"},
        {myFertBox(properties, "CACO3", "CACO3"), "CaCO3 Equivalent"},
        {myFertBox(properties, "AMMONIA", "AMMONIA"), "Ammonia Balance"},
    };
    int row = 0;
    for (const Property& property : properties1) {
        QLabel* caption = new QLabel(QString::fromLatin1(property.caption), properties);
        caption->setBuddy(property.box);
        grid->addWidget(caption, row, 0);
        grid->addWidget(property.box, row, 1);
        ++row;
    }
    row = 0;
    for (const Property& property : properties2) {
        QLabel* caption = new QLabel(QString::fromLatin1(property.caption), properties);
        caption->setBuddy(property.box);
        grid->addWidget(caption, row, 2);
        grid->addWidget(property.box, row, 3);
        ++row;
    }
    // Given the same width and alignment as the analysis boxes.
    for (QLineEdit* box :
         {c_.BulkDensityEdit, c_.SpecificGravityEdit, c_.PolyPEdit, c_.RancoFactorEdit}) {
        box->setMaximumWidth(kAnalysisBoxWidth);
        box->setAlignment(Qt::AlignRight);
    }
    // Keeps the first box column at the box width; column 4 takes the spare width.
    grid->setColumnMinimumWidth(1, kAnalysisBoxWidth);
    grid->setColumnStretch(4, 1);

    auto* solubility = new QGroupBox(QStringLiteral("Solubility"), page);
    solubility->setObjectName(QStringLiteral("SolubilityGroup"));
    auto* solubilityGrid = new QGridLayout(solubility);
    // Columns 1 and 2 hold the low and high potash values of each temperature row.
    solubilityGrid->addWidget(columnHeader(solubility, QStringLiteral("Low Potash")), 0, 1);
    solubilityGrid->addWidget(columnHeader(solubility, QStringLiteral("High Potash")), 0, 2);
    solubilityGrid->addWidget(new QLabel(QStringLiteral("Solubility 32 F (% Water)"), solubility),
                              1, 0);
    solubilityGrid->addWidget(myFertBox(solubility, "SOL32", "SOL32"), 1, 1);
    solubilityGrid->addWidget(myFertBox(solubility, "SOL232", "SOL232"), 1, 2);
    solubilityGrid->addWidget(new QLabel(QStringLiteral("Solubility 77 F (% Water)"), solubility),
                              2, 0);
    solubilityGrid->addWidget(myFertBox(solubility, "SOL77", "SOL77"), 2, 1);
    solubilityGrid->addWidget(myFertBox(solubility, "SOL277", "SOL277"), 2, 2);
    solubilityGrid->setColumnStretch(3, 1);

    auto* flags = new QHBoxLayout;
    c_.ReportOnTagCheck = make::checkBox(page, "ReportOnTagCheck", QStringLiteral("Report on Tag"));
    c_.FluidCheck = make::checkBox(page, "FluidCheck", QStringLiteral("Fluid"));
    flags->addWidget(c_.ReportOnTagCheck);
    // The coating checks are registered in myFertChecks by field name for binding.
    // ReportOnTagCheck and FluidCheck are not; the binder binds FluidCheck to the Item field
    // IsFluid.
    const std::pair<const char*, const char*> coatings[] = {
        {"POLYCOAT", "Poly Coated"}, {"SULFURCOAT", "Sulfur Coated"}, {"CHELATE", "Chelated"}};
    for (const auto& [field, caption] : coatings) {
        QCheckBox* check = make::checkBox(page, field, QString::fromLatin1(caption));
        c_.myFertChecks.insert(QString::fromLatin1(field), check);
        flags->addWidget(check);
    }
    flags->addWidget(c_.FluidCheck);
    flags->addStretch();

    // Order on the page: the release group, properties beside solubility, the flags row, then
    // stretch.
    auto* middle = new QHBoxLayout;
    middle->addWidget(properties, 0, Qt::AlignTop);
    middle->addWidget(solubility, 0, Qt::AlignTop);
    middle->addStretch();
    layout->addLayout(middle);
    layout->addLayout(flags);
    layout->addStretch(1);
    return scrolled(page, "TechnicalTabItem");
}

// The Sources and Ingredients grids stand side by side under their captions, and row 1 takes the
// height. Their models are set by the binder.
QWidget* EditItemsPage::buildSourcesPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabItem12"));
    auto* layout = new QGridLayout(page);
    c_.SourcesGrid = make::grid(page, "SourcesGrid");
    c_.IngredientsGrid = make::grid(page, "IngredientsGrid");
    layout->addWidget(new QLabel(QStringLiteral("Sources"), page), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Ingredients"), page), 0, 1);
    layout->addWidget(c_.SourcesGrid, 1, 0);
    layout->addWidget(c_.IngredientsGrid, 1, 1);
    layout->setRowStretch(1, 1);
    return page;
}

}  // namespace mixtal::ui
