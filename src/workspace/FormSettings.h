// SPDX-License-Identifier: Apache-2.0
#pragma once
// The main window's settings kept in the INI file of the Community folder (section "Section"):
// the five switches and the group name edit.

#include <filesystem>
#include <string>

namespace mixtal::workspace {

struct FormSettings {
    bool RatiosSwitch = true;
    bool AutoSwitch = true;
    bool MetricSwitch = false;
    bool DrySwitch = true;
    bool EqualSwitch = true;
    std::string GroupEdt = "BLEND";

    friend bool operator==(const FormSettings&, const FormSettings&) = default;
};

// A missing file or key gives the default of that setting.
FormSettings ReadFormSettings(const std::filesystem::path& iniFile);
// Writes the six keys (switches as 1 or 0) and flushes the file at once; other keys and
// sections of the file are kept.
void WriteFormSettings(const std::filesystem::path& iniFile, const FormSettings& settings);

}  // namespace mixtal::workspace
