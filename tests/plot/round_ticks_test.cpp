// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "round_ticks.h"

namespace tsifrant::plot {
namespace {

// Checks how axis ticks are spaced, placed and labelled. The step is a mantissa of 1, 2 or 5 with
// a power of ten, wide enough to keep ticks at least 80 pixels apart: 160 units over 800 pixels
// need 16 units, which goes up to 20. Tick values then come from a range and a step, and labels
// from a tick and that same step.
TEST(RoundTicks, StepsAreOneTwoOrFiveTimesAPowerOfTen) {
    const struct {
        const char* name;
        long double span;
        double length;
        int mantissa;
        int exponent;
    } cases[] = {
        {"ten units over a thousand pixels", 10, 1000, 1, 0},
        {"the page's 160 over 800", 160, 800, 2, 1},
        {"a fifth over a thousand", 0.2L, 1000, 2, -2},
        {"just above a half", 7, 1000, 1, 0},
        {"a billion", 3e9L, 600, 5, 8},
        {"a millionth", 1e-6L, 400, 2, -7},
    };
    for (const auto& c : cases) {
        const TickStep step = RoundTickStep(c.span, c.length, 80);
        EXPECT_EQ(step.Mantissa, c.mantissa) << c.name;
        EXPECT_EQ(step.Exponent, c.exponent) << c.name;
        // In the last case 80 pixels are exactly 2e-7, so the margin absorbs rounding in the
        // division.
        EXPECT_GE(step.Value() / c.span * c.length, 80 * (1 - 1e-15)) << c.name;
    }
    // A step of 2 is split into four parts and a step of 5 into five.
    EXPECT_EQ((TickStep{2, 0}.MinorValue()), 0.5L);
    EXPECT_EQ((TickStep{5, 0}.MinorValue()), 1);
}

TEST(RoundTicks, TicksAreWholeMultiplesWithCommaLabels) {
    const long double step = TickStep{1, -1}.Value();
    std::vector<std::string> labels;
    for (const long double tick : TickValues(-0.25L, 0.35L, step)) {
        labels.push_back(TickLabel(tick, step));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"-0,2", "-0,1", "0", "0,1", "0,2", "0,3"}));
    // A tick that should be 0 may carry a tiny rounding remainder; measured against the step it
    // must still read as 0.
    EXPECT_EQ(TickLabel(1e-20L, step), "0");
    EXPECT_EQ(TickLabel(2500000, 500000), "2500000");
    EXPECT_TRUE(TickValues(0, 1e9L, 1e-3L).empty());  // too many to draw
}

}  // namespace
}  // namespace tsifrant::plot
