// SPDX-License-Identifier: Apache-2.0
#pragma once
// How the documents walk a solved model: which slots are materials and whether there is a
// solution to show at all.

#include <cstddef>
#include <string>
#include <vector>

#include "lp/TFUS.h"

namespace mixtal::documents {

// A model whose last solve succeeded, that has pivoted at least once and has a material besides
// PRODUCT. Without one no document is built: the levels a failed solve leaves describe no blend.
bool HasSolution(const lp::TFUS& solver);

// The material slots of ActC: the first N, leaving out the last slot (PRODUCT).
std::size_t MaterialSlotCount(const lp::TFUS& solver);

// The solver's levels measure the blend as solved. In grade mode PRODUCT is held at one unit (a
// ton), so a material's level is already its share of the blend; per acre PRODUCT is free and
// counts hundreds of pounds per acre, and the materials' levels add up to it. The documents are
// written per unit of product (the mix sheet per ton of blend, the invoice per ton ordered), so
// they read every material through its share: Level / Product. A model without a positive
// PRODUCT level is taken as one unit, its levels as shares already.
class ProductShares {
public:
    // Seeks PRODUCT, so the caller seeks its own activity afterwards.
    explicit ProductShares(lp::TFUS& solver);

    // The part of one unit of product that `level` makes.
    double Of(double level) const { return level / product_; }

private:
    double product_ = 1;
};

// Level / Product x 100: the percent of the blend that a restriction's level makes.
double PercentOfProduct(double level, double product);

// The least share of a ton of blend a document lists: half a pound, the least that shows as a
// pound on the mix sheet. Anything less (the crumbs of a solve's arithmetic) is no ingredient.
inline constexpr double kLeastListedShare = 0.5 / 2000;

// A material of the blend as the documents list it.
struct BlendMaterial {
    std::string key;
    double share = 0;  // of one unit of product (ProductShares)
};

// The materials of the solved blend with a listed share, in model order (PRODUCT left out).
std::vector<BlendMaterial> ListedMaterials(lp::TFUS& solver);

}  // namespace mixtal::documents
