// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tsifrant::cli {

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// The process id keeps test programs running side by side apart. Within one program the name is
// the same on each call, so two RunCli calls must not overlap.
std::string ScratchPath(const char* what) {
    return ::testing::TempDir() + "cli-test-" + std::to_string(getpid()) + "-" + what;
}

// Reads what the process writes into the terminal until it ends; waits for it.
std::string ReadTerminalUntilEnd(int terminal, pid_t child, int& status) {
    std::string text;
    const auto readReady = [&] {
        char buffer[4096];
        const ssize_t got = read(terminal, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        // False covers the end of the output, a read error and, once the descriptor is
        // non-blocking, an empty terminal.
        return got > 0;
    };
    // The terminal's buffer is finite, so it has to be drained while the process runs; otherwise a
    // long output would block the process and it would never end.
    for (;;) {
        pollfd ready{terminal, POLLIN, 0};
        // The 50 ms limit lets a silent process reach the waitpid check below.
        if (poll(&ready, 1, 50) == 1 && (ready.revents & POLLIN) != 0) {
            readReady();
        }
        // This reaps the process and fills in status, so the caller must not wait for it again.
        if (waitpid(child, &status, WNOHANG) == child) {
            break;
        }
    }
    // Output written just before the end can still be buffered. Without O_NONBLOCK the last read
    // could wait for bytes that never come.
    fcntl(terminal, F_SETFL, O_NONBLOCK);
    while (readReady()) {
    }
    return text;
}

// Whether the process has a handler for the signal, from the caught signals /proc lists.
bool CatchesInterrupt(pid_t child, int signalNumber) {
    std::ifstream status("/proc/" + std::to_string(child) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0) {
            // The mask is hexadecimal with signal n at bit n - 1: 4002 has bits 1 and 14 set, so
            // SIGINT (2) and SIGTERM (15) are caught.
            const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
            return (caught & (1ULL << (signalNumber - 1))) != 0;
        }
    }
    return false;
}

// Waits until the process catches the signal and its output has bytes, then sends it; true
// when the output had them. Nothing when the process ends first.
bool InterruptWhenReady(pid_t child, const std::string& outPath, long bytes, int signalNumber) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        // Zeroed because waitid also returns 0 when the process is still running; si_pid then
        // stays 0 and does not match the child.
        siginfo_t ended{};
        // WNOWAIT leaves the ended process to be reaped by wait4 in RunCli, which needs its status
        // and memory use.
        if (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            ended.si_pid == child) {
            return false;
        }
        struct stat file {};
        // A file that does not exist yet counts as not written; with bytes at 0, its existence is
        // enough.
        const bool written = stat(outPath.c_str(), &file) == 0 && file.st_size >= bytes;
        // The deadline stands in for the output condition alone. The handler is still required,
        // since the signal's default action would end the process before it could stop in its own
        // way.
        if (CatchesInterrupt(child, signalNumber) &&
            (written || std::chrono::steady_clock::now() > deadline)) {
            kill(child, signalNumber);
            return written;
        }
        usleep(2000);
    }
}

}  // namespace

const char* CliPath() {
    return TSIFRANT_CLI_PATH;
}

Finished RunCli(const Launch& launch) {
    const std::string inputPath = ScratchPath("in");
    const std::string outPath = launch.OutputPath.empty() ? ScratchPath("out") : launch.OutputPath;
    const std::string errPath = ScratchPath("err");
    // The temporary stream is closed at the end of this statement, so the input is complete on
    // disk before the fork.
    std::ofstream(inputPath, std::ios::binary) << launch.Input;

    int terminal = -1;
    int terminalEnd = -1;
    if (launch.OutputTerminal && openpty(&terminal, &terminalEnd, nullptr, nullptr, nullptr) != 0) {
        throw std::runtime_error("openpty failed");
    }
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        const auto redirect = [](const std::string& path, int flags, int target) {
            const int fd = open(path.c_str(), flags, 0644);
            if (fd < 0 || dup2(fd, target) < 0) {
                // _exit skips the exit handlers and stream buffers copied from the test program,
                // which would otherwise run or be written twice.
                _exit(127);
            }
            close(fd);
        };
        redirect(inputPath, O_RDONLY, STDIN_FILENO);
        if (launch.OutputTerminal) {
            dup2(terminalEnd, STDOUT_FILENO);
            close(terminalEnd);
            close(terminal);
        } else {
            redirect(outPath, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
        }
        redirect(errPath, O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
        // These changes come after the fork, so they touch the child's environment and not the
        // test program's.
        for (const auto& [name, value] : launch.Environment) {
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        // Zero is a real limit, hence the negative default. The limit and the ignored signal both
        // survive execv.
        if (launch.FileSizeLimit >= 0) {
            const rlimit limit{static_cast<rlim_t>(launch.FileSizeLimit),
                               static_cast<rlim_t>(launch.FileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
            // A write past the limit then fails with EFBIG instead of ending the process.
            signal(SIGXFSZ, SIG_IGN);
        }
        std::vector<char*> argv{const_cast<char*>(CliPath())};
        for (const std::string& argument : launch.Arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(CliPath(), argv.data());
        // Reached only when execv fails; the caller then sees status 127.
        _exit(127);
    }
    int status = 0;
    Finished finished;
    if (launch.OutputTerminal) {
        // The parent's copy would keep the terminal open after the child has closed its own.
        close(terminalEnd);
        finished.Out = ReadTerminalUntilEnd(terminal, child, status);
        close(terminal);
    } else {
        if (launch.Interrupt) {
            finished.InterruptedOnOutput = InterruptWhenReady(
                child, outPath, launch.InterruptAfterBytes, launch.InterruptSignal);
        }
        // wait4 reports the usage of this one child; on Linux ru_maxrss is in kilobytes. The
        // terminal branch leaves PeakKilobytes at 0.
        rusage usage{};
        wait4(child, &status, 0, &usage);
        finished.PeakKilobytes = usage.ru_maxrss;
        finished.Out = launch.OutputPath.empty() ? ReadWhole(outPath) : std::string();
    }
    // A process ended by SIGKILL (9) gives 137, while one that handles a signal and exits keeps
    // its own exit status.
    finished.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    finished.Err = ReadWhole(errPath);
    std::remove(inputPath.c_str());
    std::remove(errPath.c_str());
    // A file the caller named is neither read back nor removed, which lets a device such as
    // /dev/full be passed.
    if (launch.OutputPath.empty()) {
        std::remove(outPath.c_str());
    }
    return finished;
}

}  // namespace tsifrant::cli
