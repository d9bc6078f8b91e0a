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
    long double Size = 0;      // the largest size of the values fitted
    // How far the values' noise, as the misses show it, may move X (one standard deviation);
    // infinite where the fitted curvature at X is no surer than its noise.
    long double Uncertainty = 0;
};
// A unit of the fifteenth significant digit of value; zero for zero.
long double DigitUnit(long double value);

// Points fitted to the engine's values, whose rounding the many of them average out.
inline constexpr int FitPoints = 256;
// misses, where given, gets the fit's Residual over Size whenever all the values are there,
// whether or not a turn is found.
std::optional<FittedTurn> FitTurn(const FunctionOfX& f, long double centre, long double radius,
                                  ExtremumKind kind, int points = FitPoints,
                                  long double* misses = nullptr);

// The turn that FitTurn finds in fine values (PreparedFormula::FineValue), whose noise is
// some 1e-19 of them: the fit is narrowed from radius until the polynomial follows them to
// that noise, so that neither the values nor the polynomial's reach moves the turn by a unit
// of its fifteenth digit; where the noise still moves that fit's turn, as over the few grid
// steps of a narrow range, it is then widened while it follows them as closely. Nothing where
// no fit gets that close (a kink, a fine value missing) or a narrowing leaves the misses much
// as they were, as at a kink. The turn's Uncertainty tells whether it is to be trusted.
std::optional<FittedTurn> FineTurn(const FunctionOfX& fine, long double centre, long double radius,
                                   ExtremumKind kind);

}  // namespace tsifrant
