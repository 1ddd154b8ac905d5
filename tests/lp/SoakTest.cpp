// SPDX-License-Identifier: Apache-2.0
// A long session on the shipped groups: random request edits as a dealer makes them (nutrient
// requests raised and lowered in user units, materials fixed and released, grade and per-acre
// mode switched, another group opened), each followed by a solve from the basis the last solve
// left, as the request grid does it. No edit may crash or throw, every solution must meet its
// bounds, and a failed solve is a fault whenever GLPK can make the blend.
//
// MIXTAL_SOAK_EDITS sets the number of edits (the sanitizer run uses fewer).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/SolveCommand.h"
#include "lp/TMPS.h"
#include "support/GlpkOracle.h"

namespace mixtal::lp {
namespace {

namespace fs = std::filesystem;
using cli::BoundEdit;

const fs::path kShippedData = MIXTAL_SOURCE_DATA_DIR;
constexpr long kDefaultEdits = 100000;
// A solved blend is compared with GLPK's least cost at every this many solves (every failed
// solve is checked).
constexpr long kOracleEvery = 20;
constexpr double kBoundTolerance = 1e-7;
constexpr double kCostTolerance = 1e-7;

long EditCount() {
    if (const char* text = std::getenv("MIXTAL_SOAK_EDITS"); text && *text) {
        return std::max(1L, std::strtol(text, nullptr, 10));
    }
    return kDefaultEdits;
}

// The group model files that ship with the program: the sample models and the example groups.
std::vector<fs::path> ShippedGroups() {
    std::vector<fs::path> groups;
    for (const fs::path& folder :
         {kShippedData / "models", kShippedData / "example", kShippedData / "example" / "groups"}) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::string extension = it->path().extension().string();
            std::transform(extension.begin(), extension.end(), extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            if (it->is_regular_file() && extension == ".MPS") {
                groups.push_back(it->path());
            }
        }
    }
    std::sort(groups.begin(), groups.end());
    return groups;
}

std::string EditCode(const std::string& key) {
    return !key.empty() && key[0] == '_' ? key.substr(1) : key;
}

double RoundTo(double value, double step) {
    return std::round(value / step) * step;
}

// One dealer at the request grid: holds the open group and makes the edits.
class Session {
  public:
    Session(std::vector<fs::path> groups, unsigned seed)
        : groups_(std::move(groups)), random_(seed) {}

    void OpenGroup(std::size_t index) {
        group_ = groups_[index % groups_.size()];
        solver_.ReadMPSFile(group_);
        cli::ShowRequestMode(solver_, std::nullopt);
        solver_.BuildInput();
        original_.clear();
        for (const std::string& key : solver_.ActC) {
            const TFUS::DataType& record = solver_.ActRes.at(key);
            original_[key] = {record.LowerBound, record.UpperBound};
        }
        fixed_.clear();
        Note("opened " + group_.filename().string());
    }

    // Makes one random edit (or none: "solve again").
    void RandomEdit() {
        const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
        if (roll < 50 && solver_.InputCount > 0) {
            EditRequest();
        } else if (roll < 68) {
            FixMaterial();
        } else if (roll < 86 && !fixed_.empty()) {
            ReleaseMaterial();
        } else if (roll < 93) {
            const bool grade = !solver_.GetGradeUsed();
            cli::ShowRequestMode(solver_, grade);
            Note(grade ? "grade mode" : "per-acre mode");
        } else if (roll < 98) {
            Note("solve again");
        } else {
            OpenGroup(std::uniform_int_distribution<std::size_t>(0, groups_.size() - 1)(random_));
        }
    }

    TMPS& Solver() { return solver_; }

    std::string Describe() const {
        std::ostringstream text;
        text << group_.filename().string() << ", last edits:";
        for (const std::string& edit : history_) {
            text << "\n  " << edit;
        }
        return text.str();
    }

  private:
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }

    void Apply(const std::string& key, BoundEdit::Kind kind, double userValue) {
        BoundEdit edit;
        edit.code = EditCode(key);
        edit.kind = kind;
        edit.value = userValue;
        const char* sign = kind == BoundEdit::Kind::AtLeast
                               ? ">="
                               : (kind == BoundEdit::Kind::AtMost ? "<=" : "=");
        edit.text = edit.code + sign + std::to_string(userValue);
        cli::ApplyBoundEdit(solver_, edit);
        Note(edit.text);
    }

    // A value typed into the request grid's "Percent" or "Per Acre" column: a step from what
    // is there, a new figure in the usual range, or the request cleared.
    void EditRequest() {
        const int row = std::uniform_int_distribution<int>(0, solver_.InputCount - 1)(random_);
        const std::string& key = solver_.Input[row];
        const bool lower = solver_.PmtInput[row];
        const TFUS::DataType& record = solver_.ActRes.at(key);
        const double scale = record.InputScale;
        const double present = (lower ? record.LowerBound : record.UpperBound) * scale;
        const double usual = UsualRequest(key, record.LPRow, solver_.GetGradeUsed());
        double value;
        const int kind = std::uniform_int_distribution<int>(0, 9)(random_);
        if (kind < 5 && std::isfinite(present)) {
            value = std::max(0.0, present + RoundTo(Uniform(-0.15, 0.15) * usual, 0.5));
        } else if (kind < 9) {
            value = RoundTo(Uniform(0, lower ? usual * 0.5 : usual), 0.5);
        } else {
            value = 0;
        }
        Apply(key, lower ? BoundEdit::Kind::AtLeast : BoundEdit::Kind::AtMost, value);
    }

    // The top of the range a dealer types: percent of the product in grade mode, pounds per
    // acre otherwise; the primary nutrients take larger figures than the others.
    static double UsualRequest(const std::string& key, bool restriction, bool grade) {
        if (!restriction) {
            return grade ? 600.0 : 300.0;
        }
        const bool primary = key == "_N" || key == "_P" || key == "_K";
        return grade ? (primary ? 25.0 : 5.0) : (primary ? 180.0 : 30.0);
    }

    std::string RandomMaterial() {
        // Every activity slot but the last, which is "PRODUCT".
        const int count = static_cast<int>(solver_.ActC.size()) - 1;
        return solver_.ActC[std::uniform_int_distribution<int>(0, std::max(0, count - 1))(random_)];
    }

    // "So many pounds of this material per ton (per acre)": at about the level the blend uses
    // now, or at a round figure.
    void FixMaterial() {
        const std::string key = RandomMaterial();
        const TFUS::DataType& record = solver_.ActRes.at(key);
        const double now = record.Level * record.InputScale;
        const double value = std::uniform_int_distribution<int>(0, 1)(random_) == 0 && now > 0
                                 ? RoundTo(now * Uniform(0.5, 1.2), 1)
                                 : RoundTo(Uniform(0, solver_.GetGradeUsed() ? 400 : 150), 5);
        Apply(key, BoundEdit::Kind::Equal, value);
        if (std::find(fixed_.begin(), fixed_.end(), key) == fixed_.end()) {
            fixed_.push_back(key);
        }
    }

    void ReleaseMaterial() {
        const std::size_t pick =
            std::uniform_int_distribution<std::size_t>(0, fixed_.size() - 1)(random_);
        const std::string key = fixed_[pick];
        fixed_.erase(fixed_.begin() + static_cast<long>(pick));
        const double scale = solver_.ActRes.at(key).InputScale;
        const auto [lower, upper] = original_.at(key);
        Apply(key, BoundEdit::Kind::AtLeast, lower * scale);
        Apply(key, BoundEdit::Kind::AtMost, upper * scale);
    }

    void Note(std::string edit) {
        history_.push_back(std::move(edit));
        if (history_.size() > 8) {
            history_.pop_front();
        }
    }

    std::vector<fs::path> groups_;
    std::mt19937_64 random_;
    TMPS solver_;
    fs::path group_;
    std::map<std::string, std::pair<double, double>> original_;
    std::vector<std::string> fixed_;
    std::deque<std::string> history_;
};

bool LevelsAreFinite(const TFUS& solver) {
    return std::all_of(solver.ActRes.begin(), solver.ActRes.end(), [](const auto& entry) {
        return std::isfinite(entry.second.Level) && std::isfinite(entry.second.Marginal);
    });
}

TEST(Soak, RandomRequestEditsOnTheShippedGroupsSolveWheneverGlpkCan) {
    const std::vector<fs::path> groups = ShippedGroups();
    ASSERT_FALSE(groups.empty()) << "no group model files under " << kShippedData;
    const long edits = EditCount();

    Session session(groups, 20250214);
    session.OpenGroup(0);
    long solved = 0;
    long infeasible = 0;
    for (long step = 0; step < edits; ++step) {
        // Each group gets its share of fresh starts besides the random switches.
        if (step > 0 && step % 5000 == 0) {
            session.OpenGroup(static_cast<std::size_t>(step / 5000));
        }
        bool ok = false;
        try {
            session.RandomEdit();
            ok = session.Solver().Solve();
        } catch (const std::exception& error) {
            FAIL() << "step " << step << ": " << error.what() << "\n" << session.Describe();
        }
        TMPS& solver = session.Solver();
        ASSERT_TRUE(LevelsAreFinite(solver)) << "step " << step << "\n" << session.Describe();
        if (ok) {
            ++solved;
            ASSERT_LE(testing::LargestViolation(solver), kBoundTolerance)
                << "step " << step << ": a level or row is out of bounds\n"
                << session.Describe();
            if (solved % kOracleEvery == 0) {
                const testing::OracleAnswer oracle = testing::SolveWithGlpk(solver);
                ASSERT_TRUE(oracle.solved)
                    << "step " << step << ": solved, but GLPK finds no solution\n"
                    << session.Describe();
                const double tolerance =
                    kCostTolerance * std::max(1.0, std::fabs(oracle.objective));
                ASSERT_NEAR(solver.GetObjValue(), oracle.objective, tolerance)
                    << "step " << step << ": not the least cost\n"
                    << session.Describe();
            }
        } else {
            ++infeasible;
            ASSERT_FALSE(testing::SolveWithGlpk(solver).solved)
                << "step " << step << ": \"Solve Failed!\" on a blend GLPK can make\n"
                << session.Describe();
        }
    }
    ::testing::Test::RecordProperty("solved", std::to_string(solved));
    ::testing::Test::RecordProperty("infeasible", std::to_string(infeasible));
    // The edits must leave most blends makeable, and reach some that are not.
    EXPECT_GT(solved, edits / 2);
    EXPECT_GT(infeasible, edits / 100);
}

}  // namespace
}  // namespace mixtal::lp
