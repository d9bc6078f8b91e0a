// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "faults.h"
#include "plot_view.h"

namespace tsifrant::plot {
namespace {

// Checks the arithmetic that links picture columns and rows to values, the 32-bit limits on a
// view's centre, and the scales a user can pick or type. At the start view one pixel is 0.4 wide
// and pixel 200 is the centre, so column 0 gives (0 - 200) * 0.4 = -80. Rows run the other way:
// value -80 lies at 200 + 80 / 0.4 = 400.
TEST(PlotView, ConversionsAtTheStartView) {
    const PlotView view;
    struct Case {
        const char* behaviour;
        long double got, expected;
    };
    const Case cases[] = {
        {"column 0 is the left edge", ColumnToValue(view, 0), -80},
        {"row 0 is the top edge", RowToValue(view, 0), 80},
        {"x grows to the right", ColumnToValue(view, 201), 0.4L},
        {"y grows upwards", RowToValue(view, 199), 0.4L},
        {"x = 2 lies at column 205", ValueToColumn(view, 2), 205},
        {"y = -80 lies at row 400", ValueToRow(view, -80), 400},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.got, c.expected, 1e-12L) << c.behaviour;
    }
    const PlotView mirrored{0, 0, -0.4, Axes};
    EXPECT_NEAR(ColumnToValue(mirrored, 0), 80, 1e-12L) << "a negative scale mirrors the view";
}

TEST(PlotView, ZeroScaleFailsAtTheDivision) {
    // With scale 0 the way from column to value only multiplies and yields the centre, while the
    // way back divides by the scale and has to raise the fault.
    const PlotView view{0, 3, 0.0, Axes};
    EXPECT_EQ(ColumnToValue(view, 0), 0) << "no division: no fault";
    EXPECT_THROW(ValueToColumn(view, 1), ArithmeticFault);
    EXPECT_THROW(ValueToRow(view, 0), ArithmeticFault);
}

TEST(PlotView, CentreStaysWithinThirtyTwoBits) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(CentreValue(top), top);
    EXPECT_FALSE(CentreValue(std::int64_t{top} + 1));
    EXPECT_EQ(ShiftedCentre(top - 4, 4), top);
    EXPECT_FALSE(ShiftedCentre(top - 3, 4));
    // The sum of these two would leave even 64 bits, so the range has to be checked without
    // relying on a wrapped addition.
    EXPECT_FALSE(ShiftedCentre(-5, std::numeric_limits<std::int64_t>::min()));
    EXPECT_EQ(RoundedCentre(2.5L), 2) << "halves go to the even neighbour";
    EXPECT_EQ(RoundedCentre(-2.5L), -2);
    EXPECT_FALSE(RoundedCentre(1e30L)) << "refused, not a rounding fault";
}

TEST(PlotView, ScaleTableGrowsWithThePosition) {
    for (std::size_t position = 1; position < ScaleTable.size(); ++position) {
        EXPECT_LT(ScaleTable[position - 1], ScaleTable[position]) << position;
    }
    EXPECT_EQ(ScaleTable[1], 0.02);
}

TEST(PlotView, TypedScaleIsHeldInSixtyFourBits) {
    EXPECT_EQ(ReadScale("0,25"), 0.25);
    EXPECT_EQ(ReadScale("0,4"), ScaleTable[StartScalePosition]);
    // 1E400 is beyond the largest 64-bit value, about 1.8E308, so it must fail even where long
    // double could hold it.
    EXPECT_THROW(ReadScale("1E400"), ArithmeticFault);
    // The decimal sign is the comma; a point is refused as text that is no number.
    EXPECT_THROW(ReadScale("0.4"), ConversionError);
}

}  // namespace
}  // namespace tsifrant::plot
