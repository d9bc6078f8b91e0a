// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_pacing.h"

#include <algorithm>

namespace tsifrant {

namespace {

// How often a running scan lets the window serve its events and refreshes the labels, and how
// often at least it brings the answer memo up to date.
constexpr qint64 EventIntervalMs = 20;
constexpr qint64 MemoIntervalMs = 200;
// How far apart a running scan reads the clock, and the most points between two readings.
constexpr qint64 ClockSpacingNs = 1000000;
constexpr qint64 MaxPointsPerClock = 1 << 16;
// The answer is one line, and showing more of it costs more the longer it grows; refreshes
// spaced by this many times their own cost keep the scan near its own pace.
constexpr qint64 MemoCostFactor = 10;

}  // namespace

ScanPacing::ScanPacing(std::function<void()> serveEvents, std::function<void()> showAnswer)
    : serveEvents_(std::move(serveEvents)),
      showAnswer_(std::move(showAnswer)),
      memoIntervalMs_(MemoIntervalMs) {
    sinceEvents_.start();
    sinceMemo_.start();
}

// Spaces the clock's readings about ClockSpacingNs apart whatever a point costs: the count of
// points between them follows the points' latest pace, growing at most twofold.
void ScanPacing::ServeEventsWhenDue() {
    const qint64 now = sinceEvents_.nsecsElapsed();
    const qint64 spent = std::max<qint64>(1, now - lastClockNs_);
    pointsPerClock_ = std::clamp<qint64>(pointsPerClock_ * ClockSpacingNs / spent, 1,
                                         std::min(2 * pointsPerClock_, MaxPointsPerClock));
    pointsToClock_ = pointsPerClock_;
    lastClockNs_ = now;
    if (now >= EventIntervalMs * 1000000) {
        serveEvents_();
        if (sinceMemo_.elapsed() >= memoIntervalMs_) {
            QElapsedTimer cost;
            cost.start();
            showAnswer_();
            memoIntervalMs_ = std::max(MemoIntervalMs, MemoCostFactor * cost.elapsed());
            sinceMemo_.restart();
        }
        sinceEvents_.restart();
        lastClockNs_ = 0;
    }
}

}  // namespace tsifrant
