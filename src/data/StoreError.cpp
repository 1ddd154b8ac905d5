// SPDX-License-Identifier: Apache-2.0
#include "data/StoreError.h"

namespace mixtal::data {

namespace {

std::string Compose(const std::string& file, const std::string& message,
                    const std::string& sqliteMessage) {
    std::string text = file.empty() ? message : file + ": " + message;
    if (!sqliteMessage.empty() && sqliteMessage != message)
        text += " (" + sqliteMessage + ")";
    return text;
}

}  // namespace

StoreError::StoreError(std::string file, std::string message, std::string sqliteMessage)
    : std::runtime_error(Compose(file, message, sqliteMessage)),
      file_(std::move(file)),
      message_(std::move(message)),
      sqliteMessage_(std::move(sqliteMessage)) {}

}  // namespace mixtal::data
