#pragma once
// How the documents walk a solved model: which slots are materials and whether there is a
// solution to show at all.

#include <cstddef>
#include <string>

#include "TFUS.h"

namespace mixtal::documents {

// A model that has pivoted at least once and has a material besides PRODUCT. Without one the
// documents are left as they are.
bool HasSolution(const lp::TFUS& solver);

// The material slots of ActC: the first N, leaving out the last slot (PRODUCT).
std::size_t MaterialSlotCount(const lp::TFUS& solver);

// Level / Product x 100: the percent of the blend that a restriction's level makes.
double PercentOfProduct(double level, double product);

}  // namespace mixtal::documents
