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

}  // namespace mixtal::documents
