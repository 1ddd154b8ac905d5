// SPDX-License-Identifier: Apache-2.0
// The four printed documents of the example blend in each tag language, byte for byte against
// the files under golden/<language>/. With MIXTAL_UPDATE_GOLDEN=1 in the environment the test
// rewrites those files instead; the rewritten files are then read and checked by hand before
// they are committed.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

#include "BlendFixture.h"
#include "documents/FileCopy.h"
#include "documents/MixSheet.h"
#include "documents/RegionalSettings.h"

namespace mixtal::documents {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

bool UpdatingGoldenFiles() {
    const char* flag = std::getenv("MIXTAL_UPDATE_GOLDEN");
    return flag != nullptr && std::string(flag) == "1";
}

struct LanguageCase {
    const char* language;
    const char* locale;  // regional settings pinned for the language's golden files
};

void PrintTo(const LanguageCase& param, std::ostream* out) {
    *out << param.language << " with " << param.locale;
}

class GoldenDocuments : public ::testing::TestWithParam<LanguageCase> {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("mixtal_golden_" + std::string(GetParam().language) +
                                               "_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_P(GoldenDocuments, PrintedFilesMatch) {
    const LanguageCase& param = GetParam();
    lp::TMPS blend = testing::SolvedExampleBlend();
    const DocumentData data = testing::ExampleDocumentData();
    const RegionalSettings settings = *RegionalSettingsByName(param.locale);
    // Two tons in batches of a ton, as the window's batching panel splits them.
    BatchRequest order;
    order.AcresText = "2";
    const BatchPlan plan = ComputeBatches(order, settings).Plan;
    const std::optional<DocumentSet> set =
        BuildDocuments(blend, data, {"2", param.language, 516, plan}, settings);
    ASSERT_TRUE(set.has_value());
    PrintDocuments(set->Memos, folder_);

    const fs::path golden = fs::path(MIXTAL_GOLDEN_DIR) / param.language;
    for (const char* name : {"Label.txt", "Mix.txt", "Invoice.txt", "File.txt"}) {
        const std::string printed = ReadBytes(folder_ / name);
        if (UpdatingGoldenFiles()) {
            fs::create_directories(golden);
            fs::copy_file(folder_ / name, golden / name, fs::copy_options::overwrite_existing);
            continue;
        }
        ASSERT_TRUE(fs::exists(golden / name)) << golden / name;
        EXPECT_EQ(printed, ReadBytes(golden / name)) << param.language << " " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(FiveLanguages, GoldenDocuments,
                         ::testing::Values(LanguageCase{"EN", "en_US"}, LanguageCase{"FR", "fr_FR"},
                                           LanguageCase{"ES", "en_US"}, LanguageCase{"DE", "de_DE"},
                                           LanguageCase{"RU", "en_US"}),
                         [](const auto& language) { return std::string(language.param.language); });

}  // namespace
}  // namespace mixtal::documents
