// SPDX-License-Identifier: Apache-2.0
#pragma once
// One writing process per data folder tree (the folder that holds "Community", "Company" and
// "Example"): a lock file in it, locked by the system for as long as its holder runs and naming
// that holder (program, process, machine, start time), so that a second program can say who
// has the data open.
//
// The system lock ends with the process that held it, whatever way it ends: a lock file left
// behind by a process that was killed names a process that no longer runs and is simply taken
// over. Where the file system has no locks at all (some network shares), the record in the file
// decides: it is taken over only when it names a process of this machine that has ended.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/ProcessIdentity.h"

namespace mixtal::data {

class DataLock {
  public:
    static constexpr const char* kFileName = "Mixtal.lock";

    // Releases the lock; the file stays, emptied.
    ~DataLock();
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;

    const std::filesystem::path& File() const { return file_; }

    // Made by TakeDataLock, over the open, locked file.
    DataLock(int descriptor, std::filesystem::path file)
        : descriptor_(descriptor), file_(std::move(file)) {}

  private:
    int descriptor_;
    std::filesystem::path file_;
};

struct DataLockAttempt {
    // Set when the lock was taken.
    std::unique_ptr<DataLock> lock;
    // Not taken: the process that holds it (program empty when it has not said who it is yet).
    std::optional<ProcessIdentity> holder;
    // Not taken and no holder: why no lock could be made ("...: cannot write in the folder
    // (permission denied)").
    std::string problem;

    bool Taken() const { return lock != nullptr; }
};

// Held while the shipped data are installed at a first start, so that programs started at the
// same instant install one after the other and each later one finds the data installed. Waits
// for a program that installs; where no lock can be made (a folder the program may not write
// in) it holds nothing and the install itself reports the problem.
class InstallLock {
  public:
    static constexpr const char* kFileName = "Mixtal.install.lock";

    explicit InstallLock(const std::filesystem::path& folder);
    ~InstallLock();
    InstallLock(const InstallLock&) = delete;
    InstallLock& operator=(const InstallLock&) = delete;

  private:
    int descriptor_ = -1;
};

// Takes the lock of the data folder tree `folder` (made when missing) for `me`. A lock held by a
// command-line run is waited for up to `waitForCommand`, since a command ends within seconds; a
// window's lock is not waited for.
DataLockAttempt TakeDataLock(const std::filesystem::path& folder, const ProcessIdentity& me,
                             std::chrono::milliseconds waitForCommand = {});

}  // namespace mixtal::data
