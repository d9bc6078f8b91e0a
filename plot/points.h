// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot_state.h"

namespace tsifrant::plot {

inline constexpr std::string_view PointsHeading = "X   Y";

// The points the picture shows of the graph on the selected list line (0 the heading, −1 no
// selection): the heading, then "x  y" per column, y being the value of the pixel row the
// point lies on; a line equal to the one before is left out. Only the heading when no graph
// is selected. Evaluates in radians as the picture does, draws nothing.
std::vector<std::string> ListAllPoints(PlotSession& session, int selectedLine);

// The columns 1..399 where the selected graph, traced with the x axis on row 200, paints that
// row: the heading, then "x    0" per column. Nothing for the heading line or no selection,
// or when the session's progress stopped the trace.
// The trace goes to a scratch picture of this search alone, and the view on screen is never
// moved.
std::optional<std::vector<std::string>> FindAxisCrossings(PlotSession& session, int selectedLine);

}  // namespace tsifrant::plot
