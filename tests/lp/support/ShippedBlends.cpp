// SPDX-License-Identifier: Apache-2.0
#include "ShippedBlends.h"

#include <algorithm>
#include <array>

namespace mixtal::lp::testing {

namespace {

// Grades (percent) for grade-mode groups and amounts (per acre) for per-acre ones; some of
// them beyond what the groups can make.
constexpr std::array<std::array<double, 3>, 13> kGrades{{{10, 10, 10},
                                                         {30, 20, 20},
                                                         {50, 0, 0},
                                                         {0, 50, 10},
                                                         {12, 12, 40},
                                                         {20, 10, 10},
                                                         {6, 24, 24},
                                                         {15, 15, 15},
                                                         {0, 20, 20},
                                                         {28, 0, 0},
                                                         {9, 18, 9},
                                                         {40, 10, 10},
                                                         {5, 10, 30}}};
// Per-acre requests as N, P and K triples, in the order SetLower applies them. Each per-acre file
// gets seven visits: these six plus the model's own request.
constexpr std::array<std::array<double, 3>, 6> kAcreAmounts{
    {{150, 60, 90}, {200, 0, 0}, {40, 80, 120}, {120, 40, 40}, {0, 0, 200}, {90, 90, 90}}};

// Appends each regular file directly in folder whose extension is .mps in any letter case;
// subfolders are not searched. A missing folder, or a path that is not a folder, adds nothing, so
// the example groups may be absent.
void AddModelFiles(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files) {
    // With the error_code overload, is_directory reports failure as false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        return;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string extension = entry.path().extension().string();
        // Upper-casing the extension lets ".mps" and ".MPS" both match. Going through unsigned
        // char keeps toupper defined for bytes above 127.
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (entry.is_regular_file() && extension == ".MPS") {
            files.push_back(entry.path());
        }
    }
}

// Converts a user-unit value to the model's units by dividing by the entry's InputScale: 10 with
// InputScale 100 stores 0.1. A key the model lacks is skipped, and that bound stays as read.
void SetLower(TMPS& model, const std::string& key, double userValue) {
    const auto found = model.ActRes.find(key);
    if (found != model.ActRes.end()) {
        found->second.LowerBound = userValue / found->second.InputScale;
    }
}

}  // namespace

// Sorting gives a stable order, so results and messages do not depend on the order the directory
// iterator returns.
std::vector<std::filesystem::path> ShippedModelFiles() {
    const std::filesystem::path data = MIXTAL_DATA_DIR;
    std::vector<std::filesystem::path> files;
    AddModelFiles(data / "models", files);
    AddModelFiles(data / "example" / "groups", files);
    std::sort(files.begin(), files.end());
    return files;
}

// Each file is read once to pick the request list, then read afresh for every request. No visit
// sees bounds set by an earlier one, and visit may change the model because the model is destroyed
// after the call.
void ForEachShippedRequest(
    const std::function<void(const std::string& label, TMPS& model)>& visit) {
    for (const std::filesystem::path& file : ShippedModelFiles()) {
        TMPS probe;
        probe.ReadMPSFile(file);
        // Grade mode is chosen when PRODUCT's lower bound is exactly 1. at() throws
        // std::out_of_range if the file has no PRODUCT entry.
        const bool grade = probe.ActRes.at("PRODUCT").LowerBound == 1;
        std::vector<std::array<double, 3>> requests;
        if (grade) {
            requests.assign(kGrades.begin(), kGrades.end());
        } else {
            requests.assign(kAcreAmounts.begin(), kAcreAmounts.end());
        }
        // The -1 sentinel fails the request[0] >= 0 test below. Each file's first visit therefore
        // keeps the bounds as read and has the bare label.
        requests.insert(requests.begin(), {-1, -1, -1});  // the model's own request
        for (const std::array<double, 3>& request : requests) {
            TMPS model;
            model.ReadMPSFile(file);
            model.SetGradeUsed(grade);
            model.SetGrade(grade);
            std::string label =
                file.parent_path().filename().string() + "/" + file.filename().string();
            if (request[0] >= 0) {
                SetLower(model, "_N", request[0]);
                SetLower(model, "_P", request[1]);
                SetLower(model, "_K", request[2]);
                // std::to_string prints six decimals, so a request of 10 reads "10.000000" in the
                // label.
                label += " asked " + std::to_string(request[0]) + "-" + std::to_string(request[1]) +
                         "-" + std::to_string(request[2]);
            }
            visit(label, model);
        }
    }
}

}  // namespace mixtal::lp::testing
