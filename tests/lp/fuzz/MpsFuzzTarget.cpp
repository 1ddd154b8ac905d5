// SPDX-License-Identifier: Apache-2.0
// libFuzzer target over the model files: any bytes are read as a file's lines; what reads must
// solve and survive being written and read again unchanged. A difference aborts the run with
// the input saved, as a crash does.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "lp/TextFile.h"
#include "support/MpsRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> views = mixtal::lp::SplitLineViews(text);
    const std::vector<std::string> lines(views.begin(), views.end());
    const auto outcome = mixtal::lp::testing::CheckRoundTrip(lines);
    if (outcome.difference) {
        std::fprintf(stderr, "round trip: %s\n", outcome.difference->c_str());
        std::abort();
    }
    return 0;
}
