// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "builtins.h"
#include "number_text.h"

namespace tsifrant {
namespace {

// Checks where the built-in functions stop accepting arguments and where sine and cosine turn into
// 0. Above and Below step to the neighbouring long double, so each limit is tried at the exact
// value and at the closest one beside it. CallBuiltin returns both a refusal and a value; the
// first test looks only at the refusal, the second only at the value.
constexpr long double TwoTo63 = 0x1p63L;

// From 0 this gives the smallest positive subnormal, the least argument a logarithm can get.
long double Above(long double x) {
    return std::nextafter(x, INFINITY);
}
// With a 64-bit significand, Below(TwoTo63) is 2^63 - 0.5.
long double Below(long double x) {
    return std::nextafter(x, -INFINITY);
}

// Each limit of an argument, taken on both sides in radians.
TEST(Builtins, RefuseArgumentsBeyondTheirLimits) {
    // An empty refusal means the argument is accepted. Minus zero is accepted by the root because
    // it compares equal to 0.
    const struct {
        const char* behaviour;
        Builtin function;
        long double x;
        std::optional<Refusal> refusal;
    } cases[] = {
        {"logarithm of the least positive number", Builtin::Log, Above(0.0L), std::nullopt},
        {"logarithm of zero", Builtin::Lns, 0, Refusal::LogarithmDomain},
        {"arcsine of 1", Builtin::Arcsin, 1, std::nullopt},
        {"arcsine just above 1", Builtin::Arcsin, Above(1), Refusal::ArcsineDomain},
        {"arccosine just below -1", Builtin::Arccos, Below(-1), Refusal::ArcsineDomain},
        {"root of minus zero", Builtin::Sqr, -0.0L, std::nullopt},
        {"root just below zero", Builtin::Sqr, Below(0.0L), Refusal::NegativeRoot},
        {"exponential at its limit", Builtin::Exp, 9000, std::nullopt},
        {"exponential just beyond", Builtin::Exp, Above(9000), Refusal::ExponentTooLarge},
        {"power of pi at its limit", Builtin::Spi, -9000, std::nullopt},
        {"power of pi just beyond", Builtin::Spi, Below(-9000), Refusal::ExponentTooLarge},
        {"tangent just below 2^63", Builtin::Tan, Below(TwoTo63), std::nullopt},
        {"tangent at 2^63, whose cosine counts as 0", Builtin::Tan, -TwoTo63,
         Refusal::TangentDomain},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CallBuiltin(c.function, c.x, Radians).refusal, c.refusal) << c.behaviour;
    }
}

TEST(Builtins, CountSinesAndCosinesFrom2To63AsZero) {
    EXPECT_NE(CallBuiltin(Builtin::Sin, Below(TwoTo63), Radians).value, 0);
    EXPECT_EQ(CallBuiltin(Builtin::Sin, TwoTo63, Radians).value, 0);
    // On the negative side Above moves towards zero, so this argument is still inside the limit.
    EXPECT_NE(CallBuiltin(Builtin::Cos, Above(-TwoTo63), Radians).value, 0);
    EXPECT_EQ(CallBuiltin(Builtin::Cos, -TwoTo63, Radians).value, 0);
}

// What the engine writes for the function at x in degrees, or "-" for a refusal.
std::string DegreeText(Builtin function, long double x) {
    const BuiltinValue value = CallBuiltin(function, x, Degrees);
    return value.refusal ? "-" : ToNumberText(value.value);
}

// Every multiple of 30 (sine, cosine) and of 45 (tangent) gives its exact value, however many
// turns lie before it: the sine's twelve values in a turn, the cosine three steps ahead.
TEST(Builtins, GiveExactValuesAtSpecialAnglesInDegrees) {
    const char* const sines[12] = {
        "0", "0,5",  "0,866025403784439",  "1",  "0,866025403784439",  "0,5",
        "0", "-0,5", "-0,866025403784439", "-1", "-0,866025403784439", "-0,5"};
    const char* const tangents[4] = {"0", "1", "-", "-1"};
    for (const long double turns : {0.0L, 1.0L, -3.0L, 1E12L, -7E12L, 0x1p50L}) {
        for (int k = -12; k < 24; ++k) {
            const long double x = turns * 360 + 30.0L * k;
            SCOPED_TRACE(ToNumberText(x));
            EXPECT_EQ(DegreeText(Builtin::Sin, x), sines[(k + 12) % 12]);
            EXPECT_EQ(DegreeText(Builtin::Cos, x), sines[(k + 15) % 12]);
        }
        for (int k = -8; k < 16; ++k) {
            const long double x = turns * 360 + 45.0L * k;
            SCOPED_TRACE(ToNumberText(x));
            EXPECT_EQ(DegreeText(Builtin::Tan, x), tangents[(k + 8) % 4]);
        }
    }
}

// Angles of every size against values worked out to 25 digits from their exact binary value
// (data/make_degree_angles.py): each answer is the true value rounded to 15 digits, but where
// the true value lies within a thousandth of a unit of a rounding tie.
TEST(Builtins, GiveTrueValuesToFifteenDigitsInDegrees) {
    std::ifstream fixture(TSIFRANT_ENGINE_DATA_DIR "/degree_angles.txt");
    ASSERT_TRUE(fixture) << "degree_angles.txt";
    std::string line;
    int compared = 0;
    while (std::getline(fixture, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream columns(line);
        std::string angle;
        columns >> angle;
        const long double x = std::strtold(angle.c_str(), nullptr);
        for (const Builtin function : {Builtin::Sin, Builtin::Cos, Builtin::Tan}) {
            std::string expected;
            columns >> expected;
            const std::string shown = DegreeText(function, x);
            SCOPED_TRACE(line);
            if (expected == "-" || shown == "-") {
                EXPECT_EQ(shown, expected);
                continue;
            }
            const long double truth = std::strtold(expected.c_str(), nullptr);
            const long double unit =
                truth == 0 ? 0 : std::pow(10.0L, std::floor(std::log10(std::fabs(truth))) - 14);
            EXPECT_LE(std::fabs(ReadNumber(shown) - truth), 0.501L * unit) << shown;
            ++compared;
        }
    }
    EXPECT_GT(compared, 4000);
}

}  // namespace
}  // namespace tsifrant
