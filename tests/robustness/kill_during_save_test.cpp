// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "../userfunc/file_fixture.h"
#include "function_file.h"

namespace tsifrant {
namespace {

OperatorTable TableOf(std::size_t count) {
    OperatorTable table;
    for (std::size_t k = 0; k < count; ++k) {
        table.Entries[k] = OperatorEntry{.Name = std::string{'f', static_cast<char>('a' + k / 26),
                                                             static_cast<char>('a' + k % 26)},
                                         .Formula = "#*" + std::to_string(k),
                                         .Comment = "Функция номер " + std::to_string(k + 1),
                                         .RangeKind = Interval,
                                         .LowerLimit = -1.0 * static_cast<double>(k),
                                         .UpperLimit = 1e300,
                                         .Image = {}};
    }
    return table;
}

class KillDuringSave : public FolderTest {
  protected:
    std::string Saved(const OperatorTable& table, const char* name) {
        const std::filesystem::path path = folder_ / name;
        SaveOperatorTable(table, path);
        return ReadBytes(path);
    }
};

// A save killed at any moment leaves the file whole: its old contents or its new ones.
TEST_F(KillDuringSave, LeavesOneWholeFileOrTheOther) {
    const OperatorTable large = TableOf(100);
    const OperatorTable small = TableOf(37);
    const std::string largeBytes = Saved(large, "large.op");
    const std::string smallBytes = Saved(small, "small.op");

    // The kills are spread over about the time of one save.
    const auto start = std::chrono::steady_clock::now();
    SaveOperatorTable(large, file_);
    const auto once = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // A loaded machine can make the child's saves slower than the parent's: while kills keep
    // finding the file unchanged, the spread grows, up to ten saves' time, and starts afresh
    // once a kill finds it changed.
    long spread = once.count() + 1;

    bool holdsLarge = true;
    int sawLarge = 0;
    int sawSmall = 0;
    for (int kill = 0; kill < 500; ++kill) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // Dies with the test, should the test itself end first.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(ready[0]);
            const char go = 1;
            if (write(ready[1], &go, 1) != 1) {
                _exit(2);
            }
            try {
                for (bool toLarge = !holdsLarge;; toLarge = !toLarge) {
                    SaveOperatorTable(toLarge ? large : small, file_);
                }
            } catch (...) {
                _exit(1);
            }
        }
        close(ready[1]);
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<long>(0, spread)(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;

        const std::string bytes = ReadBytes(file_);
        ASSERT_TRUE(bytes == largeBytes || bytes == smallBytes)
            << "kill " << kill << " left " << bytes.size() << " bytes";
        OperatorTable loaded;
        const LoadResult result = LoadOperatorTable(loaded, file_);
        EXPECT_EQ(result.Error, "");
        const bool changed = holdsLarge != (bytes == largeBytes);
        spread = changed ? once.count() + 1
                         : std::min(spread + spread / 10 + 1, 10 * (once.count() + 1));
        holdsLarge = bytes == largeBytes;
        EXPECT_EQ(result.Lines.size(), holdsLarge ? 100u : 37u);
        ++(holdsLarge ? sawLarge : sawSmall);
    }
    // The child's first save changes the file: kills before and after its end both came.
    EXPECT_GT(sawLarge, 0);
    EXPECT_GT(sawSmall, 0);
}

}  // namespace
}  // namespace tsifrant
