// SPDX-License-Identifier: Apache-2.0
#pragma once
// Bad input to the command line: the message names the problem (and the line where there is
// one); the program prints it on one line and exits with status 2.

#include <stdexcept>
#include <string>

namespace mixtal::cli {

class CliError : public std::runtime_error {
  public:
    explicit CliError(const std::string& message) : std::runtime_error(message) {}
};

constexpr int kExitSolved = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadInput = 2;

}  // namespace mixtal::cli
