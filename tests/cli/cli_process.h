// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>
#include <map>
#include <string>
#include <vector>

namespace tsifrant::cli {

struct Finished {
    int Status = -1;  // exit status, or 128 + the signal that ended the process
    std::string Out;
    std::string Err;
    long PeakKilobytes = 0;            // the process's peak resident memory
    bool InterruptedOnOutput = false;  // the output reached InterruptAfterBytes before SIGINT
};

struct Launch {
    std::vector<std::string> Arguments;              // after the program's name
    std::string Input;                               // standard input
    std::map<std::string, std::string> Environment;  // set (an empty value unsets)
    std::string OutputPath;       // standard output into this file instead of a pipe
    bool OutputTerminal = false;  // standard output into a pseudo-terminal, read as Out
    long FileSizeLimit = -1;      // RLIMIT_FSIZE for the process, -1 for none
    // Sends SIGINT (Ctrl+C) once the process catches it: once it has installed its handler,
    // and with InterruptAfterBytes once its standard output (a file) holds that many bytes, or
    // after twenty seconds when it does not.
    bool Interrupt = false;
    long InterruptAfterBytes = 0;
    int InterruptSignal = SIGINT;  // SIGTERM and SIGHUP stop a command the same way
};

// Runs tsifrant-cli to its end with the given input and returns what it wrote.
Finished RunCli(const Launch& launch);

// The path of the tsifrant-cli under test.
const char* CliPath();

}  // namespace tsifrant::cli
