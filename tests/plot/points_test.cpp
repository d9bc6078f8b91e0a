// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "faults.h"
#include "plot_fixture.h"
#include "points.h"

namespace tsifrant::plot {
namespace {

// Checks the two text listings made from a plotted graph: its points column by column, and the
// places where it crosses the X axis. A test fills slots of the graph list, changes the view if it
// needs to, asks for a listing by line number and compares the lines, of which the first is the
// heading. Several tests also check that the commands leave the picture, the centre, the gauge and
// the angle mode as they found them, even when evaluation fails or a second search runs inside the
// first.
class Points : public PlotFixture {
  protected:
    // Replaces the whole slot, so a loop can put one formula after another in the same number with
    // nothing left over.
    void Fill(int number, const std::string& formula) {
        state.Graphs.Slot(number) = Graph{formula, Red};
    }
};

using Lines = std::vector<std::string>;

TEST_F(Points, AllPointsOfTheUnknownAtTheStartView) {
    Fill(1, "#");
    const Lines lines = ListAllPoints(session, 1);
    ASSERT_EQ(lines.size(), 402u);
    EXPECT_EQ(lines[0], "X   Y");
    EXPECT_EQ(lines[1], "-80  -80");
    EXPECT_EQ(lines[201], "0  0");
    EXPECT_EQ(lines[401], "80  80");
    EXPECT_FALSE(state.Picture.HasPicture()) << "nothing is drawn";
}

TEST_F(Points, ListedYIsTheValueOfThePlottedRow) {
    // 0,5 is 1.25 rows above the centre; row 198.75 rounds to 199, and one row up is worth 0,4.
    Fill(1, "0,5");
    const Lines lines = ListAllPoints(session, 1);
    ASSERT_EQ(lines.size(), 402u);
    for (std::size_t k = 1; k < lines.size(); ++k) {
        EXPECT_TRUE(lines[k].ends_with("  0,4")) << lines[k];
    }
}

TEST_F(Points, ColumnsSharingAnXAreListedOnce) {
    // Columns are now 0.001 apart but x is listed to 0,01, so about ten columns share an x. That
    // leaves 41 different values and the heading.
    state.View.Scale = 0.001;
    Fill(1, "#");
    const Lines lines = ListAllPoints(session, 1);
    ASSERT_EQ(lines.size(), 42u) << "x runs from -0,2 to 0,2 in steps of 0,01";
    EXPECT_EQ(lines[1], "-0,2  -0,2");
}

TEST_F(Points, RowsUpToAThousandEitherWayAreListed) {
    // At scale 1 and centre (200, 0) x runs from 0 to 400 and the value v lies on row 200 − v.
    struct Case {
        const char* behaviour;
        const char* formula;
        const char* point;
    };
    const Case cases[] = {{"row 1000 is listed, 1001 is not", "-800-#", "0  -800"},
                          {"row -1000 is listed, -1001 is not", "1200+#", "0  1200"}};
    state.View.Scale = 1;
    state.View.CentreX = 200;
    for (const Case& c : cases) {
        // For "-800-#" x = 0 gives row 200 + 800 = 1000 and x = 1 gives row 1001, so just the
        // first point stays in the list. "1200+#" does the same at the other end with rows -1000
        // and -1001.
        Fill(1, c.formula);
        EXPECT_EQ(ListAllPoints(session, 1), (Lines{"X   Y", c.point})) << c.behaviour;
    }
}

TEST_F(Points, NoSelectedGraphListsOnlyTheHeading) {
    Fill(1, "#");
    // -1 and 0 select no line, and 2 selects a slot left blank; the three end alike here, unlike
    // in the crossing search.
    for (int line : {-1, 0, 2}) {
        EXPECT_EQ(ListAllPoints(session, line), Lines{"X   Y"}) << line;
    }
}

TEST_F(Points, CrossingsOfTheXAxis) {
    struct Case {
        const char* behaviour;
        const char* formula;
        // Counts the heading too. The 400 of the graph along the axis are the heading and columns
        // 1 to 399, since -79,6 and 79,6 lie one column inside the edges.
        std::size_t count;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"a steep crossing gives one line", "#", 2, "0    0", "0    0"},
        {"a graph along the axis gives every examined column", "0", 400, "-79,6    0", "79,6    0"},
        {"a graph far from the axis gives none", "#^2+10", 1, "X   Y", "X   Y"},
        {"a vertical line crosses at its column", "=2", 2, "2    0", "2    0"},
    };
    for (const Case& c : cases) {
        Fill(1, c.formula);
        const std::optional<Lines> lines = FindAxisCrossings(session, 1);
        ASSERT_TRUE(lines) << c.behaviour;
        ASSERT_EQ(lines->size(), c.count) << c.behaviour;
        EXPECT_EQ(lines->at(0), "X   Y");
        // When the heading is the sole line, 1 % 1 is 0 and this reads the heading again instead
        // of running past the end.
        EXPECT_EQ(lines->at(1 % c.count), c.first) << c.behaviour;
        EXPECT_EQ(lines->back(), c.last) << c.behaviour;
        EXPECT_EQ(state.Gauge, 0);
    }
}

// The line the trace draws through a pole (or a jump) paints the axis's row too: no crossing.
TEST_F(Points, PolesAndJumpsAreNoCrossings) {
    // x now runs from -20 to 20, which holds the 13 zeros of the tangent from -6 pi to 6 pi, with
    // poles between them that must not be listed.
    state.View.Scale = 0.1;
    Fill(1, "tan(#)");
    EXPECT_EQ(FindAxisCrossings(session, 1),
              (Lines{"X   Y", "-18,8    0", "-15,7    0", "-12,6    0", "-9,4    0", "-6,3    0",
                     "-3,1    0", "0    0", "3,1    0", "6,3    0", "9,4    0", "12,6    0",
                     "15,7    0", "18,8    0"}));
    Fill(1, "1/#");
    EXPECT_EQ(FindAxisCrossings(session, 1), Lines{"X   Y"});
    Fill(1, "int(#)-#+0,5");
    // For positive x the value slides from 0,5 down to -0,5 and crosses at 0,5, 1,5 and so on up
    // to 19,5, then jumps back at the whole number. For negative x it stays at 0,5 or above, so
    // there are 20 crossings and the heading.
    EXPECT_EQ(FindAxisCrossings(session, 1)->size(), 21u) << "the 20 falls through 0, no jump";
}

// The picture is in radians, so both listings are, whatever AngleMode the other pages are in.
TEST_F(Points, ListingsAreInRadiansAsThePicture) {
    engine.AngleMode = Degrees;
    Fill(1, "sin(90)*50");  // 44,7… in radians, on the row of 44,8; 50 in degrees
    EXPECT_EQ(ListAllPoints(session, 1).at(301), "40  44,8");

    Fill(1, "#^2/20-40-50*sin(#)");
    const std::optional<Lines> lines = FindAxisCrossings(session, 1);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 28u) << "27 crossings of the radian wave";
    EXPECT_EQ(lines->at(1), "-42,4    0");
    EXPECT_EQ(lines->back(), "40    0");
    // These are roots of the same formula with the sine taken in degrees; finding one would mean
    // the search had used the engine's mode.
    for (const char* degreeRoot : {"-21,2    0", "37,6    0"}) {
        EXPECT_EQ(std::count(lines->begin(), lines->end(), degreeRoot), 0) << degreeRoot;
    }
    EXPECT_EQ(engine.AngleMode, Degrees);
}

TEST_F(Points, CrossingsAcrossTheWholeWidthWhateverTheCentreY) {
    // The view now covers about 920 to 1080, far from the axis, yet the crossing at 0 must be
    // found and the centre kept.
    state.View.CentreY = 1000;
    Fill(1, "#");
    EXPECT_EQ(FindAxisCrossings(session, 1), (Lines{"X   Y", "0    0"}));
    EXPECT_EQ(state.View.CentreY, 1000);
    EXPECT_FALSE(state.Picture.HasPicture()) << "the search draws nothing on screen";
}

TEST_F(Points, CrossingSelection) {
    Fill(1, "#");
    // Without a selected line the result is an empty optional, which differs from a selected blank
    // line, whose listing is just the heading.
    EXPECT_FALSE(FindAxisCrossings(session, 0));
    EXPECT_FALSE(FindAxisCrossings(session, -1));
    EXPECT_EQ(FindAxisCrossings(session, 2), Lines{"X   Y"}) << "a blank line";
}

TEST_F(Points, FailedSearchLeavesNothingBehind) {
    state.View.CentreY = 7;
    Fill(1, "0*10^(#*10)");  // on the axis up to x = 30,8, then an overflow
    Fill(2, "#^2+10");
    EXPECT_THROW(FindAxisCrossings(session, 1), ArithmeticFault);
    EXPECT_EQ(state.View.CentreY, 7);
    EXPECT_EQ(state.Gauge, 0);
    // Graph 2 never comes near the axis, so any crossing listed here would come from pixels the
    // failed search had painted along it.
    EXPECT_EQ(FindAxisCrossings(session, 2), Lines{"X   Y"}) << "no pixels of the failed trace";
}

TEST_F(Points, NestedSearchesKeepTheirOwnPixels) {
    Fill(1, "#");
    Fill(2, "0");
    std::optional<Lines> inner;
    RunEvents([&] {
        if (!inner) {
            // Set before the nested call, because that search asks questions too and runs this
            // same event; otherwise it would start itself again without end.
            inner = Lines{};
            inner = FindAxisCrossings(session, 2);
        }
    });
    // The inner graph covers the axis's whole row. If the two searches shared pixels, the outer
    // one would list far more than its single crossing.
    EXPECT_EQ(FindAxisCrossings(session, 1), (Lines{"X   Y", "0    0"}));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->size(), 400u);
}

}  // namespace
}  // namespace tsifrant::plot
