// SPDX-License-Identifier: GPL-3.0-or-later
#include "extrema.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "extremum_refinement.h"
#include "refinement_workers.h"

namespace tsifrant {

namespace {

// Neighbouring grid points with one value: first to last of the grid.
struct Plateau {
    int First = 0;
    int Last = 0;
    long double Value = 0;
};

struct GridPoint {
    long double X = 0;
    std::optional<long double> Value;
};

// The grid's runs of points with a value, each cut into plateaus of equal values; a point
// without a value ends a run.
std::vector<std::vector<Plateau>> RunsOfPlateaus(const std::vector<GridPoint>& grid) {
    std::vector<std::vector<Plateau>> runs;
    bool inRun = false;
    for (int k = 0; k < static_cast<int>(grid.size()); ++k) {
        const std::optional<long double>& v = grid[k].Value;
        if (!v) {
            inRun = false;
            continue;
        }
        if (!inRun) {
            runs.emplace_back();
            inRun = true;
        }
        std::vector<Plateau>& run = runs.back();
        if (!run.empty() && run.back().Value == *v) {
            run.back().Last = k;
        } else {
            run.push_back({k, k, *v});
        }
    }
    return runs;
}

// A place where the grid's values turn: the plateau and its neighbours.
struct Place {
    GridPoint Before;
    GridPoint First;
    GridPoint Last;
    GridPoint After;
    bool Flat = false;
    ExtremumKind Kind = ExtremumKind::Minimum;
};

std::vector<Place> PlacesOfTurns(const std::vector<GridPoint>& grid) {
    std::vector<Place> places;
    for (const std::vector<Plateau>& run : RunsOfPlateaus(grid)) {
        for (std::size_t n = 1; n + 1 < run.size(); ++n) {
            const Plateau& before = run[n - 1];
            const Plateau& at = run[n];
            const Plateau& after = run[n + 1];
            const bool maximum = before.Value < at.Value && after.Value < at.Value;
            const bool minimum = before.Value > at.Value && after.Value > at.Value;
            if (maximum || minimum) {
                places.push_back({grid[before.Last], grid[at.First], grid[at.Last],
                                  grid[after.First], at.Last - at.First >= 2,
                                  maximum ? ExtremumKind::Maximum : ExtremumKind::Minimum});
            }
        }
    }
    return places;
}

// The extremum at a place, or nothing where f runs into a pole or over a jump there.
std::optional<Extremum> ExtremumAt(const FunctionOfX& f, const FineFunctionOfX& fine,
                                   const Place& place, long double step, const StopFlag& stop) {
    const long double value = *place.First.Value;
    const ExtremumBracket bracket{{place.Before.X, *place.Before.Value},
                                  {place.First.X, value},
                                  {place.After.X, *place.After.Value},
                                  place.Kind};
    if (place.Flat) {
        const FlatStretch stretch =
            StretchEnds(f, value, place.Before.X, place.First.X, place.Last.X, place.After.X, stop);
        const std::optional<Extremum> found =
            FlatExtremum(f, fine, value, stretch, place.Kind, place.Before.X, place.After.X);
        // A turn that fine values place in the stretch is tested as any other turn: the noise
        // of fine values that only slope there can look like one.
        if (found && !found->Stretch && !TurnsWithin(f, bracket, step / 8, stop, fine)) {
            return std::nullopt;
        }
        return found;
    }
    if (!TurnsWithin(f, bracket, step / 8, stop, fine)) {
        return std::nullopt;
    }
    const Extremum found = RefineExtremum(f, bracket, step * 4, stop, fine);
    if (!LevelsOffAt(f, found, bracket, step / 1000, fine)) {
        return std::nullopt;
    }
    return found;
}

}  // namespace

std::optional<std::vector<Extremum>> FindExtrema(const FunctionMaker& make, long double from,
                                                 long double to, WorkProgress& progress,
                                                 const FunctionMaker& makeFine, int intervals) {
    progress.Started();
    const long double step = (to - from) / intervals;
    const FunctionOfX f = make();
    std::vector<GridPoint> grid;
    for (int k = -1; k <= intervals + 1; ++k) {
        const long double x = FifteenDigits(from + (to - from) * k / intervals);
        // A range narrower than its fifteen digits resolve has fewer points than the grid.
        if (grid.empty() || x != grid.back().X) {
            grid.push_back({x, f(x)});
        }
    }
    const std::vector<Place> places = PlacesOfTurns(grid);
    std::vector<std::optional<Extremum>> found(places.size());
    const bool finished = RunOnWorkers(
        places.size(),
        [&]() -> RefinementJob {
            return [&, own = make(), fine = makeFine ? makeFine() : FineFunctionOfX{}](
                       std::size_t job, const StopFlag& stop) {
                found[job] = ExtremumAt(own, fine, places[job], step, stop);
            };
        },
        progress);
    if (!finished) {
        return std::nullopt;
    }
    std::vector<Extremum> extrema;
    for (std::optional<Extremum>& extremum : found) {
        if (!extremum) {
            continue;
        }
        // Closer to zero than the range's fifteenth digit is zero, with the value there.
        if (extremum->X != 0 && std::fabs(extremum->X) < std::fabs(to - from) * 1e-15L) {
            if (const std::optional<long double> atZero = f(0)) {
                extremum->X = 0;
                extremum->Y = *atZero;
            }
        }
        if (extremum->X >= from && extremum->X <= to) {
            extrema.push_back(*extremum);
        }
    }
    // Where the values are only rounding noise, a refinement may end past its neighbour's: the
    // list stays in increasing x, one entry an x.
    std::stable_sort(extrema.begin(), extrema.end(),
                     [](const Extremum& a, const Extremum& b) { return a.X < b.X; });
    extrema.erase(std::unique(extrema.begin(), extrema.end(),
                              [](const Extremum& a, const Extremum& b) { return a.X == b.X; }),
                  extrema.end());
    return extrema;
}

}  // namespace tsifrant
