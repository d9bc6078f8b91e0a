// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_stop.h"

#include <unistd.h>

#include <iostream>

#include "number_text.h"

namespace tsifrant::cli {

namespace {

// Set by the signal handler, which may touch nothing else; the scan reads it after each point.
volatile std::sig_atomic_t interruptReceived = 0;
volatile std::sig_atomic_t closeInputOnInterrupt = 0;

extern "C" void OnInterrupt(int) {
    interruptReceived = 1;
    if (closeInputOnInterrupt != 0) {
        // A read of it then fails, and the reading loop ends.
        close(STDIN_FILENO);
    }
}

}  // namespace

Interruption::Interruption(bool closeInput) {
    interruptReceived = 0;
    closeInputOnInterrupt = closeInput ? 1 : 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, &keptAction_);
}

Interruption::~Interruption() {
    sigaction(SIGINT, &keptAction_, nullptr);
    closeInputOnInterrupt = 0;
}

bool Interruption::Received() const {
    return interruptReceived != 0;
}

TerminalScanProgress::TerminalScanProgress() : showProgress_(isatty(STDERR_FILENO) == 1) {}

TerminalScanProgress::~TerminalScanProgress() {
    if (handlerInstalled_) {
        sigaction(SIGINT, &keptAction_, nullptr);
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
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // The first Ctrl+C stops the scan; the handler then falls back to the default, so that a
    // second one ends the program even if the scan were stuck in one point.
    action.sa_flags = SA_RESETHAND;
    if (!handlerInstalled_) {
        sigaction(SIGINT, &action, &keptAction_);
        handlerInstalled_ = true;
    } else {
        sigaction(SIGINT, &action, nullptr);
    }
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
