// SPDX-License-Identifier: Apache-2.0
#pragma once
// Who a process is, in a form that is written into files (the data lock, the item journal) and
// read back by other processes: the program, its process id, the machine, when it started, and
// two marks that tell a live process from a later one that got the same id (the machine's boot
// and the start of the process in clock ticks after that boot).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mixtal::data {

struct ProcessIdentity {
    std::string program;
    std::int64_t pid = 0;
    std::string host;
    std::string started;  // local time, "2026-12-17 10:31:02"
    std::string bootId;
    std::uint64_t startTicks = 0;
    // "window" or "command": a command ends by itself within seconds, a window stays open.
    std::string role;

    // "mixtal (process 4242 on counter1, started 2026-12-17 10:31:02)"
    std::string Describe() const;
    // "key=value" lines, and back; nothing when the lines name no process.
    std::vector<std::string> ToLines() const;
    static std::optional<ProcessIdentity> FromLines(const std::vector<std::string>& lines);
};

inline constexpr const char* kWindowRole = "window";
inline constexpr const char* kCommandRole = "command";

// The running process; `role` as above.
ProcessIdentity CurrentProcess(const std::string& role);

enum class Liveness {
    Alive,
    Ended,
    Unknown  // another machine: nothing on this one can tell
};

// Whether the process a record names still runs. A process id of this machine that now belongs
// to a process started at another instant is a later process: the one named has ended.
Liveness LivenessOf(const ProcessIdentity& process);

// Whether a process of this machine with that id runs (whatever program it is).
bool ProcessIdRunning(std::int64_t pid);

}  // namespace mixtal::data
