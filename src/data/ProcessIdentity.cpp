// SPDX-License-Identifier: Apache-2.0
#include "data/ProcessIdentity.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <fstream>
#include <sstream>

#include "data/Value.h"

namespace mixtal::data {

namespace {

// Reads only the first line; a missing or unreadable file gives an empty string, because getline
// on a failed stream leaves `line` empty.
std::string FirstLineOf(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

std::string HostName() {
    // The buffer is zero-filled and gethostname gets one byte less than its size, so the name
    // stays terminated even when cut to 255 bytes.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return "unknown host";
    return name;
}

std::string BootId() {
    return FirstLineOf("/proc/sys/kernel/random/boot_id");
}

// Field 22 of /proc/PID/stat: when the process started, in clock ticks after the boot. The
// program name (field 2) may hold blanks and parentheses, so the count starts after its last ")".
std::optional<std::uint64_t> StartTicksOf(std::int64_t pid) {
    // An ended process has no stat file, so the text is empty, no ")" is found and the result is
    // nullopt.
    const std::string stat = FirstLineOf("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // The text after ")" begins with field 3, the state, so the count starts at 3. A line with
    // fewer than 22 fields, or a negative or unparsable field 22, gives nullopt.
    for (int number = 3; fields >> field; ++number) {
        if (number == 22) {
            if (const auto ticks = ParseInteger(field); ticks && *ticks >= 0)
                return static_cast<std::uint64_t>(*ticks);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> BootTime() {
    std::ifstream in("/proc/stat");
    std::string key;
    std::int64_t seconds = 0;
    // Each line of /proc/stat starts with a key, and every line that does not match is skipped
    // whole. "btime" gives the boot instant in seconds since the epoch.
    while (in >> key) {
        if (key == "btime" && in >> seconds)
            return seconds;
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return std::nullopt;
}

std::string LocalTimeText(std::time_t when) {
    std::tm local{};
    ::localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::string StartedText(std::uint64_t startTicks) {
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    const auto boot = BootTime();
    // When the boot time or the tick rate is unknown, the current time is returned instead.
    if (!boot || ticksPerSecond <= 0)
        return LocalTimeText(std::time(nullptr));
    // Integer division turns ticks into whole seconds and drops the fraction: boot 1000, 12345
    // ticks at 100 per second give 1000 + 123 = 1123.
    return LocalTimeText(
        static_cast<std::time_t>(*boot + static_cast<std::int64_t>(startTicks / ticksPerSecond)));
}

}  // namespace

std::string ProcessIdentity::Describe() const {
    std::string text = program.empty() ? std::string("another program") : program;
    text += " (process " + std::to_string(pid);
    if (!host.empty())
        text += " on " + host;
    if (!started.empty())
        text += ", started " + started;
    return text + ")";
}

std::vector<std::string> ProcessIdentity::ToLines() const {
    return {"program=" + program, "pid=" + std::to_string(pid),
            "host=" + host,       "started=" + started,
            "boot=" + bootId,     "ticks=" + std::to_string(startTicks),
            "role=" + role};
}

std::optional<ProcessIdentity> ProcessIdentity::FromLines(const std::vector<std::string>& lines) {
    ProcessIdentity identity;
    for (const std::string& line : lines) {
        // The line is split at the first "=", so a value may itself hold "=". Lines without one
        // and unknown keys are skipped, and a key given twice keeps its last value.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "program") {
            identity.program = value;
        } else if (key == "pid") {
            // A pid that does not parse becomes 0, and the record is then rejected below.
            identity.pid = ParseInteger(value).value_or(0);
        } else if (key == "host") {
            identity.host = value;
        } else if (key == "started") {
            identity.started = value;
        } else if (key == "boot") {
            identity.bootId = value;
        } else if (key == "ticks") {
            identity.startTicks = static_cast<std::uint64_t>(ParseInteger(value).value_or(0));
        } else if (key == "role") {
            identity.role = value;
        }
    }
    // A record without a positive pid names no process, whatever else it holds.
    if (identity.pid <= 0)
        return std::nullopt;
    return identity;
}

ProcessIdentity CurrentProcess(const std::string& role) {
    ProcessIdentity identity;
    // program_invocation_short_name is the glibc name of the running program without its folder.
    identity.program = program_invocation_short_name;
    identity.pid = ::getpid();
    identity.host = HostName();
    identity.bootId = BootId();
    // Read from /proc by the same function LivenessOf uses, so a later check of this very process
    // compares equal values. It is 0 when unreadable.
    identity.startTicks = StartTicksOf(identity.pid).value_or(0);
    identity.started = StartedText(identity.startTicks);
    identity.role = role;
    return identity;
}

bool ProcessIdRunning(std::int64_t pid) {
    if (pid <= 0)
        return false;
    // Signal 0 sends nothing and only tests the id. EPERM means the process exists but belongs to
    // another user, so it still counts as running.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

Liveness LivenessOf(const ProcessIdentity& process) {
    // This machine's process table says nothing about a record from another host, so that record
    // stays Unknown instead of Ended.
    if (process.host != HostName())
        return Liveness::Unknown;
    // A different boot id means the machine restarted after the record was written, so the process
    // is gone even if its id is in use again. An empty boot id skips this test.
    if (!process.bootId.empty() && process.bootId != BootId())
        return Liveness::Ended;
    if (!ProcessIdRunning(process.pid))
        return Liveness::Ended;
    const auto ticks = StartTicksOf(process.pid);
    // The same id with other start ticks is a later process. When the ticks cannot be read, or
    // were recorded as 0, the running id alone decides.
    if (ticks && process.startTicks != 0 && *ticks != process.startTicks)
        return Liveness::Ended;
    return Liveness::Alive;
}

}  // namespace mixtal::data
