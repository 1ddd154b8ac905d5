// SPDX-License-Identifier: Apache-2.0
#pragma once
// The round trip every model file must survive, for the fuzz targets: what reads is solved,
// written, read again and written again, and nothing may change on the way.

#include <optional>
#include <string>
#include <vector>

namespace mixtal::lp::testing {

struct RoundTripOutcome {
    bool read = false;  // false: the reader refused the text (with the line), which is allowed
    std::optional<std::string> difference;  // what did not survive, when something did not
};

// Reads the lines (the file's own bytes) and, when they read, checks that
// - the model solves with finite levels and marginals, and the file written after the solve is
//   the file written before it;
// - that file reads back as the same model: the same entries in the same slots, flags, units,
//   names and row types, and numbers equal within the six significant digits a file keeps;
// - the file written from what was read back is the same file, line for line;
// - the model read back solves with finite levels and marginals as well.
RoundTripOutcome CheckRoundTrip(const std::vector<std::string>& lines);

}  // namespace mixtal::lp::testing
