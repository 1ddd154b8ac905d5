// SPDX-License-Identifier: Apache-2.0
#pragma once
// What makes an item code and an item usable. Item codes become the keys of model activities,
// which are upper case and never hold "_" (the mark of a nutrient row), and the columns of the
// model file; they are stored in eight characters. A code that breaks these rules is refused
// with a message that names it, instead of being cut or changed behind the user's back.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace mixtal::workspace {

// The one location every own row carries.
inline constexpr std::string_view kLocation = "001";
inline constexpr std::size_t kMaxItemCodeLength = 8;

// The analysis fields a group model can build nutrient rows from, in the order the builder
// examines them, spelled as the Tag table's nutrient codes spell them.
inline constexpr std::array<std::string_view, 41> kModelNutrientFields{
    "N",    "AmmN", "NitN", "UreaN", "OtherN", "WinN", "COATN", "SlowN", "P",    "K",    "Ca",
    "Mg",   "S",    "B",    "Co",    "Cu",     "Fe",   "Mn",    "Mo",    "Zn",   "Cl",   "WSCa",
    "WSMg", "WSS",  "WSB",  "WSCo",  "WSCu",   "WSFe", "WSMn",  "WSMo",  "WSZn", "CHCa", "CHMg",
    "CHS",  "CHB",  "CHCo", "CHCu",  "CHFe",   "CHMn", "CHMo",  "CHZn"};

// Why `code` cannot be an item code, or nothing when it can: it must be 1 to 8 characters of
// upper-case letters, digits and punctuation other than "_", without blanks.
std::optional<std::string> ItemCodeProblem(std::string_view code);

// Why an item cannot be saved with this mix name (its name in models and on the mix sheet).
std::optional<std::string> ItemNameProblem(std::string_view code, std::string_view mixName);

}  // namespace mixtal::workspace
