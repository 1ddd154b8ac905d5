// SPDX-License-Identifier: Apache-2.0
#pragma once
// The program's start up to the creation of the main window, shared by the desktop program and
// the command-line front end: the solver's start, the data lock, the first-start installation of
// the shipped data, the material data module and the tonnage data module, in that order. Also
// the settings file and the lines of the "Paths" button.
//
// One program at a time writes the data folder tree: the one that holds its data lock
// (data/DataLock.h). Only that program finishes at start what an earlier run left unfinished
// (an interrupted import of items, a move of the firm tables, temporary files of a killed save,
// own tables a full disk kept from being made); every other program opens the tables for reading
// only and changes nothing on disk.

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <chrono>

#include "workspace/FormSettings.h"

namespace mixtal::data {
class DataLock;
class TDataModule1;
class TuData;
}  // namespace mixtal::data

namespace mixtal::workspace {

// How a program uses the data, and what it does when another program holds them.
enum class DataUse {
    // The desktop window: holds the data for its whole run; when another program holds them,
    // asks (StartupHooks::OpenReadOnly) whether to open them for reading only or to quit.
    Window,
    // A command that only reads: holds the data while it runs when nobody else does, else reads
    // them only.
    ReadingCommand,
    // A command that changes the data: stops with a DataInUseError when another program holds
    // them.
    WritingCommand,
};

// A command-line run waits this long for another command that holds the data: commands end
// within seconds.
inline constexpr std::chrono::milliseconds kWaitForCommand{5000};

struct StartupHooks {
    // The solver unit's own start (report list, location "001", trace off) and the creation of
    // the one solver `Solver`, an empty TMPS. Runs first; the program wires it to the solver
    // library (left empty, no solver is made).
    std::function<void()> StartSolver;
    // DataUse::Window, when another program holds the data: the text says who. True to open the
    // data for reading only, false to quit. Left empty, the data are opened for reading only.
    std::function<bool(const std::string& text)> OpenReadOnly;
};

// A writing command found the data held by another program, or could not lock them.
class DataInUseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Startup {
  public:
    // Runs the start. `shippedDataDir` empty: the shipped data folder of the installation.
    explicit Startup(StartupHooks hooks = {}, std::filesystem::path shippedDataDir = {},
                     DataUse use = DataUse::ReadingCommand);
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    data::TDataModule1& DataModule1() { return *dataModule1_; }
    data::TuData& uData() { return *uData_; }

    // The user chose to quit rather than open data that another program holds: the start ended
    // there, with no data module.
    bool QuitChosen() const { return quitChosen_; }
    // True when this program may change nothing (another program holds the data, or they could
    // not be locked); the reason says why, in a sentence for the window's status.
    bool ReadOnly() const { return !readOnlyReason_.empty(); }
    const std::string& ReadOnlyReason() const { return readOnlyReason_; }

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
    // would make a failed first start look installed) or the data are open for reading only. A
    // write error is thrown after the tables were closed.
    bool Close(const FormSettings& settings);

    // The five lines of the "Paths" button: a 17-character label and the folder.
    std::vector<std::string> PathsLines() const;

  private:
    // False when the start ends here (the user chose to quit).
    bool LockData(DataUse use, const StartupHooks& hooks);
    void InstallShippedData(const std::filesystem::path& shippedDataDir);
    // What an earlier writing run left unfinished, before the tables are opened.
    void FinishEarlierWork();

    std::unique_ptr<data::DataLock> lock_;
    std::string readOnlyReason_;
    bool quitChosen_ = false;
    std::unique_ptr<data::TDataModule1> dataModule1_;
    std::unique_ptr<data::TuData> uData_;
    std::vector<std::string> messages_;
    bool installed_ = false;
};

}  // namespace mixtal::workspace
