// SPDX-License-Identifier: GPL-3.0-or-later
#include "extrema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "differential_pairs.h"
#include "formula_curve.h"
#include "number_text.h"

namespace tsifrant {
namespace {

// The extrema as the program finds them, with the formula's fine values; without them
// (withFine false) only the engine's values place each turn.
std::vector<Extremum> ExtremaOf(const EngineContext& engine, const char* formula, long double from,
                                long double to, bool withFine = true) {
    const auto prepared = std::make_shared<PreparedFormula>(formula, engine.Functions);
    WorkProgress progress;
    return FindExtrema(CurveMaker(engine, prepared), from, to, progress,
                       withFine ? FineCurveMaker(engine, prepared) : FunctionMaker{})
        .value();
}

std::vector<Extremum> ExtremaOf(const char* formula, long double from, long double to) {
    return ExtremaOf(EngineContext{}, formula, from, to);
}

std::vector<std::string> XTexts(const std::vector<Extremum>& extrema) {
    std::vector<std::string> texts;
    for (const Extremum& extremum : extrema) {
        texts.push_back(ToNumberText(extremum.X));
    }
    return texts;
}

// A unit of the fifteenth significant digit of x.
long double DigitUnit(long double x) {
    return x == 0 ? 1e-300L : std::pow(10.0L, std::floor(std::log10(std::fabs(x))) - 14);
}

struct Expected {
    long double X;
    ExtremumKind Kind;
};

constexpr auto Max = ExtremumKind::Maximum;
constexpr auto Min = ExtremumKind::Minimum;
constexpr long double Pi = std::numbers::pi_v<long double>;

struct ExtremaCase {
    const char* behaviour;
    const char* formula;
    long double from;
    long double to;
    std::vector<Expected> expected;
};

class ClosedFormExtrema : public testing::TestWithParam<ExtremaCase> {};

// Each x the number of fifteen digits nearest the exact turn, of the kind expected.
TEST_P(ClosedFormExtrema, AreFoundToFifteenDigits) {
    const ExtremaCase& c = GetParam();
    const std::vector<Extremum> found = ExtremaOf(c.formula, c.from, c.to);
    ASSERT_EQ(found.size(), c.expected.size())
        << c.behaviour << (found.empty() ? "" : ": " + ToNumberText(found[0].X));
    for (std::size_t n = 0; n < found.size(); ++n) {
        SCOPED_TRACE(ToNumberText(found[n].X));
        EXPECT_EQ(ToNumberText(found[n].X), ToNumberText(FifteenDigits(c.expected[n].X)));
        EXPECT_EQ(found[n].Kind, c.expected[n].Kind);
        EXPECT_FALSE(found[n].Stretch);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Extrema, ClosedFormExtrema,
    testing::Values(
        ExtremaCase{"sine at odd multiples of a right angle",
                    "sin(#)",
                    -10,
                    10,
                    {{-5 * Pi / 2, Min},
                     {-3 * Pi / 2, Max},
                     {-Pi / 2, Min},
                     {Pi / 2, Max},
                     {3 * Pi / 2, Min},
                     {5 * Pi / 2, Max}}},
        ExtremaCase{"cosine at multiples of two right angles",
                    "cos(#)",
                    -10,
                    10,
                    {{-3 * Pi, Min},
                     {-2 * Pi, Max},
                     {-Pi, Min},
                     {0, Max},
                     {Pi, Min},
                     {2 * Pi, Max},
                     {3 * Pi, Min}}},
        ExtremaCase{"a cubic whose slope vanishes at ±1", "#^3-3*#", -5, 5, {{-1, Max}, {1, Min}}},
        ExtremaCase{"a cubic of three roots",
                    "(#-1)*(#-2)*(#-3)",
                    0,
                    4,
                    {{2 - 1 / std::sqrt(3.0L), Max}, {2 + 1 / std::sqrt(3.0L), Min}}},
        ExtremaCase{"x·e^(−x) at one", "#*exp(-#)", -2, 5, {{1, Max}}},
        ExtremaCase{"a bell at its middle", "1/(1+(#-0,3)^2)", -5, 5, {{0.3L, Max}}},
        ExtremaCase{"a kink", "abs(#-0,25)", -1, 1, {{0.25L, Min}}},
        ExtremaCase{
            "an end where the function turns", "sin(#)", 0, 1.5707963267949L, {{Pi / 2, Max}}},
        ExtremaCase{"ends where it only rises", "#^2", 1, 3, {}},
        ExtremaCase{"the identity", "#", -10, 10, {}}, ExtremaCase{"a constant", "5", -10, 10, {}},
        ExtremaCase{"a pole is no maximum", "1/#^2", -3, 3.1L, {}},
        ExtremaCase{"poles of the tangent", "tan(#)", -5, 5, {}},
        ExtremaCase{"a jump is no extremum", "#-int(#)", -2.3L, 2.2L, {}},
        ExtremaCase{"a pole between two turns", "#+1/#", -3, 3.1L, {{-1, Max}, {1, Min}}},
        // Turns of higher order: no fit of the values resolves their curvature, and the middle
        // of the values' flat top, even about the turn, gives it.
        ExtremaCase{"a flat turn of fourth order", "(#-1)^4+1", -5, 5, {{1, Min}}},
        ExtremaCase{"a flat turn of sixth order", "(#-0,3)^6+2", -5, 5, {{0.3L, Min}}},
        ExtremaCase{"a fourth power", "#^4", -5, 5, {{0, Min}}},
        ExtremaCase{"a fourth power shifted", "(#-1)^4", -5, 5, {{1, Min}}},
        ExtremaCase{"a fourth power of the cosine", "cos(#)^4", 1, 2, {{Pi / 2, Min}}},
        ExtremaCase{"a flat turn near zero", "(#-1E-10)^2+1", -1, 1, {{1e-10L, Min}}},
        // Zoomed in so far that the grid's steps are below what the engine's values resolve.
        ExtremaCase{"a pole in a narrow range", "1/#^2", -0.001L, 0.0011L, {}},
        ExtremaCase{"a jump in a narrow range", "#-int(#)", 0.9999L, 1.0001L, {}},
        ExtremaCase{"a kink in a narrow range", "abs(#-0,25)", 0.2499L, 0.2501L, {{0.25L, Min}}}));

// Turns without a closed form, each the number of fifteen digits nearest the true turn (mpmath
// at 40 digits), with the formula's own value there. The engine's values are flat about a turn
// over some 1e-8 of x; fitted to them, these were up to millions of units off.
TEST(ExtremaTest, TurnsAreTheNumbersNearestTheTrueOnes) {
    struct TrueTurn {
        const char* formula;
        long double from;
        long double to;
        std::size_t index;
        const char* x;
    };
    const TrueTurn turns[] = {
        {"sin(#)/#", 0, 10, 0, "4,49340945790906"},
        {"sin(#)/#", 0, 10, 1, "7,72525183693771"},
        {"sin(#)/#", 0, 100, 0, "4,49340945790906"},
        {"sin(#)/#", 0, 100, 29, "95,8081387868617"},
        {"sin(#)/#", 0, 1000, 0, "4,49340945790906"},
        {"sin(#)/#", 0, 1000, 316, "997,454664963265"},
        {"exp(-#^2)*cos(3*#)", -3, 3, 4, "0,871717501826525"},
        {"exp(-#^2)*cos(3*#)", -3, 3, 6, "2,78278731927624"},
        {"#^3-2*#^2-#+1", -3, 4, 0, "-0,21525043702153"},
        {"#^3-2*#^2-#+1", -3, 4, 1, "1,54858377035486"},
        {"lns(#)/#", 0.5L, 5, 0, "2,71828182845905"},
        {"1/(1+#^2)+#/7", -5, 5, 0, "0,0721746788671359"},
        {"1/(1+#^2)+#/7", -5, 5, 1, "2,10417893321312"},
        // The engine's values about it ragged by tens of units, their best 1,6e-8 off the turn.
        {"exp(-1,24*#^2)*cos(1,1*#)", -4, 4, 2, "1,66471624413017"},
        // 12,99408907339124996…: a double, through which the number text goes, tips it up.
        {"sin(#)/(1,81+#^2)+(-0,0475)*cos(1,93*#)", -15, 15, 15, "12,9940890733912"},
        // Narrow ranges, whose few grid steps about the turn fine values alone resolve.
        {"sin(#)/#", 4.49L, 4.5L, 0, "4,49340945790906"},
        {"sin(#)/#", 4.4934L, 4.4935L, 0, "4,49340945790906"},
        // So narrow that the engine's values are flat across several grid steps about it.
        {"sin(#)/#", 4.4934L, 4.49341L, 0, "4,49340945790906"},
    };
    for (const TrueTurn& turn : turns) {
        SCOPED_TRACE(std::string(turn.formula) + " " + turn.x);
        const std::vector<Extremum> found = ExtremaOf(turn.formula, turn.from, turn.to);
        ASSERT_LT(turn.index, found.size());
        const Extremum& extremum = found[turn.index];
        EXPECT_EQ(ToNumberText(extremum.X), turn.x);
        const FunctionOfX engine =
            CurveOf(EngineContext{}, std::make_shared<PreparedFormula>(turn.formula));
        EXPECT_EQ(engine(extremum.X), extremum.Y);
    }
}

// A user function whose body only the engine evaluates has no fine values, and its turns are
// where the engine's values alone put them; the same body compiled gets the nearest number.
TEST(ExtremaTest, AUserFunctionLeftToTheEngineKeepsTheEnginesTurns) {
    EngineContext engine;
    differential::DefineFunction(engine.Functions, 0, {"w", "sin(#)/#", Interval, -1e300, 1e300});
    differential::DefineFunction(engine.Functions, 1, {"v", "+sin(#)/#", Interval, -1e300, 1e300});
    const std::vector<std::string> byEngine = XTexts(ExtremaOf(engine, "v(#)", 0, 100, false));
    EXPECT_EQ(XTexts(ExtremaOf(engine, "v(#)", 0, 100)), byEngine);
    ASSERT_EQ(byEngine.size(), 31U);
    EXPECT_EQ(byEngine[0], "4,49340945790945");
    EXPECT_EQ(XTexts(ExtremaOf(engine, "w(#)", 0, 100))[0], "4,49340945790906");
}

TEST(FlatStretchTest, IsOneExtremumWithItsEnds) {
    const std::vector<Extremum> found = ExtremaOf("abs(#-1)+abs(#+1)", -10, 10);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].Kind, Min);
    EXPECT_EQ(ToNumberText(found[0].X), "0");
    EXPECT_EQ(ToNumberText(found[0].Y), "2");
    ASSERT_TRUE(found[0].Stretch);
    EXPECT_EQ(ToNumberText(found[0].Stretch->From), "-1");
    EXPECT_EQ(ToNumberText(found[0].Stretch->To), "1");
}

// A flat top of the grid's values, even about a turn of fourth order, has its middle there.
TEST(FlatStretchTest, AboutATurnOfHigherOrderHasItsMiddleAtTheTurn) {
    const std::vector<Extremum> found = ExtremaOf("(#-1)^4+1", 0.999L, 1.001L);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(ToNumberText(found[0].X), "1");
    ASSERT_TRUE(found[0].Stretch);
    EXPECT_EQ(ToNumberText(found[0].Stretch->From), "0,999734137634844");
    EXPECT_EQ(ToNumberText(found[0].Stretch->To), "1,00026586236515");
}

// A turn closer to zero than the range's fifteenth digit is given at zero, with the value there.
TEST(ExtremaTest, ATurnAtZeroGetsTheValueAtZero) {
    const std::vector<Extremum> found = ExtremaOf("(#+1E-18)^2", -10, 10);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].X, 0);
    EXPECT_EQ(ToNumberText(found[0].Y), "1E-36");
}

TEST(ExtremaTest, AStoppedSearchGivesNothing) {
    class Stop : public WorkProgress {
        ProgressAnswer Proceed() override { return ProgressAnswer::Stop; }
    } stop;
    const FunctionMaker f =
        CurveMaker(EngineContext{}, std::make_shared<PreparedFormula>("sin(#)"));
    EXPECT_FALSE(FindExtrema(f, -10, 10, stop));
}

TEST(ExtremaTest, AgreeWithQuarticsOfKnownTurns) {
    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> hundredths(-900, 900);
    for (int n = 0; n < 40; ++n) {
        // (x − a)²·(x − b)²: minima 0 at a and b, a maximum ((b − a)/2)⁴ halfway.
        int a = hundredths(random);
        int b = hundredths(random);
        if (a > b) {
            std::swap(a, b);
        }
        if (b - a < 75) {
            continue;
        }
        const std::string at = ToNumberText(a / 100.0L);
        const std::string bt = ToNumberText(b / 100.0L);
        const std::string formula = "(#-(" + at + "))^2*(#-(" + bt + "))^2";
        SCOPED_TRACE(formula);
        const std::vector<Extremum> found = ExtremaOf(formula.c_str(), -10, 10);
        ASSERT_EQ(found.size(), 3U);
        const long double half = (b - a) / 200.0L;
        const Expected expected[] = {{a / 100.0L, Min}, {(a + b) / 200.0L, Max}, {b / 100.0L, Min}};
        const long double values[] = {0, half * half * half * half, 0};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(ToNumberText(found[k].X), ToNumberText(FifteenDigits(expected[k].X)));
            EXPECT_EQ(found[k].Kind, expected[k].Kind);
            EXPECT_LE(std::fabs(found[k].Y - values[k]), 2 * DigitUnit(values[k]));
        }
    }
}

}  // namespace
}  // namespace tsifrant
