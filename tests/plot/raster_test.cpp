// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "raster.h"

namespace tsifrant::plot {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// Checks lines, labels and single pixels on a 400 by 400 picture by drawing on a fresh Raster and
// reading the result back. PaintedPixels gathers every pixel that is not white, so a line test
// compares whole sets: a missing pixel and a stray one both fail. The line cases run through one
// parameterised test, which clears the picture first, then moves the pen and draws a single line.
Pixels PaintedPixels(const Raster& picture) {
    Pixels painted;
    for (int y = 0; y < Raster::Size; ++y) {
        for (int x = 0; x < Raster::Size; ++x) {
            if (picture.Pixel(x, y) != ToRgb(White)) {
                painted.insert({x, y});
            }
        }
    }
    return painted;
}

struct LineCase {
    const char* behaviour;
    std::int64_t x0, y0, x1, y1;
    Pixels expected;
};

class LineRule : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRule, PaintsTheStartAndNotTheEnd) {
    const LineCase& line = GetParam();
    Raster picture;
    picture.Clear();
    picture.MoveTo(line.x0, line.y0);
    picture.LineTo(line.x1, line.y1);
    EXPECT_EQ(PaintedPixels(picture), line.expected) << line.behaviour;
}

Pixels Column(int x) {
    Pixels column;
    for (int y = 0; y < Raster::Size; ++y) {
        column.insert({x, y});
    }
    return column;
}

// 2^50 does not fit in 32 bits, and a line between such ends has about 10^15 steps, so it has to
// be cut to the picture before it is walked pixel by pixel.
constexpr std::int64_t Far = std::int64_t{1} << 50;

INSTANTIATE_TEST_SUITE_P(
    Raster, LineRule,
    ::testing::Values(LineCase{"horizontal", 2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
                      LineCase{"vertical upwards", 5, 6, 5, 2, {{5, 6}, {5, 5}, {5, 4}, {5, 3}}},
                      LineCase{"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
                      LineCase{"steep: the column changes half way",
                               10,
                               10,
                               11,
                               14,
                               {{10, 10}, {10, 11}, {11, 12}, {11, 13}}},
                      LineCase{"to the pen position itself: nothing", 7, 7, 7, 7, {}},
                      LineCase{"entering from outside", -3, 1, 3, 1, {{0, 1}, {1, 1}, {2, 1}}},
                      LineCase{
                          "leaving the picture", 397, 0, 420, 0, {{397, 0}, {398, 0}, {399, 0}}},
                      LineCase{"wholly outside, far away", Far, -1, Far, 410, {}},
                      LineCase{"across the picture from far ends", 5, -Far, 5, Far, Column(5)}));

TEST(Raster, HoldsNoPictureUntilItsFirstDrawing) {
    Raster picture;
    EXPECT_FALSE(picture.HasPicture());
    EXPECT_TRUE(picture.Image().isNull());
    picture.MoveTo(0, 0);
    EXPECT_FALSE(picture.HasPicture()) << "moving the pen draws nothing";
    picture.LineTo(2, 0);
    ASSERT_TRUE(picture.HasPicture());
    EXPECT_EQ(picture.Image().size(), QSize(400, 400));
    // Clear was not called here, so the first drawing itself has to start from a white picture;
    // otherwise the background would count as painted.
    EXPECT_EQ(PaintedPixels(picture), (Pixels{{0, 0}, {1, 0}}));
}

TEST(Raster, ClearingPaintsWhiteAndKeepsThePen) {
    Raster picture;
    picture.SetPen(0x00FF00);
    picture.SetPixel(3, 3, 0x0000FF);
    EXPECT_EQ(picture.Pixel(3, 3), qRgb(255, 0, 0)) << "red is the low byte";
    picture.Clear();
    EXPECT_TRUE(PaintedPixels(picture).empty());
    EXPECT_EQ(picture.Pen(), 0x00FF00u);
}

TEST(Raster, LabelBoxHidesTheLineUnderIt) {
    Raster picture;
    picture.Clear();
    picture.MoveTo(0, 4);
    // The end is left out, so column 400 as the end paints columns 0 to 399.
    picture.LineTo(400, 4);
    // Blanks have no ink, so a white pixel at (0, 4) can come only from the box behind the text.
    picture.DrawLabel(0, 0, "     ");
    EXPECT_EQ(picture.Pixel(0, 4), ToRgb(White));
    EXPECT_EQ(picture.Pixel(399, 4), ToRgb(Black)) << "the line beyond the box stays";
    EXPECT_EQ(picture.Pen(), Black) << "a label leaves the pen alone";
}

TEST(Raster, LabelIsBlackTextAtItsTopLeftCorner) {
    Raster picture;
    picture.Clear();
    picture.DrawLabel(100, 50, "88");
    const Pixels painted = PaintedPixels(picture);
    ASSERT_FALSE(painted.empty());
    for (const auto& [x, y] : painted) {
        // Exactly black: a smoothed glyph edge in grey would fail here.
        EXPECT_EQ(picture.Pixel(x, y), ToRgb(Black));
        EXPECT_GE(x, 100);
        EXPECT_GE(y, 50);
        EXPECT_LT(x, 115) << "5 points is a small face";
        EXPECT_LT(y, 60);
    }
    picture.DrawLabel(Far, -Far, "1");
    // The set must equal the one taken before the call, so neither new ink nor a white box may
    // land on the "88".
    EXPECT_EQ(PaintedPixels(picture), painted) << "a label far outside paints nothing";
}

}  // namespace
}  // namespace tsifrant::plot
