// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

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
// Fine values, where they are all there, decide in place of f's.
bool TurnsWithin(const FunctionOfX& f, const ExtremumBracket& bracket, long double spread,
                 const StopFlag& stop, const FineFunctionOfX& fine = {});

// Whether f levels off at the refined extremum as at a turn, not growing without bound as
// near a pole of even order (whose central difference changes sign smoothly): the values
// nearby, within spread, differ from its own by no more than the bracket's grid values do.
// Fine values, where they are all there, decide in place of f's.
bool LevelsOffAt(const FunctionOfX& f, const Extremum& extremum, const ExtremumBracket& bracket,
                 long double spread, const FineFunctionOfX& fine = {});

// The extremum in the bracket: golden sections on f narrow it to neighbouring numbers of
// fifteen digits, and x is the middle of the numbers about the best one found at which f has
// its value; where those are ragged, the turn of a polynomial fitted within fitRadius of it.
// Where fine values of f follow a fit (FineTurn) that places the turn to a part of a unit of
// its fifteenth digit, x is instead the number of fifteen digits nearest that turn, with f's
// value there. A fit of f's own values moves x from the middle only where it lies well beyond
// its uncertainty from it.
Extremum RefineExtremum(const FunctionOfX& f, const ExtremumBracket& bracket, long double fitRadius,
                        const StopFlag& stop, const FineFunctionOfX& fine = {});

// The extremum at a stretch of grid values equal to value, between grid points before and
// after with other values: one entry with its ends, x its middle, unless fine values place a
// turn inside it for sure, as they do for a smooth turn that a narrow range shows flat.
// Nothing where fine values rise or fall all the way from before to after.
std::optional<Extremum> FlatExtremum(const FunctionOfX& f, const FineFunctionOfX& fine,
                                     long double value, const FlatStretch& stretch,
                                     ExtremumKind kind, long double before, long double after);

// The middle of a stretch of equal values: the simplest number that the ends, each known to
// the number of fifteen digits beyond it, leave possible.
long double MiddleOfStretch(const FlatStretch& stretch);

// The ends of the stretch at which f has the value, from the points inside it (first and last)
// to the nearest points outside at which it has another value or none.
FlatStretch StretchEnds(const FunctionOfX& f, long double value, long double outsideLow,
                        long double first, long double last, long double outsideHigh,
                        const StopFlag& stop);

}  // namespace tsifrant
