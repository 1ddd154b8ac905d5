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
#include "workspace/DocumentsPart.h"
#include "workspace/GroupFilesPart.h"
#include "workspace/OutputPart.h"
#include "workspace/RequestPart.h"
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
        {OutputPage::MixSheet, OutputLayout::Mix, &FormView::MixMemo, "Material      Per Batch"},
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
    EXPECT_TRUE(Holds(view.MixMemo, "Total"));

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
            // The forced bound joins the request list; the documents stay as they were.
            EXPECT_EQ(blend.View().InputGrid.Rows(), requests + 1);
            EXPECT_EQ(blend.View().MixMemo.Lines(), mixSheet);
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

// ---------------------------------------------------------------- Print

class PrintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        program.Launch();
        output = std::make_unique<OutputPart>(program.Form());
        folder = data::DataFolders::DocumentsPath();
    }
    void TearDown() override { output.reset(); }

    void SetMemos(const std::string& tag) {
        FormView& view = program.View();
        view.LabelMemo.SetLines({tag, "Общий азот (N)"});
        view.MixMemo.SetLines({"mix"});
        view.InvoiceMemo.SetLines({"invoice"});
        view.FileMemo.SetLines({"", "file copy"});
    }
    Lines Read(const char* name) const { return ReadLines(folder / name); }

    FormulateHarness program;
    std::unique_ptr<OutputPart> output;
    fs::path folder;
};

TEST_F(PrintTest, PrintWritesTheFourMemosAsTheyAreIntoTheDocumentsFolder) {
    ASSERT_EQ(output->DocumentsFolder(), folder);
    ASSERT_FALSE(fs::exists(folder));
    // Before any document was built: four empty files, in a documents folder made for them.
    EXPECT_TRUE(output->BtnPrintClick());
    for (const char* name : {"Label.txt", "Mix.txt", "Invoice.txt", "File.txt"}) {
        EXPECT_EQ(fs::file_size(folder / name), 0u) << name;
    }
    SetMemos("tag");
    EXPECT_TRUE(output->BtnPrintClick());
    EXPECT_THAT(Read("Label.txt"), ElementsAre("tag", "Общий азот (N)"));
    EXPECT_THAT(Read("Mix.txt"), ElementsAre("mix"));
    EXPECT_THAT(Read("Invoice.txt"), ElementsAre("invoice"));
    EXPECT_THAT(Read("File.txt"), ElementsAre("", "file copy"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(names,
                ::testing::UnorderedElementsAre("Label.txt", "Mix.txt", "Invoice.txt", "File.txt"));
    EXPECT_THAT(program.Dialogs().messages, IsEmpty());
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
    FormView& view = program.View();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        program.Dialogs().messages.clear();
        fs::remove_all(folder);
        for (const Document& document : documents) {
            (view.*document.memo).SetLines({"old", document.file});
        }
        ASSERT_TRUE(output->BtnPrintClick());

        fs::remove(folder / c.blocked);
        fs::create_directories(folder / c.blocked / "inside");
        for (const Document& document : documents) {
            (view.*document.memo).SetLines({"new", document.file});
        }
        EXPECT_FALSE(output->BtnPrintClick());

        ASSERT_EQ(program.Dialogs().messages.size(), 1u);
        const std::string& message = program.Dialogs().messages[0];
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
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) {
            ++entries;
        }
        EXPECT_EQ(entries, 4);
    }
}

TEST_F(PrintTest, ADocumentsFolderThatCannotBeMadeIsReportedAndNothingIsWritten) {
    // A file stands where the documents folder would go.
    fs::create_directories(folder.parent_path().parent_path());
    std::ofstream(folder.parent_path()) << "not a folder";
    SetMemos("tag");
    EXPECT_FALSE(output->BtnPrintClick());
    ASSERT_EQ(program.Dialogs().messages.size(), 1u);
    EXPECT_THAT(program.Dialogs().messages[0], HasSubstr("can not be made"));
    EXPECT_THAT(program.Dialogs().messages[0], HasSubstr(folder.string()));
    EXPECT_TRUE(fs::is_regular_file(folder.parent_path()));
}

}  // namespace
}  // namespace mixtal::workspace
