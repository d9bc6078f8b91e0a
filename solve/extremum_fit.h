// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "extrema.h"
#include "root_refinement.h"

namespace tsifrant {

// Where a polynomial fitted by least squares to f's values about centre, within radius of it,
// turns (its slope zero, curving the kind's way), near centre. A function computed through
// fifteen-digit texts at every step is not smooth at the scale where an extremum is decided;
// the polynomial, fitted over many points, is, and carries x to fifteen digits where the
// values' own rounding allows. Nothing where the fit does not follow the values to about their
// rounding (a kink, a function that changes faster than the radius) or a value is missing.
struct FittedTurn {
    long double X = 0;
    long double Residual = 0;  // the root mean square of the values less the polynomial
};
std::optional<FittedTurn> FitTurn(const FunctionOfX& f, long double centre, long double radius,
                                  ExtremumKind kind);

}  // namespace tsifrant
