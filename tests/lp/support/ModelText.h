// SPDX-License-Identifier: Apache-2.0
#pragma once
// Helpers for tests that hold model files inline: split a raw string into lines and read it.

#include <sstream>
#include <string>
#include <vector>

#include "lp/TMPS.h"
#include "lp/TextFile.h"

namespace mixtal::lp::testing {

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines = SplitTextLines(text);
    // Raw strings in the tests begin with a line break after R"mps(.
    if (!lines.empty() && lines.front().empty()) {
        lines.erase(lines.begin());
    }
    return lines;
}

inline void ReadModel(TMPS& model, const std::string& text) {
    model.ReadMPS("TEST", Lines(text));
}

}  // namespace mixtal::lp::testing
