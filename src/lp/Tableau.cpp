// SPDX-License-Identifier: Apache-2.0
#include "lp/Tableau.h"

#include <algorithm>
#include <utility>

namespace mixtal::lp {

// A copy is the table as it reads: a stale one is filled first, and the copy has no source.
TTableau::TTableau(const TTableau& other) {
    // Refresh fills stale cells from the source before they are copied. source_ stays null, so the
    // copy never calls back into that source.
    other.Refresh();
    rows_ = other.rows_;
    cols_ = other.cols_;
    data_ = other.data_;
    edited_ = other.edited_;
}

TTableau& TTableau::operator=(const TTableau& other) {
    if (this != &other) {
        other.Refresh();
        rows_ = other.rows_;
        cols_ = other.cols_;
        data_ = other.data_;
        // The target is marked edited so the solver re-checks it, whereas the copy constructor
        // keeps the other's flag.
        edited_ = true;
        source_ = nullptr;
    }
    return *this;
}

TTableau::TTableau(TTableau&& other) noexcept {
    other.Refresh();
    rows_ = other.rows_;
    cols_ = other.cols_;
    data_ = std::move(other.data_);
    edited_ = other.edited_;
}

TTableau& TTableau::operator=(TTableau&& other) noexcept {
    if (this != &other) {
        other.Refresh();
        rows_ = other.rows_;
        cols_ = other.cols_;
        data_ = std::move(other.data_);
        edited_ = true;
        source_ = nullptr;
    }
    return *this;
}

void TTableau::Resize(int rows, int cols) {
    // Any pending source fill is dropped and every cell is zeroed; negative sizes become 0.
    source_ = nullptr;
    edited_ = true;
    rows_ = std::max(rows, 0);
    cols_ = std::max(cols, 0);
    data_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), 0.0);
}

void TTableau::Fill(double value) {
    // Edit refreshes first, so a pending source fill cannot later overwrite the filled value.
    Edit();
    std::fill(data_.begin(), data_.end(), value);
}

}  // namespace mixtal::lp
