// SPDX-License-Identifier: GPL-3.0-or-later
#include "termination_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <csignal>
#include <stdexcept>

namespace tsifrant {
namespace {

constexpr int HandledSignals[] = {SIGTERM, SIGHUP};

// A signal handler can reach nothing but static storage: the write end of the pair the event
// loop reads from, and whether a signal is already on its way there.
int writeEnd = -1;
volatile std::sig_atomic_t pending = 0;

void OnSignal(int signalNumber) {
    if (pending != 0) {
        _exit(128 + signalNumber);
    }
    pending = 1;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    if (write(writeEnd, &number, 1) != 1) {
        _exit(128 + signalNumber);
    }
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        throw std::runtime_error("socketpair");
    }
    readEnd_ = ends[0];
    writeEnd = ends[1];
    notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Read);
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : HandledSignals) {
        sigaction(signalNumber, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    for (const int signalNumber : HandledSignals) {
        std::signal(signalNumber, SIG_DFL);
    }
    close(readEnd_);
    close(writeEnd);
}

void TerminationSignals::Read() {
    unsigned char number = 0;
    if (read(readEnd_, &number, 1) == 1) {
        emit Received(number);
    }
}

}  // namespace tsifrant
