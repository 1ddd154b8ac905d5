// SPDX-License-Identifier: Apache-2.0
#pragma once
// The group models that ship with the program (data/models and, where present, the example
// groups), each asked for a range of grades or per-acre amounts: real models in the states a
// user brings them to, solvable and not.

#include <filesystem>
#include <functional>
#include <string>

#include "lp/TMPS.h"

namespace mixtal::lp::testing {

// The shipped model files, in name order.
std::vector<std::filesystem::path> ShippedModelFiles();

// Calls `visit` with every shipped model read afresh and given one request of a fixed list (N,
// P and K lower bounds in user units: percent in grade mode, per acre otherwise), labelled for
// messages.
void ForEachShippedRequest(const std::function<void(const std::string& label, TMPS& model)>& visit);

}  // namespace mixtal::lp::testing
