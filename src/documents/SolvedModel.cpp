// SPDX-License-Identifier: Apache-2.0
#include "documents/SolvedModel.h"

#include <algorithm>

namespace mixtal::documents {

bool HasSolution(const lp::TFUS& solver) {
    return solver.Iteration > 0 && solver.N > 0;
}

std::size_t MaterialSlotCount(const lp::TFUS& solver) {
    if (solver.N <= 0) {
        return 0;
    }
    return std::min(static_cast<std::size_t>(solver.N), solver.ActC.size());
}

ProductShares::ProductShares(lp::TFUS& solver) {
    if (solver.Seek("PRODUCT") && solver.GetLevel() > 0) {
        product_ = solver.GetLevel();
    }
}

double PercentOfProduct(double level, double product) {
    return level / product * 100;
}

}  // namespace mixtal::documents
