// SPDX-License-Identifier: GPL-3.0-or-later
#include "area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>

#include "formula_curve.h"
#include "number_text.h"

namespace tsifrant {
namespace {

// Checks the signed area under a formula, or between two formulas, against closed forms, fixed
// refusal texts and random quartics. AreaOf prepares the formulas, makes one curve of them and has
// its area taken from one end to the other. A refusal leaves Found empty and puts its message in
// Refusal, so Found is checked before it is dereferenced. With a second formula the curve is the
// first minus the second: # and #^2 from 0 to 1 give 1/2 − 1/3 = 1/6. The engine is declared
// before the curve and so outlives it.
AreaOutcome AreaOf(const std::string& formula, long double from, long double to,
                   const char* second = nullptr) {
    const EngineContext engine;
    auto first = std::make_shared<PreparedFormula>(formula);
    const FunctionOfX f =
        second ? CurveBetween(engine, first, std::make_shared<PreparedFormula>(second))
               : CurveOf(engine, first);
    return AreaUnder(f, from, to);
}

// The exact area must not be 0, since the tolerance is taken from its logarithm. Its sign follows
// the direction of the range: #^2 from 3 to 0 gives -9.
struct AreaCase {
    const char* behaviour;
    const char* formula;
    long double from;
    long double to;
    long double exact;
    const char* second = nullptr;
};

class ClosedFormAreas : public testing::TestWithParam<AreaCase> {};

// Fifteen digits, one unit either way, with an estimate that says so.
TEST_P(ClosedFormAreas, AreFifteenDigitsExact) {
    const AreaCase& c = GetParam();
    const AreaOutcome outcome = AreaOf(c.formula, c.from, c.to, c.second);
    ASSERT_TRUE(outcome.Found) << c.behaviour << ": " << outcome.Refusal;
    const Area& area = *outcome.Found;
    // One unit of the fifteenth significant digit: for 16/3 the floor of the logarithm is 0 and
    // the unit 1E-14, for 1/6 it is -1 and the unit 1E-15.
    const long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(c.exact))) - 14);
    EXPECT_LE(std::fabs(area.Value - c.exact), unit) << c.behaviour;
    EXPECT_TRUE(area.FifteenDigits()) << c.behaviour << ": ± " << static_cast<double>(area.Error);
    EXPECT_EQ(AreaText(area), ToNumberText(area.Value));
}

constexpr long double Pi = std::numbers::pi_v<long double>;

// Ends typed with fifteen digits are near enough: the one for π is off by 3E-15 where the sine is
// almost 0, and the one for e moves the logarithm by 2E-15, below the unit of 1E-14. int cuts
// towards zero, so its pieces from -2.5 to 3 add up to -1 - 1 + 0 + 1 + 2 = 1.
INSTANTIATE_TEST_SUITE_P(
    Areas, ClosedFormAreas,
    testing::Values(AreaCase{"a parabola", "#^2", 0, 3, 9},
                    AreaCase{"a cubic across zero", "#^3-2*#+1", -2, 1.5L, 2.515625L},
                    AreaCase{"the sine over half its period", "sin(#)", 0, 3.14159265358979L, 2},
                    AreaCase{"the reciprocal up to e", "1/#", 1, 2.71828182845905L, 1},
                    AreaCase{"a Gaussian", "exp(-#^2)", -10, 10, std::sqrt(Pi)},
                    AreaCase{"backwards, with the other sign", "#^2", 3, 0, -9},
                    AreaCase{"a jump is summed as two pieces", "int(#)", -2.5L, 3, 1},
                    AreaCase{"a root's end", "sqr(#)", 0, 4, 16.0L / 3},
                    AreaCase{"between two graphs", "#", 0, 1, 1.0L / 6, "#^2"}));

struct RefusalCase {
    const char* behaviour;
    const char* formula;
    long double from;
    long double to;
    const char* message;
};

class RefusedAreas : public testing::TestWithParam<RefusalCase> {};

// The whole message is compared, with the x it names. That x is where the search ended, not the
// exact place: the tangent's is 1,570796326596, while π/2 is 1,570796326795. A change to how
// points are chosen can therefore change these texts.
TEST_P(RefusedAreas, SayWhy) {
    const RefusalCase& c = GetParam();
    const AreaOutcome outcome = AreaOf(c.formula, c.from, c.to);
    EXPECT_FALSE(outcome.Found) << c.behaviour;
    EXPECT_EQ(outcome.Refusal, c.message) << c.behaviour;
}

INSTANTIATE_TEST_SUITE_P(
    Areas, RefusedAreas,
    testing::Values(
        RefusalCase{"an odd pole", "1/#", -1, 1,
                    "Площадь не вычисляется: около x = 0 функция уходит в бесконечность"},
        RefusalCase{"an even pole off the pieces' ends", "1/#^2", -1, 1.1L,
                    "Площадь не вычисляется: около x = 0 функция уходит в бесконечность"},
        RefusalCase{"the tangent's pole", "tan(#)", 0, 2,
                    "Площадь не вычисляется: около x = 1,570796326596 функция уходит в "
                    "бесконечность"},
        RefusalCase{"outside the logarithm's domain", "lns(#)", -1, 1,
                    "Площадь не вычисляется: при x = -0,875534039305 функция не определена"},
        RefusalCase{"an empty range", "#", 2, 2,
                    "Площадь не вычисляется: границы отрезка должны быть разными конечными "
                    "числами"}));

// The two halves of the wave cancel, so the true area is almost 0 and has no fifteen digits to
// show. The value found must then be no larger than its own error.
TEST(AreaTest, ShowsAnEstimateThatLeavesFewerDigits) {
    const AreaOutcome outcome = AreaOf("sin(#)", 0, 6.28318530717959L);
    ASSERT_TRUE(outcome.Found);
    EXPECT_FALSE(outcome.Found->FifteenDigits());
    const std::string text = AreaText(*outcome.Found);
    EXPECT_NE(text.find("  ± "), std::string::npos) << text;
    EXPECT_LE(std::fabs(outcome.Found->Value), outcome.Found->Error);
}

// Its error spreads over all the pieces, none of which holds a pole's share: an estimate.
TEST(AreaTest, GivesAWaveTooFineForItsPiecesWithItsEstimate) {
    // The range holds some 2E12 periods of the sine.
    const AreaOutcome outcome = AreaOf("sin(#)/#^9", 29700000, 13400000000000);
    ASSERT_TRUE(outcome.Found) << outcome.Refusal;
    EXPECT_FALSE(outcome.Found->FifteenDigits());
    // The area is about cos(a)/a^9, some 1E-67.
    EXPECT_LE(std::fabs(outcome.Found->Value), outcome.Found->Error);
}

TEST(AreaTest, AgreesWithQuarticsOfKnownAreas) {
    // The fixed seed gives the same quartics on every run, with a and b from -9 to 9 in
    // hundredths.
    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> hundredths(-900, 900);
    for (int n = 0; n < 40; ++n) {
        // (x − a)²·(x − b)² from a to b is (b − a)⁵/30.
        const int a = hundredths(random);
        const int b = hundredths(random);
        // Equal ends would be refused as an empty range, and the logarithm of a zero area gives no
        // unit.
        if (a == b) {
            continue;
        }
        const std::string formula =
            "(#-(" + ToNumberText(a / 100.0L) + "))^2*(#-(" + ToNumberText(b / 100.0L) + "))^2";
        SCOPED_TRACE(formula);
        // Negative when b lies below a, and its fifth power keeps that sign, as the area of a
        // backward range does. For a = -1 and b = 2 the width is 3 and the area 243/30 = 8.1.
        const long double width = (b - a) / 100.0L;
        const long double exact = width * width * width * width * width / 30;
        const AreaOutcome outcome = AreaOf(formula, a / 100.0L, b / 100.0L);
        ASSERT_TRUE(outcome.Found);
        const long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(exact))) - 14);
        EXPECT_LE(std::fabs(outcome.Found->Value - exact), unit);
    }
}

}  // namespace
}  // namespace tsifrant
