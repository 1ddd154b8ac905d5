// SPDX-License-Identifier: Apache-2.0
#pragma once
// The "Example:" switch: moves the program between the company's data ("Company" folder) and the
// example data ("Example" folder). Switched on, the example firms are generated afresh; switched
// off, saved firm and tonnage tables of the company folder, where there are any, come back. The
// model on screen, CurrentGroup and CurrentGroupFile stay as they were.

#include <functional>
#include <string>

namespace mixtal::data {
class TDataModule1;
class TuData;
}  // namespace mixtal::data

namespace mixtal::workspace {

class FirmOperations;

// What the switch asks of the main window.
struct ExampleSwitchHooks {
    // Sets the Auto switch (on with the example data, off with the company data).
    std::function<void(bool on)> SetAutoSwitch;
    // Empties the mix sheet, invoice and legal tag memos.
    std::function<void()> ClearDocuments;
    // GroupFolder := the folder; the group list is refilled from it and shown, or, when it is
    // empty, the "No Groups available! Go to " message is shown.
    std::function<void(const std::string& groupFolder)> ListGroupsOf;
    // Told before each step of the switch, in words for the user; the window shows it and
    // paints before the step runs.
    std::function<void(const std::string& step)> Progress;
};

class ExampleSwitch {
  public:
    // Everything must outlive the switch.
    ExampleSwitch(data::TDataModule1& dataModule, data::TuData& uData, FirmOperations& firms,
                  ExampleSwitchHooks hooks);

    // The switch's handler, run each time it is toggled. When the chosen folder's tables cannot
    // be opened, or the example firms cannot be made, the tables of the folder in use before are
    // opened again and the error is thrown; a later error ends the switch where it arises.
    // Example() of the data module tells which data are chosen.
    void ExampleSwitchSwitch(bool on);

  private:
    data::TDataModule1& dataModule_;
    data::TuData& uData_;
    FirmOperations& firms_;
    ExampleSwitchHooks hooks_;
};

// Finishes or undoes firm-table moves that a crash interrupted, in the "Company" and the
// "Example" folder. Runs at start before the tonnage tables are opened.
void RecoverFirmFolders();

}  // namespace mixtal::workspace
