// SPDX-License-Identifier: Apache-2.0
#include "workspace/RequestMode.h"

#include <cmath>
#include <limits>
#include <string>

#include "documents/Measures.h"

namespace mixtal::workspace {

namespace {

// The product activity, kProductKey in ActRes, or null when the model has none. The const and
// mutable overloads share the lookup for readers and ApplyRequestMode.
const lp::TFUS::DataType* Product(const lp::TFUS& solver) {
    const auto found = solver.ActRes.find(kProductKey);
    return found == solver.ActRes.end() ? nullptr : &found->second;
}

lp::TFUS::DataType* Product(lp::TFUS& solver) {
    const auto found = solver.ActRes.find(kProductKey);
    return found == solver.ActRes.end() ? nullptr : &found->second;
}

}  // namespace

// The model is in grade mode exactly when the product's lower bound is 1; with no product, the
// caller's current mode stands.
bool ModelGradeMode(const lp::TFUS& solver, bool current) {
    const lp::TFUS::DataType* product = Product(solver);
    return product == nullptr ? current : product->LowerBound == 1.0;
}

// Grade mode pins the product at exactly 1. Otherwise it may range from 0 to infinity. The
// solver's flag is set even when there is no product.
void ApplyRequestMode(lp::TFUS& solver, bool grade) {
    solver.SetGradeUsed(grade);
    if (lp::TFUS::DataType* product = Product(solver)) {
        product->LowerBound = grade ? 1.0 : 0.0;
        product->UpperBound = grade ? 1.0 : std::numeric_limits<double>::infinity();
    }
}

// Only LP rows outside grade mode are shown through Measures' RateShown; every other record is
// shown at its InputScale.
double RequestDisplayScale(const lp::TFUS& solver, const lp::TFUS::DataType& record) {
    if (record.LPRow && !solver.GetGradeUsed()) {
        return documents::Measures(solver.GetMetric()).RateShown(record.InputScale);
    }
    return record.InputScale;
}

// NaN is always refused. An infinite value passes here, while a finite value beyond
// kLargestRequest in size is refused.
std::optional<std::string> RequestProblem(const lp::TFUS::DataType& record, double userValue) {
    if (record.InputScale == 0 || !std::isfinite(record.InputScale)) {
        return record.Name + " has no unit scale to read a request with";
    }
    // Infinity takes a limit away; a finite value that large makes costs that are no numbers.
    if (std::isnan(userValue) || (std::isfinite(userValue) && std::fabs(userValue) > kLargestRequest)) {
        const std::string largest = std::to_string(static_cast<long long>(kLargestRequest));
        return "The request for " + record.Name + " must lie between -" + largest + " and " +
               largest;
    }
    return std::nullopt;
}

bool SetRequestedBound(const lp::TFUS& solver, lp::TFUS::DataType& record, bool lower,
                       double userValue) {
    // Infinite values are refused here as well. For example, 50 entered with a display scale of
    // 2000 stores a bound of 0.025. A quotient that overflows is also refused, and the record is
    // left unchanged.
    if (!std::isfinite(userValue) || RequestProblem(record, userValue)) {
        return false;
    }
    const double bound = userValue / RequestDisplayScale(solver, record);
    if (!std::isfinite(bound)) {
        return false;
    }
    (lower ? record.LowerBound : record.UpperBound) = bound;
    return true;
}

}  // namespace mixtal::workspace
