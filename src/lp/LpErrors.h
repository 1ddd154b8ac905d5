// SPDX-License-Identifier: Apache-2.0
#pragma once
// Errors the LP engine throws. Callers above the engine decide how to show them.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace mixtal::lp {

// A key that names no entry of the model. The text is the fixed message "Item not found";
// the key that was looked up travels with it.
class ItemNotFound : public std::runtime_error {
  public:
    explicit ItemNotFound(std::string key);
    const std::string& Key() const { return key_; }

  private:
    std::string key_;
};

// A model file that cannot be read. Line() is 1-based (0 when the fault is not on one line),
// Text() the offending text, Reason() the message without the line number.
class MpsReadError : public std::runtime_error {
  public:
    MpsReadError(std::size_t line, std::string text, std::string reason);
    std::size_t Line() const { return line_; }
    const std::string& Text() const { return text_; }
    const std::string& Reason() const { return reason_; }

  private:
    std::size_t line_;
    std::string text_;
    std::string reason_;
};

// A model the writer cannot put into a file that would read back as the same model (a code the
// file's columns cannot hold, two entries that would read back as one, a number beyond the
// largest ...). Key() is the entry at fault, empty when the fault is the model's as a whole.
class MpsWriteError : public std::runtime_error {
  public:
    MpsWriteError(std::string key, const std::string& reason);
    const std::string& Key() const { return key_; }

  private:
    std::string key_;
};

// A text file that could not be read or written; names the file.
class FileError : public std::runtime_error {
  public:
    FileError(const std::string& path, const std::string& what);
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace mixtal::lp
