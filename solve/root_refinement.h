// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace tsifrant {

// A function of the unknown as the engine evaluates it: its value at x, or nothing where it
// cannot be evaluated. The engine puts the number text of x in for the unknown, so the value
// depends on x only through its fifteen significant digits; the refinement therefore probes
// only numbers of fifteen digits, and a root is one of them.
using FunctionOfX = std::function<std::optional<long double>(long double x)>;

// Finer values of the same function, where it has them (PreparedFormula::FineValue): they
// only choose between a crossing and its neighbours of fifteen digits, whose values the
// engine may write alike, and place an extremum's turn (FineTurn); every value shown and
// every other choice stays the engine's. An empty one, or nothing at a point, leaves the
// crossing or the turn as the engine's values place it.
using FineFunctionOfX = FunctionOfX;

// A point at which the function gave a value.
struct KnownPoint {
    long double x = 0;
    long double value = 0;
};

// Set from another thread to end the refinement early; a refinement so ended gives nothing.
using StopFlag = std::atomic<bool>;

enum class RootKind { Crossing, Touch };

struct Root {
    long double x = 0;
    RootKind kind = RootKind::Crossing;
};

// The number of fifteen significant digits nearest to x, as the engine reads it back.
long double FifteenDigits(long double x);

// The number of fifteen digits next to x upward or downward; x itself at 0, where they crowd
// without end.
long double NeighbourOf(long double x, bool up);

// The root of f between a and b, whose values have opposite signs. The bracket is halved (by
// the order of extended numbers, so that no more than about 80 halvings reach any bracket of
// two neighbouring numbers) until it holds two neighbouring numbers of fifteen digits; the
// root is then the one nearer the straight line's zero, or the middle of a stretch at which f
// is zero. Nothing for a pole or a jump, where |f| at the final bracket is not well below its
// size at a and b, nor where f cannot be evaluated across the bracket. The root so found is
// then moved to the neighbour where fine is nearer zero (NearestByFine), and one at a stretch
// of zeros is RefineZero's.
std::optional<long double> RefineCrossing(const FunctionOfX& f, KnownPoint a, KnownPoint b,
                                          const StopFlag& stop, const FineFunctionOfX& fine = {});

// Of x and its neighbours of fifteen digits, the one at which |fine| is least, stepping on
// while the next neighbour is nearer zero still (at most eight steps). x itself where fine
// is empty, gives nothing at a number compared, or gives the same size.
long double NearestByFine(const FineFunctionOfX& fine, long double x);

// Whether the sign change of f between a and b is a root: |f| shrinks toward zero as the
// bracket is halved down to neighbouring numbers of fifteen digits (RefineCrossing finds it).
// False for a pole or a jump, and where f cannot be evaluated across the bracket.
bool SignChangeIsRoot(const FunctionOfX& f, KnownPoint a, KnownPoint b, const StopFlag& stop);

// The root at zero, a point at which f is zero: the simplest number of the stretch of numbers
// at which f is zero there (SimplestBetween), found between the nearest points known not to be
// zero. A crossing when the outer points given on both sides have opposite signs, a touch when
// they have the same sign. A crossing whose stretch holds no number of a few digits is then
// moved by fine as RefineCrossing's root is.
Root RefineZero(const FunctionOfX& f, std::optional<KnownPoint> before, long double zero,
                std::optional<KnownPoint> after, const StopFlag& stop,
                const FineFunctionOfX& fine = {});

// The number of fewest significant digits from first to last (0 when they straddle it), the
// one nearest their middle among those; first where the two are equal.
long double SimplestBetween(long double first, long double last);

// A touching root near lowest, where |f| is least of the three points, which have one sign.
// The least |f| between low and high is searched by golden sections; it is a root where it
// reaches zero within what the fifteen digits of x resolve (a parabola through the search's
// ends), and nothing where it stays off zero. Where f turns out to change sign in between,
// the two crossings are given instead, each moved by fine as RefineCrossing does.
std::vector<Root> RefineTouch(const FunctionOfX& f, KnownPoint low, KnownPoint lowest,
                              KnownPoint high, const StopFlag& stop,
                              const FineFunctionOfX& fine = {});

// The number of fifteen digits next to where holds changes between outside, where it does not
// hold, and inside, where it does: the nearest one to outside at which it holds.
long double RefineChange(const std::function<bool(long double x)>& holds, long double outside,
                         long double inside, const StopFlag& stop);

}  // namespace tsifrant
