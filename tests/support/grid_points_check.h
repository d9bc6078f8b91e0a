// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The points a grid walk hands on, compared with a walk that forms each point from the one
// before on one thread by the rule written out here: the grid points test and fuzz target share
// the comparison.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "checked_arithmetic.h"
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

// Stands in for the window and walks the grid on its own beside the walk: each point taken,
// each next point and remaining count shown must be the serial walk's. The walk asks and shows
// its progress once a share; after a stop, or where forming the next point fails, it shows the
// last point taken as the current one.
class SerialWalk final : public WorkProgress {
  public:
    SerialWalk(const ScanSettings& settings, const ScanGrid& grid, std::int64_t count,
               std::int64_t stopAfter, Comparison& result)
        : step_(settings.ScanStep),
          grid_(grid),
          count_(count),
          stopAfter_(stopAfter),
          point_(settings.ScanMin),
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
        if (report.Done == result_.points) {
            if (nextFault_) {
                Differ("the walk went on where forming the next point fails");
            } else if (!Same(next, point_)) {
                Differ("next point shown " + Describe(next) + ", serially " + Describe(point_));
            }
        } else if ((!stopped_ && !nextFault_) || report.Done != result_.points - 1) {
            Differ("progress shown after " + std::to_string(report.Done) + " points");
        } else if (!Same(next, last_)) {
            Differ("at the end the point shown is " + Describe(next) + ", serially " +
                   Describe(last_));
        }
        const std::int64_t left = grid_.LastIndex - (grid_.FirstIndex + report.Done - 1);
        if (report.Remaining != left) {
            Differ("remaining shown " + std::to_string(report.Remaining) + ", serially " +
                   std::to_string(left));
        }
    }

    void Take(double x) {
        if (result_.points >= count_) {
            Differ("a point beyond the grid");
        } else if (nextFault_ || !Same(x, point_)) {
            Differ("point " + Describe(x) + ", serially " + Describe(point_));
        }
        ++result_.points;
        last_ = x;
        try {
            point_ = SerialNextPoint(point_, step_);
        } catch (const ArithmeticFault& fault) {
            nextFault_ = fault.what();
        }
    }

    // What the walk's end must be: its return value, or the failure of the next point.
    void End(double returned) {
        if (stopped_) {
            if (!Same(returned, last_)) {
                Differ("returned " + Describe(returned) + " after a stop, serially " +
                       Describe(last_));
            }
        } else if (result_.points < count_) {
            Differ("the walk ended early");
        } else if (nextFault_) {
            Differ("the walk ended where forming the next point fails");
        } else if (!Same(returned, point_)) {
            Differ("returned " + Describe(returned) + ", serially " + Describe(point_));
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

    double step_;
    ScanGrid grid_;
    std::int64_t count_;
    std::int64_t stopAfter_;
    double point_;  // the serial walk's point after the last one taken
    double last_ = 0;
    std::optional<std::string> nextFault_;  // forming point_ failed
    bool stopped_ = false;                  // the last question was answered Stop
    Comparison& result_;
};

// Walks the grid of settings with a test that keeps no point, asking to stop after stopAfter
// points, and compares everything the walk hands on with the serial walk.
inline Comparison CompareWithSerialWalk(const ScanSettings& settings,
                                        std::int64_t stopAfter = INT64_MAX) {
    Comparison result;
    ScanGrid grid{};
    std::int64_t count = 0;
    std::string gridFault;
    try {
        grid = MakeScanGrid(settings);
        if (grid.LastIndex >= grid.FirstIndex) {
            count = CheckedAdd(CheckedSubtract(grid.LastIndex, grid.FirstIndex), 1);
        }
    } catch (const ArithmeticFault& fault) {
        gridFault = fault.what();
    }
    SerialWalk serial(settings, grid, count, stopAfter, result);
    EngineContext engine;
    const PointTest keepNone = [](EngineContext&, double) { return PointOutcome{}; };
    try {
        const double end = WalkGrid(engine, settings, serial, keepNone, BlockTest(),
                                    [&](double x, const PointOutcome&) { serial.Take(x); });
        if (!gridFault.empty()) {
            serial.Differ("the walk made a grid the serial walk cannot: " + gridFault);
        }
        serial.End(end);
    } catch (const ArithmeticFault& fault) {
        if (gridFault.empty()) {
            serial.EndWithFault(fault.what());
        } else if (gridFault != fault.what() || result.points != 0) {
            serial.Differ(std::string("the walk failed with «") + fault.what() +
                          "», the grid with «" + gridFault + "»");
        }
    }
    return result;
}

}  // namespace tsifrant::grid_points
