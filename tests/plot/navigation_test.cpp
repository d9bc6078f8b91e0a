// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>

#include "background.h"
#include "faults.h"
#include "navigation.h"
#include "plot_fixture.h"

namespace tsifrant::plot {
namespace {

// Moves the view by panning, clicking and typing a centre, and checks the rounding, the limits of
// the centre and the order of the steps inside a command. SetUp leaves a red pixel on a cleared
// picture, so a test can tell whether a command got as far as clearing it. Input is read and the
// new centre checked before anything changes, which is why a refused or unreadable value leaves
// both centre and pixel as they were.
class Navigation : public PlotFixture {
  protected:
    void SetUp() override {
        state.Picture.Clear();
        state.Picture.SetPixel(100, 100, Red);
    }
    bool PictureUntouched() const { return IsColour(100, 100, Red); }
    // Expects exactly one message, then empties the list so that the next refusal in the same test
    // is counted afresh.
    void ExpectRefused(const char* behaviour, std::int32_t x, std::int32_t y) {
        EXPECT_EQ(messages, std::vector<std::string>{std::string(CentreOutOfRangeMessage)})
            << behaviour;
        EXPECT_EQ(state.View.CentreX, x) << behaviour;
        EXPECT_EQ(state.View.CentreY, y) << behaviour;
        EXPECT_TRUE(PictureUntouched()) << behaviour;
        messages.clear();
    }
};

TEST_F(Navigation, PanMovesByTheStepTimesTheScaleRounded) {
    struct Case {
        const char* behaviour;
        double scale;
        PanDirection direction;
        std::int32_t x, y;
    };
    // The shift is 10 pixels times the scale, rounded to a whole number. The double nearest 0,05
    // is slightly larger than 0,05, so in extended precision the product stays above 0,5 and gives
    // 1; a double product would be exactly 0,5 and go to the even 0.
    const Case cases[] = {
        {"up, 10 pixels of 0,4", 0.4, PanDirection::Up, 0, 4},
        {"down", 0.4, PanDirection::Down, 0, -4},
        {"right", 0.4, PanDirection::Right, 4, 0},
        {"left", 0.4, PanDirection::Left, -4, 0},
        {"0,1 rounds to 0", 0.01, PanDirection::Up, 0, 0},
        {"0,8 rounds to 1", 0.08, PanDirection::Up, 0, 1},
        {"10 × 0,05 lies just above a half", 0.05, PanDirection::Right, 1, 0},
    };
    for (const Case& c : cases) {
        // The redraw of the previous case wiped the red pixel, so it is set again for each case.
        SetUp();
        state.View = PlotView{};
        state.View.Scale = c.scale;
        PanView(session, c.direction, "10");
        EXPECT_EQ(state.View.CentreX, c.x) << c.behaviour;
        EXPECT_EQ(state.View.CentreY, c.y) << c.behaviour;
        EXPECT_FALSE(PictureUntouched()) << c.behaviour << ": redrawn";
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(Navigation, PanRedrawsInRadiansAndPutsTheModeBack) {
    state.Graphs.Slot(1) = Graph{"sin(90)*50", Red};
    // The slot is filled directly, without AddGraph, so the graphs are counted by hand before the
    // pan.
    CountGraphs(state);
    PanView(session, PanDirection::Up, "0");
    EXPECT_TRUE(IsColour(300, 88, Red));
    EXPECT_EQ(engine.AngleMode, Degrees);
}

TEST_F(Navigation, BadInputChangesNothing) {
    EXPECT_THROW(PanView(session, PanDirection::Up, "abc"), ConversionError);
    EXPECT_TRUE(PictureUntouched()) << "the step is read before the picture is cleared";

    EXPECT_THROW(SetCentre(session, "5", "y"), ConversionError);
    EXPECT_EQ(state.View.CentreX, 0) << "both fields are read before the centre changes";

    EXPECT_THROW(DrawLineAtX(session, ""), ConversionError);
    EXPECT_TRUE(PictureUntouched());
}

TEST_F(Navigation, CentreBeyondThirtyTwoBitsIsRefused) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    state.View.CentreY = top - 1;
    // Ten pixels at 0,4 shift the centre by 4, and top - 1 + 4 is past the limit.
    PanView(session, PanDirection::Up, "10");
    ExpectRefused("pan", 0, top - 1);

    // This product does not even fit a 64-bit integer. It must end in the same message, not in a
    // rounding fault.
    PanView(session, PanDirection::Left, "1E300");
    ExpectRefused("pan by a step too large to round", 0, top - 1);

    // Row 0 lies 200 × 0,4 = 80 above the centre, so the click overflows in y, while column 200
    // would keep x.
    RecentreOnClick(session, 200, 0, {});
    ExpectRefused("click", 0, top - 1);

    SetCentre(session, "2147483648", "0");
    ExpectRefused("typed", 0, top - 1);

    SetCentre(session, "0", "-1E30");
    ExpectRefused("typed, too large to round", 0, top - 1);

    // Both ends of the range are themselves valid, and drawing there must not fault.
    SetCentre(session, "-2147483648", "2147483647");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(state.View.CentreX, std::numeric_limits<std::int32_t>::min());
}

TEST_F(Navigation, ClickMakesThePixelTheCentre) {
    struct Case {
        const char* behaviour;
        double scale;
        int x, y;
        std::int32_t centreX, centreY;
    };
    // The top right corner is not symmetric: column 399 gives 199 × 0,4 = 79,6, rounded to 80,
    // while row 0 gives exactly 200 steps.
    const Case cases[] = {
        {"the centre pixel keeps the centre", 0.4, 200, 200, 0, 0},
        {"the top right corner", 0.4, 399, 0, 80, 80},
        {"0,4 at scale 0,01 rounds to 0", 0.01, 240, 160, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        state.View = PlotView{};
        state.View.Scale = c.scale;
        state.Gauge = 30;
        std::string shown;
        // The callback must run after the picture is cleared and the centre moved, so that the
        // text it builds already shows the new centre.
        RecentreOnClick(session, c.x, c.y, [&] {
            shown = CentreText(state.View.CentreX) + " " + CentreText(state.View.CentreY);
            EXPECT_FALSE(PictureUntouched()) << "cleared first";
        });
        EXPECT_EQ(shown, CentreText(c.centreX) + " " + CentreText(c.centreY)) << c.behaviour;
        EXPECT_EQ(state.View.CentreX, c.centreX) << c.behaviour;
        EXPECT_EQ(state.View.CentreY, c.centreY) << c.behaviour;
        EXPECT_EQ(state.Gauge, 0) << c.behaviour;
    }
}

TEST_F(Navigation, TypedCentreRoundsHalvesToEven) {
    SetCentre(session, "2,6", "2,5");
    EXPECT_EQ(state.View.CentreX, 3);
    EXPECT_EQ(state.View.CentreY, 2);
    EXPECT_FALSE(PictureUntouched());
}

TEST_F(Navigation, CursorValueIsUnrounded) {
    const CursorValue value = ShowCursorValue(PlotView{}, 201, 199);
    // One pixel off the centre is worth 0,4; rounding as for a centre would give 0.
    EXPECT_EQ(value.X, "0,4");
    EXPECT_EQ(value.Y, "0,4");
    EXPECT_EQ(CentreText(-80), "-80");
}

TEST_F(Navigation, LineAtXUsesThePenTheLastDrawingLeft) {
    DrawAxes(state.View, state.Picture);
    DrawLineAtX(session, "2");
    for (int y = 0; y < Raster::Size; ++y) {
        // The axes leave a black pen behind, and x = 2 lies in column 205. The line must cover
        // every row, including any crossed by labels.
        EXPECT_TRUE(IsColour(205, y, Black)) << y;
    }
    EXPECT_TRUE(PictureUntouched()) << "the picture is not cleared first";
}

}  // namespace
}  // namespace tsifrant::plot
