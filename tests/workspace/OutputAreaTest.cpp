// SPDX-License-Identifier: Apache-2.0
// The output area of the Formulate page without a display: the pages and layouts, the Tag/Mix
// toggle, the tag's language, the itemized list that solves again, and "Print" into the
// documents folder, with a blend of the example data.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/DataFolders.h"
#include "data/DataModule1.h"
#include "documents/MixSheet.h"
#include "documents/NumberDisplay.h"
#include "workspace/DocumentTables.h"
#include "workspace/DocumentsPart.h"
#include "workspace/GroupFilesPart.h"
#include "workspace/OutputPart.h"
#include "workspace/RequestPart.h"
#include "workspace/ViewState.h"
#include "lp/TMPS.h"
#include "data/Table.h"
#include "TestHome.h"

namespace mixtal::workspace {
namespace {

namespace fs = std::filesystem;

using mixtal::testing::FormulateHarness;
using mixtal::testing::ReadLines;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

// The example group "BLEND" open in the window, with the output area's part in place before
// the model is shown; solved on request.
class ExampleBlend {
  public:
    ExampleBlend() {
        program_.Home().InstallExampleData();
        program_.Launch();
        output_ = std::make_unique<OutputPart>(Form());
        Form().DataModule1().SetExample(true);
        Form().State().GroupFolder = Form().DataModule1().GroupPath();
        Form().Groups().GroupEditItemClick("BLEND");
    }
    ~ExampleBlend() { output_.reset(); }

    void Solve() {
        Form().Request().BtnSolveClick();
        ASSERT_TRUE(Solver().IsSolved());
    }

    TFormulateForm& Form() { return program_.Form(); }
    FormView& View() { return program_.View(); }
    lp::TMPS& Solver() { return program_.Solver(); }
    OutputPart& Output() { return *output_; }
    mixtal::testing::FakeDialogs& Dialogs() { return program_.Dialogs(); }

    int ActivityRow(const std::string& key) {
        const auto& slots = Solver().ActC;
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            if (slots[slot] == key) {
                return static_cast<int>(slot);
            }
        }
        return -1;
    }

  private:
    FormulateHarness program_;
    std::unique_ptr<OutputPart> output_;
};

bool Holds(const MemoState& memo, const std::string& text) {
    for (const std::string& line : memo.Lines()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- pages and layouts

TEST(OutputAreaTest, EachTabShowsItsLayoutAloneAndBuildsOnlyItsOwnDocument) {
    ExampleBlend blend;
    blend.Solve();
    struct Case {
        OutputPage page;
        OutputLayout layout;
        MemoState FormView::*built;  // null: no document is built
        const char* builtText;
    };
    const Case cases[] = {
        {OutputPage::Customer, OutputLayout::Firm, nullptr, ""},
        {OutputPage::MixSheet, OutputLayout::Mix, &FormView::MixMemo, "Material          Per Batch"},
        {OutputPage::LegalTag, OutputLayout::Tag, &FormView::LabelMemo, "Guaranteed Analysis"},
        {OutputPage::Invoice, OutputLayout::Invoice, &FormView::InvoiceMemo, "Item"},
        {OutputPage::FileCopy, OutputLayout::File, &FormView::FileMemo, "          File Copy"},
    };
    MemoState FormView::*const memos[] = {&FormView::MixMemo, &FormView::LabelMemo,
                                          &FormView::InvoiceMemo, &FormView::FileMemo};
    FormView& view = blend.View();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.page));
        for (MemoState FormView::*memo : memos) {
            (view.*memo).SetLines({"stale"});
        }
        blend.Form().Documents().OutPutTabControlChange(c.page);
        EXPECT_EQ(view.OutPutTab, c.page);
        EXPECT_EQ(view.ShownLayout, c.layout);
        EXPECT_EQ(view.TagBtn.caption, c.layout == OutputLayout::Tag ? "Mix" : "Tag");
        for (MemoState FormView::*memo : memos) {
            if (memo == c.built) {
                EXPECT_TRUE(Holds(view.*memo, c.builtText));
                EXPECT_FALSE(Holds(view.*memo, "stale"));
            } else {
                EXPECT_THAT((view.*memo).Lines(), ElementsAre("stale"));
            }
        }
    }
    // The invoice set its summary: one ton of product in grade mode.
    EXPECT_EQ(view.InvoiceSummary.iTonsLabel, "1.00");
    EXPECT_NE(view.InvoiceSummary.iTotalLabel, documents::InitialInvoiceSummary().iTotalLabel);
    EXPECT_THAT(blend.Dialogs().messages, IsEmpty());
}

TEST(OutputAreaTest, TheTagButtonTogglesTagAndMixAndItemizeShowsTheListAlone) {
    ExampleBlend blend;
    blend.Solve();
    FormView& view = blend.View();
    OutputPart& output = blend.Output();
    blend.Form().Documents().OutPutTabControlChange(OutputPage::Invoice);

    view.LabelMemo.Clear();
    output.TagBtnClick();
    EXPECT_EQ(view.ShownLayout, OutputLayout::Tag);
    EXPECT_EQ(view.OutPutTab, OutputPage::LegalTag);
    EXPECT_EQ(view.TagBtn.caption, "Mix");
    EXPECT_TRUE(Holds(view.LabelMemo, "10-10-10"));

    view.MixMemo.Clear();
    output.TagBtnClick();
    EXPECT_EQ(view.ShownLayout, OutputLayout::Mix);
    EXPECT_EQ(view.OutPutTab, OutputPage::MixSheet);
    EXPECT_EQ(view.TagBtn.caption, "Tag");
    EXPECT_TRUE(Holds(view.MixMemo, "Order"));

    output.BtnItemizeClick();
    EXPECT_EQ(view.ShownLayout, OutputLayout::Itemize);
    ItemizeGrid& grid = output.Itemize();
    ASSERT_EQ(grid.State().Rows(), 12);  // 11 materials and PRODUCT
    EXPECT_EQ(grid.Header(0), "Material");
    EXPECT_EQ(grid.Cell(0, 0).text, "Urea");
    EXPECT_EQ(grid.Cell(11, 0).text, "Product");
    EXPECT_EQ(grid.Cell(11, 1).text, "1.00");  // one ton of product
    EXPECT_EQ(grid.Cell(11, 1).editText, "1");
    EXPECT_EQ(grid.Cell(0, 2).text, "Short Ton");  // the unit's name, not its number
    EXPECT_TRUE(grid.Cell(0, 1).editable);
    EXPECT_FALSE(grid.Cell(0, 0).editable);
    // The tag toggle from the list goes to the tag.
    output.TagBtnClick();
    EXPECT_EQ(view.ShownLayout, OutputLayout::Tag);
}

TEST(OutputAreaTest, OnlyTheFourDocumentLayoutsHaveADocumentToPrint) {
    ExampleBlend blend;
    struct Case {
        OutputLayout layout;
        std::optional<std::string> title;
        std::string pdf;
    };
    const Case cases[] = {
        {OutputLayout::Firm, std::nullopt, ""},
        {OutputLayout::Mix, "Mix Sheet", "Mix.pdf"},
        {OutputLayout::Tag, "Legal Tag", "Label.pdf"},
        {OutputLayout::Invoice, "Invoice", "Invoice.pdf"},
        {OutputLayout::File, "File Copy", "File.pdf"},
        {OutputLayout::Itemize, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        const auto document = blend.Output().DocumentOn(c.layout);
        ASSERT_EQ(document.has_value(), c.title.has_value());
        EXPECT_EQ(blend.Output().MemoOn(c.layout) != nullptr, c.title.has_value());
        if (document) {
            EXPECT_EQ(document->Title, *c.title);
            EXPECT_EQ(document->PdfFileName(), c.pdf);
            EXPECT_EQ(document->Memo, blend.Output().MemoOn(c.layout));
        }
    }
    blend.Form().Documents().ShowOnly(OutputLayout::Tag);
    ASSERT_TRUE(blend.Output().ShownDocument().has_value());
    EXPECT_EQ(blend.Output().ShownDocument()->Memo, &blend.View().LabelMemo);
}

// ---------------------------------------------------------------- language

TEST(OutputAreaTest, ALanguageChoiceRebuildsTheTagInItAndSetsTheTableAndTheSolver) {
    ExampleBlend blend;
    blend.Solve();
    struct Case {
        int item;
        std::string code;
        std::string nitrogen;
    };
    const Case cases[] = {
        {1, "FR", "Azote total (N)"},      {2, "ES", "Nitrógeno total (N)"},
        {3, "DE", "Gesamtstickstoff (N)"}, {4, "RU", "Общий азот (N)"},
        {-1, "RU", "Общий азот (N)"},  // no choice: the language stays
        {0, "EN", "Total Nitrogen (N)"},
    };
    FormView& view = blend.View();
    data::Table& tag = blend.Form().DataModule1().TagClientDataSet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        view.LabelMemo.SetLines({"stale"});
        blend.Output().ComboEdit1ClosePopup(c.item);
        EXPECT_TRUE(Holds(view.LabelMemo, c.nitrogen));
        EXPECT_TRUE(Holds(view.LabelMemo, "10-10-10"));
        EXPECT_FALSE(Holds(view.LabelMemo, "stale"));
        EXPECT_EQ(blend.Solver().GetLanguage(), c.code);
        EXPECT_EQ(blend.Form().Documents().TagLanguage(), c.code);
        EXPECT_EQ(tag.Filter(), "Language='" + c.code + "'");
        EXPECT_TRUE(tag.Filtered());
        ASSERT_GT(tag.RecordCount(), 0);
        EXPECT_EQ(tag.RecNo(), 1);
        EXPECT_EQ(data::ValueToText(tag.FieldByName("Language").AsValue()), c.code);
    }
    EXPECT_EQ(view.ComboEdit1, 0);

    // The file copy opens with the tag in the chosen language.
    blend.Output().ComboEdit1ClosePopup(3);
    blend.Form().Documents().OutPutTabControlChange(OutputPage::FileCopy);
    EXPECT_TRUE(Holds(view.FileMemo, "Gesamtstickstoff (N)"));
    EXPECT_EQ(view.ComboEdit1, 3);
}

TEST(OutputAreaTest, ALanguageChoiceWithoutASolutionOnlyEmptiesTheTag) {
    ExampleBlend blend;
    blend.View().LabelMemo.SetLines({"old tag"});
    blend.Output().ComboEdit1ClosePopup(1);
    EXPECT_THAT(blend.View().LabelMemo.Lines(), IsEmpty());
    EXPECT_EQ(blend.Form().Documents().TagLanguage(), "FR");
}

// ---------------------------------------------------------------- itemized list

TEST(OutputAreaTest, AQuantityTypedIntoTheItemizedListForcesItAndSolvesAgain) {
    struct Case {
        const char* name;
        int column;
        std::string text;
        bool taken;
        std::string message;  // part of the one message expected; empty: none
    };
    const Case cases[] = {
        {"a quantity", 1, "200", true, ""},
        {"not a number", 1, "abc", false, "'abc' is not a valid floating point value"},
        {"a negative quantity", 1, "-5", false, "must be a number of 0 or more"},
        {"the material column", 0, "Sulfate", false, ""},
        {"the unit column", 2, "3", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExampleBlend blend;
        blend.Solve();
        const int row = blend.ActivityRow("AS");
        ASSERT_GE(row, 0);
        const lp::TFUS::DataType sulfate = blend.Solver().ActRes.at("AS");
        ASSERT_LT(sulfate.Level * 2000, 190);  // the least-cost blend holds less
        const int requests = blend.View().InputGrid.Rows();
        const Lines mixSheet = blend.View().MixMemo.Lines();
        const int iterations = blend.Solver().Iteration;

        EXPECT_EQ(blend.Output().Itemize().SetText(row, c.column, c.text), c.taken);

        const lp::TFUS::DataType& after = blend.Solver().ActRes.at("AS");
        if (c.taken) {
            EXPECT_DOUBLE_EQ(after.LowerBound, 0.1);
            EXPECT_TRUE(after.LowerPmt);
            EXPECT_TRUE(blend.Solver().IsSolved());
            EXPECT_NEAR(after.Level * 2000, 200, 1e-6);
            EXPECT_EQ(blend.Output().Itemize().Cell(row, 1).text, "200.00");
            // The forced bound joins the request list; the documents follow the new blend.
            EXPECT_EQ(blend.View().InputGrid.Rows(), requests + 1);
            EXPECT_NE(blend.View().MixMemo.Lines(), mixSheet);
            EXPECT_TRUE(Holds(blend.View().MixMemo, "      200       ")) << "200 lbs of sulfate";
        } else {
            EXPECT_DOUBLE_EQ(after.LowerBound, sulfate.LowerBound);
            EXPECT_EQ(after.LowerPmt, sulfate.LowerPmt);
            EXPECT_EQ(blend.Solver().Iteration, iterations);
            EXPECT_EQ(blend.View().InputGrid.Rows(), requests);
        }
        if (c.message.empty()) {
            EXPECT_THAT(blend.Dialogs().messages, IsEmpty());
        } else {
            EXPECT_THAT(blend.Dialogs().messages, ElementsAre(HasSubstr(c.message)));
        }
    }
}

TEST(OutputAreaTest, AForcedQuantityTheBlendCannotHoldIsReportedAsAFailedSolve) {
    ExampleBlend blend;
    blend.Solve();
    // More lime than a ton of product weighs.
    EXPECT_TRUE(blend.Output().Itemize().SetText(blend.ActivityRow("LIMEPC"), 1, "2500"));
    EXPECT_FALSE(blend.Solver().IsSolved());
    EXPECT_THAT(blend.Dialogs().messages, ElementsAre("Solve Failed"));
}

// ---------------------------------------------------------------- the order and its batches

// The mix sheet follows every change of the order at once: its size, the largest batch, the
// blender's volume and the "=" switch; a value still being typed changes nothing and says
// nothing.
TEST(OutputAreaTest, TheMixSheetFollowsEveryChangeOfTheOrder) {
    ExampleBlend blend;
    blend.Solve();
    FormView& view = blend.View();
    DocumentsPart& documents = blend.Form().Documents();
    EXPECT_TRUE(Holds(view.MixMemo, "Batch                  2000            Lbs"));

    view.AcresEdit.text = "2.5";
    view.MaxBatchSpinBox.value = 1500;
    documents.OrderChanged();
    EXPECT_EQ(view.NumBatchesSpinBox.value, 4);
    EXPECT_TRUE(Holds(view.MixMemo, "Batch                  1250            Lbs"));
    EXPECT_TRUE(Holds(view.MixMemo, "Order                  5000            Lbs"));
    EXPECT_EQ(view.AcresEdit.text, "2.5") << "what is being typed is not rewritten";

    view.EqualSwitch.on = false;
    documents.OrderChanged();
    EXPECT_TRUE(Holds(view.MixMemo, "Batches 1 to 3 of 4"));
    EXPECT_TRUE(Holds(view.MixMemo, "Batch                   500            Lbs"));

    // 10 cubic feet of a blend of 62.5 lb per cubic foot hold 625 lbs
    view.EqualSwitch.on = true;
    view.MaxCFSpinBox.value = 10;
    view.DensityEdit.text = "62.5";
    documents.OrderChanged();
    EXPECT_EQ(view.NumBatchesSpinBox.value, 8);

    // 25 tons in batches of a ton: the count is not held to 20
    view.MaxCFSpinBox.value = 200;
    view.AcresEdit.text = "25";
    view.MaxBatchSpinBox.value = 2000;
    documents.OrderChanged();
    EXPECT_EQ(view.NumBatchesSpinBox.value, 25);
    EXPECT_EQ(blend.Form().State().BatchCount, 25);

    const Lines before = view.MixMemo.Lines();
    view.AcresEdit.text = "2e";
    documents.OrderChanged();
    view.AcresEdit.text = "";
    documents.OrderChanged();
    EXPECT_EQ(view.MixMemo.Lines(), before);
    EXPECT_THAT(blend.Dialogs().messages, IsEmpty());
}

// The blend's density from its materials where the items give every one, as the second limit.
TEST(OutputAreaTest, TheDensityBoxShowsTheBlendsBulkDensity) {
    ExampleBlend blend;
    blend.Form().Request().BtnSolveClick();
    ASSERT_TRUE(blend.Solver().IsSolved());
    const std::optional<double> density = documents::BlendBulkDensity(
        blend.Solver(), blend.Form().Tables().Data().Sources);
    if (density) {
        EXPECT_EQ(blend.View().DensityEdit.text,
                  documents::FormatFixed(*density, 6, 1, documents::EnUsRegionalSettings()));
    } else {
        EXPECT_EQ(blend.View().DensityEdit.text, "10");
    }
}

// After a failed solve the figures of the last good blend are marked as such, with the request
// they belong to; the boxes keep them rather than showing the failed levels.
TEST(OutputAreaTest, AFailedSolveLeavesTheLastGoodFiguresMarked) {
    ExampleBlend blend;
    FormView& view = blend.View();
    EXPECT_FALSE(view.BlendCurrent);
    EXPECT_TRUE(view.LastGoodRequest.empty());
    blend.Solve();
    EXPECT_TRUE(view.BlendCurrent);
    EXPECT_THAT(view.LastGoodRequest, HasSubstr("Nitrogen > 10"));
    const int n = view.NSpinBox.value;
    const std::string request = view.LastGoodRequest;

    RequestGrid& grid = blend.Form().Request().InputGrid();
    ASSERT_TRUE(grid.SetText(0, RequestGrid::ValueColumn, "90"));
    ASSERT_FALSE(blend.Solver().IsSolved());
    EXPECT_FALSE(view.BlendCurrent);
    EXPECT_EQ(view.LastGoodRequest, request);
    EXPECT_EQ(view.NSpinBox.value, n);
    EXPECT_EQ(view.InvoiceSummary.iTotalLabel, "-");
}

// The N-P-K boxes show the grade the blend holds as the tag states it: rounded down.
TEST(OutputAreaTest, TheGradeBoxesNeverShowMoreThanTheBlendHolds) {
    ExampleBlend blend;
    RequestGrid& grid = blend.Form().Request().InputGrid();
    ASSERT_TRUE(grid.SetText(0, RequestGrid::ValueColumn, "9.6"));
    ASSERT_TRUE(blend.Solver().IsSolved());
    const double nitrogen = blend.Solver().ActRes.at("_N").Level * 100;
    ASSERT_GE(nitrogen, 9.6 - 1e-9);
    ASSERT_LT(nitrogen, 10);
    EXPECT_EQ(blend.View().NSpinBox.value, 9);
    EXPECT_TRUE(Holds(blend.View().LabelMemo, " 9-"));
}

// Without the Tag table the tag page says why instead of showing a tag, and Print writes nothing.
TEST(OutputAreaTest, WithoutATagTableTheTagSaysWhyAndNothingIsPrinted) {
    ExampleBlend blend;
    blend.Form().DataModule1().TagClientDataSet.Close();
    blend.Form().Tables().Invalidate();
    blend.Solve();
    ASSERT_EQ(blend.View().LabelMemo.Lines().size(), 1u);
    EXPECT_THAT(blend.View().LabelMemo.Lines()[0], HasSubstr("Tag.cds"));
    EXPECT_FALSE(blend.Output().BtnPrintClick());
    EXPECT_FALSE(fs::exists(fs::path(data::DataFolders::DocumentsPath()) / "Label.txt"));
    ASSERT_FALSE(blend.Dialogs().messages.empty());
    EXPECT_THAT(blend.Dialogs().messages.back(), HasSubstr("Legal Tag"));
}

// A request too large for its figures to be numbers is refused and the user told why, where
// the grid tells every typed value it cannot take.
TEST(OutputAreaTest, ARequestTooLargeIsRefusedWithAMessage) {
    ExampleBlend blend;
    RequestGrid& grid = blend.Form().Request().InputGrid();
    const double before = blend.Solver().ActRes.at("_N").LowerBound;
    EXPECT_THAT(grid.TextProblem(0, RequestGrid::ValueColumn, "1e308"),
                ::testing::Optional(HasSubstr("must lie between")));
    EXPECT_FALSE(grid.SetText(0, RequestGrid::ValueColumn, "1e308"));
    EXPECT_EQ(blend.Solver().ActRes.at("_N").LowerBound, before);
    EXPECT_THAT(blend.View().Status.Text(), HasSubstr("must lie between"));
}

// ---------------------------------------------------------------- Print

class PrintTest : public ::testing::Test {
  protected:
    void SetUp() override { folder = data::DataFolders::DocumentsPath(); }

    Lines Read(const char* name) const { return ReadLines(folder / name); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    ExampleBlend blend;
    fs::path folder;
};

// Print writes the four documents of the blend shown: those whose pages were never opened are
// built for it first, and what the user typed into a document (a brand name) is kept.
TEST_F(PrintTest, PrintWritesTheFourDocumentsOfTheBlend) {
    blend.Solve();
    FormView& view = blend.View();
    ASSERT_TRUE(view.InvoiceMemo.Lines().empty());
    Lines tag = view.LabelMemo.Lines();
    tag[1] = "Green Acres 10-10-10";
    view.LabelMemo.SetLines(tag);

    ASSERT_TRUE(blend.Output().BtnPrintClick());
    EXPECT_EQ(Read("Label.txt"), tag);
    EXPECT_EQ(Read("Mix.txt"), view.MixMemo.Lines());
    EXPECT_THAT(Read("Invoice.txt"), Contains(HasSubstr("Item")));
    EXPECT_EQ(Read("Invoice.txt"), view.InvoiceMemo.Lines());
    EXPECT_EQ(Read("File.txt"), view.FileMemo.Lines());
    EXPECT_THAT(Names(),
                ::testing::UnorderedElementsAre("Label.txt", "Mix.txt", "Invoice.txt", "File.txt"));
    EXPECT_THAT(blend.Dialogs().messages, IsEmpty());
}

// Without a current blend (before any solve, or after a failed one) Print writes nothing and
// the files of the last good blend stay as they were: never empty or stale files in their place.
TEST_F(PrintTest, WithoutACurrentBlendNothingIsPrinted) {
    EXPECT_FALSE(blend.Output().BtnPrintClick());
    EXPECT_FALSE(fs::exists(folder / "Label.txt"));
    ASSERT_THAT(blend.Dialogs().messages, ElementsAre(HasSubstr("Nothing was printed")));

    blend.Solve();
    ASSERT_TRUE(blend.Output().BtnPrintClick());
    const Lines label = Read("Label.txt");
    const Lines invoice = Read("Invoice.txt");

    // A request the blend cannot meet: every document says so, and Print keeps the old files.
    RequestGrid& grid = blend.Form().Request().InputGrid();
    ASSERT_TRUE(grid.SetText(0, RequestGrid::ValueColumn, "90"));
    ASSERT_FALSE(blend.Solver().IsSolved());
    for (const MemoState* memo : {&blend.View().MixMemo, &blend.View().LabelMemo,
                                  &blend.View().InvoiceMemo, &blend.View().FileMemo}) {
        EXPECT_THAT(memo->Lines(), ElementsAre("Solve Failed!"));
    }
    // the pages of the output area build nothing from the failed levels either
    blend.Form().Documents().OutPutTabControlChange(OutputPage::LegalTag);
    blend.Form().Documents().OutPutTabControlChange(OutputPage::Invoice);
    blend.Form().Documents().OutPutTabControlChange(OutputPage::FileCopy);
    EXPECT_THAT(blend.View().LabelMemo.Lines(), ElementsAre("Solve Failed!"));
    EXPECT_THAT(blend.View().InvoiceMemo.Lines(), ElementsAre("Solve Failed!"));
    EXPECT_THAT(blend.View().FileMemo.Lines(), ElementsAre("Solve Failed!"));
    EXPECT_EQ(blend.View().InvoiceSummary.iTotalLabel, "-");

    blend.Dialogs().messages.clear();
    EXPECT_FALSE(blend.Output().BtnPrintClick());
    EXPECT_THAT(blend.Dialogs().messages, ElementsAre(HasSubstr("Nothing was printed")));
    EXPECT_EQ(Read("Label.txt"), label);
    EXPECT_EQ(Read("Invoice.txt"), invoice);
}

TEST_F(PrintTest, AFileThatCannotBeReplacedStopsPrintAndLeavesTheRestAsTheyWere) {
    struct Case {
        const char* blocked;  // made a folder, so that no file can take its place
        std::string written;
        std::string kept;
    };
    const Case cases[] = {
        {"Label.txt", "none", "Label.txt, Mix.txt, Invoice.txt, File.txt"},
        {"Mix.txt", "Label.txt", "Mix.txt, Invoice.txt, File.txt"},
        {"File.txt", "Label.txt, Mix.txt, Invoice.txt", "File.txt"},
    };
    struct Document {
        const char* file;
        MemoState FormView::*memo;
    };
    const Document documents[] = {{"Label.txt", &FormView::LabelMemo},
                                  {"Mix.txt", &FormView::MixMemo},
                                  {"Invoice.txt", &FormView::InvoiceMemo},
                                  {"File.txt", &FormView::FileMemo}};
    blend.Solve();
    FormView& view = blend.View();
    // every document built for the blend, then marked by the user as typed text
    ASSERT_TRUE(blend.Output().BtnPrintClick());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        blend.Dialogs().messages.clear();
        fs::remove_all(folder);
        for (const Document& document : documents) {
            (view.*document.memo).SetLines({"old", document.file});
        }
        ASSERT_TRUE(blend.Output().BtnPrintClick());

        fs::remove(folder / c.blocked);
        fs::create_directories(folder / c.blocked / "inside");
        for (const Document& document : documents) {
            (view.*document.memo).SetLines({"new", document.file});
        }
        EXPECT_FALSE(blend.Output().BtnPrintClick());

        ASSERT_EQ(blend.Dialogs().messages.size(), 1u);
        const std::string& message = blend.Dialogs().messages[0];
        EXPECT_THAT(message, HasSubstr((folder / c.blocked).string()));
        EXPECT_THAT(message, HasSubstr("Written: " + c.written + "\n"));
        EXPECT_THAT(message, HasSubstr("Left as they were: " + c.kept));
        // Every file is whole: new before the one that failed, old after it.
        for (const Document& document : documents) {
            if (document.file == std::string(c.blocked)) {
                EXPECT_TRUE(fs::is_directory(folder / document.file / "inside"));
                continue;
            }
            const bool written = c.written.find(document.file) != std::string::npos;
            EXPECT_THAT(Read(document.file), ElementsAre(written ? "new" : "old", document.file));
        }
        // No temporary file is left behind.
        EXPECT_EQ(Names().size(), 4u);
    }
}

TEST_F(PrintTest, ADocumentsFolderThatCannotBeMadeIsReportedAndNothingIsWritten) {
    blend.Solve();
    // A file stands where the documents folder would go.
    fs::create_directories(folder.parent_path().parent_path());
    std::ofstream(folder.parent_path()) << "not a folder";
    EXPECT_FALSE(blend.Output().BtnPrintClick());
    ASSERT_EQ(blend.Dialogs().messages.size(), 1u);
    EXPECT_THAT(blend.Dialogs().messages[0], HasSubstr("can not be made"));
    EXPECT_THAT(blend.Dialogs().messages[0], HasSubstr(folder.string()));
    EXPECT_TRUE(fs::is_regular_file(folder.parent_path()));
}

}  // namespace
}  // namespace mixtal::workspace
