// SPDX-License-Identifier: Apache-2.0
#pragma once
// Writes a text file whole and atomically: the lines go to a temporary file in the same folder
// with CR LF line ends, which is flushed to disk and then renamed over the target, so a crash
// leaves either the old file or the new one.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace mixtal::workspace {

class FileWriteError : public std::runtime_error {
  public:
    FileWriteError(const std::filesystem::path& file, const std::string& problem);
    const std::filesystem::path& File() const { return file_; }

  private:
    std::filesystem::path file_;
};

void WriteLinesAtomically(const std::filesystem::path& file, const std::vector<std::string>& lines);

}  // namespace mixtal::workspace
