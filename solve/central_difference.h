// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "root_refinement.h"

namespace tsifrant {

// The digits of a central difference that the rounding of f's fifteen-digit values leaves.
inline constexpr int CentralDifferenceDigits = 10;

// The slope of f at x by the central difference over x − h and x + h, each of fifteen digits,
// with h = 10^-5 · max(1, |x|): the step at which the rounding of f's values (half a unit of
// their fifteenth digit, divided by h) and the curvature's part (h² · f‴ ÷ 6) are both about
// 10^-10 of the slope's size. Nothing where f has no value at either side.
std::optional<long double> CentralDerivative(const FunctionOfX& f, long double x);

// A slope rounded to the CentralDifferenceDigits significant digits it has, for showing.
long double SlopeShown(long double slope);

}  // namespace tsifrant
