// SPDX-License-Identifier: Apache-2.0
// The data lock between real processes: a second program is refused and told who holds the data,
// a holder killed with SIGKILL leaves a lock that is simply taken over, a command's lock is
// waited for, and a folder that cannot be written in says so. Also how a process record tells a
// live process from one that ended.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "TestSupport.h"
#include "data/DataLock.h"
#include "data/ProcessIdentity.h"

namespace mixtal::data {
namespace {

using mixtal::testing::TempFolder;
using ::testing::HasSubstr;

// A child process that takes the lock of `folder` with `role`, says so on a pipe and then holds
// it until it is killed or, with `holdFor` given, for that long.
class LockHolder {
  public:
    LockHolder(const std::filesystem::path& folder, const std::string& role,
               std::chrono::milliseconds holdFor = std::chrono::hours(1)) {
        int ready[2];
        if (::pipe(ready) != 0)
            throw std::runtime_error("no pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            const DataLockAttempt attempt = TakeDataLock(folder, CurrentProcess(role));
            const char answer = attempt.Taken() ? 'y' : 'n';
            if (::write(ready[1], &answer, 1) != 1)
                ::_exit(1);
            ::usleep(static_cast<useconds_t>(
                std::chrono::duration_cast<std::chrono::microseconds>(holdFor).count()));
            ::_exit(0);
        }
        ::close(ready[1]);
        char answer = 'n';
        taken_ = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }
    ~LockHolder() { Kill(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    pid_t Pid() const { return pid_; }
    bool Taken() const { return taken_; }
    void Kill() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    void Wait() {
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

  private:
    pid_t pid_ = 0;
    bool taken_ = false;
};

std::string HostName() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

TEST(DataLockTest, ASecondProgramIsToldWhoHoldsTheDataAndTakesOverOnceTheHolderIsKilled) {
    TempFolder folder;
    LockHolder window(folder.Path(), kWindowRole);
    ASSERT_TRUE(window.Taken());

    const ProcessIdentity me = CurrentProcess(kWindowRole);
    DataLockAttempt refused = TakeDataLock(folder.Path(), me);
    EXPECT_FALSE(refused.Taken());
    ASSERT_TRUE(refused.holder);
    EXPECT_EQ(refused.holder->pid, window.Pid());
    EXPECT_EQ(refused.holder->program, me.program);
    EXPECT_EQ(refused.holder->host, HostName());
    EXPECT_EQ(refused.holder->role, kWindowRole);
    EXPECT_FALSE(refused.holder->started.empty());
    EXPECT_THAT(refused.holder->Describe(),
                HasSubstr("(process " + std::to_string(window.Pid()) + " on " + HostName() +
                          ", started "));

    // Killed, the holder leaves its record in the file; the lock itself went with it.
    window.Kill();
    ASSERT_THAT(mixtal::testing::ReadTextFile(folder / DataLock::kFileName),
                HasSubstr("pid=" + std::to_string(refused.holder->pid)));
    DataLockAttempt taken = TakeDataLock(folder.Path(), me);
    ASSERT_TRUE(taken.Taken());
    EXPECT_THAT(mixtal::testing::ReadTextFile(folder / DataLock::kFileName),
                HasSubstr("pid=" + std::to_string(::getpid()) + "\n"));

    // One lock per process too: a second attempt of this process is refused, naming itself.
    const DataLockAttempt again = TakeDataLock(folder.Path(), me);
    EXPECT_FALSE(again.Taken());
    ASSERT_TRUE(again.holder);
    EXPECT_EQ(again.holder->pid, ::getpid());

    // Released at the end, the lock is free for the next program.
    taken.lock.reset();
    LockHolder next(folder.Path(), kWindowRole);
    EXPECT_TRUE(next.Taken());
}

TEST(DataLockTest, ACommandsLockIsWaitedForAndAWindowsIsNot) {
    TempFolder folder;
    const ProcessIdentity me = CurrentProcess(kCommandRole);
    {
        LockHolder command(folder.Path(), kCommandRole, std::chrono::milliseconds(300));
        ASSERT_TRUE(command.Taken());
        EXPECT_FALSE(TakeDataLock(folder.Path(), me).Taken());
        EXPECT_TRUE(TakeDataLock(folder.Path(), me, std::chrono::seconds(20)).Taken());
        command.Wait();
    }
    LockHolder window(folder.Path(), kWindowRole);
    ASSERT_TRUE(window.Taken());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(TakeDataLock(folder.Path(), me, std::chrono::seconds(20)).Taken());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(DataLockTest, AFolderThatCannotBeWrittenInSaysWhy) {
    TempFolder folder;
    const auto data = folder / "Mixtal";
    std::filesystem::create_directories(data);
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    std::filesystem::permissions(data, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_exec |
                                           std::filesystem::perms::others_read |
                                           std::filesystem::perms::others_exec);
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(1);
        const std::string problem = TakeDataLock(data, CurrentProcess(kWindowRole)).problem;
        ::_exit(::write(channel[1], problem.data(), problem.size()) ==
                        static_cast<ssize_t>(problem.size())
                    ? 0
                    : 1);
    }
    ::close(channel[1]);
    std::string problem;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        problem.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(problem, data.string() + "/: cannot write in the folder (permission denied)");
}

TEST(ProcessIdentityTest, ALiveProcessIsToldFromOneThatEndedOrReusedItsId) {
    const ProcessIdentity me = CurrentProcess(kWindowRole);
    EXPECT_EQ(LivenessOf(me), Liveness::Alive);
    EXPECT_EQ(ProcessIdentity::FromLines(me.ToLines())->Describe(), me.Describe());

    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);

    struct Case {
        std::string what;
        std::function<void(ProcessIdentity&)> change;
        Liveness expected;
    };
    const std::vector<Case> cases{
        {"a process that ended", [&](ProcessIdentity& p) { p.pid = child; }, Liveness::Ended},
        {"this id, started at another instant", [](ProcessIdentity& p) { p.startTicks += 1; },
         Liveness::Ended},
        {"this id, before the machine's last boot", [](ProcessIdentity& p) { p.bootId = "old"; },
         Liveness::Ended},
        {"a process of another machine", [](ProcessIdentity& p) { p.host += ".elsewhere"; },
         Liveness::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProcessIdentity record = me;
        c.change(record);
        EXPECT_EQ(LivenessOf(record), c.expected);
    }
    EXPECT_FALSE(ProcessIdentity::FromLines({"program=mixtal", "host=x"}));
}

}  // namespace
}  // namespace mixtal::data
