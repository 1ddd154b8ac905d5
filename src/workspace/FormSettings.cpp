// SPDX-License-Identifier: Apache-2.0
#include "workspace/FormSettings.h"

#include "workspace/IniFile.h"

namespace mixtal::workspace {

namespace {
// Section of the five switches and the group edit text.
constexpr const char* kSection = "Section";
// Section of the window's arrangement, written only when it differs from an empty layout.
constexpr const char* kWindowSection = "Window";
}

FormSettings ReadFormSettings(const std::filesystem::path& iniFile) {
    const IniFile ini(iniFile);
    // A default-built FormSettings supplies each fallback, so a missing file or key reads back as
    // the struct's initial value, e.g. RatiosSwitch true and GroupEdt "BLEND".
    const FormSettings defaults;
    FormSettings settings;
    settings.RatiosSwitch = ini.ReadBool(kSection, "RatiosSwitch", defaults.RatiosSwitch);
    settings.AutoSwitch = ini.ReadBool(kSection, "AutoSwitch", defaults.AutoSwitch);
    settings.MetricSwitch = ini.ReadBool(kSection, "MetricSwitch", defaults.MetricSwitch);
    settings.DrySwitch = ini.ReadBool(kSection, "DrySwitch", defaults.DrySwitch);
    settings.EqualSwitch = ini.ReadBool(kSection, "EqualSwitch", defaults.EqualSwitch);
    settings.GroupEdt = ini.ReadString(kSection, "GroupEdt", defaults.GroupEdt);
    // Both texts fall back to empty, which the window takes as its own defaults.
    settings.Window.Geometry = ini.ReadString(kWindowSection, "Geometry", "");
    settings.Window.FormulateSplitter = ini.ReadString(kWindowSection, "FormulateSplitter", "");
    settings.Window.CostPanelOpen =
        ini.ReadBool(kWindowSection, "CostPanelOpen", defaults.Window.CostPanelOpen);
    return settings;
}

void WriteFormSettings(const std::filesystem::path& iniFile, const FormSettings& settings) {
    // Opened on the existing file, so keys this function does not write stay in it.
    IniFile ini(iniFile);
    ini.WriteBool(kSection, "RatiosSwitch", settings.RatiosSwitch);
    ini.WriteBool(kSection, "AutoSwitch", settings.AutoSwitch);
    ini.WriteBool(kSection, "MetricSwitch", settings.MetricSwitch);
    ini.WriteBool(kSection, "DrySwitch", settings.DrySwitch);
    ini.WriteBool(kSection, "EqualSwitch", settings.EqualSwitch);
    ini.WriteString(kSection, "GroupEdt", settings.GroupEdt);
    // Only a window has an arrangement to keep; a start without one leaves the section alone.
    if (settings.Window != WindowLayout{}) {
        ini.WriteString(kWindowSection, "Geometry", settings.Window.Geometry);
        ini.WriteString(kWindowSection, "FormulateSplitter", settings.Window.FormulateSplitter);
        ini.WriteBool(kWindowSection, "CostPanelOpen", settings.Window.CostPanelOpen);
    }
    // Flushes the file now, so the settings are on disk when this returns.
    ini.UpdateFile();
}

}  // namespace mixtal::workspace
