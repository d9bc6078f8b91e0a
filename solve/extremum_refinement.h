// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extrema.h"
#include "root_refinement.h"

namespace tsifrant {

// Three points of a grid around an extremum of the kind given: Best is the extreme of them,
// strictly beyond one of the others and not beyond the other.
struct ExtremumBracket {
    KnownPoint Low;
    KnownPoint Best;
    KnownPoint High;
    ExtremumKind Kind = ExtremumKind::Minimum;
};

// Whether f turns within the bracket rather than running into a pole or over a jump: the
// central difference over spread (f(x + spread) − f(x − spread)) has the kind's signs at the
// bracket's ends, and the refinement of a crossing finds it shrinking to zero in between.
bool TurnsWithin(const FunctionOfX& f, const ExtremumBracket& bracket, long double spread,
                 const StopFlag& stop);

// Whether f levels off at the refined extremum as at a turn, not growing without bound as
// near a pole of even order (whose central difference changes sign smoothly): the values
// nearby, within spread, differ from its own by no more than the bracket's grid values do.
bool LevelsOffAt(const FunctionOfX& f, const Extremum& extremum, const ExtremumBracket& bracket,
                 long double spread);

// The extremum in the bracket: golden sections on f narrow it to neighbouring numbers of
// fifteen digits, and x is the middle of the numbers about the best one found at which f has
// its value; where those are ragged, the turn of a polynomial fitted within fitRadius of it.
// Where fine values of f follow a fit (FineTurn), x is instead the number of fifteen digits
// nearest their turn, with f's value there, unless f is plainly off its extreme there.
Extremum RefineExtremum(const FunctionOfX& f, const ExtremumBracket& bracket, long double fitRadius,
                        const StopFlag& stop, const FineFunctionOfX& fine = {});

// The ends of the stretch at which f has the value, from the points inside it (first and last)
// to the nearest points outside at which it has another value or none.
FlatStretch StretchEnds(const FunctionOfX& f, long double value, long double outsideLow,
                        long double first, long double last, long double outsideHigh,
                        const StopFlag& stop);

}  // namespace tsifrant
