// SPDX-License-Identifier: GPL-3.0-or-later
#include "points.h"

#include "checked_arithmetic.h"
#include "number_text.h"
#include "trace.h"

namespace tsifrant::plot {

namespace {

// Lists what the selected graph shows as lines of text: its points column by column, or the
// columns where it meets the x axis. ListAllPoints evaluates the formula itself and takes each
// value to a pixel row and back, so y comes out in steps of the scale. FindAxisCrossings traces
// the graph on a scratch raster and reads the painted pixels of the axis row.
constexpr std::int64_t ListedRowLimit = 1000;

}  // namespace

std::vector<std::string> ListAllPoints(PlotSession& session, int selectedLine) {
    std::vector<std::string> lines{std::string(PointsHeading)};
    PlotState& state = session.State;
    const std::optional<int> number = state.Graphs.FilledSlot(selectedLine);
    if (!number) {
        return lines;
    }
    const PreparedFormula formula(state.Graphs.Slot(*number).FormulaText, session.Engine.Functions);
    const PlotView& view = state.View;
    for (int i = -CentrePixel; i <= CentrePixel; ++i) {
        const long double x = ColumnX(view, i);
        const std::optional<long double> v = FormulaValue(session.Engine, formula, x);
        const std::optional<std::int64_t> row =
            v ? PlottedRow(view, *v, ListedRowLimit) : std::nullopt;
        // A column without a value or a plotted row is left out, with no mark for the gap.
        if (!row) {
            continue;
        }
        const long double y = CurveRowValue(view, *row);
        std::string line = ToNumberText(x) + "  " + ToNumberText(y);
        // The heading is already in the list, so back() has a line to look at even for the first
        // point.
        if (line != lines.back()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::optional<std::vector<std::string>> FindAxisCrossings(PlotSession& session, int selectedLine) {
    PlotState& state = session.State;
    const GaugeReset gauge(session);
    if (selectedLine < 1 || selectedLine > GraphSlots) {
        return std::nullopt;
    }
    PlotView shifted = state.View;
    // Puts y = 0 on row CentrePixel. With CentreY 50 and scale 0.4 the axis would otherwise lie on
    // row 325.
    shifted.CentreY = 0;
    Raster scratch;
    // Makes the scratch picture white, so the scan below can take any other colour for a painted
    // pixel.
    scratch.Clear();
    const Graph& slot = state.Graphs.Slot(selectedLine);
    // An empty slot is not traced, so the scan finds nothing and the heading alone is returned.
    if (!slot.FormulaText.empty()) {
        state.CurrentPenColour = slot.PenColour;
        state.GraphCount = 1;
        if (TraceGraph(session, shifted, scratch, slot.FormulaText, slot.LineAngleMode) ==
            ProgressAnswer::Stop) {
            return std::nullopt;
        }
    }
    std::vector<std::string> lines{std::string(PointsHeading)};
    const QRgb white = ToRgb(White);
    for (int column = 1; column < PictureSize; ++column) {
        if (scratch.Pixel(column, CentrePixel) != white) {
            // Column 250 with CentreX 0 and scale 0.4 is listed as x = 20.
            lines.push_back(ToNumberText(ColumnX(shifted, column - CentrePixel)) + "    0");
        }
    }
    return lines;
}

}  // namespace tsifrant::plot
