#pragma once
// The program-wide objects and their start, in the order the program comes up: the solver
// unit's own state and the one solver object, the installation of the shipped data on a first
// start, the material data module and the tonnage data module. The main window comes after.

#include <memory>
#include <string>
#include <vector>

#include "DataModule1.h"
#include "TMPS.h"
#include "UFTRSData.h"

namespace mixtal::workspace {

class ProgramStart {
  public:
    // Everything up to the main window. Failures do not stop the start: they become messages.
    ProgramStart();
    ~ProgramStart();
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

    lp::TMPS& Solver() { return solver_; }
    data::TDataModule1& DataModule1() { return *dataModule1_; }
    data::TuData& uData() { return *uData_; }

    // True when this start installed the shipped data (the "Community" folder was missing).
    bool Installed() const { return installed_; }
    // What the user must be told, in order: installation problems, then the data modules'
    // messages (the four folder messages when the catalogue is missing, tables that would not
    // open).
    const std::vector<std::string>& Messages() const { return messages_; }

    // Closes every table of both modules, tonnage first.
    void Close();

  private:
    void InstallOnFirstStart();

    lp::TMPS solver_;
    std::unique_ptr<data::TDataModule1> dataModule1_;
    std::unique_ptr<data::TuData> uData_;
    bool installed_ = false;
    std::vector<std::string> messages_;
};

}  // namespace mixtal::workspace
