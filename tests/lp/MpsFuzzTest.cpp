// SPDX-License-Identifier: Apache-2.0
// Random mutations of valid model files: reading never crashes or hangs, a refused file leaves
// the model as it was, and whatever is read solves and survives being written and read again
// unchanged (the same check the libFuzzer target mps_fuzz runs, see fuzz/).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "lp/LpErrors.h"
#include "lp/TMPS.h"
#include "lp/TextFile.h"
#include "support/MpsRoundTrip.h"

namespace mixtal::lp {
namespace {

const std::filesystem::path kModels = MIXTAL_MODELS_DIR;
constexpr int kIterations = 20000;

// Pieces a careless editor, another program or a damaged disk may put into a file: keywords,
// extreme numbers, the key marker, control characters, Windows-1252 and UTF-8 letters, a UTF-8
// C1 control, a cut UTF-8 letter.
const std::string kPieces[] = {
    "ROWS",   "COLUMNS", "RHS",   "RANGES",      "BOUNDS", "ENDATA",     "ROWSCALE", "COLSCALE",
    "ENDSCALE", "1e308", "-1e308", "nan",        "inf",    "-",          "0",        " E  ",
    " LO ",   " FX ",    " MI ",  "COST",        "PRICE",  "_",          "\t",       "\r",
    "*",      "99999999999",     "1e-300",      "-1.7976931348623157e308",          "\xC9",
    "\xC3\x89", "\xC2\x85", "\xE2\x82",   std::string(1, '\0'),      "\x7F",     "100"};

std::string RandomPiece(std::mt19937_64& random) {
    return kPieces[std::uniform_int_distribution<std::size_t>(0, std::size(kPieces) - 1)(random)];
}

void Mutate(std::vector<std::string>& lines, std::mt19937_64& random) {
    auto pick = [&](std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
    };
    if (lines.empty()) {
        lines.push_back(RandomPiece(random));
        return;
    }
    std::string& line = lines[pick(lines.size())];
    switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0:
            if (!line.empty()) {
                line[pick(line.size())] = static_cast<char>(random());
            }
            break;
        case 1:
            line.insert(line.empty() ? 0 : pick(line.size() + 1), RandomPiece(random));
            break;
        case 2:
            lines.erase(lines.begin() + static_cast<long>(pick(lines.size())));
            break;
        case 3:
            lines.insert(lines.begin() + static_cast<long>(pick(lines.size())), line);
            break;
        case 4:
            std::swap(line, lines[pick(lines.size())]);
            break;
        case 5:
            lines.resize(pick(lines.size()) + 1);
            break;
        case 6:
            if (!line.empty()) {
                line.resize(pick(line.size()));
            }
            break;
        case 7:
            line = RandomPiece(random);
            break;
        case 8:
            line.append(std::uniform_int_distribution<std::size_t>(0, 300)(random), 'X');
            break;
        default:
            for (char& c : line) {
                if (c >= '0' && c <= '9' && std::uniform_int_distribution<int>(0, 3)(random) == 0) {
                    c = static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(random));
                }
            }
            break;
    }
}

TEST(MpsFuzz, MutatedModelFilesAreRefusedOrSurviveTheRoundTrip) {
    const std::vector<std::vector<std::string>> seeds = {ReadByteLines(kModels / "BLEND.MPS"),
                                                         ReadByteLines(kModels / "CORN.MPS")};
    std::mt19937_64 random(20241216);
    int refused = 0;
    int read = 0;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        std::vector<std::string> lines = seeds[iteration % seeds.size()];
        const int mutations = std::uniform_int_distribution<int>(1, 6)(random);
        for (int m = 0; m < mutations; ++m) {
            Mutate(lines, random);
        }
        TMPS model;
        model.ReadMPS("", seeds[0]);
        try {
            model.ReadMPS("", lines);
        } catch (const MpsReadError&) {
            ++refused;
            ASSERT_EQ(model.ActPtr.size(), 12u)
                << "iteration " << iteration << ": a refused file changed the model";
            continue;
        }
        ++read;
        const testing::RoundTripOutcome outcome = testing::CheckRoundTrip(lines);
        ASSERT_TRUE(outcome.read) << "iteration " << iteration;
        ASSERT_FALSE(outcome.difference) << "iteration " << iteration << ": "
                                         << *outcome.difference;
    }
    // Both outcomes must have been exercised for the run to mean anything.
    EXPECT_GT(refused, kIterations / 20);
    EXPECT_GT(read, kIterations / 5);
}

}  // namespace
}  // namespace mixtal::lp
