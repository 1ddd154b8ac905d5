// SPDX-License-Identifier: Apache-2.0
#pragma once
// The program-wide objects: the one solver object and the shared start-up (first-start
// installation, material data module, tonnage data module). The solver unit starts first, as
// the start-up's first step; the main window comes after.

#include <filesystem>
#include <memory>

#include "workspace/Startup.h"
#include "lp/TMPS.h"

namespace mixtal::workspace {

class Program {
  public:
    // `shippedDataDir` empty: the shipped data folder of the installation. `openReadOnly`: see
    // StartupHooks::OpenReadOnly.
    explicit Program(std::filesystem::path shippedDataDir = {},
                     DataUse use = DataUse::ReadingCommand,
                     std::function<bool(const std::string&)> openReadOnly = {});
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    lp::TMPS& Solver() { return solver_; }
    Startup& Start() { return *startup_; }
    data::TDataModule1& DataModule1() { return startup_->DataModule1(); }
    data::TuData& uData() { return startup_->uData(); }

  private:
    lp::TMPS solver_;
    std::unique_ptr<Startup> startup_;
};

}  // namespace mixtal::workspace
