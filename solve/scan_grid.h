// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>

#include "rounding.h"
#include "scan_settings.h"

namespace tsifrant {

// Whether x lies beyond the far end of the interval, in the direction of the step.
inline bool PassesScanEnd(double x, const ScanSettings& settings) {
    return settings.ScanStep > 0 ? x > settings.ScanMax : x < settings.ScanMax;
}

// The points a scan walks: ScanMin, then each point formed from the one before (NextPoint), up
// to the last one that does not pass ScanMax; none when ScanMin itself passes it.
struct GridCount {
    std::int64_t points = 0;
    // False for a grid of millions of points far from 0, whose points wander off the ticks:
    // points is then that of an even grid, and the scan may walk up to spare points more
    // until one passes ScanMax.
    bool exact = true;
    std::int64_t spare = 0;
};

// Throws ArithmeticFault for a zero step, an end too far for the step (its quotient beyond the
// 64-bit range) or a count beyond 64 bits.
GridCount CountGrid(const ScanSettings& settings);

// The count "Всего вариантов" shows: CountGrid's points.
std::int64_t VariantCount(const ScanSettings& settings);

// The count of a grid of exactly equal steps from ScanMin to ScanMax, floor((ScanMax − ScanMin)
// ÷ ScanStep) + 1 or 0, which the scan's own count differs from by a few points at most where
// its points wander off the ticks: cheap at any length. Throws as VariantCount does.
std::int64_t EvenGridCount(const ScanSettings& settings);

namespace grid_detail {

// Every point after the first lies on this grid.
inline constexpr long double PointsPerUnit = 1e11L;

// RoundToInteger, sparing it the stall of reading a stored extended number back in pieces: well
// inside the 64-bit range the x87 unit's own store rounds alike, to the nearest and a half to
// even, in its default rounding mode, which nothing here changes.
inline std::int64_t NearestWhole(long double x) {
    if (std::fabs(x) < 0x1p62L) {
        std::int64_t whole = 0;
        asm("fistpll %0" : "=m"(whole) : "t"(x) : "st");
        return whole;
    }
    return RoundToInteger(x);
}

}  // namespace grid_detail

// The point after x in two halves, here so that a walk's steps inline: the point after x
// counted in steps of the grid of 10^-11 ("ticks"), and the point a count of ticks stands for.
inline std::int64_t TicksAfter(double x, double step) {
    const double sum = NarrowToDouble(static_cast<long double>(x) + step);
    return grid_detail::NearestWhole(sum * grid_detail::PointsPerUnit);
}

inline double PointAtTicks(std::int64_t ticks) {
    return NarrowToDouble(ticks / grid_detail::PointsPerUnit);
}

// The point after x: x + step stored as a 64-bit float, then put on the grid of 10^-11 so that
// steps such as 0.1 reach 0.3 and not a neighbour of it. Throws ArithmeticFault once
// (x + step) × 10^11 leaves the 64-bit range.
inline double NextPoint(double x, double step) {
    return PointAtTicks(TicksAfter(x, step));
}

}  // namespace tsifrant
