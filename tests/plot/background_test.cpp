// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "background.h"
#include "faults.h"
#include "number_text.h"

namespace tsifrant::plot {
namespace {

// Checks the axes and grid backgrounds at two levels. Steps runs a planner and gathers what it
// hands to its sink, in order, and Labels filters that list down to the texts, so positions and
// wording are checked without a raster. The later tests draw into a Raster and probe pixels, which
// shows label boxes covering lines and what is already drawn when a zero scale faults. The numbers
// rest on a 400-pixel square with pixel 200 as its centre.
std::vector<BackgroundStep> Steps(BackgroundKind mode, const PlotView& view) {
    std::vector<BackgroundStep> steps;
    const StepSink sink = [&](const BackgroundStep& step) { steps.push_back(step); };
    if (mode == Grid) {
        PlanGrid(view, sink);
    } else {
        PlanAxes(view, sink);
    }
    return steps;
}

std::vector<Label> Labels(const std::vector<BackgroundStep>& steps) {
    std::vector<Label> labels;
    for (const BackgroundStep& step : steps) {
        if (const auto* label = std::get_if<Label>(&step)) {
            labels.push_back(*label);
        }
    }
    return labels;
}

TEST(Background, AxesAtTheStartView) {
    // The steps are read by index: pen, x axis, y axis. In another order std::get would throw.
    const std::vector<BackgroundStep> steps = Steps(Axes, PlotView{});
    ASSERT_EQ(std::get<PenChange>(steps[0]).Colour, Black);
    const Segment xAxis = std::get<Segment>(steps[1]);
    const Segment yAxis = std::get<Segment>(steps[2]);
    EXPECT_EQ(xAxis.Y0, 200);
    EXPECT_EQ(yAxis.X0, 200);
    const std::vector<Label> labels = Labels(steps);
    ASSERT_EQ(labels.size(), 42u);
    // Ticks stand 20 pixels apart and 20 × 0,4 is 8, so the 21 labels run from -80 to 80. The x
    // labels all come before the y labels, hence the offset 21, and the y values count down
    // because rows grow downwards.
    for (int k = 0; k < 21; ++k) {
        const Label& x = labels[k];
        EXPECT_EQ(x.Text, ToNumberText(-80 + 8 * k)) << k;
        EXPECT_EQ(x.X, 20 * k - 5);
        EXPECT_EQ(x.Y, k % 2 == 0 ? 209 : 182) << "below the axis for even ticks, -80 first";
        const Label& y = labels[21 + k];
        EXPECT_EQ(y.Text, ToNumberText(80 - 8 * k)) << k;
        EXPECT_EQ(y.Y, 20 * k - 5);
        EXPECT_EQ(y.X, k % 2 == 0 ? 208 : 176);
    }
}

TEST(Background, GridLabelsFollowTheScaleToOneDecimal) {
    PlotView view;
    view.Scale = 0.08;
    const std::vector<Label> labels = Labels(Steps(Grid, view));
    ASSERT_EQ(labels.size(), 42u);
    std::vector<std::string> columns;
    std::vector<std::string> rows;
    // Unlike the axes, the grid hands out its labels in pairs, the column's and then the row's. At
    // scale 0,08 the next pair is 20 × 0,08 = 1,6 further on: pair 1 gives -16 + 1,6 = -14,4 for
    // the column and 14,4 for the row.
    for (std::size_t k = 0; k < labels.size(); k += 2) {
        columns.push_back(labels[k].Text);
        rows.push_back(labels[k + 1].Text);
        EXPECT_EQ(labels[k].Y, (k / 2) % 2 == 0 ? 9 : 1);
        EXPECT_EQ(labels[k + 1].X, 1);
    }
    const std::vector<std::string> expected = {
        "-16", "-14,4", "-12,8", "-11,2", "-9,6", "-8",  "-6,4", "-4,8", "-3,2", "-1,6", "0",
        "1,6", "3,2",   "4,8",   "6,4",   "8",    "9,6", "11,2", "12,8", "14,4", "16"};
    EXPECT_EQ(columns, expected);
    EXPECT_EQ(rows, std::vector<std::string>(expected.rbegin(), expected.rend()));
}

TEST(Background, AxisPositionRoundsInExtendedPrecision) {
    PlotView view;
    view.CentreX = 3;  // 3 ÷ 0.4 lies just below 7.5, so 200 − 7.4999… rounds up to 193
    view.CentreY = -2;
    const std::vector<BackgroundStep> steps = Steps(Axes, view);
    EXPECT_EQ(std::get<Segment>(steps[1]).Y0, 195);
    // In double precision 3 ÷ 0,4 would round to exactly 7,5, and 192,5 with halves to even would
    // give 192, so this column tells the two precisions apart.
    EXPECT_EQ(std::get<Segment>(steps[2]).X0, 193);
}

TEST(Background, StartViewPicture) {
    Raster picture;
    picture.Clear();
    DrawAxes(PlotView{}, picture);
    const QRgb black = ToRgb(Black);
    EXPECT_EQ(picture.Pixel(50, 200), black) << "x axis";
    EXPECT_EQ(picture.Pixel(200, 50), black) << "y axis";
    EXPECT_EQ(picture.Pixel(20, 196), black) << "a tick just above the axis";
    EXPECT_EQ(picture.Pixel(20, 194), ToRgb(White));
    EXPECT_EQ(picture.Pixel(196, 40), black) << "a tick just left of the axis";
    bool axisHidden = false;
    // The y label 0 is planned at column 208, row 195, so its box spans row 200. One pixel that is
    // not black is enough, as the digit itself may put black on the row.
    for (int x = 208; x < 212; ++x) {
        axisHidden = axisHidden || picture.Pixel(x, 200) != black;
    }
    EXPECT_TRUE(axisHidden) << "the box of the label 0 right of the axis covers the x axis";
    bool ink = false;
    for (int y = 209; y < 219; ++y) {
        for (int x = 0; x < 12; ++x) {
            ink = ink || picture.Pixel(x, y) == black;
        }
    }
    EXPECT_TRUE(ink) << "the label -80 below the axis at the left edge";
}

TEST(Background, AnAxisFarOffTheViewIsNotSeen) {
    PlotView view;
    view.CentreY = 1000;  // the x axis lies on row 2700
    Raster picture;
    picture.Clear();
    DrawAxes(view, picture);
    for (int y = 0; y < Raster::Size; ++y) {
        EXPECT_EQ(picture.Pixel(200, y), ToRgb(Black)) << "the y axis stays, row " << y;
        // The white area ends before column 176, where the labels left of the y axis start.
        for (int x = 0; x < 170; ++x) {
            ASSERT_EQ(picture.Pixel(x, y), ToRgb(White)) << x << ", " << y;
        }
    }
}

TEST(Background, ZeroScaleFailsAtItsFirstDivision) {
    struct Case {
        const char* behaviour;
        BackgroundKind mode;
        std::int32_t centreX, centreY;
        const char* message;
    };
    const Case cases[] = {
        {"axes: 0 ÷ 0", Axes, 0, 0, "Invalid floating point operation"},
        {"axes: 1 ÷ 0", Axes, 0, 1, "Floating point division by zero"},
        {"grid: 5 ÷ 0 after the first line", Grid, 5, 0, "Floating point division by zero"},
    };
    for (const Case& c : cases) {
        PlotView view{c.centreX, c.centreY, 0.0, c.mode};
        Raster picture;
        picture.Clear();
        try {
            DrawBackground(view, picture);
            ADD_FAILURE() << c.behaviour << ": no fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_STREQ(fault.what(), c.message) << c.behaviour;
        }
        // Steps are drawn as they are planned. The grid's first line, at column 0, is therefore in
        // the picture when the division fails, while the axes divide before their first line and
        // leave the pixel white.
        const QRgb firstLine = picture.Pixel(0, 100);
        EXPECT_EQ(firstLine, ToRgb(c.mode == Grid ? GridColour : White)) << c.behaviour;
    }
}

}  // namespace
}  // namespace tsifrant::plot
