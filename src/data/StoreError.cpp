// SPDX-License-Identifier: Apache-2.0
#include "data/StoreError.h"

namespace mixtal::data {

namespace {

// Builds the text what() returns: the message alone when no file is named, else "FILE: MESSAGE".
std::string Compose(const std::string& file, const std::string& message,
                    const std::string& detail) {
    std::string text = file.empty() ? message : file + ": " + message;
    // The detail is added in parentheses only when it says something the message does not, so a
    // detail equal to the message is not shown twice.
    if (!detail.empty() && detail != message)
        text += " (" + detail + ")";
    return text;
}

}  // namespace

StoreError::StoreError(std::string file, std::string message, std::string detail,
                       std::string sqliteMessage)
    : std::runtime_error(Compose(file, message, detail)),
      file_(std::move(file)),
      message_(std::move(message)),
      detail_(std::move(detail)),
      sqliteMessage_(std::move(sqliteMessage)) {}

}  // namespace mixtal::data
