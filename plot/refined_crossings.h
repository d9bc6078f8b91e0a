// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot_state.h"

namespace tsifrant::plot {

// Grid points per column at which the refinement looks for sign changes: four, so that two
// crossings closer than a pixel are still told apart.
inline constexpr int RefinementPointsPerColumn = 4;

// A point where a graph meets the x axis or another graph, x refined to fifteen digits, with
// the (first) formula's value there; a touch meets without crossing.
struct RefinedCrossing {
    long double X = 0;
    long double Y = 0;
    bool Touch = false;
};

// The x range the refinement searches: the picture's whole width, left edge to right edge.
struct XRange {
    long double From = 0;
    long double To = 0;
};
XRange VisibleXRange(const PlotView& view);

// Where the graph on the selected list line meets the x axis in the picture's x range: each
// sign change of the formula's values in radians on a grid of RefinementPointsPerColumn points
// a column, refined to fifteen digits (a pole or a jump is none), and each touch of zero within
// half a pixel of the axis. A vertical line meets the axis at its own x. Nothing for the
// heading line or no selection, no points for a blank line. The picture and the view are not
// touched; the session's progress is asked while it takes longer than a moment, and nothing
// comes of a refinement it stops.
std::optional<std::vector<RefinedCrossing>> RefineAxisCrossings(PlotSession& session,
                                                                int selectedLine);

// Where the graphs on two list lines meet in the picture's x range, found and refined as
// above on the difference of their formulas; Y is the first one's value. Nothing unless both
// lines name slots, no points unless both are filled.
std::optional<std::vector<RefinedCrossing>> RefineGraphCrossings(PlotSession& session,
                                                                 int firstLine, int secondLine);

// Where the first graph meets the x axis (second null) or the second graph within the range,
// found and refined as above on a grid of points + 1 points from edge to edge; the engine is
// copied. Nothing when the progress (asked while it takes longer than a moment; none: never)
// stopped it.
std::optional<std::vector<RefinedCrossing>> RefineCrossingsInRange(const EngineContext& engine,
                                                                   const Graph& first,
                                                                   const Graph* second,
                                                                   XRange range, int points,
                                                                   WorkProgress* progress);

// The listing: the heading "X   Y", then "x  y" for each point, a touch followed by two
// blanks and «касание».
std::vector<std::string> RefinedCrossingLines(const std::vector<RefinedCrossing>& crossings);

}  // namespace tsifrant::plot
