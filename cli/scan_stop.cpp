// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_stop.h"

#include <unistd.h>

#include <iostream>
#include <iterator>

#include "number_text.h"

namespace tsifrant::cli {

namespace {

// Set by the signal handler, which may touch nothing else: the number of the signal that asked
// to stop. The scan reads it after each point.
volatile std::sig_atomic_t interruptReceived = 0;
volatile std::sig_atomic_t closeInputOnInterrupt = 0;
// The last signal that stopped a command, for its exit status.
volatile std::sig_atomic_t lastStopSignal = SIGINT;

extern "C" void OnInterrupt(int signalNumber) {
    interruptReceived = signalNumber;
    lastStopSignal = signalNumber;
    if (closeInputOnInterrupt != 0) {
        // A read of it then fails, and the reading loop ends.
        close(STDIN_FILENO);
    }
}

// Each signal's handler falls back to the default once it has run, so that a second one ends
// the program even if the command were stuck in one point.
void InstallStopHandlers(StopActions* kept) {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (std::size_t k = 0; k < std::size(StopSignals); ++k) {
        sigaction(StopSignals[k], &action, kept != nullptr ? &(*kept)[k] : nullptr);
    }
}

void RestoreStopHandlers(const StopActions& kept) {
    for (std::size_t k = 0; k < std::size(StopSignals); ++k) {
        sigaction(StopSignals[k], &kept[k], nullptr);
    }
}

}  // namespace

int StoppedStatus() {
    return 128 + lastStopSignal;
}

Interruption::Interruption(bool closeInput) {
    interruptReceived = 0;
    closeInputOnInterrupt = closeInput ? 1 : 0;
    InstallStopHandlers(&keptActions_);
}

Interruption::~Interruption() {
    RestoreStopHandlers(keptActions_);
    closeInputOnInterrupt = 0;
}

bool Interruption::Received() const {
    return interruptReceived != 0;
}

TerminalScanProgress::TerminalScanProgress() : showProgress_(isatty(STDERR_FILENO) == 1) {}

TerminalScanProgress::~TerminalScanProgress() {
    if (handlerInstalled_) {
        RestoreStopHandlers(keptActions_);
    }
    ClearProgress();
}

void TerminalScanProgress::ClearProgress() {
    if (shown_) {
        std::cerr << "\r\033[K" << std::flush;
        shown_ = false;
    }
}

void TerminalScanProgress::Started() {
    interruptReceived = 0;
    InstallStopHandlers(handlerInstalled_ ? nullptr : &keptActions_);
    handlerInstalled_ = true;
}

ProgressAnswer TerminalScanProgress::Proceed() {
    stopped_ = interruptReceived != 0;
    return stopped_ || (output_ != nullptr && output_->Failed()) ? ProgressAnswer::Stop
                                                                 : ProgressAnswer::GoOn;
}

bool TerminalScanProgress::ProgressDue() {
    if (!showProgress_) {
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - lastShown_ < std::chrono::milliseconds(100)) {
        return false;
    }
    lastShown_ = now;
    shown_ = true;
    return true;
}

void TerminalScanProgress::Report(const ProgressReport& report) {
    if (!ProgressDue()) {
        return;
    }
    if (!report.NextPoint) {
        std::cerr << "\rУточнение: " << report.Done << " из " << report.Done + report.Remaining
                  << "\033[K" << std::flush;
        return;
    }
    std::cerr << "\rХод расчёта: " << ToNumberText(*report.NextPoint) << "  Осталось расчитать: "
              << ToNumberText(static_cast<long double>(report.Remaining)) << "\033[K" << std::flush;
}

}  // namespace tsifrant::cli
