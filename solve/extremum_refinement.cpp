// SPDX-License-Identifier: GPL-3.0-or-later
#include "extremum_refinement.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

#include "extremum_fit.h"

namespace tsifrant {

namespace {

// A value beyond another in the direction of the extremum's kind.
bool Beyond(ExtremumKind kind, long double a, long double b) {
    return kind == ExtremumKind::Maximum ? a > b : a < b;
}

// A number of fifteen digits strictly between a and b near their middle, if there is one.
std::optional<long double> MiddleOf(long double a, long double b) {
    const long double x = FifteenDigits(a + (b - a) / 2);
    if (x <= std::min(a, b) || x >= std::max(a, b)) {
        return std::nullopt;
    }
    return x;
}

// How many fits there are at most, each four times as wide as the one before.
constexpr int FitWidenings = 4;
// A fine turn is taken where its values' noise moves it by less than this part of a unit of
// its fifteenth digit (one standard deviation); sin(x)/x's first turn is sure to 0,001 unit.
constexpr long double FineUncertainty = 0.25L;
// How many of its standard deviations a fit of the engine's values must lie from the middle
// of their top to place the turn there.
constexpr long double FitSigmas = 4;

// Whether f's value y at a turn found falls short of the best value golden sections found by
// more than the few units of the fifteenth digit that rounding explains: no turn of f is there.
bool PlainlyShort(ExtremumKind kind, long double best, long double y) {
    return Beyond(kind, best, y + (kind == ExtremumKind::Maximum ? 4 : -4) * DigitUnit(best));
}

// The number of fifteen digits nearest x, judged in extended precision: the engine reads a
// number back by way of a double, which tips an x some thousandths of a unit from halfway.
long double NearestOfFifteenDigits(long double x) {
    long double nearest = FifteenDigits(x);
    for (const bool up : {false, true}) {
        const long double next = NeighbourOf(nearest, up);
        if (std::fabs(next - x) < std::fabs(nearest - x)) {
            nearest = next;
        }
    }
    return nearest;
}

// TurnsWithin on one function's values; missing is set where one of them is.
bool DifferenceTurns(const FunctionOfX& f, const ExtremumBracket& bracket, long double spread,
                     const StopFlag& stop, bool& missing) {
    const FunctionOfX difference = [&f, spread,
                                    &missing](long double x) -> std::optional<long double> {
        const std::optional<long double> after = f(x + spread);
        const std::optional<long double> before = f(x - spread);
        if (!after || !before) {
            missing = true;
            return std::nullopt;
        }
        return *after - *before;
    };
    const std::optional<long double> atLow = difference(bracket.Low.x);
    const std::optional<long double> atHigh = difference(bracket.High.x);
    // Rising then falling about a maximum, falling then rising about a minimum.
    const long double sense = bracket.Kind == ExtremumKind::Maximum ? 1 : -1;
    if (!atLow || !atHigh || !(*atLow * sense > 0) || !(*atHigh * sense < 0)) {
        return false;
    }
    return RefineCrossing(difference, {bracket.Low.x, *atLow}, {bracket.High.x, *atHigh}, stop)
        .has_value();
}

// LevelsOffAt on one function's values; nothing where one is missing.
std::optional<bool> LevelsOff(const FunctionOfX& f, long double x, const ExtremumBracket& bracket,
                              long double spread) {
    const std::optional<long double> at = f(x);
    const std::optional<long double> best = f(bracket.Best.x);
    const std::optional<long double> low = f(bracket.Low.x);
    const std::optional<long double> high = f(bracket.High.x);
    if (!at || !best || !low || !high) {
        return std::nullopt;
    }
    const long double drop = std::max(std::fabs(*best - *low), std::fabs(*best - *high));
    for (const long double near : {x - spread, x + spread}) {
        const std::optional<long double> v = f(near);
        if (!v) {
            return std::nullopt;
        }
        if (!(std::fabs(*v - *at) <= drop)) {
            return false;
        }
    }
    return true;
}

// The extremum at the turn that FineTurn finds, where it lies between low and high and the
// fine values' noise moves it by a part of a unit of its fifteenth digit at most.
std::optional<Extremum> SureFineTurn(const FunctionOfX& f, const FineFunctionOfX& fine,
                                     long double centre, long double radius, ExtremumKind kind,
                                     long double low, long double high) {
    const std::optional<FittedTurn> turn = FineTurn(fine, centre, radius, kind);
    if (!turn) {
        return std::nullopt;
    }
    const long double x = NearestOfFifteenDigits(turn->X);
    const std::optional<long double> y = f(x);
    if (!y || !(x > low && x < high) || !(turn->Uncertainty <= FineUncertainty * DigitUnit(x))) {
        return std::nullopt;
    }
    return Extremum{x, *y, kind, std::nullopt};
}

// Whether fine values rise, or fall, from each of the points to the next, by more than some
// units of their last place: there the engine's values turn only by their rounding, as they do
// closer still about sin(x)/x's turn (4,4934093 … 4,4934096).
bool RisesThroughout(const FineFunctionOfX& fine, std::initializer_list<long double> xs) {
    constexpr long double Places = 4;
    std::optional<long double> last;
    int sense = 0;
    for (const long double x : xs) {
        const std::optional<long double> v = fine(x);
        if (!v) {
            return false;
        }
        if (last) {
            const long double size = std::fabs(*v);
            const long double least =
                Places *
                (std::nextafter(size, std::numeric_limits<long double>::infinity()) - size);
            const long double gap = *v - *last;
            const int step = gap > least ? 1 : gap < -least ? -1 : 0;
            if (step == 0 || (sense != 0 && step != sense)) {
                return false;
            }
            sense = step;
        }
        last = v;
    }
    return true;
}

}  // namespace

bool TurnsWithin(const FunctionOfX& f, const ExtremumBracket& bracket, long double spread,
                 const StopFlag& stop, const FineFunctionOfX& fine) {
    // Over a narrow range the spread is below what the engine's fifteen digits resolve, and
    // their difference is only their rounding; fine values still tell its sign and its shrinking.
    if (fine) {
        bool missing = false;
        const bool turns = DifferenceTurns(fine, bracket, spread, stop, missing);
        if (!missing) {
            return turns;
        }
    }
    bool missing = false;
    return DifferenceTurns(f, bracket, spread, stop, missing);
}

bool LevelsOffAt(const FunctionOfX& f, const Extremum& extremum, const ExtremumBracket& bracket,
                 long double spread, const FineFunctionOfX& fine) {
    if (fine) {
        if (const std::optional<bool> levels = LevelsOff(fine, extremum.X, bracket, spread)) {
            return *levels;
        }
    }
    return LevelsOff(f, extremum.X, bracket, spread).value_or(false);
}

Extremum RefineExtremum(const FunctionOfX& f, const ExtremumBracket& bracket, long double fitRadius,
                        const StopFlag& stop, const FineFunctionOfX& fine) {
    const ExtremumKind kind = bracket.Kind;
    KnownPoint low = bracket.Low;
    KnownPoint best = bracket.Best;
    KnownPoint high = bracket.High;
    constexpr long double Golden = 0.381966011250105151795L;  // (3 − √5) ÷ 2
    // Enough sections to narrow any grid step to neighbouring numbers of fifteen digits.
    constexpr int MostSections = 400;
    for (int section = 0; section < MostSections && !stop.load(std::memory_order_relaxed);
         ++section) {
        const bool lowerPart = best.x - low.x > high.x - best.x;
        long double x = FifteenDigits(lowerPart ? best.x - Golden * (best.x - low.x)
                                                : best.x + Golden * (high.x - best.x));
        if (x <= low.x || x >= high.x || x == best.x) {
            // No number of fifteen digits in the golden place: the middles of both parts last.
            const std::optional<long double> middle =
                MiddleOf(low.x, best.x) ? MiddleOf(low.x, best.x) : MiddleOf(best.x, high.x);
            if (!middle) {
                break;
            }
            x = *middle;
        }
        const std::optional<long double> value = f(x);
        if (!value) {
            // A point without a value is no extremum: the bracket leaves it out.
            (x < best.x ? low : high).x = x;
            continue;
        }
        const KnownPoint probe{x, *value};
        if (Beyond(kind, probe.value, best.value)) {
            (x < best.x ? high : low) = best;
            best = probe;
        } else {
            (x < best.x ? low : high) = probe;
        }
    }
    // The engine's values are flat about the turn over some 1e-8 of x; fine values still tell
    // its slope there. They are the truer: the engine's may be ragged there by tens of units of
    // their fifteenth digit (exp(-1,24*#^2)*cos(1,1*#) about 1,66), so that the best of them
    // found lies where the rounding happens to favour it, 1e-8 from the turn. A turn of higher
    // order ((x−1)⁴ about 1) has no curvature that the fine values resolve: their fit then puts
    // it anywhere in a flat stretch of theirs, and only the engine's flat top, symmetric about
    // the turn, places it.
    if (fine && !stop.load(std::memory_order_relaxed)) {
        if (const std::optional<Extremum> turn =
                SureFineTurn(f, fine, best.x, fitRadius, kind, bracket.Low.x, bracket.High.x)) {
            return *turn;
        }
    }
    const FlatStretch top =
        StretchEnds(f, best.value, bracket.Low.x, best.x, best.x, bracket.High.x, stop);
    const long double middle = MiddleOfStretch(top);
    const std::optional<long double> atMiddle = f(middle);
    const KnownPoint found =
        atMiddle && *atMiddle == best.value ? KnownPoint{middle, *atMiddle} : best;
    // A clean top, symmetric about the turn, gives it by its middle; where the values are
    // ragged at their fifteenth digit a fitted polynomial finds the turn among them.
    const std::optional<FittedTurn> narrow = FitTurn(f, best.x, fitRadius, kind);
    // The fit overrides the top's middle only where it places the turn elsewhere for sure.
    const auto agrees = [&found](const FittedTurn& fit) {
        const long double apart = std::fabs(fit.X - found.x);
        return apart <= 2 * DigitUnit(found.x) || apart <= FitSigmas * fit.Uncertainty;
    };
    if (!narrow || agrees(*narrow)) {
        return {found.x, found.value, kind, std::nullopt};
    }
    // The wider the fit, the less the values' rounding moves its turn: it is widened while
    // the polynomial follows the values as closely as the narrowest one, whose misses are the
    // rounding alone.
    long double turn = narrow->X;
    for (int wider = 1; wider < FitWidenings; ++wider) {
        const std::optional<FittedTurn> fit =
            FitTurn(f, best.x, fitRadius * std::pow(4.0L, wider), kind);
        if (!fit || fit->Residual > 2 * narrow->Residual) {
            break;
        }
        turn = fit->X;
    }
    const long double x = FifteenDigits(turn);
    const std::optional<long double> y = f(x);
    if (!y || PlainlyShort(kind, best.value, *y)) {
        return {found.x, found.value, kind, std::nullopt};
    }
    return {x, *y, kind, std::nullopt};
}

std::optional<Extremum> FlatExtremum(const FunctionOfX& f, const FineFunctionOfX& fine,
                                     long double value, const FlatStretch& stretch,
                                     ExtremumKind kind, long double before, long double after) {
    const long double middle = MiddleOfStretch(stretch);
    // Zoomed in on a turn (sin(x)/x over 4,4934 … 4,49342), the engine's values are flat
    // across several grid steps about it: where fine values turn there, the turn is theirs.
    if (fine) {
        if (const std::optional<Extremum> turn = SureFineTurn(
                f, fine, middle, stretch.To - stretch.From, kind, stretch.From, stretch.To)) {
            return turn;
        }
        if (RisesThroughout(fine, {before, stretch.From, middle, stretch.To, after})) {
            return std::nullopt;
        }
    }
    return Extremum{middle, value, kind, stretch};
}

long double MiddleOfStretch(const FlatStretch& stretch) {
    // Each end is known to the neighbour beyond it, so the middle to half those steps; the
    // simplest number there is the turn of a function even about it, such as (x−1)⁴ about 1.
    const long double middle = stretch.From + (stretch.To - stretch.From) / 2;
    return SimplestBetween(middle - (stretch.From - NeighbourOf(stretch.From, false)) / 2,
                           middle + (NeighbourOf(stretch.To, true) - stretch.To) / 2);
}

FlatStretch StretchEnds(const FunctionOfX& f, long double value, long double outsideLow,
                        long double first, long double last, long double outsideHigh,
                        const StopFlag& stop) {
    const auto holds = [&f, value](long double x) {
        const std::optional<long double> v = f(x);
        return v && *v == value;
    };
    return {RefineChange(holds, outsideLow, first, stop),
            RefineChange(holds, outsideHigh, last, stop)};
}

}  // namespace tsifrant
