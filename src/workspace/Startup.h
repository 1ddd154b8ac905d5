// SPDX-License-Identifier: Apache-2.0
#pragma once
// The program's start up to the creation of the main window, shared by the desktop program and
// the command-line front end: the solver's start, the first-start installation of the shipped
// data, the material data module and the tonnage data module, in that order. Also the settings
// file and the lines of the "Paths" button.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "workspace/FormSettings.h"

namespace mixtal::data {
class TDataModule1;
class TuData;
}  // namespace mixtal::data

namespace mixtal::workspace {

struct StartupHooks {
    // The solver unit's own start (report list, location "001", trace off) and the creation of
    // the one solver `Solver`, an empty TMPS. Runs first; the program wires it to the solver
    // library (left empty, no solver is made).
    std::function<void()> StartSolver;
};

class Startup {
  public:
    // Runs the start. `shippedDataDir` empty: the shipped data folder of the installation.
    explicit Startup(StartupHooks hooks = {}, std::filesystem::path shippedDataDir = {});
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    data::TDataModule1& DataModule1() { return *dataModule1_; }
    data::TuData& uData() { return *uData_; }

    // Messages for the user, in the order they arose: problems of the first-start installation,
    // the four folder messages when the catalogue is missing ("Documents " ..., "Shared
    // Documents " ..., "Public " ..., "Call Support"), and a line for each table that could not
    // be opened. Each is meant for a message box of its own.
    const std::vector<std::string>& Messages() const { return messages_; }
    // True when this start found no "Community" folder and installed the shipped data.
    bool Installed() const { return installed_; }

    // AppPath + AppName + ".ini".
    std::filesystem::path SettingsFile() const;
    FormSettings ReadSettings() const;

    // The end of the run (the main window's close): writes the settings and closes every table.
    // Returns false, writing nothing, when the "Community" folder does not exist (writing there
    // would make a failed first start look installed). A write error is thrown after the tables
    // were closed.
    bool Close(const FormSettings& settings);

    // The five lines of the "Paths" button: a 17-character label and the folder.
    std::vector<std::string> PathsLines() const;

  private:
    void InstallShippedData(const std::filesystem::path& shippedDataDir);

    std::unique_ptr<data::TDataModule1> dataModule1_;
    std::unique_ptr<data::TuData> uData_;
    std::vector<std::string> messages_;
    bool installed_ = false;
};

}  // namespace mixtal::workspace
