// SPDX-License-Identifier: GPL-3.0-or-later
#include "degree_angles.h"

#include <cmath>
#include <numbers>

namespace tsifrant {
namespace {

constexpr long double RadiansPerDegree = std::numbers::pi_v<long double> / 180;

// Every subtraction below takes a from a number within a factor of two of it, so none rounds.

// a in 0…45.
long double SmallSine(long double a) {
    return a == 30 ? 0.5L : std::sin(a * RadiansPerDegree);
}
long double SmallCosine(long double a) {
    return std::cos(a * RadiansPerDegree);
}
long double SmallTangent(long double a) {
    return a == 45 ? 1.0L : std::tan(a * RadiansPerDegree);
}

// a in 0…90.
long double QuadrantSine(long double a) {
    return a <= 45 ? SmallSine(a) : SmallCosine(90 - a);
}
long double QuadrantCosine(long double a) {
    return a <= 45 ? SmallCosine(a) : SmallSine(90 - a);
}

// An exact zero is written "0" whatever its sign; it is kept positive so that no path reads a
// sign into it.
long double Signed(bool negative, long double magnitude) {
    return magnitude == 0 ? 0.0L : negative ? -magnitude : magnitude;
}

}  // namespace

long double SineOfDegrees(long double degrees) {
    bool negative = std::signbit(degrees);
    long double a = std::fmod(std::fabs(degrees), 360.0L);
    if (a >= 180) {
        a -= 180;
        negative = !negative;
    }
    if (a > 90) {
        a = 180 - a;
    }
    return Signed(negative, QuadrantSine(a));
}

long double CosineOfDegrees(long double degrees) {
    long double a = std::fmod(std::fabs(degrees), 360.0L);
    if (a >= 180) {
        a = 360 - a;
    }
    bool negative = false;
    if (a > 90) {
        a = 180 - a;
        negative = true;
    }
    return Signed(negative, QuadrantCosine(a));
}

bool HasTangentOfDegrees(long double degrees) {
    return std::fmod(std::fabs(degrees), 180.0L) != 90;
}

long double TangentOfDegrees(long double degrees) {
    bool negative = std::signbit(degrees);
    long double a = std::fmod(std::fabs(degrees), 180.0L);
    if (a > 90) {
        a = 180 - a;
        negative = !negative;
    }
    return Signed(negative, a <= 45 ? SmallTangent(a) : 1 / SmallTangent(90 - a));
}

}  // namespace tsifrant
