// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <functional>

namespace tsifrant {

// Paces what a running scan shows of itself: every few milliseconds the window serves its
// events and refreshes the labels, and less often it brings the answer memo up to date, while
// the clock is read only every so many points, so that neither slows the scan.
class ScanPacing {
  public:
    // serveEvents refreshes the labels and serves the window's events; showAnswer brings the
    // memo up to date.
    ScanPacing(std::function<void()> serveEvents, std::function<void()> showAnswer);

    // At every question of the scan.
    void Point() {
        if (--pointsToClock_ <= 0) {
            ServeEventsWhenDue();
        }
    }

  private:
    void ServeEventsWhenDue();

    std::function<void()> serveEvents_;
    std::function<void()> showAnswer_;
    QElapsedTimer sinceEvents_;
    QElapsedTimer sinceMemo_;
    qint64 memoIntervalMs_;
    qint64 lastClockNs_ = 0;
    qint64 pointsPerClock_ = 1;
    qint64 pointsToClock_ = 1;
};

}  // namespace tsifrant
