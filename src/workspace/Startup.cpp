// SPDX-License-Identifier: Apache-2.0
#include "workspace/Startup.h"

#include <system_error>

#include "data/DataFolders.h"
#include "data/DataLock.h"
#include "data/DataModule1.h"
#include "workspace/ExampleSwitch.h"
#include "data/FileNames.h"
#include "workspace/FirmFiles.h"
#include "data/ShippedData.h"
#include "data/StoreError.h"
#include "data/SystemErrors.h"
#include "data/UFTRSData.h"
#include "workspace/LeftoverFiles.h"

namespace mixtal::workspace {

// The solver starts before anything else; when the user chooses to quit at the lock prompt, the
// data modules are never created. The folders are tidied only when the data are writable, and the
// modules open read-only or read-write to match.
Startup::Startup(StartupHooks hooks, std::filesystem::path shippedDataDir, DataUse use) {
    if (hooks.StartSolver)
        hooks.StartSolver();
    if (!LockData(use, hooks))
        return;
    InstallShippedData(shippedDataDir.empty() ? data::ShippedDataDir() : shippedDataDir);
    if (!ReadOnly())
        FinishEarlierWork();
    dataModule1_ = std::make_unique<data::TDataModule1>(ReadOnly() ? data::DataAccess::ReadOnly
                                                                   : data::DataAccess::ReadWrite);
    // Messages from both modules are added after those of locking and installing, in that order.
    const auto& materialMessages = dataModule1_->StartupMessages();
    messages_.insert(messages_.end(), materialMessages.begin(), materialMessages.end());
    uData_ = std::make_unique<data::TuData>(*dataModule1_);
    const auto& tonnageMessages = uData_->StartupMessages();
    messages_.insert(messages_.end(), tonnageMessages.begin(), tonnageMessages.end());
}

Startup::~Startup() = default;

// There are three outcomes: the lock is taken; the data are opened read-only, with readOnlyReason_
// set; or, for a window, the user chooses to quit and false is returned. A writing command never
// falls back to read-only; it throws DataInUseError instead.
bool Startup::LockData(DataUse use, const StartupHooks& hooks) {
    const std::filesystem::path shared = data::DataFolders::SharedDocumentsPath();
    const data::ProcessIdentity me =
        data::CurrentProcess(use == DataUse::Window ? data::kWindowRole : data::kCommandRole);
    // Waits up to kWaitForCommand for another holder to let go.
    data::DataLockAttempt attempt = data::TakeDataLock(shared, me, kWaitForCommand);
    if (attempt.Taken()) {
        lock_ = std::move(attempt.lock);
        return true;
    }
    // With no holder, the lock itself could not be made, for example in a folder that cannot be
    // written.
    if (!attempt.holder) {
        // No lock could be made: nothing could be written here anyway.
        if (use == DataUse::WritingCommand)
            throw DataInUseError(attempt.problem);
        readOnlyReason_ = "Read-only: " + attempt.problem + "; nothing can be saved";
        messages_.push_back(attempt.problem + "; the data are open for reading only");
        return true;
    }
    const std::string holder = attempt.holder->Describe();
    const std::string folder = data::FolderName(shared);
    if (use == DataUse::WritingCommand) {
        throw DataInUseError("the data in " + folder + " are in use by " + holder +
                             "; close it and run the command again");
    }
    // Only a window asks the user; with no hook, or for any other use, the data open read-only
    // without asking.
    if (use == DataUse::Window && hooks.OpenReadOnly &&
        !hooks.OpenReadOnly("The data in " + folder + " are in use by " + holder +
                            ".\n\nOpen them read-only (nothing can be saved), or quit?")) {
        quitChosen_ = true;
        return false;
    }
    readOnlyReason_ = "Read-only: the data are in use by " + holder + "; nothing can be saved";
    return true;
}

void Startup::FinishEarlierWork() {
    // A failed firm-folder recovery becomes a message, and leftover files are still removed.
    try {
        RecoverFirmFolders();
    } catch (const FirmFileError& error) {
        messages_.push_back(error.what());
    }
    RemoveLeftoverFiles(data::DataFolders::SharedDocumentsPath());
}

// The Community folder marks the catalogue as installed. It is checked again under InstallLock, so
// two starts at the same moment do not both install.
void Startup::InstallShippedData(const std::filesystem::path& shippedDataDir) {
    const std::filesystem::path shared = data::DataFolders::SharedDocumentsPath();
    const std::filesystem::path community = shared / "Community";
    std::error_code ec;
    if (std::filesystem::exists(community, ec))
        return;
    // Programs started at the same instant install one after the other; each one after the
    // first finds the catalogue installed.
    const data::InstallLock installing(shared);
    if (std::filesystem::exists(community, ec))
        return;
    try {
        if (shippedDataDir.empty()) {
            // An error here is caught below and becomes a startup message; startup goes on without
            // the catalogue.
            throw data::StoreError({}, "the program's shipped data folder was not found");
        }
        // Checked before anything is written, so that a later start can install it all.
        if (!std::filesystem::is_directory(shippedDataDir / "catalogue", ec)) {
            throw data::StoreError((shippedDataDir / "catalogue").string(),
                                   "the shipped catalogue folder is missing");
        }
        std::filesystem::create_directories(shared, ec);
        if (ec)
            throw data::StoreError(shared.string(), "cannot create the folder", ec.message());
        // Example is installed before Community. If Community fails, the marker folder is still
        // missing and the next start tries again.
        auto notes = data::InstallExample(shippedDataDir, shared / "Example");
        auto catalogueNotes = data::InstallCommunity(shippedDataDir, community);
        notes.insert(notes.end(), catalogueNotes.begin(), catalogueNotes.end());
        messages_.insert(messages_.end(), notes.begin(), notes.end());
        // Set only when both installs succeed.
        installed_ = true;
    } catch (const data::StoreError& error) {
        messages_.push_back(std::string("The catalogue could not be installed: ") + error.what());
    }
}

std::filesystem::path Startup::SettingsFile() const {
    // AppPath, AppName and ".ini" are joined as plain strings, with no separator added.
    const std::filesystem::path wanted = dataModule1_->AppPath() + dataModule1_->AppName() + ".ini";
    return data::ResolveFileNoCase(wanted);
}

FormSettings Startup::ReadSettings() const {
    return ReadFormSettings(SettingsFile());
}

// Settings are written only when the data are writable and the application folder exists. A write
// error is held until both modules are closed, then rethrown. The result tells whether the
// settings were written.
bool Startup::Close(const FormSettings& settings) {
    std::exception_ptr failure;
    bool written = false;
    std::error_code ec;
    if (!ReadOnly() && std::filesystem::is_directory(dataModule1_->AppPath(), ec)) {
        try {
            WriteFormSettings(SettingsFile(), settings);
            written = true;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    uData_->Close();
    dataModule1_->Close();
    if (failure)
        std::rethrow_exception(failure);
    return written;
}

std::vector<std::string> Startup::PathsLines() const {
    const data::TDataModule1& module = *dataModule1_;
    // Each label is padded to 17 characters so the paths line up in a column.
    return {"Documents        " + module.DocumentsPath(),
            "Shared Documents " + module.SharedDocumentsPath(),
            "Public           " + module.PublicPath(), "UsrPath          " + module.UsrPath(),
            "AppPath          " + module.AppPath()};
}

}  // namespace mixtal::workspace
