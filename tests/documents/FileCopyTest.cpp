// SPDX-License-Identifier: Apache-2.0
#include "documents/FileCopy.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BlendFixture.h"
#include "documents/DocumentErrors.h"
#include "documents/LegalTag.h"
#include "lp/LpErrors.h"
#include "documents/MixSheet.h"

namespace mixtal::documents {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using Lines = std::vector<std::string>;

const RegionalSettings kEnUs = EnUsRegionalSettings();
// The rate box at start; a grade-mode order does not read it.
constexpr int kRate = 516;
// Two tons in batches of a ton.
const BatchPlan kTwoBatches{4000, 2, 2000, 2000, false};

// Binary mode writes the bytes as given, so an old file planted here keeps its CR LF ends for the
// byte-for-byte comparisons below.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(BuildFileCopy, TagInvoiceAndMixLinesUnderTheTitle) {
    lp::TMPS model = testing::SolvedExampleBlend();
    const DocumentData data = testing::ExampleDocumentData();
    const auto copy = BuildFileCopy(model, data, "EN", "2", kRate, kTwoBatches, kEnUs);
    ASSERT_TRUE(copy.has_value());

    // The expected copy is put together from the three builders in print order: a title indented
    // ten blanks, the tag, a blank line, the invoice, a blank line and then the mix lines. The
    // appending builders add to the end of `expected`.
    Lines expected{"          File Copy"};
    ASSERT_TRUE(BuildFileTag(model, data, "EN", kEnUs, expected));
    expected.emplace_back();
    ASSERT_TRUE(BuildFileInvoice(model, data, "2", kRate, kEnUs, expected));
    expected.emplace_back();
    AppendMixLines(model, kTwoBatches, kEnUs, expected);
    EXPECT_EQ(*copy, expected);
    // the mix lines are the mix sheet's, the tag has no store block
    const Lines sheet = *BuildMixSheet(model, kTwoBatches, kEnUs);
    // The last sheet.size() lines of the copy must equal the mix sheet on its own.
    EXPECT_EQ(Lines(copy->end() - static_cast<std::ptrdiff_t>(sheet.size()), copy->end()), sheet);
    // The store's name, indented 17 blanks, is how the store block would appear; it must not
    // appear at all in the file copy's tag.
    EXPECT_EQ(std::count(copy->begin(), copy->end(), std::string(17, ' ') + "Tifton Farm Supply"),
              0);
}

TEST(BuildFileCopy, NothingWithoutASolutionAndAnErrorForBadAcres) {
    // BuildModel without SetSolution leaves the model unsolved, so no copy is built. The acres
    // text "2 tons" does not parse as a number, so it throws instead.
    lp::TMPS unsolved = testing::BuildModel({"N"}, {{"UREA", "Urea", "", 1, 1, 0, {}}});
    const DocumentData data = testing::ExampleDocumentData();
    EXPECT_FALSE(BuildFileCopy(unsolved, data, "EN", "2", kRate, kTwoBatches, kEnUs).has_value());

    lp::TMPS model = testing::SolvedExampleBlend();
    EXPECT_THROW(BuildFileCopy(model, data, "EN", "2 tons", kRate, kTwoBatches, kEnUs),
                 DocumentInputError);
}

// The levels a failed solve leaves describe no blend: not one of the four documents is built
// from them, whether asked for one by one or all together.
TEST(BuildDocuments, AFailedSolveBuildsNoDocument) {
    lp::TMPS model = testing::SolvedExampleBlend();
    // Clearing only the Solved flag is enough: the levels from the real solve are still in the
    // model.
    model.Solved = false;
    const DocumentData data = testing::ExampleDocumentData();
    EXPECT_FALSE(BuildDocuments(model, data, {}, kEnUs).has_value());
    EXPECT_FALSE(BuildMixSheet(model, kTwoBatches, kEnUs).has_value());
    EXPECT_FALSE(BuildLegalTag(model, data, "EN", kEnUs).has_value());
    EXPECT_FALSE(BuildInvoice(model, data, "2", kRate, kEnUs).has_value());
    EXPECT_FALSE(BuildFileCopy(model, data, "EN", "2", kRate, kTwoBatches, kEnUs).has_value());
    Lines memo;
    EXPECT_FALSE(BuildFileTag(model, data, "EN", kEnUs, memo));
    EXPECT_FALSE(BuildFileInvoice(model, data, "2", kRate, kEnUs, memo));
    // Neither appending builder added anything to `memo` before reporting failure.
    EXPECT_TRUE(memo.empty());
}

TEST(BuildDocuments, AllFourDocumentsOfASolvedBlend) {
    lp::TMPS model = testing::SolvedExampleBlend();
    const DocumentData data = testing::ExampleDocumentData();
    // The request holds the acres text, the tag language, the rate and the batch plan. Each memo
    // in the set must equal what its own builder gives for the same inputs.
    const std::optional<DocumentSet> set =
        BuildDocuments(model, data, {"2", "DE", kRate, kTwoBatches}, kEnUs);
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->Memos.Mix, *BuildMixSheet(model, kTwoBatches, kEnUs));
    EXPECT_EQ(set->Memos.Label, *BuildLegalTag(model, data, "DE", kEnUs));
    EXPECT_EQ(set->Memos.Invoice, BuildInvoice(model, data, "2", kRate, kEnUs)->Lines);
    EXPECT_EQ(set->Memos.File, *BuildFileCopy(model, data, "DE", "2", kRate, kTwoBatches, kEnUs));
    ASSERT_TRUE(set->Summary.has_value());
    // This is the invoice total for two tons of the example blend; it is also checked in
    // InvoiceTest.
    EXPECT_EQ(set->Summary->iTotalLabel, "$938.04");
}

// A tag without its guaranteed analysis is never built: with the Tag table missing or without
// rows in the language, every document fails with a message naming the table's file.
TEST(BuildDocuments, NoTagTableNoDocuments) {
    lp::TMPS model = testing::SolvedExampleBlend();
    DocumentData missing = testing::ExampleDocumentData();
    // First case: the Tag table is gone, and TagProblem carries the reason that is expected back
    // inside the message.
    missing.Tag.clear();
    missing.TagFile = "/data/Community/Tag.cds";
    missing.TagProblem = "the Tag table /data/Community/Tag.cds is not open (file not found)";
    DocumentData noFrench = testing::ExampleDocumentData();
    noFrench.TagFile = "/data/Community/Tag.cds";
    // Second case: the table is there, but no row is in French, so the message names the language.
    std::erase_if(noFrench.Tag, [](const TagRow& row) { return row.Language == "FR"; });
    const struct {
        const DocumentData* data;
        const char* language;
        const char* message;
    } cases[] = {
        {&missing, "EN",
         "The legal tag cannot be built: the Tag table /data/Community/Tag.cds is not open "
         "(file not found)"},
        {&noFrench, "FR",
         "The legal tag cannot be built: the Tag table /data/Community/Tag.cds has no nutrient "
         "rows in French"},
    };
    for (const auto& c : cases) {
        // Each case goes through both BuildLegalTag and BuildDocuments. Both must throw
        // DocumentUnavailable with the exact text, so the set builder passes the tag's failure on
        // unchanged.
        for (const auto& build : std::vector<std::function<void()>>{
                 [&] { BuildLegalTag(model, *c.data, c.language, kEnUs); },
                 [&] { BuildDocuments(model, *c.data, {"2", c.language, kRate, kTwoBatches}, kEnUs);
                 }}) {
            try {
                build();
                // This line is reached only when the build returned without throwing.
                ADD_FAILURE() << "built with " << c.message;
            } catch (const DocumentUnavailable& error) {
                EXPECT_STREQ(error.what(), c.message);
            }
        }
    }
}

class PrintDocumentsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder is named after the test and the process id, so concurrent runs and the other
        // tests use different folders. It is emptied first, so a folder left by an earlier crashed
        // run cannot affect the listing.
        folder_ = fs::temp_directory_path() /
                  ("mixtal_print_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The names are sorted because directory_iterator gives no fixed order, and the tests compare
    // whole listings.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
    // The memos are, in order, Label, Mix, Invoice and File. The second Label line is in Cyrillic
    // to check the UTF-8 output. File starts with an empty line to show that an empty line is
    // still written with its line end.
    const DocumentMemos memos_{{"Tag", "Общий азот (N)"}, {"Mix"}, {"Invoice"}, {"", "File Copy"}};
};

TEST_F(PrintDocumentsTest, FourFilesWithCrLfInUtf8) {
    PrintDocuments(memos_, folder_);
    // The expected bytes are the UTF-8 form of the Label memo's second line. Every line, the last
    // included, ends in CR LF.
    EXPECT_EQ(ReadBytes(folder_ / "Label.txt"),
              "Tag\r\n\xD0\x9E\xD0\xB1\xD1\x89\xD0\xB8\xD0\xB9 "
              "\xD0\xB0\xD0\xB7\xD0\xBE\xD1\x82 (N)\r\n");
    EXPECT_EQ(ReadBytes(folder_ / "Mix.txt"), "Mix\r\n");
    EXPECT_EQ(ReadBytes(folder_ / "Invoice.txt"), "Invoice\r\n");
    EXPECT_EQ(ReadBytes(folder_ / "File.txt"), "\r\nFile Copy\r\n");
    EXPECT_EQ(FolderEntries(),
              (std::vector<std::string>{"File.txt", "Invoice.txt", "Label.txt", "Mix.txt"}));

    // printing again replaces the files with the same contents
    PrintDocuments(memos_, folder_);
    EXPECT_EQ(ReadBytes(folder_ / "Mix.txt"), "Mix\r\n");
    // Still four entries after the second print: the rewrite leaves no extra or temporary file
    // beside the documents.
    EXPECT_EQ(FolderEntries().size(), 4u);
}

TEST_F(PrintDocumentsTest, AFailedWriteNamesTheFileAndStopsThere) {
    // Invoice.txt and File.txt get old contents first, so the test can tell which files the failed
    // print reached.
    WriteBytes(folder_ / "Invoice.txt", "old invoice\r\n");
    WriteBytes(folder_ / "File.txt", "old file copy\r\n");
    // a folder where Invoice.txt would go: the file can not be replaced
    fs::remove(folder_ / "Invoice.txt");
    // A directory holding a child entry now stands where Invoice.txt goes, so writing that file
    // must fail.
    fs::create_directories(folder_ / "Invoice.txt" / "inside");
    try {
        PrintDocuments(memos_, folder_);
        ADD_FAILURE() << "no error";
    } catch (const lp::FileError& error) {
        // The FileError carries the path of the file that failed, and its message names that file.
        EXPECT_EQ(fs::path(error.Path()).filename(), "Invoice.txt");
        EXPECT_NE(std::string(error.what()).find("Invoice.txt"), std::string::npos);
    }
    // the files before are written, the one that failed is untouched, the ones after are not
    // written, and no temporary file is left behind
    EXPECT_EQ(ReadBytes(folder_ / "Label.txt").substr(0, 5), "Tag\r\n");
    EXPECT_EQ(ReadBytes(folder_ / "Mix.txt"), "Mix\r\n");
    EXPECT_TRUE(fs::is_directory(folder_ / "Invoice.txt" / "inside"));
    // File.txt still holds its old bytes. The files are written in the order Label, Mix, Invoice,
    // File, and the first failure stops the rest.
    EXPECT_EQ(ReadBytes(folder_ / "File.txt"), "old file copy\r\n");
    // The listing is exactly the four names, so no temporary file is left next to them.
    EXPECT_EQ(FolderEntries(),
              (std::vector<std::string>{"File.txt", "Invoice.txt", "Label.txt", "Mix.txt"}));
}

// An empty document never replaces a printed one: nothing at all is written then.
TEST_F(PrintDocumentsTest, AnEmptyDocumentReplacesNoFile) {
    for (const char* name : {"Label.txt", "Mix.txt", "Invoice.txt", "File.txt"}) {
        WriteBytes(folder_ / name, std::string("old ") + name + "\r\n");
    }
    DocumentMemos withEmpty = memos_;
    // Only the Invoice memo is empty; the other three memos can still be printed.
    withEmpty.Invoice.clear();
    try {
        PrintDocuments(withEmpty, folder_);
        ADD_FAILURE() << "an empty invoice was printed";
    } catch (const DocumentUnavailable& error) {
        // An empty memo throws DocumentUnavailable naming its file, not a FileError.
        EXPECT_NE(std::string(error.what()).find("Invoice.txt"), std::string::npos);
    }
    // Even Label and Mix, which come before Invoice, keep their old contents. The empty memo is
    // found before any file is written.
    for (const char* name : {"Label.txt", "Mix.txt", "Invoice.txt", "File.txt"}) {
        EXPECT_EQ(ReadBytes(folder_ / name), std::string("old ") + name + "\r\n");
    }
}

TEST_F(PrintDocumentsTest, AMissingFolderIsNotCreated) {
    const fs::path missing = folder_ / "no such folder";
    try {
        PrintDocuments(memos_, missing);
        ADD_FAILURE() << "no error";
    } catch (const lp::FileError& error) {
        // The first file, Label.txt, is the one reported. The missing folder is not created on the
        // way, and an empty path is refused the same way.
        EXPECT_EQ(fs::path(error.Path()).filename(), "Label.txt");
    }
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_THROW(PrintDocuments(memos_, fs::path()), lp::FileError);
}

}  // namespace
}  // namespace mixtal::documents
