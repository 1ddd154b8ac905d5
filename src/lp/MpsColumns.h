// SPDX-License-Identifier: Apache-2.0
#pragma once
// Where each field of a model file stands: one table for the reader, which cuts the fields out,
// and the writer, which lays them down.

#include <cstddef>

namespace mixtal::lp {

// Columns first..last of a line, counted from 1, both included.
struct ColumnSpan {
    std::size_t first;
    std::size_t last;
    constexpr std::size_t Width() const { return last - first + 1; }
};

struct MpsColumns {
    // clang-format off
    //                                       columns    sections
    static constexpr ColumnSpan kType      {2, 3};   // ROWS: row type; BOUNDS: bound type
    static constexpr ColumnSpan kCode      {5, 12};  // ROWS: row; COLUMNS: activity; the scale
                                                     // sections: entry; RHS, RANGES, BOUNDS: set
    static constexpr ColumnSpan kCode1     {15, 22}; // COLUMNS, RHS, RANGES: row; BOUNDS: activity
    static constexpr ColumnSpan kValue1    {25, 36};
    static constexpr ColumnSpan kCode2     {40, 47}; // the second pair, as the first
    static constexpr ColumnSpan kValue2    {50, 61};
    static constexpr ColumnSpan kLowerFlag {15, 18}; // ROWSCALE, COLSCALE
    static constexpr ColumnSpan kUpperFlag {19, 22};
    static constexpr ColumnSpan kScale     {23, 34};
    static constexpr ColumnSpan kUnit      {39, 40}; // read in COLSCALE only
    static constexpr ColumnSpan kName      {42, 73};
    // clang-format on

    // The two (code, value) pairs of a COLUMNS, RHS, RANGES or BOUNDS line.
    struct Pair {
        ColumnSpan code;
        ColumnSpan value;
    };
    static constexpr Pair kPairs[2] = {{kCode1, kValue1}, {kCode2, kValue2}};
};

}  // namespace mixtal::lp
