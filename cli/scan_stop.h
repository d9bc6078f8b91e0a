// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <csignal>
#include <cstdint>
#include <iterator>

#include "output.h"
#include "work_progress.h"

namespace tsifrant::cli {

// What stops a command as Ctrl+C does: the terminal's interrupt, and the requests to end that
// `timeout`, `kill` or a closed terminal send. The document written so far is then completed.
inline constexpr int StopSignals[] = {SIGINT, SIGTERM, SIGHUP};
using StopActions = struct sigaction[std::size(StopSignals)];

// What a scan on the command line asks of its terminal: Ctrl+C (or SIGTERM, SIGHUP) stops the
// scan after the point at hand (a second one ends the program at once), and a terminal on standard
// error shows the progress on one rewritten line, a few times a second. The refinement after the
// scan asks the same.
class TerminalScanProgress : public WorkProgress {
  public:
    TerminalScanProgress();
    ~TerminalScanProgress() override;
    TerminalScanProgress(const TerminalScanProgress&) = delete;
    TerminalScanProgress& operator=(const TerminalScanProgress&) = delete;

    void Started() override;
    ProgressAnswer Proceed() override;
    // A scan's next point and points left, or without a point the places refined and left.
    void Report(const ProgressReport& report) override;

    // True when Ctrl+C or another of StopSignals stopped the scan.
    bool Stopped() const { return stopped_; }
    // Stops the scan also once a write to out has failed: nothing more can reach it.
    void StopOnFailure(const Output& out) { output_ = &out; }
    // Clears the progress line, so that what follows starts on a clean line.
    void ClearProgress();

  private:
    // Whether a progress line is due: a terminal, and a tenth of a second since the last one.
    bool ProgressDue();

    bool showProgress_;
    bool shown_ = false;
    bool stopped_ = false;
    bool handlerInstalled_ = false;
    const Output* output_ = nullptr;
    StopActions keptActions_{};
    std::chrono::steady_clock::time_point lastShown_{};
};

// Ctrl+C (or another of StopSignals) while a command runs, for as long as this lives: the first
// one is noted for the command to stop where it stands, a second one ends the program at once. With
// closeInput the first one also closes standard input, so that a command waiting for a line stops
// waiting.
class Interruption {
  public:
    explicit Interruption(bool closeInput = false);
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    bool Received() const;

  private:
    StopActions keptActions_{};
};

// The exit status of a stopped command, as shells report one ended by the signal that stopped
// it: 130 for Ctrl+C, 143 for SIGTERM, 129 for SIGHUP.
int StoppedStatus();

}  // namespace tsifrant::cli
