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
    // The largest model a group may hold: far above what a blending plant stocks, and small
    // enough that the window opens it in under a second (the window's grids and model text grow
    // with activities x restrictions). The reader refuses a larger file, the writer a larger
    // model.
    static constexpr std::size_t kMaxActivities = 2000;
    static constexpr std::size_t kMaxRestrictions = 100;
    // The message for a model beyond those sizes.
    static std::string ModelSizeProblem(std::size_t activities, std::size_t restrictions);

    // Replaces the model by the one in the lines (Path, the group name, is not used). The lines
    // are the file's own bytes: UTF-8, or Windows-1252 where they are not valid UTF-8; the
    // fixed columns are cut from those bytes before any text is converted. A text that is not a
    // model file, or that holds anything the writer could not give back as it was read (a
    // COST, PRICE or unit value that is not a number, a control character or a tab, a code
    // holding "_" or given twice, a row or bound type that is not one of the format's, a cost
    // that overflows at its scale, a model beyond the sizes above) throws MpsReadError with the
    // line; the model is then the one from before the call.
    void ReadMPS(const std::string& Path, const std::vector<std::string>& SolutionMemo);

    // Appends the model file's lines to OutPutMemo: the model as built (model order, true
    // coefficients and costs) whatever pivots the solver has made, numbers always with ".".
    // A model that would not read back as itself (a code the file's columns cannot hold or
    // that holds "_" or a control character, two entries under one code, a cost or a bound
    // beyond the largest number, a lower bound of minus infinity, a model beyond the sizes
    // above ...) throws MpsWriteError naming the entry, and nothing is appended.
    void SaveMPS(const std::string& gName, std::vector<std::string>& OutPutMemo);

    // The same on files: the file's bytes read whole, written with WriteTextLines (atomic,
    // CR LF). Errors: FileError, MpsReadError.
    void ReadMPSFile(const std::filesystem::path& file);
    void SaveMPSFile(const std::filesystem::path& file, const std::string& gName);

  private:
    class Reader;
    class Writer;
    void ReadModel(const std::vector<std::string_view>& lines);
};

}  // namespace mixtal::lp
