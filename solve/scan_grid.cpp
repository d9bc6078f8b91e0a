// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_grid.h"

#include "checked_arithmetic.h"
#include "number_text.h"
#include "rounding.h"

namespace tsifrant {

namespace {

// Every point after the first lies on this grid.
constexpr long double PointsPerUnit = 1e11L;

}  // namespace

ScanGrid MakeScanGrid(const ScanSettings& settings) {
    const std::int64_t first =
        CheckedSubtract(RoundedQuotient(settings.ScanMin, settings.ScanStep), 1);
    return {first, CheckedAdd(RoundedQuotient(settings.ScanMax, settings.ScanStep), 1)};
}

std::int64_t TicksAfter(double x, double step) {
    const double sum = NarrowToDouble(static_cast<long double>(x) + step);
    return RoundToInteger(sum * PointsPerUnit);
}

double PointAtTicks(std::int64_t ticks) {
    return NarrowToDouble(ticks / PointsPerUnit);
}

double NextPoint(double x, double step) {
    return PointAtTicks(TicksAfter(x, step));
}

}  // namespace tsifrant
