// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tsifrant::cli {

namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

std::string ScratchPath(const char* what) {
    return ::testing::TempDir() + "cli-test-" + std::to_string(getpid()) + "-" + what;
}

}  // namespace

const char* CliPath() {
    return TSIFRANT_CLI_PATH;
}

Finished RunCli(const Launch& launch) {
    const std::string inputPath = ScratchPath("in");
    const std::string outPath = launch.OutputPath.empty() ? ScratchPath("out") : launch.OutputPath;
    const std::string errPath = ScratchPath("err");
    std::ofstream(inputPath, std::ios::binary) << launch.Input;

    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        const auto redirect = [](const std::string& path, int flags, int target) {
            const int fd = open(path.c_str(), flags, 0644);
            if (fd < 0 || dup2(fd, target) < 0) {
                _exit(127);
            }
            close(fd);
        };
        redirect(inputPath, O_RDONLY, STDIN_FILENO);
        redirect(outPath, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
        redirect(errPath, O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
        for (const auto& [name, value] : launch.Environment) {
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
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
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Finished finished;
    finished.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    finished.Out = launch.OutputPath.empty() ? ReadWhole(outPath) : std::string();
    finished.Err = ReadWhole(errPath);
    std::remove(inputPath.c_str());
    std::remove(errPath.c_str());
    if (launch.OutputPath.empty()) {
        std::remove(outPath.c_str());
    }
    return finished;
}

}  // namespace tsifrant::cli
