// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_grid.h"

#include <cmath>

#include "checked_arithmetic.h"
#include "number_text.h"
#include "rounding.h"

namespace tsifrant {

namespace {

// Every point after the first lies on this grid.
constexpr long double PointsPerUnit = 1e11L;

// RoundToInteger, sparing it the stall of reading a stored extended number back in pieces: well
// inside the 64-bit range the x87 unit's own store rounds alike, to the nearest and a half to
// even, in its default rounding mode, which nothing here changes.
std::int64_t NearestWhole(long double x) {
    if (std::fabs(x) < 0x1p62L) {
        std::int64_t whole = 0;
        asm("fistpll %0" : "=m"(whole) : "t"(x) : "st");
        return whole;
    }
    return RoundToInteger(x);
}

}  // namespace

ScanGrid MakeScanGrid(const ScanSettings& settings) {
    const std::int64_t first =
        CheckedSubtract(RoundedQuotient(settings.ScanMin, settings.ScanStep), 1);
    return {first, CheckedAdd(RoundedQuotient(settings.ScanMax, settings.ScanStep), 1)};
}

std::int64_t TicksAfter(double x, double step) {
    const double sum = NarrowToDouble(static_cast<long double>(x) + step);
    return NearestWhole(sum * PointsPerUnit);
}

double PointAtTicks(std::int64_t ticks) {
    return NarrowToDouble(ticks / PointsPerUnit);
}

double NextPoint(double x, double step) {
    return PointAtTicks(TicksAfter(x, step));
}

}  // namespace tsifrant
