// SPDX-License-Identifier: Apache-2.0
// The data lock between real processes: a second program is refused and told who holds the data,
// a holder killed with SIGKILL leaves a lock that is simply taken over, a command's lock is
// waited for, and a folder that cannot be written in says so. Also how a process record tells a
// live process from one that ended.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "TestSupport.h"
#include "data/DataLock.h"
#include "data/ProcessIdentity.h"

namespace mixtal::data {
namespace {

using mixtal::testing::ChildProcess;
using mixtal::testing::TempFolder;
using ::testing::HasSubstr;

// A child process that takes the lock of `folder` with `role` and holds it until it is killed or
// let go (Release).
class LockHolder {
  public:
    LockHolder(const std::filesystem::path& folder, const std::string& role)
        : child_([&](ChildProcess& child) {
              const DataLockAttempt attempt = TakeDataLock(folder, CurrentProcess(role));
              child.Tell(attempt.Taken() ? "taken" : "refused");
              child.AwaitParent();
          }),
          taken_(child_.Heard() == "taken") {}

    pid_t Pid() const { return child_.Pid(); }
    bool Taken() const { return taken_; }
    void Kill() { child_.Kill(); }
    // Lets the holder end after `delay`, without waiting for it.
    void ReleaseAfter(std::chrono::milliseconds delay) {
        std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            child_.Release();
        }).detach();
    }

  private:
    ChildProcess child_;
    bool taken_;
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
    EXPECT_THAT(refused.holder->Describe(), HasSubstr("(process " + std::to_string(window.Pid()) +
                                                      " on " + HostName() + ", started "));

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
        LockHolder command(folder.Path(), kCommandRole);
        ASSERT_TRUE(command.Taken());
        EXPECT_FALSE(TakeDataLock(folder.Path(), me).Taken());
        command.ReleaseAfter(std::chrono::milliseconds(300));
        EXPECT_TRUE(TakeDataLock(folder.Path(), me, std::chrono::seconds(20)).Taken());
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
    std::filesystem::permissions(
        data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                  std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    ChildProcess user([&](ChildProcess& child) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            throw std::runtime_error("cannot become an ordinary user");
        child.Tell(TakeDataLock(data, CurrentProcess(kWindowRole)).problem);
    });
    const std::string problem = user.Heard();
    EXPECT_EQ(user.Finish(), 0);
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
