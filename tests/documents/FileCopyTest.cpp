// SPDX-License-Identifier: Apache-2.0
#include "documents/FileCopy.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(BuildFileCopy, TagInvoiceAndMixLinesUnderTheTitle) {
    lp::TMPS model = testing::SolvedExampleBlend();
    const DocumentData data = testing::ExampleDocumentData();
    const auto copy = BuildFileCopy(model, data, "EN", "2", kRate, kEnUs);
    ASSERT_TRUE(copy.has_value());

    Lines expected{"          File Copy"};
    ASSERT_TRUE(BuildFileTag(model, data, "EN", kEnUs, expected));
    expected.emplace_back();
    ASSERT_TRUE(BuildFileInvoice(model, data, "2", kRate, kEnUs, expected));
    expected.emplace_back();
    AppendMixLines(model, kEnUs, expected);
    EXPECT_EQ(*copy, expected);
    // the mix lines are the mix sheet's, the tag has no store block
    EXPECT_EQ(Lines(copy->end() - 7, copy->end()), *BuildMixSheet(model, kEnUs));
    EXPECT_EQ(std::count(copy->begin(), copy->end(), std::string(17, ' ') + "Tifton Farm Supply"),
              0);
}

TEST(BuildFileCopy, InvoiceSectionOnlyForASolvedModel) {
    lp::TMPS model = testing::SolvedExampleBlend();
    model.Solved = false;
    const DocumentData data = testing::ExampleDocumentData();
    // the acres box is not read either, so its text does not matter
    const auto copy = BuildFileCopy(model, data, "EN", "not a number", kRate, kEnUs);
    ASSERT_TRUE(copy.has_value());
    Lines expected{"          File Copy"};
    BuildFileTag(model, data, "EN", kEnUs, expected);
    expected.emplace_back();
    expected.emplace_back();
    AppendMixLines(model, kEnUs, expected);
    EXPECT_EQ(*copy, expected);
}

TEST(BuildFileCopy, NothingWithoutASolutionAndAnErrorForBadAcres) {
    lp::TMPS unsolved = testing::BuildModel({"N"}, {{"UREA", "Urea", "", 1, 1, 0, {}}});
    const DocumentData data = testing::ExampleDocumentData();
    EXPECT_FALSE(BuildFileCopy(unsolved, data, "EN", "2", kRate, kEnUs).has_value());

    lp::TMPS model = testing::SolvedExampleBlend();
    EXPECT_THROW(BuildFileCopy(model, data, "EN", "2 tons", kRate, kEnUs), DocumentInputError);
}

TEST(BuildDocuments, AFailedSolveShowsSolveFailed) {
    lp::TMPS model = testing::SolvedExampleBlend();
    model.Solved = false;
    const DocumentSet set = BuildDocuments(model, testing::ExampleDocumentData(), {}, kEnUs);
    EXPECT_EQ(set.Memos.Label, Lines{"Solve Failed!"});
    EXPECT_EQ(set.Memos.Mix, Lines{"Solve Failed!"});
    EXPECT_TRUE(set.Memos.Invoice.empty());
    EXPECT_TRUE(set.Memos.File.empty());
    EXPECT_FALSE(set.Summary.has_value());
}

TEST(BuildDocuments, AllFourDocumentsOfASolvedBlend) {
    lp::TMPS model = testing::SolvedExampleBlend();
    const DocumentData data = testing::ExampleDocumentData();
    const DocumentSet set = BuildDocuments(model, data, {"2", "DE"}, kEnUs);
    EXPECT_EQ(set.Memos.Mix, *BuildMixSheet(model, kEnUs));
    EXPECT_EQ(set.Memos.Label, *BuildLegalTag(model, data, "DE", kEnUs));
    EXPECT_EQ(set.Memos.Invoice, BuildInvoice(model, data, "2", kRate, kEnUs)->Lines);
    EXPECT_EQ(set.Memos.File, *BuildFileCopy(model, data, "DE", "2", kRate, kEnUs));
    ASSERT_TRUE(set.Summary.has_value());
    EXPECT_EQ(set.Summary->iTotalLabel, "$938.04");
}

class PrintDocumentsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("mixtal_print_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
    const DocumentMemos memos_{{"Tag", "Общий азот (N)"}, {"Mix"}, {}, {"", "File Copy"}};
};

TEST_F(PrintDocumentsTest, FourFilesWithCrLfInUtf8) {
    PrintDocuments(memos_, folder_);
    EXPECT_EQ(ReadBytes(folder_ / "Label.txt"),
              "Tag\r\n\xD0\x9E\xD0\xB1\xD1\x89\xD0\xB8\xD0\xB9 "
              "\xD0\xB0\xD0\xB7\xD0\xBE\xD1\x82 (N)\r\n");
    EXPECT_EQ(ReadBytes(folder_ / "Mix.txt"), "Mix\r\n");
    EXPECT_EQ(ReadBytes(folder_ / "Invoice.txt"), "");  // an empty memo: an empty file
    EXPECT_EQ(ReadBytes(folder_ / "File.txt"), "\r\nFile Copy\r\n");
    EXPECT_EQ(FolderEntries(),
              (std::vector<std::string>{"File.txt", "Invoice.txt", "Label.txt", "Mix.txt"}));

    // printing again replaces the files with the same contents
    PrintDocuments(memos_, folder_);
    EXPECT_EQ(ReadBytes(folder_ / "Mix.txt"), "Mix\r\n");
    EXPECT_EQ(FolderEntries().size(), 4u);
}

TEST_F(PrintDocumentsTest, AFailedWriteNamesTheFileAndStopsThere) {
    WriteBytes(folder_ / "Invoice.txt", "old invoice\r\n");
    WriteBytes(folder_ / "File.txt", "old file copy\r\n");
    // a folder where Invoice.txt would go: the file can not be replaced
    fs::remove(folder_ / "Invoice.txt");
    fs::create_directories(folder_ / "Invoice.txt" / "inside");
    try {
        PrintDocuments(memos_, folder_);
        ADD_FAILURE() << "no error";
    } catch (const lp::FileError& error) {
        EXPECT_EQ(fs::path(error.Path()).filename(), "Invoice.txt");
        EXPECT_NE(std::string(error.what()).find("Invoice.txt"), std::string::npos);
    }
    // the files before are written, the one that failed is untouched, the ones after are not
    // written, and no temporary file is left behind
    EXPECT_EQ(ReadBytes(folder_ / "Label.txt").substr(0, 5), "Tag\r\n");
    EXPECT_EQ(ReadBytes(folder_ / "Mix.txt"), "Mix\r\n");
    EXPECT_TRUE(fs::is_directory(folder_ / "Invoice.txt" / "inside"));
    EXPECT_EQ(ReadBytes(folder_ / "File.txt"), "old file copy\r\n");
    EXPECT_EQ(FolderEntries(),
              (std::vector<std::string>{"File.txt", "Invoice.txt", "Label.txt", "Mix.txt"}));
}

TEST_F(PrintDocumentsTest, AMissingFolderIsNotCreated) {
    const fs::path missing = folder_ / "no such folder";
    try {
        PrintDocuments(memos_, missing);
        ADD_FAILURE() << "no error";
    } catch (const lp::FileError& error) {
        EXPECT_EQ(fs::path(error.Path()).filename(), "Label.txt");
    }
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_THROW(PrintDocuments(memos_, fs::path()), lp::FileError);
}

}  // namespace
}  // namespace mixtal::documents
