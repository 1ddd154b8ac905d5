#include "Startup.h"

#include <filesystem>
#include <system_error>

#include "DataFolders.h"
#include "ShippedData.h"
#include "StoreError.h"

namespace mixtal::workspace {

ProgramStart::ProgramStart() {
    // The solver unit: the shared report list, trace off; the solver itself starts empty.
    lp::TFUS::ResetReport();
    InstallOnFirstStart();
    dataModule1_ = std::make_unique<data::TDataModule1>();
    for (const std::string& message : dataModule1_->StartupMessages()) {
        messages_.push_back(message);
    }
    uData_ = std::make_unique<data::TuData>(*dataModule1_);
    for (const std::string& message : uData_->StartupMessages()) {
        messages_.push_back(message);
    }
    lp::TFUS::SetReportFolder(dataModule1_->UsrPath());
}

ProgramStart::~ProgramStart() {
    Close();
}

void ProgramStart::InstallOnFirstStart() {
    // AppPath ends with its separator: the folder itself is its parent path.
    const std::filesystem::path community =
        std::filesystem::path(data::DataFolders::AppPath()).parent_path();
    std::error_code ec;
    if (std::filesystem::exists(community, ec)) {
        return;
    }
    const std::filesystem::path shipped = data::ShippedDataDir();
    if (shipped.empty()) {
        return;  // nothing to install: the data module tells the user where it looked
    }
    try {
        for (std::string& note : data::InstallCommunity(shipped, community)) {
            messages_.push_back(std::move(note));
        }
        for (std::string& note : data::InstallExample(shipped, data::DataFolders::DataFolder(true))) {
            messages_.push_back(std::move(note));
        }
        installed_ = true;
    } catch (const data::StoreError& error) {
        messages_.push_back(std::string("The shipped data could not be installed: ") + error.what());
    }
}

void ProgramStart::Close() {
    if (uData_) {
        uData_->Close();
    }
    if (dataModule1_) {
        dataModule1_->Close();
    }
}

}  // namespace mixtal::workspace
