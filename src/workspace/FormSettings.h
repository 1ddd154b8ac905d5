// SPDX-License-Identifier: Apache-2.0
#pragma once
// The main window's settings kept in the INI file of the Community folder: the five switches
// and the group name edit (section "Section"), and how the user arranged the window (section
// "Window").

#include <filesystem>
#include <string>

namespace mixtal::workspace {

// The window's arrangement as the toolkit saves it (geometry and splitter state as opaque
// texts), and whether the cost panel beside the documents is open. Empty texts: the window's
// own defaults.
struct WindowLayout {
    std::string Geometry;
    std::string FormulateSplitter;
    bool CostPanelOpen = false;

    friend bool operator==(const WindowLayout&, const WindowLayout&) = default;
};

struct FormSettings {
    bool RatiosSwitch = true;
    bool AutoSwitch = true;
    bool MetricSwitch = false;
    bool DrySwitch = true;
    bool EqualSwitch = true;
    std::string GroupEdt = "BLEND";
    WindowLayout Window;

    friend bool operator==(const FormSettings&, const FormSettings&) = default;
};

// A missing file or key gives the default of that setting.
FormSettings ReadFormSettings(const std::filesystem::path& iniFile);
// Writes the six keys (switches as 1 or 0) and the window's arrangement, and flushes the file at
// once; other keys and sections of the file are kept.
void WriteFormSettings(const std::filesystem::path& iniFile, const FormSettings& settings);

}  // namespace mixtal::workspace
