// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace tsifrant {

// Whether a long piece of work goes on after it asked.
enum class ProgressAnswer { GoOn, Stop };

// How far a long piece of work has come, in the terms its window shows.
struct ProgressReport {
    std::int64_t Done = 0;       // steps done: a trace's percent of the gauge, places refined
    std::int64_t Remaining = 0;  // steps still to do: a scan's points, places to refine
    std::optional<double> NextPoint = std::nullopt;  // a scan's point evaluated next
};

// What a scan, a trace or a refinement asks of whoever runs it: the window, the terminal, or
// nobody (this class itself, which lets everything run to its end and shows nothing). The
// work asks between its steps and ends where it stands when the answer is Stop; what it did
// so far stays.
class WorkProgress {
  public:
    virtual ~WorkProgress() = default;

    // The work begins: a stop asked for while no work ran must not cut this one short.
    virtual void Started() {}

    // Between two steps: may let the window serve its pending events, and answers whether the
    // work goes on.
    virtual ProgressAnswer Proceed() { return ProgressAnswer::GoOn; }

    // While the work waits for its workers to hand it the next steps: the same question, asked
    // every few milliseconds so that a window stays live during slow steps.
    virtual ProgressAnswer Waiting() { return Proceed(); }

    // How far the work has come. A scan reports after every point: a window writes the texts
    // only when it shows them.
    virtual void Report(const ProgressReport& report) { static_cast<void>(report); }
};

// The answer of whoever runs the work from the first stop request on, remembered so that they
// can tell afterwards that the work was stopped.
class StopLatch {
  public:
    ProgressAnswer Answer(bool stopRequested) {
        stopped_ = stopped_ || stopRequested;
        return stopped_ ? ProgressAnswer::Stop : ProgressAnswer::GoOn;
    }
    bool Stopped() const { return stopped_; }

  private:
    bool stopped_ = false;
};

}  // namespace tsifrant
