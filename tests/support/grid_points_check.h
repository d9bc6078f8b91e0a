// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The points a grid walk hands on, compared with a walk that forms each point from the one
// before on one thread by the rule written out here: the grid points test and fuzz target share
// the comparison.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "engine_context.h"
#include "faults.h"
#include "grid_walk.h"
#include "rounding.h"
#include "scan_grid.h"
#include "scan_settings.h"
#include "work_progress.h"

namespace tsifrant::grid_points {

struct Comparison {
    std::int64_t points = 0;  // points taken from the walk and compared
    std::string difference;   // the first difference, empty when there was none
};

// The point after x as scans formed it one after the other: x + step stored as a 64-bit float,
// put on the grid of 10^-11 through RoundToInteger.
inline double SerialNextPoint(double x, double step) {
    const double sum = NarrowToDouble(static_cast<long double>(x) + step);
    return NarrowToDouble(RoundToInteger(sum * 1e11L) / 1e11L);
}

// A point's value and bits, so that -0 and +0 or two neighbours read apart.
inline std::string Describe(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (%016llx)", x,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)));
    return text;
}

// The scan's points formed one after the other from ScanMin, up to the last one that does not
// pass ScanMax, or up to a limit: their count, or why it is not known.
struct SerialGrid {
    std::int64_t count = 0;  // the points, when the grid ends within the limit
    bool ends = false;       // a point after the last passes ScanMax
    bool fails = false;      // forming the point after the last counted fails
    bool stands = false;     // the point after the last counted is that point again
};

inline SerialGrid FormSerialGrid(const ScanSettings& settings, std::int64_t limit) {
    SerialGrid grid;
    if (PassesScanEnd(settings.ScanMin, settings)) {
        grid.ends = true;
        return grid;
    }
    double x = settings.ScanMin;
    for (grid.count = 1; grid.count <= limit; ++grid.count) {
        double next = x;
        try {
            next = SerialNextPoint(x, settings.ScanStep);
        } catch (const ArithmeticFault&) {
            grid.fails = true;
            return grid;
        }
        grid.stands = next == x;
        x = next;
        if (grid.stands) {
            return grid;
        }
        if (PassesScanEnd(x, settings)) {
            grid.ends = true;
            return grid;
        }
    }
    return grid;
}

// Stands in for the window and walks the grid on its own beside the walk: each point taken,
// each next point and remaining count shown must be the serial walk's, and after the last point
// of the interval the walk shows that point and 0. The walk asks and shows its progress once a
// share; after a stop, or where forming the next point fails, it shows the last point taken as
// the current one.
class SerialWalk final : public WorkProgress {
  public:
    SerialWalk(const ScanSettings& settings, const SerialGrid& grid, const GridCount& count,
               std::int64_t stopAfter, Comparison& result)
        : settings_(settings),
          grid_(grid),
          count_(count),
          stopAfter_(stopAfter),
          point_(settings.ScanMin),
          last_(settings.ScanMin),
          result_(result) {}

    ProgressAnswer Proceed() override {
        stopped_ = result_.points >= stopAfter_ || !result_.difference.empty();
        return stopped_ ? ProgressAnswer::Stop : ProgressAnswer::GoOn;
    }
    void Report(const ProgressReport& report) override {
        if (!report.NextPoint) {
            Differ("no next point shown");
            return;
        }
        const double next = *report.NextPoint;
        const std::int64_t points = result_.points;
        // A walk ends at its count's last point: where the serial points pass the far end, or
        // where an exact count stops a grid whose points stand still.
        const bool last = (grid_.ends && points == grid_.count) ||
                          (!grid_.ends && grid_.stands && count_.exact && points == count_.points);
        std::int64_t left = std::max<std::int64_t>(0, count_.points - report.Done);
        if (report.Done == points && last) {
            left = 0;
            if (!Same(next, last_)) {
                Differ("the last point shown " + Describe(next) + ", serially " + Describe(last_));
            }
        } else if (report.Done == points) {
            if (nextFault_) {
                Differ("the walk went on where forming the next point fails");
            } else if (!Same(next, point_)) {
                Differ("next point shown " + Describe(next) + ", serially " + Describe(point_));
            }
        } else if ((!stopped_ && !nextFault_) || report.Done != points - 1) {
            Differ("progress shown after " + std::to_string(report.Done) + " points");
        } else if (!Same(next, last_)) {
            Differ("at the end the point shown is " + Describe(next) + ", serially " +
                   Describe(last_));
        }
        if (report.Remaining != left) {
            Differ("remaining shown " + std::to_string(report.Remaining) + ", serially " +
                   std::to_string(left));
        }
    }

    void Take(double x) {
        if (result_.points >= count_.points + count_.spare || PassesScanEnd(x, settings_)) {
            Differ("a point beyond the grid");
        } else if (nextFault_ || !Same(x, point_)) {
            Differ("point " + Describe(x) + ", serially " + Describe(point_));
        }
        ++result_.points;
        last_ = x;
        try {
            point_ = SerialNextPoint(point_, settings_.ScanStep);
        } catch (const ArithmeticFault& fault) {
            nextFault_ = fault.what();
        }
    }

    // What the walk's end must be: its return value, the last point taken (ScanMin when
    // there is none), or the failure of the next point.
    void End(double returned) {
        const std::int64_t points = grid_.ends ? grid_.count : count_.points;
        if (!stopped_ && result_.points != points && (grid_.ends || count_.exact)) {
            Differ("the walk ended after " + std::to_string(result_.points) + " points, serially " +
                   std::to_string(points));
        } else if (!Same(returned, last_)) {
            Differ("returned " + Describe(returned) + ", serially " + Describe(last_));
        }
    }
    void EndWithFault(const std::string& fault) {
        const std::string expected = !stopped_ && nextFault_ ? *nextFault_ : "none";
        if (fault != expected) {
            Differ("the walk failed with «" + fault + "», serially «" + expected + "»");
        }
    }

    void Differ(const std::string& what) {
        if (result_.difference.empty()) {
            result_.difference = what + " after " + std::to_string(result_.points) + " points";
        }
    }

  private:
    static bool Same(double a, double b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    }

    ScanSettings settings_;
    SerialGrid grid_;
    GridCount count_;
    std::int64_t stopAfter_;
    double point_;                          // the serial walk's point after the last one taken
    double last_;                           // the last one taken, ScanMin before any
    std::optional<std::string> nextFault_;  // forming point_ failed
    bool stopped_ = false;                  // the last question was answered Stop
    Comparison& result_;
};

// Walks the grid of settings with a test that keeps no point, asking to stop after stopAfter
// points, and compares everything the walk hands on with the serial walk. Where the serial
// walk reaches the end of the interval before the stop, the variant count must be its count.
inline Comparison CompareWithSerialWalk(const ScanSettings& settings,
                                        std::int64_t stopAfter = INT64_MAX) {
    Comparison result;
    GridCount count;
    std::string countFault;
    try {
        count = CountGrid(settings);
    } catch (const ArithmeticFault& fault) {
        countFault = fault.what();
    }
    // One point beyond the count, so that a count too small shows too.
    const std::int64_t limit = std::min({stopAfter, count.points + count.spare, INT64_MAX - 1}) + 1;
    const SerialGrid grid = countFault.empty() ? FormSerialGrid(settings, limit) : SerialGrid{};
    SerialWalk serial(settings, grid, count, stopAfter, result);
    const bool countShort = count.exact && !grid.ends && !grid.fails && !grid.stands &&
                            count.points < stopAfter && grid.count > count.points;
    if ((count.exact && grid.ends && grid.count != count.points) || countShort) {
        serial.Differ("variant count " + std::to_string(count.points) + ", serially " +
                      std::to_string(grid.count));
        return result;
    }
    EngineContext engine;
    const PointTest keepNone = [](EngineContext&, double) { return PointOutcome{}; };
    try {
        const double end = WalkGrid(engine, settings, serial, keepNone, BlockTest(),
                                    [&](double x, const PointOutcome&) { serial.Take(x); });
        if (!countFault.empty()) {
            serial.Differ("the walk made a grid the serial walk cannot: " + countFault);
        }
        serial.End(end);
    } catch (const ArithmeticFault& fault) {
        if (countFault.empty()) {
            serial.EndWithFault(fault.what());
        } else if (countFault != fault.what() || result.points != 0) {
            serial.Differ(std::string("the walk failed with «") + fault.what() +
                          "», the count with «" + countFault + "»");
        }
    }
    return result;
}

}  // namespace tsifrant::grid_points
