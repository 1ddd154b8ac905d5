// SPDX-License-Identifier: Apache-2.0
#pragma once
// The errors of the table store: what went wrong, the table file it concerns, the cause in plain
// words and, when SQLite reported it, SQLite's own message (kept for diagnosis; what() never
// shows it).

#include <stdexcept>
#include <string>

namespace mixtal::data {

class StoreError : public std::runtime_error {
  public:
    // what(): "FILE: MESSAGE (DETAIL)".
    StoreError(std::string file, std::string message, std::string detail = {},
               std::string sqliteMessage = {});

    const std::string& File() const { return file_; }
    const std::string& Message() const { return message_; }
    const std::string& Detail() const { return detail_; }
    const std::string& SqliteMessage() const { return sqliteMessage_; }

  private:
    std::string file_;
    std::string message_;
    std::string detail_;
    std::string sqliteMessage_;
};

// A save or delete refused because another program changed or deleted the row on disk after it
// was read here. The rows of the table were read again: they show what the file holds.
class RowChangedError : public StoreError {
  public:
    RowChangedError(std::string file, std::string message, bool deleted)
        : StoreError(std::move(file), std::move(message)), deleted_(deleted) {}
    bool Deleted() const { return deleted_; }

  private:
    bool deleted_;
};

// A save refused because another row of the file holds the same values of a unique index (a row
// that another program saved after the rows were read here). The rows were read again.
class KeyClashError : public StoreError {
  public:
    using StoreError::StoreError;
};

}  // namespace mixtal::data
