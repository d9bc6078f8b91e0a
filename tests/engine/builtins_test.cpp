// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "builtins.h"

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

}  // namespace
}  // namespace tsifrant
