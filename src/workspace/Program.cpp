// SPDX-License-Identifier: Apache-2.0
#include "workspace/Program.h"

#include "data/DataModule1.h"

namespace mixtal::workspace {

Program::Program(std::filesystem::path shippedDataDir, DataUse use,
                 std::function<bool(const std::string&)> openReadOnly) {
    StartupHooks hooks;
    // The solver unit's own start: the shared report list, trace off; the solver is empty.
    hooks.StartSolver = [] { lp::TFUS::ResetReport(); };
    hooks.OpenReadOnly = std::move(openReadOnly);
    startup_ = std::make_unique<Startup>(std::move(hooks), std::move(shippedDataDir), use);
    if (startup_->QuitChosen())
        return;
    lp::TFUS::SetReportFolder(startup_->DataModule1().UsrPath());
}

}  // namespace mixtal::workspace
