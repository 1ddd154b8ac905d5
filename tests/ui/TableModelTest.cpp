// SPDX-License-Identifier: Apache-2.0
// The grid adapter over a table, the edit-box binder and the navigator link: cells read from the
// table, edits posted through it, refusals reported, and every change of the table followed.

#include "ui/FieldBinder.h"
#include "ui/RecordNavigator.h"
#include "ui/TableModel.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

#include "data/Table.h"

namespace mixtal::ui {
namespace {

using data::FieldType;
using data::Table;
using data::TableState;
using data::Value;
using Button = RecordNavigator::Button;

// Field definitions of the in-memory item table; only the text fields carry a nonzero third value.
// Loc and Item together form the unique key declared in SetUp, and Hazardous is the boolean that
// the grid shows as a check box.
const std::vector<data::FieldDef> kItemFields{
    {"Loc", FieldType::Text, 3},      {"Item", FieldType::Text, 8},
    {"FUSName", FieldType::Text, 16}, {"FUSCost", FieldType::Float, 0},
    {"FUSUOM", FieldType::Int16, 0},  {"Hazardous", FieldType::Bool, 0}};

// Appends one row and posts it at once, always at location "001". Because every row shares that
// location, the unique Loc+Item index makes the Item codes unique among the test rows. The unit
// defaults to 0 and the flag to false.
void appendItem(Table& table, const char* item, const char* name, double cost, int unit = 0,
                bool included = false) {
    table.Append();
    table.FieldByName("Loc").SetString("001");
    table.FieldByName("Item").SetString(item);
    table.FieldByName("FUSName").SetString(name);
    table.FieldByName("FUSCost").SetFloat(cost);
    table.FieldByName("FUSUOM").SetInteger(unit);
    table.FieldByName("Hazardous").SetBoolean(included);
    table.Post();
}

// The fixture builds a three-row table ordered by Item and leaves the cursor on DAP, the row that
// every test starts from.
class TableAdapterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Fixes the number format to US English, so floats read and show with a point: "612.5"
        // parses, and 300.0 shows as "300".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        items.SetFileName(Table::kMemory);
        items.SetFieldDefs(kItemFields);
        // The unique index on Loc and Item is what makes the table refuse a second "UREA" at
        // location "001" in the refused-edit tests.
        items.AddIndexDef({"ITEM", {"Loc", "Item"}, true, false});
        items.CreateDataSet();
        // Ordering by Item gives model rows 0, 1 and 2 as DAP, POTASH and UREA. A row appended
        // later, such as MAP, lands in its sorted place.
        items.SetIndexFieldNames("Item");
        appendItem(items, "DAP", "Diammonium", 600);
        appendItem(items, "POTASH", "Potash", 300, 0, true);
        appendItem(items, "UREA", "Urea", 400);
        // Without this move the cursor would stay on the last posted row, UREA, and the binder
        // tests would start from the wrong row.
        items.First();
    }

    Table items{"Item"};
    // Each column is a field name and a header. "item" is written in lower case, yet column 1
    // still shows the Item codes. The final true marks FUSName read-only, which the flags test
    // confirms. Hazardous appears under the header "Include".
    const QList<TableColumn> columns{{"Hazardous", "Include"},
                                     {"item", "Item"},
                                     {"FUSCost", "FUSCost"},
                                     {"FUSName", "FUSName", TableColumn::Kind::Text, true}};
};

// Joins the display text of one column over all rows with commas, for example "DAP,POTASH,UREA". A
// model with no rows gives an empty string.
QString column(const QAbstractItemModel& model, int col) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, col).data().toString();
    return texts.join(QLatin1Char(','));
}

TEST_F(TableAdapterTest, CellsShowTheTableAndEditsArePostedThroughIt) {
    TableModel model(items, columns);
    // The tester checks the model's structural rules on every signal it emits and aborts the test
    // on the first breach.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Include");
    EXPECT_EQ(column(model, 1), "DAP,POTASH,UREA");
    // Row 1 is POTASH, the only row appended with the flag set, so its check state is Checked.
    EXPECT_EQ(model.index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // A boolean column has no display text of its own; its value is carried only in the
    // check-state role.
    EXPECT_FALSE(model.index(0, 0).data(Qt::DisplayRole).isValid());
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 3)) & Qt::ItemIsEditable);

    // Each accepted setData must emit dataChanged at least once, so two edits give a count of at
    // least two.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model.setData(model.index(2, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(model.setData(model.index(0, 2), QStringLiteral("612.5")));
    EXPECT_GE(changed.count(), 2);
    // Each setData posts at once, so the table never stays in Edit after an accepted change.
    EXPECT_EQ(items.State(), TableState::Browse);
    ASSERT_TRUE(items.Locate("Item", Value("UREA")));
    EXPECT_TRUE(items.FieldByName("Hazardous").AsBoolean());
    ASSERT_TRUE(items.Locate("Item", Value("DAP")));
    EXPECT_EQ(items.FieldByName("FUSCost").AsFloat(), 612.5);
    // The posted float reads back through the model in the US form, "612.5".
    EXPECT_EQ(model.index(0, 2).data().toString(), "612.5");
    // A column marked read-only refuses setData, even though the underlying field could take the
    // text.
    EXPECT_FALSE(model.setData(model.index(0, 3), QStringLiteral("x")));
}

TEST_F(TableAdapterTest, ARefusedEditIsReportedAndDropped) {
    TableModel model(items, columns);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The first argument of errorOccurred is the table's message text, which the test searches for
    // "exists already".
    QSignalSpy errors(&model, &TableModel::errorOccurred);

    // The same code twice at one location breaks the unique index.
    EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("UREA")));
    // Not a number for a float field.
    EXPECT_FALSE(model.setData(model.index(1, 2), QStringLiteral("cheap")));
    // Each refused edit reports exactly one error, not one per attempt to post or cancel.
    ASSERT_EQ(errors.count(), 2);
    EXPECT_TRUE(errors.at(0).at(0).toString().contains("exists already"));
    // A refused edit is cancelled: the table goes back to Browse, the rows keep their codes, and
    // POTASH keeps its cost of 300.
    EXPECT_EQ(items.State(), TableState::Browse);
    EXPECT_EQ(column(model, 1), "DAP,POTASH,UREA");
    EXPECT_EQ(model.index(1, 2).data().toString(), "300");
}

TEST_F(TableAdapterTest, TheModelFollowsChangesMadeThroughOtherCursors) {
    TableModel model(items, columns);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The clone is a second cursor on the same data. Rows appended through it must reach the
    // model, although the model watches only `items`.
    Table clone;
    clone.CloneCursor(items);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    appendItem(clone, "MAP", "Monoammonium", 640);
    // The fourth row appears without any call on the model; the change in the shared data resets
    // it.
    EXPECT_EQ(model.rowCount(), 4);
    // MAP sorts between DAP and POTASH under the Item order.
    EXPECT_EQ(column(model, 1), "DAP,MAP,POTASH,UREA");

    // Turning the filter on narrows the rows to POTASH, the only hazardous item.
    items.SetFilter("[Hazardous] = True");
    items.SetFiltered(true);
    EXPECT_EQ(column(model, 1), "POTASH");

    // Changing the filter text while filtering is on refreshes the model too; no row has the code
    // 'NONE', so the model shows none.
    items.SetFilter("[Item] = 'NONE'");
    EXPECT_EQ(model.rowCount(), 0);
    items.SetFiltered(false);
    EXPECT_EQ(model.rowCount(), 4);

    // A closed table shows no rows. The append, the filter changes and the close each reach the
    // view as a model reset.
    items.Close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_GE(reset.count(), 4);
}

// Without a column list the model shows every field in table order: the six defined fields plus
// the lookup field, seven in all.
TEST_F(TableAdapterTest, AllFieldsWhenNoColumnsAreChosenAndReadOnlyLookups) {
    Table units{"Units"};
    units.SetFileName(Table::kMemory);
    units.SetFieldDefs({{"Index", FieldType::Int16, 0}, {"Name", FieldType::Text, 16}});
    units.CreateDataSet();
    units.Append();
    units.FieldByName("Index").SetInteger(0);
    units.FieldByName("Name").SetString("Short Ton");
    units.Post();
    // UnitName looks up the FUSUOM value in the units table's Index field and shows that row's
    // Name. Every item was appended with unit 0, so each shows "Short Ton".
    items.AddLookupField({"UnitName", FieldType::Text, 16, "FUSUOM", &units, "Index", "Name"});

    TableModel model(items);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.columnCount(), 7);
    EXPECT_EQ(model.headerData(6, Qt::Horizontal).toString(), "UnitName");
    EXPECT_EQ(model.index(0, 6).data().toString(), "Short Ton");
    // A lookup field is computed from another table, so its cell is never editable.
    EXPECT_FALSE(model.flags(model.index(0, 6)) & Qt::ItemIsEditable);

    Table other;
    other.CloneCursor(units);
    // setTable rebuilds the columns from the new table's own fields, so the count becomes two:
    // Index and Name.
    model.setTable(other);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.index(0, 1).data().toString(), "Short Ton");
}

TEST_F(TableAdapterTest, GridSelectionAndTableCursorMoveTogether) {
    TableModel model(items, columns);
    QTableView view;
    // Links the view's current row and the table's cursor in both directions; the view starts on
    // the table's current row, 0.
    followTableCursor(view, model);
    EXPECT_EQ(view.currentIndex().row(), 0);

    // Choosing row 2 in the view moves the table cursor to UREA.
    view.setCurrentIndex(model.index(2, 1));
    EXPECT_EQ(items.FieldByName("Item").AsString(), "UREA");

    // Moves of the table cursor, by First or by Locate, move the view's current row to match.
    items.First();
    EXPECT_EQ(view.currentIndex().row(), 0);
    ASSERT_TRUE(items.Locate("Item", Value("POTASH")));
    EXPECT_EQ(view.currentIndex().row(), 1);
}

TEST_F(TableAdapterTest, FittedColumnsShowTheirTextWholeUpToACap) {
    TableModel model(items, columns);
    QTableView view;
    followTableCursor(view, model);
    fitColumnsToText(view);
    // Column 3 of the chosen columns is FUSName.
    const int name = 3;
    const QFontMetrics metrics(view.font());
    EXPECT_GE(view.columnWidth(name), metrics.horizontalAdvance(QStringLiteral("Diammonium")));

    // A longer name in a row added later widens the column.
    appendItem(items, "AS", "Ammonium Sulfate", 350);
    EXPECT_GE(view.columnWidth(name),
              metrics.horizontalAdvance(QStringLiteral("Ammonium Sulfate")));

    // In a large font the name is wider than the cap; the column stops there.
    QFont large = view.font();
    large.setPointSize(40);
    view.setFont(large);
    appendItem(items, "SOP", "Potassium Sulfat", 700);
    // At 40 points the text is wider than 260 pixels, so the column stops at the cap of 260 rather
    // than growing to fit.
    EXPECT_GT(QFontMetrics(large).horizontalAdvance(QStringLiteral("Ammonium Sulfate")), 260);
    EXPECT_EQ(view.columnWidth(name), 260);

    // A changed cell widens its column; the column stays as wide when the text gets shorter.
    view.setFont(QFont());
    // Going back to the default font and shrinking the column to 20 pixels makes the widening
    // caused by the edit visible.
    view.setColumnWidth(name, 20);
    items.First();
    items.Edit();
    items.FieldByName("FUSName").SetString("Diammonium Phos");
    items.Post();
    const int widened = view.columnWidth(name);
    EXPECT_GE(widened, metrics.horizontalAdvance(QStringLiteral("Diammonium Phos")));
    items.Edit();
    items.FieldByName("FUSName").SetString("DAP");
    items.Post();
    // Fitting only widens: the shorter "DAP" leaves the column as wide as the longer name made it.
    EXPECT_EQ(view.columnWidth(name), widened);
}

TEST_F(TableAdapterTest, BoundBoxesShowTheCurrentRowAndPostWhatIsTyped) {
    QLineEdit code;
    QLineEdit cost;
    QCheckBox include;
    QComboBox unit;
    unit.addItems({"Short Ton", "Pound", "Hundredweight"});
    // Fields are found by name without regard to case, so "HAZARDOUS" binds the Hazardous field.
    // bindIndex ties the combo box's current index to the integer field.
    FieldBinder binder(items);
    binder.bind(&code, "Item");
    binder.bind(&cost, "FUSCost");
    binder.bind(&include, "HAZARDOUS");
    binder.bindIndex(&unit, "FUSUOM");
    QSignalSpy errors(&binder, &FieldBinder::errorOccurred);

    // The boxes are filled from the current row, DAP, and the float 600.0 shows as "600".
    EXPECT_EQ(code.text(), "DAP");
    EXPECT_EQ(cost.text(), "600");
    EXPECT_FALSE(include.isChecked());
    // Moving the cursor refreshes every bound box from the new row.
    items.Next();
    EXPECT_EQ(code.text(), "POTASH");
    EXPECT_TRUE(include.isChecked());

    cost.setText("310.25");
    // The box is marked modified, as typing would mark it, before editingFinished is emitted as it
    // would be when leaving the box.
    cost.setModified(true);
    emit cost.editingFinished();
    // The click toggles POTASH's flag from true to false, and the binder posts the change.
    include.click();
    unit.setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, so the signal that a user's choice would send
    // is emitted by hand.
    emit unit.activated(1);
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(items.State(), TableState::Browse);
    EXPECT_EQ(items.FieldByName("FUSCost").AsFloat(), 310.25);
    EXPECT_FALSE(items.FieldByName("Hazardous").AsBoolean());
    // Index 1 of the combo box, "Pound", is stored as FUSUOM 1.
    EXPECT_EQ(items.FieldByName("FUSUOM").AsInteger(), 1);

    // A refused post keeps the typed value in the row being edited.
    code.setText("UREA");
    code.setModified(true);
    emit code.editingFinished();
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors.at(0).at(0).toString().contains("exists already"));
    // The refused duplicate key leaves the row in Edit with the typed code, so the user can
    // correct it; Cancel then restores the row and the box.
    EXPECT_EQ(items.State(), TableState::Edit);
    EXPECT_EQ(code.text(), "UREA");
    items.Cancel();
    EXPECT_EQ(code.text(), "POTASH");

    // The field's validator speaks before the table is touched.
    binder.setValidator("item", [](const QString& text) -> std::optional<QString> {
        if (text != text.toUpper())
            return QStringLiteral("Item codes are upper case: %1").arg(text);
        return std::nullopt;
    });
    code.setText("potash");
    code.setModified(true);
    emit code.editingFinished();
    ASSERT_EQ(errors.count(), 2);
    EXPECT_EQ(errors.at(1).at(0).toString(), "Item codes are upper case: potash");
    // A validator refusal leaves the table in Browse, because the row is never opened for editing.
    EXPECT_EQ(items.State(), TableState::Browse);
    // The refused text stays in its box to be mended, marked with the reason.
    EXPECT_EQ(code.text(), "potash");
    EXPECT_EQ(code.toolTip(), "Item codes are upper case: potash");
    // Escape puts the field's current value back into the box and clears the reason from the
    // tooltip.
    QTest::keyClick(&code, Qt::Key_Escape);
    EXPECT_EQ(code.text(), "POTASH");
    EXPECT_TRUE(code.toolTip().isEmpty());

    cost.setText("dear");
    cost.setModified(true);
    emit cost.editingFinished();
    EXPECT_EQ(errors.count(), 3);
    // Text that is not a number, given for a float field, is refused with a message that begins
    // with the quoted text.
    EXPECT_TRUE(errors.at(2).at(0).toString().startsWith("\"dear\" is not a number"));
    EXPECT_EQ(cost.text(), "dear");
    QTest::keyClick(&cost, Qt::Key_Escape);
    // Escape restores the last posted cost, 310.25.
    EXPECT_EQ(cost.text(), "310.25");

    // A row the user inserts is filled box by box and posted by the navigator.
    items.Append();
    items.FieldByName("Loc").SetString("001");
    EXPECT_EQ(code.text(), "");
    code.setText("MAP");
    code.setModified(true);
    emit code.editingFinished();
    cost.setText("640");
    cost.setModified(true);
    emit cost.editingFinished();
    EXPECT_EQ(items.State(), TableState::Insert);
    // Box edits on an inserted row do not post it; the row count stays at 3 until Post.
    EXPECT_EQ(items.RecordCount(), 3);
    items.Post();
    EXPECT_EQ(items.RecordCount(), 4);
    EXPECT_EQ(items.FieldByName("FUSCost").AsFloat(), 640);
    // The whole insert passed with no further errors.
    EXPECT_EQ(errors.count(), 3);
}

TEST_F(TableAdapterTest, TypingIntoAnEmptyDetailAddsItsRowUnderTheMaster) {
    // The detail table is linked to items through Loc;Item and LOC;ITEM, so it shows only the rows
    // of the current item.
    Table analysis{"MyFert"};
    analysis.SetFileName(Table::kMemory);
    analysis.SetFieldDefs(
        {{"LOC", FieldType::Text, 3}, {"ITEM", FieldType::Text, 8}, {"N", FieldType::Float, 0}});
    analysis.CreateDataSet();
    analysis.SetMasterSource(&items, "Loc;Item", "LOC;ITEM");
    QLineEdit n;
    FieldBinder binder(analysis);
    binder.bind(&n, "N");
    ASSERT_TRUE(items.Locate("Item", Value("UREA")));
    // UREA has no analysis row yet, so the N box is empty.
    EXPECT_EQ(n.text(), "");
    n.setText("46");
    n.setModified(true);
    emit n.editingFinished();
    // Typing into the empty detail appends a row whose key fields take the master's values, "001"
    // and "UREA".
    EXPECT_EQ(analysis.RecordCount(), 1);
    EXPECT_EQ(analysis.FieldByName("ITEM").AsString(), "UREA");
    EXPECT_EQ(analysis.FieldByName("LOC").AsString(), "001");
    // On DAP the detail holds no row; returning to UREA shows the row that was typed in.
    items.First();
    EXPECT_EQ(n.text(), "");
    ASSERT_TRUE(items.Locate("Item", Value("UREA")));
    EXPECT_EQ(n.text(), "46");
}

TEST_F(TableAdapterTest, TheNavigatorMovesEditsAndDeletesThroughTheTable) {
    RecordNavigator navigator;
    bool answer = false;
    // The confirmer returns whatever `answer` holds, so the first Delete is declined and the
    // second is accepted.
    navigator.setConfirmer([&answer](QWidget*, const QString&) { return answer; });
    NavigatorLink link(navigator, items);
    QSignalSpy errors(&link, &NavigatorLink::errorOccurred);

    // On the first row Prior is disabled, and in Browse there is nothing to post.
    EXPECT_FALSE(navigator.button(Button::Prior)->isEnabled());
    EXPECT_FALSE(navigator.button(Button::Post)->isEnabled());
    navigator.button(Button::Last)->click();
    EXPECT_EQ(items.FieldByName("Item").AsString(), "UREA");
    // On the last row Next is disabled.
    EXPECT_FALSE(navigator.button(Button::Next)->isEnabled());
    navigator.button(Button::Prior)->click();
    EXPECT_EQ(items.FieldByName("Item").AsString(), "POTASH");

    // With the confirmer answering false the delete is dropped, and all three rows stay.
    navigator.button(Button::Delete)->click();
    EXPECT_EQ(items.RecordCount(), 3);
    answer = true;
    navigator.button(Button::Delete)->click();
    EXPECT_EQ(items.RecordCount(), 2);

    navigator.button(Button::Insert)->click();
    EXPECT_EQ(items.State(), TableState::Insert);
    EXPECT_TRUE(navigator.button(Button::Post)->isEnabled());
    items.FieldByName("Loc").SetString("001");
    items.FieldByName("Item").SetString("DAP");
    // DAP at "001" already exists, so the post is refused: one error, and the row stays in Insert
    // for correction.
    navigator.button(Button::Post)->click();
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(items.State(), TableState::Insert);
    navigator.button(Button::Cancel)->click();
    EXPECT_EQ(items.State(), TableState::Browse);

    int checked = 0;
    // setAction replaces the Post button's default behaviour. The handler gets the table and here
    // posts it itself, counting its calls.
    link.setAction(Button::Post, [&checked](Table& table) {
        ++checked;
        table.Post();
    });
    navigator.button(Button::Edit)->click();
    navigator.button(Button::Post)->click();
    // Edit followed by Post runs the replaced action exactly once.
    EXPECT_EQ(checked, 1);
}

}  // namespace
}  // namespace mixtal::ui
