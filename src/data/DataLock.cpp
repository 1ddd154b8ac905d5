// SPDX-License-Identifier: Apache-2.0
#include "data/DataLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "data/SystemErrors.h"

namespace mixtal::data {

namespace {

// The pause between two tries, both while waiting for a holder's record and while waiting for a
// command-line holder.
constexpr auto kRetryPause = std::chrono::milliseconds(25);
// A holder writes its record right after it took the lock and empties the file just before it
// lets it go: a program that finds the lock held and the file empty tries again for this long
// before it says that it does not know who holds it.
constexpr auto kRecordWait = std::chrono::milliseconds(500);

// Held means another open file holds a conflicting lock; every other failure counts as
// Unsupported.
enum class SystemLock { Taken, Held, Unsupported };

// A zero l_len locks the whole file whatever its length. OFD locks belong to the open file
// description, so two opens in one process also conflict, and the lock ends when that description
// is closed.
SystemLock LockWholeFile(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &whole) == 0)
        return SystemLock::Taken;
    if (errno == EAGAIN || errno == EACCES)
        return SystemLock::Held;
    return SystemLock::Unsupported;
}

// Reads from offset 0 with pread, whatever the file position; EINTR is retried, and EOF or any
// other error ends the read with what was read so far.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[1024];
    for (off_t offset = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        offset += n;
    }
    return text;
}

// Text after the last line end is not passed on, so a record still being written without its final
// line end is left out.
std::optional<ProcessIdentity> ReadRecord(int fd) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : ReadAll(fd)) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return ProcessIdentity::FromLines(lines);
}

// Truncates first, so a shorter record leaves no tail of an older one; on failure errno is left
// from the call that failed.
bool WriteRecord(int fd, const ProcessIdentity& me) {
    std::string text;
    for (const std::string& line : me.ToLines())
        text += line + "\n";
    if (::ftruncate(fd, 0) != 0)
        return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n =
            ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    // Not forced to disk: after a power cut the system lock is gone anyway and the record is
    // simply overwritten by the next holder.
    return true;
}

}  // namespace

// Errors are not reported: a folder that cannot be made or a file that cannot be opened leaves
// descriptor_ at -1.
InstallLock::InstallLock(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    descriptor_ = ::open((folder / kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor_ < 0)
        return;
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    // F_OFD_SETLKW blocks until the holder lets go; only EINTR is retried, and any other failure
    // leaves the file open but unlocked.
    while (::fcntl(descriptor_, F_OFD_SETLKW, &whole) != 0 && errno == EINTR) {
    }
}

InstallLock::~InstallLock() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

DataLock::~DataLock() {
    // Emptying the file before the close ends the lock tells a later reader that the record no
    // longer names a live holder; a failed truncate is ignored.
    [[maybe_unused]] const int emptied = ::ftruncate(descriptor_, 0);
    ::close(descriptor_);
}

DataLockAttempt TakeDataLock(const std::filesystem::path& folder, const ProcessIdentity& me,
                             std::chrono::milliseconds waitForCommand) {
    DataLockAttempt attempt;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / DataLock::kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        attempt.problem = CannotWriteInFolder(folder, errno);
        return attempt;
    }
    // The deadline is fixed once; with the default of zero a command's lock gets a single try.
    const auto until = std::chrono::steady_clock::now() + waitForCommand;
    // Marks when the lock was first seen held with no readable record; it is reset as soon as a
    // record appears.
    std::optional<std::chrono::steady_clock::time_point> blankSince;
    for (;;) {
        const SystemLock state = LockWholeFile(fd);
        bool taken = state == SystemLock::Taken;
        if (state == SystemLock::Held) {
            attempt.holder = ReadRecord(fd);
            const auto now = std::chrono::steady_clock::now();
            if (attempt.holder) {
                blankSince.reset();
            } else {
                if (!blankSince)
                    blankSince = now;
                // The holder gets kRecordWait to write its record, which at 25 ms per pause is
                // about 20 tries.
                if (now < *blankSince + kRecordWait) {
                    std::this_thread::sleep_for(kRetryPause);
                    continue;
                }
                // After that the holder is reported with an empty identity, and the program name
                // stays empty.
                attempt.holder = ProcessIdentity{};
            }
        } else if (state == SystemLock::Unsupported) {
            // No system lock on this file system: the record decides.
            const auto record = ReadRecord(fd);
            // Without system locks, the file is taken when it holds no readable record or its
            // process has ended.
            taken = !record || LivenessOf(*record) == Liveness::Ended;
            if (!taken)
                attempt.holder = record;
        }
        if (taken) {
            // A failed write closes the descriptor, which also lets go of any system lock just
            // taken.
            if (!WriteRecord(fd, me)) {
                attempt.problem = CannotWriteInFolder(folder, errno);
                ::close(fd);
                return attempt;
            }
            // A taken attempt carries only the lock, never a holder.
            attempt.holder.reset();
            attempt.lock.reset(new DataLock(fd, file));
            return attempt;
        }
        // holder is always set here: a held lock sets it above, and an unsupported lock that was
        // not taken always had a record.
        const bool command = attempt.holder->role == kCommandRole;
        if (!command || std::chrono::steady_clock::now() >= until)
            break;
        std::this_thread::sleep_for(kRetryPause);
    }
    ::close(fd);
    return attempt;
}

}  // namespace mixtal::data
