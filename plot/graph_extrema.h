// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "extrema.h"
#include "plot_state.h"
#include "refined_crossings.h"

namespace tsifrant::plot {

// Every local extremum of the graph on the list line within the x range, the formula in
// radians as its curve is drawn. Nothing for the heading line or no selection; none for a
// blank line or a vertical line. The session's progress is asked while the places are refined,
// and nothing comes of a search it stops.
std::optional<std::vector<Extremum>> FindGraphExtrema(PlotSession& session, int line, XRange range);

// Every local extremum of the graph within the x range, on a copy of the engine; none for a
// blank line or a vertical line. Nothing when progress stopped the search.
std::optional<std::vector<Extremum>> FindGraphExtrema(const EngineContext& engine,
                                                      const Graph& graph, XRange range,
                                                      WorkProgress& progress);

// "x  y  максимум" or "x  y  минимум", two blanks between; a flat stretch followed by
// "  от A до B", its ends.
std::string ExtremumLine(const Extremum& extremum);

// The listing: the heading "X   Y", then one line an extremum.
std::vector<std::string> ExtremumLines(const std::vector<Extremum>& extrema);

}  // namespace tsifrant::plot
