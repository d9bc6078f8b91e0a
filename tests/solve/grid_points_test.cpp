// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "grid_points_check.h"
#include "scan_settings.h"

namespace tsifrant {
namespace {

using grid_points::CompareWithSerialWalk;

TEST(GridPoints, EveryPresetWalksTheSerialPoints) {
    std::int64_t compared = 0;
    for (const IntervalPreset& interval : IntervalPresets) {
        for (const StepPreset& step : StepPresets) {
            const ScanSettings settings{interval.ScanMin, interval.ScanMax, step.ScanStep, 0};
            const auto comparison = CompareWithSerialWalk(settings);
            EXPECT_EQ(comparison.difference, "") << interval.Caption << " by " << step.Caption;
            compared += comparison.points;
        }
    }
    RecordProperty("points", std::to_string(compared));
}

struct HardGrid {
    const char* what;
    ScanSettings settings;
    std::int64_t stopAfter = INT64_MAX;
};

// Ticks: the grid of 10^-11 the points after the first lie on. A share of work is 2048 points.
const HardGrid HardGrids[] = {
    {"downwards", {5, -5, -0.001, 0}},
    {"ends off the step", {-7.77777, 3.33333333, 0.0013, 0}},
    {"from -0 through 0", {-0.0, 10, 0.001, 0}},
    {"to 0 from below", {-2.048, 1, 0.001, 0}},
    {"one share", {0, 2.045, 0.001, 0}},
    {"one share and a point", {0, 2.046, 0.001, 0}},
    {"no point", {1, -1, 0.001, 0}},
    {"no step", {0, 1, 0, 0}},
    {"beyond 64 bits of steps", {-1e300, 1e300, 1, 0}},
    {"stopped in the third share", {-100, 100, 0.01, 0}, 5000},
    {"a tenth of a tick: the points stand still", {1, 1 + 6e-9, 1e-12, 0}},
    {"half a tick", {0, 3e-8, 5e-12, 0}},
    {"a tick and a half", {3, 3 + 9e-8, 1.5e-11, 0}},
    {"an odd number of ticks", {-1e-7, 1e-7, 1.7e-11, 0}},
    {"a subnormal step", {0, 1e-320, 4.9e-324, 0}, 10000},
    {"a third", {-1000, 1000, 1.0 / 3, 0}},
    // Below 32768 a point and its sum with the step are exact to within a tick, above it they
    // are not: the first shares' ticks rise evenly, then not from 32768,001 on.
    {"crossing 2^15", {32760, 32800, 0.001, 0}},
    {"crossing -2^15 downwards", {-32760, -32800, -0.001, 0}},
    {"from above 2^15 downwards", {32800, 32760, -0.001, 0}},
    {"beyond the ticks' exact range", {1e7, 1e7 + 10, 0.001, 0}},
    // Five million points whose ticks wander: not counted ahead, the walk ends at the first
    // point past the upper end.
    {"too long to count ahead", {1e5, 1e5 + 500, 0.0001, 0}},
    {"too long to count ahead, downwards", {-1e5, -1e5 - 500, -0.0001, 0}},
    // Whole steps stay exact up to the end of the 64-bit ticks, 92 233 720,368…: forming the
    // point after it fails in a share whose first point was guessed.
    {"to the tick limit", {92230000, 92240000, 1, 0}},
    {"to the tick limit downwards", {-92230000, -92240000, -1, 0}},
    {"to the tick limit by tenths", {92233000, 92240000, 0.1, 0}},
};

TEST(GridPoints, HardGridsWalkTheSerialPoints) {
    for (const HardGrid& grid : HardGrids) {
        EXPECT_EQ(CompareWithSerialWalk(grid.settings, grid.stopAfter).difference, "") << grid.what;
    }
}

// Ends at any magnitude, not multiples of the step, a quarter of the intervals reaching beyond
// a power of two from 2^10 to 2^30; steps round or not, upwards or downwards, from 10^-13 to
// 10^4 and now and then far smaller.
ScanSettings RandomGrid(std::mt19937_64& random) {
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    double step = 0;
    const double kind = uniform(0, 1);
    if (kind < 0.4) {
        const double rounds[] = {1, 2, 2.5, 5};
        step = rounds[random() % 4] * std::pow(10.0, std::floor(uniform(-11, 4)));
    } else if (kind < 0.9) {
        step = std::pow(10.0, uniform(-13, 4));
    } else {
        step = std::pow(10.0, uniform(-300, -13));
    }
    step *= uniform(0, 1) < 0.3 ? -1 : 1;
    const double steps = std::floor(uniform(0, 7000)) + uniform(-0.5, 0.5);
    double scanMin =
        (uniform(0, 1) < 0.5 ? -1 : 1) * std::pow(10.0, uniform(-12, 8)) * uniform(0, 1);
    if (uniform(0, 1) < 0.25) {
        const double power = std::ldexp(1.0, static_cast<int>(uniform(10, 31)));
        scanMin = std::copysign(power, step) - uniform(0, 1) * steps * step;
    }
    return {scanMin, scanMin + steps * step, step, 0};
}

TEST(GridPoints, RandomGridsWalkTheSerialPoints) {
    std::mt19937_64 random(26);
    std::int64_t compared = 0;
    for (int n = 0; n < 1000; ++n) {
        const ScanSettings settings = RandomGrid(random);
        const auto comparison = CompareWithSerialWalk(settings, 20000);
        EXPECT_EQ(comparison.difference, "") << grid_points::Describe(settings.ScanMin) << " … "
                                             << grid_points::Describe(settings.ScanMax) << " by "
                                             << grid_points::Describe(settings.ScanStep);
        compared += comparison.points;
    }
    RecordProperty("points", std::to_string(compared));
}

}  // namespace
}  // namespace tsifrant
