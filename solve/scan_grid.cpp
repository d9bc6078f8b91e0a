// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_grid.h"

#include <cmath>
#include <limits>

#include "checked_arithmetic.h"
#include "faults.h"

namespace tsifrant {

namespace {

// The most points counted one by one, where the count cannot be had from the ticks: a few
// hundredths of a second.
constexpr std::int64_t MostPointsCounted = 4000000;

// Whether every point after x1 lies ticksPerStep ticks after the one before, as far as the
// interval reaches. The next point's ticks are rounded((x + step) × 10^11), where x is off its
// ticks by half a spacing of 64-bit floats at most and the sum by as much again: with the step's
// own fraction of a tick, those errors stay below half a tick, so the rounding never goes astray.
bool TicksRiseEvenly(double x1, std::int64_t ticksPerStep, const ScanSettings& settings) {
    const long double reach =
        std::fmax(std::fabs(x1), std::fabs(settings.ScanMax)) + std::fabs(settings.ScanStep);
    if (!(reach * grid_detail::PointsPerUnit < 0x1p61L)) {
        return false;
    }
    const auto widest = static_cast<double>(reach);
    const long double spacing =
        std::nextafter(widest, std::numeric_limits<double>::infinity()) - widest;
    const long double fraction =
        std::fabs(settings.ScanStep * grid_detail::PointsPerUnit - ticksPerStep);
    const long double error = grid_detail::PointsPerUnit * spacing * 1.01L +
                              reach * grid_detail::PointsPerUnit * 0x1p-63L;
    return fraction + error < 0.5L;
}

// The index of the last point that does not pass the far end, among points k ≥ 1 at the ticks
// firstTicks + (k − 1) × ticksPerStep, the first of which does not pass it.
std::int64_t LastEvenPoint(std::int64_t firstTicks, std::int64_t ticksPerStep,
                           const ScanSettings& settings) {
    const auto passes = [&](std::int64_t k) {
        return PassesScanEnd(PointAtTicks(firstTicks + (k - 1) * ticksPerStep), settings);
    };
    const long double guess =
        std::floor((settings.ScanMax * grid_detail::PointsPerUnit - firstTicks) / ticksPerStep);
    std::int64_t k = std::max<std::int64_t>(1, static_cast<std::int64_t>(guess) + 1);
    while (k > 1 && passes(k)) {
        --k;
    }
    while (!passes(k + 1)) {
        ++k;
    }
    return k;
}

// A long grid whose points wander off the ticks, where counting them one by one would keep the
// window waiting: the even grid's count, and as many points again as the wandering may add,
// each step off its ticks by no more than the error TicksRiseEvenly bounds.
GridCount Uncounted(std::int64_t even, const ScanSettings& settings) {
    const long double reach = std::fmax(std::fabs(settings.ScanMin), std::fabs(settings.ScanMax)) +
                              std::fabs(settings.ScanStep);
    const auto widest = static_cast<double>(reach);
    const long double spacing =
        std::nextafter(widest, std::numeric_limits<double>::infinity()) - widest;
    const long double ticksPerStep = std::fabs(settings.ScanStep * grid_detail::PointsPerUnit);
    const long double wander = std::ceil(grid_detail::PointsPerUnit * spacing * 1.01L + 0.5L);
    long double spare = even;
    if (ticksPerStep > 2 * wander) {
        spare = std::ceil(even * wander / (ticksPerStep - wander)) + 2;
    }
    return {even, false, static_cast<std::int64_t>(std::fmin(spare, 0x1p62L - even))};
}

}  // namespace

std::int64_t EvenGridCount(const ScanSettings& settings) {
    // The lower end first: with a zero step, a zero lower end makes the fault an invalid
    // operation rather than a division by zero.
    RoundedQuotient(settings.ScanMin, settings.ScanStep);
    RoundedQuotient(settings.ScanMax, settings.ScanStep);
    if (PassesScanEnd(settings.ScanMin, settings)) {
        return 0;
    }
    const long double quotient =
        (static_cast<long double>(settings.ScanMax) - settings.ScanMin) / settings.ScanStep;
    // A step such as 0.0001 is stored a little above itself: its whole quotients come out a
    // hair short of the whole number they stand for.
    const long double steps = std::floor(quotient + quotient * 0x1p-45L);
    if (!(steps < 0x1p63L - 1)) {
        throw ArithmeticFault::Overflow();
    }
    return static_cast<std::int64_t>(steps) + 1;
}

GridCount CountGrid(const ScanSettings& settings) {
    // The count of an even grid, for a scan that fails or stands still before its far end.
    const std::int64_t even = EvenGridCount(settings);
    if (even == 0) {
        return {0};
    }
    const long double reach =
        std::fabs(static_cast<long double>(settings.ScanMax)) + std::fabs(settings.ScanStep);
    if (!(reach * grid_detail::PointsPerUnit < 0x1p63L)) {
        // The scan fails where its points leave the ticks' range, before its far end or in
        // forming the point after it: the walk forms that point too.
        return {even, false, 1};
    }
    double x = settings.ScanMin;
    std::int64_t count = 1;
    try {
        const std::int64_t firstTicks = TicksAfter(x, settings.ScanStep);
        const double x1 = PointAtTicks(firstTicks);
        if (PassesScanEnd(x1, settings)) {
            return {1};
        }
        std::int64_t ticksPerStep = 0;
        const bool rises =
            !__builtin_sub_overflow(TicksAfter(x1, settings.ScanStep), firstTicks, &ticksPerStep);
        if (rises && x1 != x && ticksPerStep != 0 && TicksRiseEvenly(x1, ticksPerStep, settings)) {
            return {LastEvenPoint(firstTicks, ticksPerStep, settings) + 1};
        }
        if (even > MostPointsCounted) {
            return Uncounted(even, settings);
        }
        // Far from 0 or with a step of odd ticks, the points are counted as the scan forms them.
        for (;;) {
            const double next = NextPoint(x, settings.ScanStep);
            if (PassesScanEnd(next, settings)) {
                return {count};
            }
            if (next == x || count == 2 * MostPointsCounted) {
                return {even};
            }
            x = next;
            ++count;
        }
    } catch (const ArithmeticFault&) {
        return {even, false, 1};
    }
}

std::int64_t VariantCount(const ScanSettings& settings) {
    return CountGrid(settings).points;
}

}  // namespace tsifrant
