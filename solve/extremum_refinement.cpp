// SPDX-License-Identifier: GPL-3.0-or-later
#include "extremum_refinement.h"

#include <algorithm>
#include <cmath>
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

// A unit of the fifteenth significant digit of value; zero for zero.
long double DigitUnit(long double value) {
    if (value == 0) {
        return 0;
    }
    return std::pow(10.0L, std::floor(std::log10(std::fabs(value))) - 14);
}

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

}  // namespace

bool TurnsWithin(const FunctionOfX& f, const ExtremumBracket& bracket, long double spread,
                 const StopFlag& stop) {
    const FunctionOfX difference = [&f, spread](long double x) -> std::optional<long double> {
        const std::optional<long double> after = f(x + spread);
        const std::optional<long double> before = f(x - spread);
        if (!after || !before) {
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

bool LevelsOffAt(const FunctionOfX& f, const Extremum& extremum, const ExtremumBracket& bracket,
                 long double spread) {
    const long double drop = std::max(std::fabs(bracket.Best.value - bracket.Low.value),
                                      std::fabs(bracket.Best.value - bracket.High.value));
    for (const long double x : {extremum.X - spread, extremum.X + spread}) {
        const std::optional<long double> v = f(x);
        if (!v || !(std::fabs(*v - extremum.Y) <= drop)) {
            return false;
        }
    }
    return true;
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
    // found lies where the rounding happens to favour it, 1e-8 from the turn.
    if (fine && !stop.load(std::memory_order_relaxed)) {
        if (const std::optional<long double> turn = FineTurn(fine, best.x, fitRadius, kind)) {
            const long double x = NearestOfFifteenDigits(*turn);
            const std::optional<long double> y = f(x);
            if (y && x > bracket.Low.x && x < bracket.High.x) {
                return {x, *y, kind, std::nullopt};
            }
        }
    }
    const FlatStretch top =
        StretchEnds(f, best.value, bracket.Low.x, best.x, best.x, bracket.High.x, stop);
    const long double middle = FifteenDigits(top.From + (top.To - top.From) / 2);
    const std::optional<long double> atMiddle = f(middle);
    const KnownPoint found =
        atMiddle && *atMiddle == best.value ? KnownPoint{middle, *atMiddle} : best;
    // A clean top, symmetric about the turn, gives it by its middle; where the values are
    // ragged at their fifteenth digit a fitted polynomial finds the turn among them.
    const std::optional<FittedTurn> narrow = FitTurn(f, best.x, fitRadius, kind);
    if (!narrow || std::fabs(narrow->X - found.x) <= 2 * DigitUnit(found.x)) {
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
