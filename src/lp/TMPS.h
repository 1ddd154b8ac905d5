// SPDX-License-Identifier: Apache-2.0
#pragma once
// TMPS: the solver object of the program, TFUS plus reading and writing a group's model as
// fixed-column MPS text with the program's own sections ROWSCALE and COLSCALE.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lp/TFUS.h"

namespace mixtal::lp {

class TMPS : public TFUS {
  public:
    // Largest tableau a model file may ask for (activities x restrictions).
    static constexpr std::size_t kMaxTableauCells = 16'000'000;

    // Replaces the model by the one in the lines (Path, the group name, is not used). A text
    // that is not a model file, or a COST, PRICE or unit value that is not a number, throws
    // MpsReadError with the line; the model is then the one from before the call.
    void ReadMPS(const std::string& Path, const std::vector<std::string>& SolutionMemo);

    // Appends the model file's lines to OutPutMemo: the model as built (model order, true
    // coefficients and costs) whatever pivots the solver has made, numbers always with ".".
    void SaveMPS(const std::string& gName, std::vector<std::string>& OutPutMemo);

    // The same on files: lines read with ReadTextLines, written with WriteTextLines (atomic,
    // CR LF). Errors: FileError, MpsReadError.
    void ReadMPSFile(const std::filesystem::path& file);
    void SaveMPSFile(const std::filesystem::path& file, const std::string& gName);

  private:
    class Reader;
    void ReadModel(const std::vector<std::string_view>& lines);
    void WriteColumn(int actSlot, std::vector<std::string>& out) const;
};

}  // namespace mixtal::lp
