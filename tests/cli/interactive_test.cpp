// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <string_view>
#include <vector>

#include "cli_process.h"

namespace tsifrant::cli {
namespace {

// tsifrant-cli with pipes on its standard input and output, as a coprocess.
class Coprocess {
  public:
    explicit Coprocess(const std::vector<std::string>& arguments) {
        int in[2];
        int out[2];
        // Both pipes are made before the fork so that each process inherits them, and each then
        // closes the ends it does not use.
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        pid_ = fork();
        if (pid_ == 0) {
            // The pipe ends take the place of standard input and output first; the originals can
            // then be closed, and must be, since a copy of in[1] left in the child would keep its
            // input from ever ending.
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            close(in[0]);
            close(in[1]);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv{const_cast<char*>(CliPath())};
            for (const std::string& argument : arguments) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            // execv finds the end of the list by this null.
            argv.push_back(nullptr);
            execv(CliPath(), argv.data());
            // Reached only when execv fails. _exit leaves without running the test process's own
            // exit handlers or flushing its buffers a second time.
            _exit(127);
        }
        // If out[1] stayed open here, reading would never see the end of the output after the
        // child is gone.
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        output_ = out[0];
    }
    // Stops a child that a failed test left running. After Wait pid_ is -1, and the check matters:
    // kill(-1) would signal every process it may reach.
    ~Coprocess() {
        if (input_ >= 0) {
            close(input_);
        }
        close(output_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    void Send(const std::string& text) {
        EXPECT_EQ(write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void CloseInput() {
        close(input_);
        // Marks the input as closed so that the destructor does not close the same number again.
        input_ = -1;
    }

    // What arrives within the time, until it holds the wanted text.
    std::string ReadUntil(std::string_view wanted, int milliseconds) {
        std::string text;
        pollfd ready{output_, POLLIN, 0};
        // The time is counted afresh for each piece that arrives. When it runs out, or the output
        // ends, the caller gets whatever came so far.
        while (text.find(wanted) == std::string::npos && poll(&ready, 1, milliseconds) == 1) {
            char buffer[256];
            const ssize_t got = read(output_, buffer, sizeof buffer);
            // At the end of the output poll keeps reporting the pipe as ready and read returns 0,
            // so without this the loop would spin.
            if (got <= 0) {
                break;
            }
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }

    void Interrupt() { kill(pid_, SIGINT); }

    // A child killed by a signal gives 128 plus its number, as a shell reports it: SIGINT (2)
    // becomes 130.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
};

TEST(Coprocess, LineBufferedAnswersEachLineAtOnce) {
    for (const char* format : {"text", "csv", "json"}) {
        SCOPED_TRACE(format);
        Coprocess eval({"eval", "--line-buffered", "--format", format});
        eval.Send("2+3\n");
        // The input is still open here, so the answer cannot be one that was held back until the
        // end. The digits 5 and 8 do not occur in the formulas sent, so an echo of them cannot
        // pass for the answer.
        EXPECT_NE(eval.ReadUntil("5", 10000).find('5'), std::string::npos);
        eval.Send("2*4\n");
        EXPECT_NE(eval.ReadUntil("8", 10000).find('8'), std::string::npos);
        eval.CloseInput();
        EXPECT_EQ(eval.Wait(), 0);
    }
}

TEST(Coprocess, WithoutLineBufferingAPipeGetsTheAnswersAtTheEnd) {
    Coprocess eval({"eval"});
    eval.Send("2+3\n");
    // An empty result means 300 ms went by in silence; the answer comes only once the input is
    // closed.
    EXPECT_EQ(eval.ReadUntil("5", 300), "");
    eval.CloseInput();
    EXPECT_EQ(eval.ReadUntil("\n", 10000), "5\n");
    EXPECT_EQ(eval.Wait(), 0);
}

TEST(Coprocess, CtrlCStopsAScanAndPrintsWhatWasFound) {
    // Two billion points: the scan is still running when Ctrl+C comes, also on every core.
    Coprocess scan(
        {"solve-eq", "--min", "-1000", "--max", "1000", "--step", "0.000001", "#", "-999"});
    // The root -999 lies a million steps from the start of the range, so it is found early, and
    // the pause gives the scan time to pass it.
    usleep(1500 * 1000);
    scan.Interrupt();
    // The status below would be 130 also for a process that SIGINT simply killed; this line shows
    // that it printed what it had found.
    EXPECT_EQ(scan.ReadUntil("\n", 10000), "  -999\n");
    EXPECT_EQ(scan.Wait(), 130);
}

}  // namespace
}  // namespace tsifrant::cli
