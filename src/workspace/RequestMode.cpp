// SPDX-License-Identifier: Apache-2.0
#include "workspace/RequestMode.h"

#include <cmath>
#include <limits>

namespace mixtal::workspace {

namespace {

const lp::TFUS::DataType* Product(const lp::TFUS& solver) {
    const auto found = solver.ActRes.find(kProductKey);
    return found == solver.ActRes.end() ? nullptr : &found->second;
}

lp::TFUS::DataType* Product(lp::TFUS& solver) {
    const auto found = solver.ActRes.find(kProductKey);
    return found == solver.ActRes.end() ? nullptr : &found->second;
}

}  // namespace

bool ModelGradeMode(const lp::TFUS& solver, bool current) {
    const lp::TFUS::DataType* product = Product(solver);
    return product == nullptr ? current : product->LowerBound == 1.0;
}

void ApplyRequestMode(lp::TFUS& solver, bool grade) {
    solver.SetGradeUsed(grade);
    if (lp::TFUS::DataType* product = Product(solver)) {
        product->LowerBound = grade ? 1.0 : 0.0;
        product->UpperBound = grade ? 1.0 : std::numeric_limits<double>::infinity();
    }
}

bool SetRequestedBound(lp::TFUS::DataType& record, bool lower, double userValue) {
    if (!std::isfinite(userValue) || record.InputScale == 0 || !std::isfinite(record.InputScale)) {
        return false;
    }
    const double bound = userValue / record.InputScale;
    if (!std::isfinite(bound)) {
        return false;
    }
    (lower ? record.LowerBound : record.UpperBound) = bound;
    return true;
}

}  // namespace mixtal::workspace
