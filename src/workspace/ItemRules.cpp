// SPDX-License-Identifier: Apache-2.0
#include "workspace/ItemRules.h"

namespace mixtal::workspace {

namespace {

std::string Quoted(std::string_view code) {
    return "'" + std::string(code) + "'";
}

}  // namespace

// The tests run in order and only the first failure is reported: empty, then each character, then
// length. So "abcdefghij" is refused for its lower case, not for its ten characters.
std::optional<std::string> ItemCodeProblem(std::string_view code) {
    if (code.empty())
        return "The item code is empty";
    for (const char c : code) {
        const auto byte = static_cast<unsigned char>(c);
        // Covers the space, control characters, DEL and every byte of a multi-byte UTF-8
        // character.
        if (byte <= ' ' || byte >= 0x7F) {
            return "Item code " + Quoted(code) +
                   " may hold only letters, digits and punctuation, without blanks";
        }
        if (c >= 'a' && c <= 'z') {
            return "Item code " + Quoted(code) +
                   " has lower-case letters; item codes are upper case";
        }
        if (c == '_') {
            return "Item code " + Quoted(code) +
                   " holds \"_\", which marks nutrient rows in a model";
        }
    }
    if (code.size() > kMaxItemCodeLength) {
        return "Item code " + Quoted(code) + " is longer than " +
               std::to_string(kMaxItemCodeLength) + " characters";
    }
    return std::nullopt;
}

std::optional<std::string> ItemNameProblem(std::string_view code, std::string_view mixName) {
    // Empty or all-space names are refused; any other character, a tab included, counts as a name.
    if (mixName.find_first_not_of(' ') == std::string_view::npos) {
        return "Item " + std::string(code) + " has no mix name";
    }
    return std::nullopt;
}

}  // namespace mixtal::workspace
