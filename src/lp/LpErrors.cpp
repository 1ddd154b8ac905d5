// SPDX-License-Identifier: Apache-2.0
#include "lp/LpErrors.h"

#include <utility>

namespace mixtal::lp {

ItemNotFound::ItemNotFound(std::string key)
    : std::runtime_error("Item not found"), key_(std::move(key)) {}

namespace {
std::string LinePrefix(std::size_t line) {
    return line > 0 ? "line " + std::to_string(line) + ": " : std::string();
}
}  // namespace

MpsReadError::MpsReadError(std::size_t line, std::string text, std::string reason)
    : std::runtime_error(LinePrefix(line) + reason),
      line_(line),
      text_(std::move(text)),
      reason_(std::move(reason)) {}

MpsWriteError::MpsWriteError(std::string key, const std::string& reason)
    : std::runtime_error(reason), key_(std::move(key)) {}

// The path also heads the message, as "path: what".
FileError::FileError(const std::string& path, const std::string& what)
    : std::runtime_error(path + ": " + what), path_(path) {}

}  // namespace mixtal::lp
