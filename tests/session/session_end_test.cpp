// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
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

}  // namespace
}  // namespace tsifrant
