// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "root_candidates.h"
#include "root_refinement.h"
#include "work_progress.h"

namespace tsifrant {

enum class ExtremumKind { Minimum, Maximum };

// Where a stretch of equal values begins and ends.
struct FlatStretch {
    long double From = 0;
    long double To = 0;
};

// A local minimum or maximum: x refined to fifteen digits and the function's value there. A
// flat stretch is one extremum, x its middle, with its ends.
struct Extremum {
    long double X = 0;
    long double Y = 0;
    ExtremumKind Kind = ExtremumKind::Minimum;
    std::optional<FlatStretch> Stretch;
};

// Grid intervals of the search: four points a pixel column of the 400-pixel picture, so that
// two extrema closer than a pixel are still told apart.
inline constexpr int ExtremumGridIntervals = 1600;

// Every local extremum of f with x from `from` to `to`, in increasing x. A fine grid (one point
// more beyond each end, so that an end is an extremum only where f turns there) shows where the
// difference quotient changes sign; each such place is refined by golden sections on f itself
// to the middle of the numbers of fifteen digits at which f is at its extreme. Poles and jumps,
// where the refinement of a crossing finds the central difference not shrinking, are none.
// The places are refined on every core, each worker with its own function from make (and fine
// function from makeFine, whose values place a turn where the engine's are flat about it:
// RefineExtremum); progress is asked meanwhile, and nothing comes of a search it stopped.
std::optional<std::vector<Extremum>> FindExtrema(const FunctionMaker& make, long double from,
                                                 long double to, WorkProgress& progress,
                                                 const FunctionMaker& makeFine = {},
                                                 int intervals = ExtremumGridIntervals);

}  // namespace tsifrant
