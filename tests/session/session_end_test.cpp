// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "../userfunc/file_fixture.h"

extern char** environ;

namespace tsifrant {
namespace {

// Whether the process has its own handler for the signal (its SigCgt mask in /proc).
bool Catches(pid_t pid, int signalNumber) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0) {
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            return (mask >> (signalNumber - 1) & 1) != 0;
        }
    }
    return false;
}

class SessionEnd : public FolderTest, public testing::WithParamInterface<int> {};

// A logout or a shutdown (SIGTERM, SIGHUP) closes the window as the user would: the functions
// it holds are saved, here into a file that was removed while the window ran.
TEST_P(SessionEnd, SavesTheFunctionsAndExits) {
    const int signalNumber = GetParam();
    const std::filesystem::path data = folder_ / "tsifrant";
    std::filesystem::create_directories(data);
    RawRecord record;
    record.Name = "fa";
    record.Formula = "#*2";
    record.LowerBits = MinusTenBits;
    record.UpperBits = TenBits;
    const std::string bytes = record.Bytes();
    WriteBytes(data / "oper.op", bytes);

    const std::string dataHome = "XDG_DATA_HOME=" + folder_.string();
    const std::string runtime = "XDG_RUNTIME_DIR=" + folder_.string();
    char* environment[] = {const_cast<char*>(dataHome.c_str()), const_cast<char*>(runtime.c_str()),
                           const_cast<char*>("QT_QPA_PLATFORM=offscreen"), nullptr};
    char* arguments[] = {const_cast<char*>(TSIFRANT_WINDOW_PATH), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, TSIFRANT_WINDOW_PATH, nullptr, nullptr, arguments, environment), 0);

    // The handler is set once the window holds the functions.
    for (int wait = 0; wait < 600 && !Catches(pid, signalNumber); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(Catches(pid, signalNumber));
    std::filesystem::remove(data / "oper.op");
    kill(pid, signalNumber);

    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(data / "oper.op"), bytes);
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEnd, testing::Values(SIGTERM, SIGHUP));

// The exit status of a process, or -1 when it had not ended within the time limit (it is then
// killed).
int WaitWithin(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class StrangeWindowLock : public FolderTest, public testing::WithParamInterface<bool> {};

// A FIFO or a link to /dev/zero at the first window place neither blocks the start nor grows
// without end: the window starts, and ends on SIGTERM with its functions saved.
TEST_P(StrangeWindowLock, TheWindowStartsAndEnds) {
    const std::filesystem::path data = folder_ / "tsifrant";
    std::filesystem::create_directories(data);
    const std::filesystem::path lock = data / "window-0.lock";
    if (GetParam()) {
        ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);
    } else {
        std::filesystem::create_symlink("/dev/zero", lock);
    }
    const std::string dataHome = "XDG_DATA_HOME=" + folder_.string();
    const std::string runtime = "XDG_RUNTIME_DIR=" + folder_.string();
    char* environment[] = {const_cast<char*>(dataHome.c_str()), const_cast<char*>(runtime.c_str()),
                           const_cast<char*>("QT_QPA_PLATFORM=offscreen"), nullptr};
    char* arguments[] = {const_cast<char*>(TSIFRANT_WINDOW_PATH), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, TSIFRANT_WINDOW_PATH, nullptr, nullptr, arguments, environment), 0);
    for (int wait = 0; wait < 200 && !Catches(pid, SIGTERM); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(Catches(pid, SIGTERM)) << "the window did not start within 10 s";
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitWithin(pid, std::chrono::seconds(10)), 0);
}

// A FIFO at the functions' lock at a session's end: nobody is there to remove it, so the
// functions are saved without the lock, not lost, and the program ends at once.
TEST_F(FolderTest, AForeignFunctionLockAtTheSessionsEndLosesNothing) {
    const std::filesystem::path data = folder_ / "tsifrant";
    std::filesystem::create_directories(data);
    RawRecord record;
    record.Name = "fa";
    record.Formula = "#*2";
    record.LowerBits = MinusTenBits;
    record.UpperBits = TenBits;
    const std::string bytes = record.Bytes();
    WriteBytes(data / "oper.op", bytes);
    ASSERT_EQ(mkfifo((data / "oper.op.lock").c_str(), 0600), 0);
    const std::string dataHome = "XDG_DATA_HOME=" + folder_.string();
    const std::string runtime = "XDG_RUNTIME_DIR=" + folder_.string();
    char* environment[] = {const_cast<char*>(dataHome.c_str()), const_cast<char*>(runtime.c_str()),
                           const_cast<char*>("QT_QPA_PLATFORM=offscreen"), nullptr};
    char* arguments[] = {const_cast<char*>(TSIFRANT_WINDOW_PATH), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, TSIFRANT_WINDOW_PATH, nullptr, nullptr, arguments, environment), 0);
    for (int wait = 0; wait < 200 && !Catches(pid, SIGTERM); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::filesystem::remove(data / "oper.op");
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitWithin(pid, std::chrono::seconds(10)), 0);
    EXPECT_EQ(ReadBytes(data / "oper.op"), bytes);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StrangeWindowLock, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Fifo" : "LinkToDevZero";
                         });

// --version and --help answer without a display: nothing else of the window is started.
TEST(InformationOptions, AnswerWithoutADisplay) {
    for (const char* option : {"--version", "--help"}) {
        char* environment[] = {const_cast<char*>("HOME=/nonexistent"), nullptr};
        char* arguments[] = {const_cast<char*>(TSIFRANT_WINDOW_PATH), const_cast<char*>(option),
                             nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(
            posix_spawn(&pid, TSIFRANT_WINDOW_PATH, &actions, nullptr, arguments, environment), 0);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(WaitWithin(pid, std::chrono::seconds(10)), 0) << option;
    }
}

}  // namespace
}  // namespace tsifrant
