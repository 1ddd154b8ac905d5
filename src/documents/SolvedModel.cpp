// SPDX-License-Identifier: Apache-2.0
#include "documents/SolvedModel.h"

#include <algorithm>

namespace mixtal::documents {

// Iteration > 0 refuses a model that reports solved without a single pivot.
bool HasSolution(const lp::TFUS& solver) {
    return solver.IsSolved() && solver.Iteration > 0 && solver.N > 0;
}

std::size_t MaterialSlotCount(const lp::TFUS& solver) {
    // Returns 0 before the cast, which would turn a negative N into a huge size; the min then
    // keeps slots inside ActC.
    if (solver.N <= 0) {
        return 0;
    }
    return std::min(static_cast<std::size_t>(solver.N), solver.ActC.size());
}

ProductShares::ProductShares(lp::TFUS& solver) {
    // product_ keeps 1 unless PRODUCT has a positive level, so Of never divides by zero or a
    // negative.
    if (solver.Seek("PRODUCT") && solver.GetLevel() > 0) {
        product_ = solver.GetLevel();
    }
}

double PercentOfProduct(double level, double product) {
    // Example: level 0.25 with product 0.5 gives 50 percent.
    return level / product * 100;
}

std::vector<BlendMaterial> ListedMaterials(lp::TFUS& solver) {
    std::vector<BlendMaterial> listed;
    // Built before the loop because it seeks PRODUCT; each slot then seeks its own key before
    // reading a level.
    const ProductShares shares(solver);
    const std::size_t materials = MaterialSlotCount(solver);
    for (std::size_t slot = 0; slot < materials; ++slot) {
        const std::string& key = solver.ActC[slot];
        if (!solver.Seek(key)) {
            continue;
        }
        const double share = shares.Of(solver.GetLevel());
        // Example: 0.0002 of a ton is 0.4 lb, below 0.00025, so it is dropped; 0.0003 (0.6 lb) is
        // listed.
        if (share >= kLeastListedShare) {
            listed.push_back({key, share});
        }
    }
    return listed;
}

}  // namespace mixtal::documents
