// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_settings.h"

#include <gtest/gtest.h>

#include "faults.h"
#include "scan_grid.h"

namespace tsifrant {
namespace {

// Checks how scan settings are counted, walked and typed in. VariantCount gives the number of grid
// points from the ends and step, or throws ArithmeticFault where the arithmetic has no valid
// result. NextPoint walks that grid. The ApplyTyped functions read text with a decimal comma into
// the settings, and the tests pin down which fields keep their old values when the text is
// refused.
ScanSettings Settings(double scanMin, double scanMax, double step) {
    return ScanSettings{scanMin, scanMax, step, 0};
}

TEST(VariantCountTest, CountsThePointsWithinTheInterval) {
    struct Case {
        const char* behaviour;
        ScanSettings settings;
        std::int64_t count;
    };
    // Presets are picked by index, so reordering either preset table breaks the rows below that
    // use them.
    const IntervalPreset& one = IntervalPresets[5];
    const IntervalPreset& ten = IntervalPresets[3];
    const IntervalPreset& four = IntervalPresets[4];
    // The start counts as a point, so a step longer than the interval still gives 1. From 0 to
    // 0.95 by 0.1 the last point is 0.9, which makes 10. Ends that run against the sign of the
    // step give 0. Near 1e5 the count is 1000, not 1001, because it follows the rounded points.
    const Case cases[] = {
        {"start values", ScanSettings{}, 201},
        {"-1...1 at 0.0001", Settings(one.ScanMin, one.ScanMax, StepPresets[0].ScanStep), 20001},
        {"-1000...1000 at 0.0001", Settings(-1000, 1000, StepPresets[0].ScanStep), 20000001},
        {"-10...10 at 0.1", Settings(ten.ScanMin, ten.ScanMax, StepPresets[3].ScanStep), 201},
        {"-4...4 at 0.5", Settings(four.ScanMin, four.ScanMax, StepPresets[4].ScanStep), 17},
        {"both ends off the step: -0,25 and 0,25", Settings(-0.25, 0.25, 0.5), 2},
        {"the last point short of the upper end", Settings(0, 0.95, 0.1), 10},
        {"the upper end a hair below a point", Settings(0, 0.30000000000001, 0.1), 4},
        {"reversed ends", Settings(10, -10, 1), 0},
        {"one point", Settings(1, 1, 1), 1},
        {"a step longer than the interval", Settings(1, 2, 5), 1},
        {"reversed ends with a negative step", Settings(10, -10, -1), 21},
        {"far from 0 the points wander off the ticks and miss the upper end",
         Settings(1e5, 1e5 + 1, 0.001), 1000},
        {"a third", Settings(-1000, 1000, 1.0 / 3), 6001},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VariantCount(c.settings), c.count) << c.behaviour;
    }
}

TEST(VariantCountTest, FaultsInsteadOfWrongCounts) {
    struct Case {
        const char* behaviour;
        ScanSettings settings;
        const char* message;
    };
    // A zero step gives two different faults: 100 / 0 is a division by zero, 0 / 0 an invalid
    // operation. In the last row each end fits in 64 bits, but the count of about 1.8e19 does not.
    const Case cases[] = {
        {"zero step", Settings(-100, 100, 0), "Floating point division by zero"},
        {"zero step and zero end", Settings(0, 100, 0), "Invalid floating point operation"},
        {"quotient beyond 64 bits", Settings(-1, 1e300, 1e-300),
         "Invalid floating point operation"},
        {"count beyond 64 bits", Settings(-9e18, 9e18, 1), "Floating point overflow"},
    };
    for (const Case& c : cases) {
        try {
            VariantCount(c.settings);
            // Reached only when nothing was thrown; without it a missing fault would pass
            // unnoticed.
            ADD_FAILURE() << c.behaviour;
        } catch (const ArithmeticFault& fault) {
            EXPECT_STREQ(fault.what(), c.message) << c.behaviour;
        }
    }
}

TEST(ScanGridTest, PointsStayOnTheDecimalGrid) {
    double x = -1;
    for (int k = 0; k < 13; ++k) {
        x = NextPoint(x, 0.1);
    }
    // Exact equality is intended: adding 0.1 thirteen times in plain doubles gathers rounding
    // errors and misses 0.3.
    EXPECT_EQ(x, 0.3);
}

TEST(ScanGridTest, QuotientAtTheEndOfThe64BitRangeFaults) {
    EXPECT_THROW(VariantCount(Settings(-9223372036854775808.0, 0, 0.5)), ArithmeticFault);
}

TEST(TypedSettingsTest, IntervalReadsBothEndsBeforeStoringEither) {
    ScanSettings settings;
    // "-5" is valid by itself, but the point in "5.5" is refused, so the lower end must keep its
    // -100 too.
    EXPECT_THROW(ApplyTypedInterval(settings, "-5", "5.5"), ConversionError);
    EXPECT_EQ(settings.ScanMin, -100);
    EXPECT_EQ(settings.ScanMax, 100);

    ApplyTypedInterval(settings, "-0,25", " 0,25 ");
    EXPECT_EQ(settings.ScanMin, -0.25);
    EXPECT_EQ(settings.ScanMax, 0.25);
}

TEST(TypedSettingsTest, StepIsStoredEvenWhenTheCountFails) {
    ScanSettings settings;
    EXPECT_THROW(ApplyTypedStep(settings, "0.5"), ConversionError);
    EXPECT_EQ(settings.ScanStep, 1);
    // A zero step is accepted as typed and fails only when the points are counted.
    ApplyTypedStep(settings, "0");
    EXPECT_EQ(settings.ScanStep, 0);
    EXPECT_THROW(VariantCount(settings), ArithmeticFault);
    EXPECT_THROW(ApplyTypedStep(settings, "1E400"), ArithmeticFault);
    EXPECT_EQ(settings.ScanStep, 0);
}

TEST(TypedSettingsTest, PlacesGiveRoundedPowersOfTen) {
    struct Case {
        const char* places;
        std::int32_t factor;
    };
    // The factor is 10 to the given power, rounded to a whole number: 10^2,5 is about 316.2 and
    // gives 316. 10^-0,3 is about 0.501 and gives 1, while 10^-0,302 is about 0.499 and gives 0.
    const Case cases[] = {
        {"0", 1},     {"1", 10},    {"2", 100},  {"3", 1000},   {"9", 1000000000},    {"-1", 0},
        {"-5000", 0}, {"2,5", 316}, {"-0,3", 1}, {"-0,302", 0}, {"8,999", 997700064},
    };
    for (const Case& c : cases) {
        ScanSettings settings;
        // No row expects 7, so a call that leaves the factor untouched can't pass.
        settings.RoundingFactor = 7;
        EXPECT_TRUE(ApplyTypedPlaces(settings, c.places)) << c.places;
        EXPECT_EQ(settings.RoundingFactor, c.factor) << c.places;
    }
}

TEST(TypedSettingsTest, PlacesAboveNineAreRefusedAndChangeNothing) {
    // The limit is on the places, not on the size of the factor: 10^9,001 is about 1002305238,
    // which 32 bits would still hold.
    for (const char* places : {"9,001", "10", "19", "1E100"}) {
        ScanSettings settings;
        settings.RoundingFactor = 100;
        EXPECT_FALSE(ApplyTypedPlaces(settings, places)) << places;
        EXPECT_EQ(settings.RoundingFactor, 100) << places;
        // The same places throw when the factor is asked for directly; only ApplyTypedPlaces turns
        // them into a false result.
        EXPECT_THROW(RoundingFactorForPlaces(ReadSetting(places)), ArithmeticFault) << places;
    }
    ScanSettings settings;
    EXPECT_THROW(ApplyTypedPlaces(settings, "2.0"), ConversionError);
    EXPECT_EQ(settings.RoundingFactor, 0);
}

}  // namespace
}  // namespace tsifrant
