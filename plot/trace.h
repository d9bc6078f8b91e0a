// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plot_state.h"
#include "prepared_formula.h"

namespace tsifrant::plot {

// The x value a formula gets at column CentrePixel + i: ColumnToValue rounded to two decimals.
long double ColumnX(const PlotView& view, int i);

// The row on which the value v is plotted, rounded, when it lies within −limit … limit; a row
// too large to round counts as outside.
std::optional<std::int64_t> PlottedRow(const PlotView& view, long double v, std::int64_t limit);

// A vertical line at x through the whole height of the picture, in its pen's colour.
void DrawVerticalLine(const PlotView& view, Raster& picture, long double x);

// The formula's value at x as the engine gives it in radians, the unit of every curve of the
// graph page, or nothing where it is refused. The engine's AngleMode is as before after it.
std::optional<long double> FormulaValue(EngineContext& engine, const PreparedFormula& formula,
                                        long double x);

// The x of a vertical line "=…" (formula without the "="), evaluated in lineAngleMode, the
// graph's own; nothing where it is refused. The engine's AngleMode is as before after it.
std::optional<long double> VerticalLineValue(EngineContext& engine, const std::string& formula,
                                             AngleUnit lineAngleMode);

// Draws one formula on the picture for the view, in CurrentPenColour: a curve through the
// formula's values in radians at 401 columns, or, for a text beginning with "=", a vertical
// line at the value of the rest, evaluated in lineAngleMode (the graph's own). The view is
// read afresh at each column, so a view changed by events run meanwhile applies to the rest
// of the curve; the formula is the call's own copy. Stop when the session's progress answered
// so between two columns; what was traced stays.
ProgressAnswer TraceGraph(PlotSession& session, const PlotView& view, Raster& picture,
                          std::string formula, AngleUnit lineAngleMode);

// Shown beside the picture for a graph that draws nothing anywhere in it.
inline constexpr std::string_view NothingDrawnMessage =
    "График не построен: формула не вычисляется ни в одной точке";

// Whether the formula gives a value at any of the picture's 401 columns for the view (for a
// vertical line "=…", whether its x has a value in lineAngleMode), as a trace evaluates it.
bool EvaluatesAnywhere(EngineContext& engine, const PlotView& view, const std::string& formula,
                       AngleUnit lineAngleMode);

// Traces every filled slot, slot 1 first, on the state's picture in its own colour; a Stop
// ends it with the graph at hand.
ProgressAnswer RedrawGraphs(PlotSession& session);

}  // namespace tsifrant::plot
