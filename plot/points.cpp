// SPDX-License-Identifier: GPL-3.0-or-later
#include "points.h"

#include <cmath>
#include <exception>

#include "checked_arithmetic.h"
#include "number_text.h"
#include "root_refinement.h"
#include "trace.h"

namespace tsifrant::plot {

namespace {

// Turns the selected graph into text lines under a common heading, in two ways. ListAllPoints
// evaluates the formula at each column and reports the height of the pixel row, drawing nothing.
// FindAxisCrossings traces the graph into a raster of its own and reads back which pixels of the
// axis row are painted, and AtPole then drops those where the curve only jumps across zero.
constexpr std::int64_t ListedRowLimit = 1000;

// Whether the curve paints the axis at column i only as the line that joins the two sides of a
// pole (or a jump): its sign changes beside the column, and its value does not shrink toward
// zero as that change is narrowed down.
bool AtPole(EngineContext& engine, const PreparedFormula& formula, const PlotView& view, int i) {
    // A failed or non-finite evaluation becomes "no value" here, so the search beside a pole goes
    // on instead of throwing.
    const auto at = [&](long double x) -> std::optional<long double> {
        try {
            const std::optional<long double> v = FormulaValue(engine, formula, x);
            return v && std::isfinite(*v) ? v : std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    std::optional<KnownPoint> before;
    const StopFlag goOn{false};
    for (int column = i - 1; column <= i + 1; ++column) {
        const long double x = ColumnX(view, column);
        const std::optional<long double> v = at(x);
        if (!v) {
            // Forgetting the last point keeps the sign test to neighbouring columns, never across
            // a gap.
            before.reset();
            continue;
        }
        if (*v == 0) {
            return false;
        }
        const KnownPoint point{x, *v};
        // For 1/(x − 0.2) at scale 0.4 and centre 0, columns 0 and 1 give −5 and 5: the signs
        // differ, but narrowing finds no root, so it is a pole.
        if (before && (before->value < 0) != (point.value < 0)) {
            return !SignChangeIsRoot(at, *before, point, goOn);
        }
        before = point;
    }
    // No sign change, as where a curve touches the axis, keeps the column listed.
    return false;
}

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
        if (!row) {
            continue;
        }
        // With scale 0.4 and CentreY 0, row 197 lists as 0.4 × (200 − 197) = 1.2, whatever the
        // exact value was.
        const long double y = CurveRowValue(view, *row);
        std::string line = ToNumberText(x) + "  " + ToNumberText(y);
        if (line != lines.back()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::optional<std::vector<std::string>> FindAxisCrossings(PlotSession& session, int selectedLine) {
    PlotState& state = session.State;
    // Stands before the selection check, so the gauge returns to 0 on every exit.
    const GaugeReset gauge(session);
    if (selectedLine < 1 || selectedLine > GraphSlots) {
        return std::nullopt;
    }
    PlotView shifted = state.View;
    // Puts y = 0 on row CentrePixel, the row read back below.
    shifted.CentreY = 0;
    Raster scratch;
    scratch.Clear();
    const Graph& slot = state.Graphs.Slot(selectedLine);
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
    // A vertical line has no poles.
    std::optional<PreparedFormula> curve;
    // The emptiness test must come first, since front() needs a character.
    if (!slot.FormulaText.empty() && slot.FormulaText.front() != '=') {
        curve.emplace(slot.FormulaText, session.Engine.Functions);
    }
    for (int column = 1; column < PictureSize; ++column) {
        if (scratch.Pixel(column, CentrePixel) != white &&
            !(curve && AtPole(session.Engine, *curve, shifted, column - CentrePixel))) {
            lines.push_back(ToNumberText(ColumnX(shifted, column - CentrePixel)) + "    0");
        }
    }
    return lines;
}

}  // namespace tsifrant::plot
