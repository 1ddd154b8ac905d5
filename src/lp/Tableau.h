// SPDX-License-Identifier: Apache-2.0
#pragma once
// TTableau: the dense n x m table of doubles behind TFUS::B, stored column by column so that a
// pivot's inner loops run over contiguous memory. It remembers being written through its public
// access (the solver then checks and re-reads it), and it may stand stale while the solver works
// on the basis alone: the first read fills it again from its source.

#include <cstddef>
#include <vector>

namespace mixtal::lp {

class TTableau {
  public:
    // Fills a stale tableau on its first read.
    class Source {
      public:
        virtual void FillTableau(TTableau& tableau) const = 0;

      protected:
        ~Source() = default;
    };

    TTableau() = default;
    TTableau(int rows, int cols) { Resize(rows, cols); }
    TTableau(const TTableau& other);
    TTableau& operator=(const TTableau& other);
    TTableau(TTableau&& other) noexcept;
    TTableau& operator=(TTableau&& other) noexcept;
    ~TTableau() = default;

    void Resize(int rows, int cols);
    void Fill(double value);
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    bool Contains(int row, int col) const {
        return row >= 0 && row < rows_ && col >= 0 && col < cols_;
    }

    double& operator()(int row, int col) {
        Edit();
        return data_[Offset(row, col)];
    }
    double operator()(int row, int col) const {
        Refresh();
        return data_[Offset(row, col)];
    }
    double* Column(int col) {
        Edit();
        return data_.data() + static_cast<std::size_t>(col) * rows_;
    }
    const double* Column(int col) const {
        Refresh();
        return data_.data() + static_cast<std::size_t>(col) * rows_;
    }

  private:
    friend class TSimplexCore;

    std::size_t Offset(int row, int col) const {
        return static_cast<std::size_t>(col) * rows_ + static_cast<std::size_t>(row);
    }
    void Refresh() const {
        if (source_ != nullptr) {
            const Source* source = source_;
            source_ = nullptr;
            source->FillTableau(const_cast<TTableau&>(*this));
        }
    }
    void Edit() {
        Refresh();
        edited_ = true;
    }
    // The cells themselves, for the solver, which keeps track of its own writes.
    double* Cells() { return data_.data(); }
    const double* Cells() const { return data_.data(); }

    int rows_ = 0;
    int cols_ = 0;
    std::vector<double> data_;
    // Written through operator() or Column() since the solver last looked.
    bool edited_ = false;
    // Set while the cells are stale: the source fills them before they are read.
    mutable const Source* source_ = nullptr;
};

}  // namespace mixtal::lp
