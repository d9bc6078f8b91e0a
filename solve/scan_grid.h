// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "scan_progress.h"
#include "scan_settings.h"

namespace tsifrant {

// The grid indices of a scan: one below the lower end of the interval to one above the upper
// end, N + 2 points for the variant count N.
struct ScanGrid {
    std::int64_t FirstIndex;  // rounded(ScanMin ÷ ScanStep) − 1
    std::int64_t LastIndex;   // rounded(ScanMax ÷ ScanStep) + 1
};

// Throws ArithmeticFault for a zero step or an index beyond the 64-bit range.
ScanGrid MakeScanGrid(const ScanSettings& settings);

// The point after x: x + step stored as a 64-bit float, then put on the grid of 10^-11 so that
// steps such as 0.1 reach 0.3 and not a neighbour of it. Throws ArithmeticFault once
// (x + step) × 10^11 leaves the 64-bit range.
double NextPoint(double x, double step);

// NextPoint in its two halves: the point after x counted in steps of that grid ("ticks"), and
// the point a count of ticks stands for. PointAtTicks(TicksAfter(x, step)) is NextPoint(x, step)
// bit for bit.
std::int64_t TicksAfter(double x, double step);
double PointAtTicks(std::int64_t ticks);

}  // namespace tsifrant
