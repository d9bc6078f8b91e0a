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

#include "formula_curve.h"
#include "number_text.h"

namespace tsifrant {
namespace {

std::vector<Extremum> ExtremaOf(const char* formula, long double from, long double to) {
    const EngineContext engine;
    const FunctionMaker f = CurveMaker(engine, std::make_shared<PreparedFormula>(formula));
    WorkProgress progress;
    return FindExtrema(f, from, to, progress).value();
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

// How close x comes: within units of the fifteenth digit of the turn's x, or of 1 for a turn
// nearer zero. A turn where the values are computed through several rounded steps is ragged at
// their fifteenth digit and is found by a fitted polynomial, to a few units.
struct ExtremaCase {
    const char* behaviour;
    const char* formula;
    long double from;
    long double to;
    std::vector<Expected> expected;
    int units = 1;
};

long double Tolerance(long double x, int units) {
    return units * DigitUnit(std::max(std::fabs(x), 1.0L));
}

class ClosedFormExtrema : public testing::TestWithParam<ExtremaCase> {};

// Each x within one unit of its fifteenth digit of the exact turn, of the kind expected.
TEST_P(ClosedFormExtrema, AreFoundToFifteenDigits) {
    const ExtremaCase& c = GetParam();
    const std::vector<Extremum> found = ExtremaOf(c.formula, c.from, c.to);
    ASSERT_EQ(found.size(), c.expected.size())
        << c.behaviour << (found.empty() ? "" : ": " + ToNumberText(found[0].X));
    for (std::size_t n = 0; n < found.size(); ++n) {
        SCOPED_TRACE(ToNumberText(found[n].X));
        EXPECT_LE(std::fabs(found[n].X - c.expected[n].X), Tolerance(c.expected[n].X, c.units));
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
        ExtremaCase{
            "a cubic whose slope vanishes at ±1", "#^3-3*#", -5, 5, {{-1, Max}, {1, Min}}, 2},
        ExtremaCase{"a cubic of three roots",
                    "(#-1)*(#-2)*(#-3)",
                    0,
                    4,
                    {{2 - 1 / std::sqrt(3.0L), Max}, {2 + 1 / std::sqrt(3.0L), Min}},
                    2},
        ExtremaCase{"x·e^(−x) at one", "#*exp(-#)", -2, 5, {{1, Max}}, 2},
        ExtremaCase{"a bell at its middle", "1/(1+(#-0,3)^2)", -5, 5, {{0.3L, Max}}},
        ExtremaCase{"a kink", "abs(#-0,25)", -1, 1, {{0.25L, Min}}},
        ExtremaCase{
            "an end where the function turns", "sin(#)", 0, 1.5707963267949L, {{Pi / 2, Max}}},
        ExtremaCase{"ends where it only rises", "#^2", 1, 3, {}},
        ExtremaCase{"the identity", "#", -10, 10, {}}, ExtremaCase{"a constant", "5", -10, 10, {}},
        ExtremaCase{"a pole is no maximum", "1/#^2", -3, 3.1L, {}},
        ExtremaCase{"poles of the tangent", "tan(#)", -5, 5, {}},
        ExtremaCase{"a jump is no extremum", "#-int(#)", -2.3L, 2.2L, {}},
        ExtremaCase{"a pole between two turns", "#+1/#", -3, 3.1L, {{-1, Max}, {1, Min}}, 5}));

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
            EXPECT_LE(std::fabs(found[k].X - expected[k].X), Tolerance(expected[k].X, 2));
            EXPECT_EQ(found[k].Kind, expected[k].Kind);
            EXPECT_LE(std::fabs(found[k].Y - values[k]), 2 * DigitUnit(values[k]));
        }
    }
}

}  // namespace
}  // namespace tsifrant
