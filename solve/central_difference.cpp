// SPDX-License-Identifier: GPL-3.0-or-later
#include "central_difference.h"

#include <algorithm>
#include <cmath>

namespace tsifrant {

std::optional<long double> CentralDerivative(const FunctionOfX& f, long double x) {
    const long double step = 1e-5L * std::max(1.0L, std::fabs(x));
    const long double before = FifteenDigits(x - step);
    const long double after = FifteenDigits(x + step);
    const std::optional<long double> low = f(before);
    const std::optional<long double> high = f(after);
    if (!low || !high) {
        return std::nullopt;
    }
    // Divided by the distance between the rounded points, not by 2 · step, since the rounding to
    // fifteen digits may have moved either one.
    const long double slope = (*high - *low) / (after - before);
    return std::isfinite(slope) ? std::optional(slope) : std::nullopt;
}

long double SlopeShown(long double slope) {
    // Zero would give a unit of 0 below, and 0 ÷ 0 is not a number.
    if (slope == 0 || !std::isfinite(slope)) {
        return slope;
    }
    // For 123.45678901234 the floor of the logarithm is 2, so the unit is 10^(2 − 9) = 10^-7 and
    // the result 123.4567890.
    const long double unit =
        std::pow(10.0L, std::floor(std::log10(std::fabs(slope))) - (CentralDifferenceDigits - 1));
    return std::round(slope / unit) * unit;
}

}  // namespace tsifrant
