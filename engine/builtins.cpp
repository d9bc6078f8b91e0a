// SPDX-License-Identifier: GPL-3.0-or-later
#include "builtins.h"

#include <array>
#include <cmath>
#include <numbers>

#include "degree_angles.h"
#include "number_text.h"
#include "power.h"
#include "text_round_trip.h"

namespace tsifrant {
namespace {

// Finds a built-in function by name and computes its value. FindBuiltin turns the name into an
// enumerator, which CallBuiltin takes with the argument and the angle unit. Sines, cosines and
// tangents of degrees go to the degree routines, those of radians to the standard library, with
// very large arguments handled apart. An argument outside a function's domain comes back as a
// refusal beside a value of 0, so refusal has to be looked at before value.
constexpr long double Pi = std::numbers::pi_v<long double>;
constexpr long double TwoTo63 = 9223372036854775808.0L;

// The order must stay that of the Builtin enumerators, because FindBuiltin casts the index: "tan"
// at index 7 becomes Builtin::Tan.
constexpr std::array<std::string_view, 14> BuiltinNames = {
    "int", "sin",    "cos",    "abs",    "log", "logbi", "lns",
    "tan", "arctan", "arcsin", "arccos", "sqr", "spi",   "exp"};

// The sine and cosine of the floating-point unit leave arguments of 2^63 and more alone; the
// engine counts radians that large as 0.
long double Sine(long double r) {
    return std::fabs(r) >= TwoTo63 ? 0 : std::sin(r);
}
long double Cosine(long double r) {
    return std::fabs(r) >= TwoTo63 ? 0 : std::cos(r);
}

// The tangent's limit holds for the angle in radians as its number text reads; below 5E21
// degrees no angle comes near it.
bool BeyondTangentLimit(long double degrees, long double limit) {
    // 5E21 degrees are about 8.73E19 radians, still under the 9E19 limit, so smaller angles skip
    // the costly trip through text.
    return std::fabs(degrees) > 5E21L &&
           std::fabs(TextRoundTrip(degrees * (1.0L / 180) * Pi)) > limit;
}

BuiltinValue Value(long double value) {
    return {value, std::nullopt};
}
BuiltinValue Refused(Refusal refusal) {
    return {0, refusal};
}

}  // namespace

std::optional<Builtin> FindBuiltin(std::string_view name) {
    for (std::size_t k = 0; k < BuiltinNames.size(); ++k) {
        if (BuiltinNames[k] == name) {
            return static_cast<Builtin>(k);
        }
    }
    return std::nullopt;
}

BuiltinValue CallBuiltin(Builtin function, long double x, AngleUnit angleMode) {
    // 180/π written and read back: 57.2957795130823 exactly.
    static const long double DegreesPerRadian = ReadNumber(ToNumberText(180 / Pi));
    static const long double TangentLimit = ReadNumber("9E19");
    static const long double PowerLimit = ReadNumber("9E3");
    const bool degrees = angleMode != Radians;
    const long double arcFactor = degrees ? DegreesPerRadian : 1;
    switch (function) {
        case Builtin::Int:
            // Cuts toward zero: -2.7 gives -2, not -3.
            return Value(std::trunc(x));
        case Builtin::Sin:
            return Value(degrees ? SineOfDegrees(x) : Sine(x));
        case Builtin::Cos:
            return Value(degrees ? CosineOfDegrees(x) : Cosine(x));
        case Builtin::Abs:
            return Value(std::fabs(x));
        case Builtin::Log:
        case Builtin::Logbi:
        case Builtin::Lns:
            if (x <= 0) {
                return Refused(Refusal::LogarithmDomain);
            }
            return Value(function == Builtin::Log     ? std::log10(x)
                         : function == Builtin::Logbi ? std::log2(x)
                                                      : std::log(x));
        case Builtin::Tan:
            if (degrees) {
                // The domain test has to come first: at 90 degrees TangentOfDegrees would divide
                // by a zero tangent.
                return HasTangentOfDegrees(x) && !BeyondTangentLimit(x, TangentLimit)
                           ? Value(TangentOfDegrees(x))
                           : Refused(Refusal::TangentDomain);
            }
            // Cosine gives 0 from 2^63 on, so radians that large are refused here as well.
            if (Cosine(x) == 0 || std::fabs(x) > TangentLimit) {
                return Refused(Refusal::TangentDomain);
            }
            return Value(std::tan(x));
        case Builtin::Arctan:
            return Value(std::atan(x) * arcFactor);
        case Builtin::Arcsin:
        case Builtin::Arccos: {
            // Must precede the square root below, whose operand would be negative for such x.
            if (x < -1 || x > 1) {
                return Refused(Refusal::ArcsineDomain);
            }
            // The two-argument arctangent keeps ±1 and 0 exact: no division by zero there.
            const long double side = std::sqrt(1 - x * x);
            // For x = -1 side is 0: the arcsine is atan2(-1, 0) = -π/2 and the arccosine atan2(0,
            // -1) = π, before arcFactor.
            return Value((function == Builtin::Arcsin ? std::atan2(x, side) : std::atan2(side, x)) *
                         arcFactor);
        }
        case Builtin::Sqr:
            if (x < 0) {
                return Refused(Refusal::NegativeRoot);
            }
            return Value(std::sqrt(x));
        case Builtin::Spi:
        case Builtin::Exp:
            break;
    }
    // Bounds both exponentials in either direction, so -9001 is refused too. At 9000 e^x is near
    // 10^3908 and π^x near 10^4474, both within the extended range.
    if (std::fabs(x) > PowerLimit) {
        return Refused(Refusal::ExponentTooLarge);
    }
    return Value(function == Builtin::Spi ? PowerOf(Pi, x) : std::exp(x));
}

}  // namespace tsifrant
