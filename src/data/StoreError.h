// SPDX-License-Identifier: Apache-2.0
#pragma once
// The one error type of the table store: what went wrong, the table file it concerns and, when
// SQLite reported it, SQLite's own message.

#include <stdexcept>
#include <string>

namespace mixtal::data {

class StoreError : public std::runtime_error {
  public:
    StoreError(std::string file, std::string message, std::string sqliteMessage = {});

    const std::string& File() const { return file_; }
    const std::string& Message() const { return message_; }
    const std::string& SqliteMessage() const { return sqliteMessage_; }

  private:
    std::string file_;
    std::string message_;
    std::string sqliteMessage_;
};

}  // namespace mixtal::data
