// SPDX-License-Identifier: Apache-2.0
#pragma once
// Errors of the document builders. Files that cannot be written raise mixtal::lp::FileError,
// which names the file.

#include <stdexcept>
#include <string>

namespace mixtal::documents {

// A value typed into a box that the documents cannot use (the order size, a batch limit, an
// itemized quantity). The text is what the user is shown; the document stays as it was.
class DocumentInputError : public std::runtime_error {
  public:
    explicit DocumentInputError(const std::string& message) : std::runtime_error(message) {}
};

// A document that cannot be built whole from the tables (the Tag table missing, unreadable or
// without rows for the language, a figure too large to print). The text names the file or the
// figure; nothing of the document is shown or printed.
class DocumentUnavailable : public std::runtime_error {
  public:
    explicit DocumentUnavailable(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace mixtal::documents
