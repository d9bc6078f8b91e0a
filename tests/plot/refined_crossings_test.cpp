// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "number_text.h"
#include "plot_fixture.h"
#include "refined_crossings.h"

namespace tsifrant::plot {
namespace {

using Lines = std::vector<std::string>;

// Checks the search for points where a graph meets the axis or another graph, to about fifteen
// digits. Axis and Between write formulas into the numbered slots of the shared state, run the
// refinement on the session and unwrap its result; the tests then compare either the printed lines
// or the numbers. The fixture's state, engine and window carry over between calls within a test,
// so a slot keeps its formula until it is filled again.
class RefinedCrossings : public PlotFixture {
  protected:
    void Fill(int number, const std::string& formula, AngleUnit lineAngleMode = Degrees) {
        state.Graphs.Slot(number) = Graph{formula, Red, lineAngleMode};
    }
    std::vector<RefinedCrossing> Axis(const std::string& formula) {
        Fill(1, formula);
        // value() throws when the refinement gives no result, so a refused or stopped search fails
        // the test here and is not taken for an empty list.
        return RefineAxisCrossings(session, 1).value();
    }
    std::vector<RefinedCrossing> Between(const std::string& first, const std::string& second) {
        Fill(1, first);
        Fill(2, second);
        return RefineGraphCrossings(session, 1, 2).value();
    }
};

// Within one unit of the fifteenth significant digit of the true value, beside its rounding.
::testing::AssertionResult FifteenDigitsOf(long double x, long double truth) {
    // The unit follows the size of the true value: for 78.5 the logarithm rounds down to 1, so the
    // unit is 10^(1-14) = 1E-13 and 1.5E-13 is allowed. Zero has no logarithm, and its tiny unit
    // in effect demands an exact 0.
    const long double unit =
        truth == 0 ? 1e-300L : std::pow(10.0L, std::floor(std::log10(std::fabs(truth))) - 14);
    if (std::fabs(x - truth) <= 1.5L * unit) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ToNumberText(x) << " is not " << ToNumberText(truth);
}

TEST_F(RefinedCrossings, ListingOfTheAxisCrossings) {
    struct Case {
        const char* behaviour;
        const char* formula;
        Lines lines;
    };
    // A list holding just the heading means that no crossing was found. The start view spans -80
    // to 80 over 400 pixels, so half a pixel is 0.2 and a curve 0.3 above the axis is no touch;
    // 100, -81 and 81 lie outside that span.
    const Case cases[] = {
        {"two simple roots", "#^2/20-40", {"X   Y", "-28,2842712474619  0", "28,2842712474619  0"}},
        {"a root at a grid point", "#-1", {"X   Y", "1  0"}},
        {"a touch at a grid point", "(#-10)^2", {"X   Y", "10  0  касание"}},
        {"a pole is no root", "1/#", {"X   Y"}},
        {"a jump is no root", "abs(#)/#", {"X   Y"}},
        {"a curve above the axis by more than half a pixel", "(#-10)^2+0,3", {"X   Y"}},
        {"roots beyond the picture's edges are not searched", "(#-100)*(#+81)", {"X   Y"}},
        {"a vertical line meets the axis at its x", "=30", {"X   Y", "30  0"}},
        {"a vertical line beyond the edge", "=81", {"X   Y"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefinedCrossingLines(Axis(c.formula)), c.lines) << c.behaviour;
    }
}

TEST_F(RefinedCrossings, EveryMultipleOfPiInTheStartView) {
    // 25π = 78,5… lies inside −80 … 80; sin gives the roots, tan the same roots between poles.
    for (const char* formula : {"50*sin(#)", "tan(#)"}) {
        const std::vector<RefinedCrossing> crossings = Axis(formula);
        ASSERT_EQ(crossings.size(), 51u) << formula;
        // The crossings must come in ascending order of x, as index k + 25 pairs the first with
        // -25π and the last with 25π. The next multiple, 26π = 81.7, is already outside the view.
        for (int k = -25; k <= 25; ++k) {
            EXPECT_TRUE(FifteenDigitsOf(crossings[k + 25].X, k * std::numbers::pi_v<long double>))
                << formula << " at " << k << "π";
            // x carries fifteen digits: near 78 a step of 1E-13, times the slope 50.
            EXPECT_LT(std::fabs(crossings[k + 25].Y), 5e-12L) << formula;
            EXPECT_FALSE(crossings[k + 25].Touch);
        }
    }
}

TEST_F(RefinedCrossings, ATouchBetweenGridPoints) {
    const std::vector<RefinedCrossing> crossings = Axis("(#-10,05)^2");
    ASSERT_EQ(crossings.size(), 1u);
    // Near a double root the value grows with the square of the distance: 1E-7 away it is only
    // 1E-14. The position is therefore checked to 1E-7 and not to fifteen digits.
    EXPECT_NEAR(static_cast<double>(crossings[0].X), 10.05, 1e-7);
    EXPECT_TRUE(crossings[0].Touch);
}

TEST_F(RefinedCrossings, TheViewGivesTheRange) {
    state.View.Scale = 1;
    state.View.CentreX = 200;
    // The same formula has no crossing in the start view; with this scale and centre 100 comes
    // into range while -81 stays out.
    EXPECT_EQ(RefinedCrossingLines(Axis("(#-100)*(#+81)")), (Lines{"X   Y", "100  0"}));
}

TEST_F(RefinedCrossings, CrossingsOfTwoGraphs) {
    struct Case {
        const char* behaviour;
        const char* first;
        const char* second;
        Lines lines;
    };
    const Case cases[] = {
        {"touching curves", "#^2", "-#^2", {"X   Y", "0  0  касание"}},
        {"parallel lines never meet", "#", "#+1", {"X   Y"}},
        {"a vertical line meets a curve", "=2", "#^2", {"X   Y", "2  4"}},
        {"and the other way round", "#^2", "=2", {"X   Y", "2  4"}},
        {"two vertical lines", "=2", "=3", {"X   Y"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefinedCrossingLines(Between(c.first, c.second)), c.lines) << c.behaviour;
    }
}

TEST_F(RefinedCrossings, ALineAndAParabola) {
    // 10 ± 10√17; the engine rounds each value to fifteen digits, so the last digit of x may
    // differ by one, and y is the first formula's value there.
    const long double root17 = std::sqrt(17.0L);
    // Setting x = x²/20 - 80 gives x² - 20x - 1600 = 0, with roots near -31.2 and 51.2. Both
    // orders are tried because y is computed from the first formula.
    for (const auto& [first, second] : {std::pair{"#", "#^2/20-80"}, {"#^2/20-80", "#"}}) {
        const std::vector<RefinedCrossing> crossings = Between(first, second);
        ASSERT_EQ(crossings.size(), 2u) << first;
        EXPECT_TRUE(FifteenDigitsOf(crossings[0].X, 10 - 10 * root17)) << first;
        EXPECT_TRUE(FifteenDigitsOf(crossings[1].X, 10 + 10 * root17)) << first;
        for (const RefinedCrossing& crossing : crossings) {
            // At a crossing y equals x, since one graph is the diagonal. With the parabola first,
            // its slope near 51.2 is about 5, so an error of 1E-13 in x becomes 5E-13 in y, still
            // under the limit.
            EXPECT_NEAR(static_cast<double>(crossing.Y), static_cast<double>(crossing.X), 1e-12)
                << first;
        }
    }
}

TEST_F(RefinedCrossings, SineAndCosineInRadians) {
    const std::vector<RefinedCrossing> crossings = Between("sin(#)", "cos(#)");
    ASSERT_EQ(crossings.size(), 51u) << "π/4 + kπ for k from −25 to 25";
    const long double pi = std::numbers::pi_v<long double>;
    for (int k = -25; k <= 25; ++k) {
        EXPECT_TRUE(FifteenDigitsOf(crossings[k + 25].X, pi / 4 + k * pi)) << k;
    }
    EXPECT_EQ(engine.AngleMode, Degrees) << "the user's angle unit is kept";
}

TEST_F(RefinedCrossings, NoGraphSelected) {
    Fill(1, "#");
    for (int line : {-1, 0, 13}) {
        EXPECT_FALSE(RefineAxisCrossings(session, line)) << line;
        EXPECT_FALSE(RefineGraphCrossings(session, 1, line)) << line;
    }
    EXPECT_TRUE(RefineAxisCrossings(session, 2)->empty()) << "a blank line";
    EXPECT_TRUE(RefineGraphCrossings(session, 1, 2)->empty()) << "a blank line";
}

// The window closing during a refinement: nothing comes of it, not even the crossings done.
TEST_F(RefinedCrossings, AStopGivesNothing) {
    Fill(1, "#^2/20-40");
    RunEvents({});
    window.stopAt = 1;
    EXPECT_FALSE(RefineAxisCrossings(session, 1));
    window.stopAt.reset();
    // The same call succeeds once the stop is lifted, so a stopped search leaves nothing behind
    // that blocks the next one.
    EXPECT_EQ(RefineAxisCrossings(session, 1)->size(), 2u);
}

}  // namespace
}  // namespace tsifrant::plot
