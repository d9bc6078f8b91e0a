// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace.h"

#include <cmath>
#include <exception>

#include "bracket_evaluator.h"
#include "checked_arithmetic.h"
#include "number_text.h"
#include "rounding.h"
#include "substitution.h"

namespace tsifrant::plot {

namespace {

// Evaluates formulas and draws them on the raster picture. RedrawGraphs hands each filled slot to
// TraceGraph, which draws a vertical line for a text starting with "=" and otherwise goes column
// by column: ColumnX gives x, FormulaValue the value, PlottedRow the row. The session carries the
// pen colour, the graph count and the gauge, and CurrentPenColour must be set before TraceGraph.
// The engine is shared with events served between columns, so its angle mode is changed only
// around an evaluation. EvaluatesAnywhere follows the same path without drawing.
constexpr std::int64_t TraceRowLimit = 999;

// The value is read back from the text of the engine's answer; a refused answer gives nothing.
std::optional<long double> Evaluate(EngineContext& engine, const std::string& text) {
    const Outcome answer = EvaluateExpression(engine, NormalizeExpressionText(text));
    if (answer.IsRefused()) {
        return std::nullopt;
    }
    return ReadNumber(answer.Text());
}

void TraceVerticalLine(PlotSession& session, const PlotView& view, Raster& picture,
                       const std::string& formula, AngleUnit lineAngleMode) {
    const std::optional<long double> v =
        VerticalLineValue(session.Engine, formula.substr(1), lineAngleMode);
    if (!v) {
        return;
    }
    DrawVerticalLine(view, picture, *v);
}

ProgressAnswer TraceCurve(PlotSession& session, const PlotView& view, Raster& picture,
                          const std::string& formula) {
    PlotState& state = session.State;
    // Prepared once for all columns, before the first event can run.
    const PreparedFormula prepared(formula, session.Engine.Functions);
    bool joined = false;
    long double progress = 0;
    for (int i = -CentrePixel; i <= CentrePixel; ++i) {
        // Between two columns the window serves its events: it stays live during a long trace,
        // and closing it ends the trace here (the answer Stop).
        if (session.Proceed() == ProgressAnswer::Stop) {
            return ProgressAnswer::Stop;
        }
        // Each graph gets an equal share of the gauge's 100. With two graphs a column adds 100 /
        // 800 = 0.125; the ninth brings 1.125, of which 1 goes to the gauge and 0.125 is carried
        // on.
        progress += CheckedQuotient(100, state.GraphCount * PictureSize);
        if (progress > 1) {
            const long double whole = std::floor(progress);
            AddToGauge(session, static_cast<int>(whole));
            progress -= whole;
        }
        if (session.Proceed() == ProgressAnswer::Stop) {
            return ProgressAnswer::Stop;
        }
        const std::optional<long double> v =
            FormulaValue(session.Engine, prepared, ColumnX(view, i));
        // The limit reaches well beyond the picture's rows, so a curve leaving it is still drawn
        // towards the point outside.
        const std::optional<std::int64_t> row =
            v ? PlottedRow(view, *v, TraceRowLimit) : std::nullopt;
        if (!row) {
            // Ends the stretch, so the next plotted column starts a new one and no line bridges
            // the gap.
            joined = false;
            continue;
        }
        const int column = CentrePixel + i;
        if (i == -CentrePixel || !joined) {
            picture.SetPixel(column, *row, state.CurrentPenColour);
            // Without this move the line below would start from the last pixel before the gap. At
            // the first column of a stretch it then ends where it starts.
            picture.MoveTo(column, *row);
            joined = true;
        }
        picture.LineTo(column, *row);
    }
    return ProgressAnswer::GoOn;
}

}  // namespace

long double ColumnX(const PlotView& view, int i) {
    // Rounded in hundredths: 1.234 becomes 123.4, then 123, then 1.23. In a view 1 wide the
    // columns are 0.0025 apart, so about four neighbours share an x.
    return RoundToInteger(Finite(ColumnToValue(view, CentrePixel + i) * 100)) / 100.0L;
}

void DrawVerticalLine(const PlotView& view, Raster& picture, long double x) {
    const std::int64_t column = LineColumn(view, x);
    // From just above the picture to past its bottom.
    picture.MoveTo(column, -1);
    picture.LineTo(column, PictureSize + 10);
}

std::optional<std::int64_t> PlottedRow(const PlotView& view, long double v, std::int64_t limit) {
    const long double row = CurveRow(view, v);
    // Beyond ±2^62 the row is far outside any limit and may be too large to round.
    if (std::fabs(row) > 0x1p62L) {
        return std::nullopt;
    }
    // The check above keeps the row within what a 64-bit integer holds. Both limits count as
    // inside: with 999, row -999 is kept and 1000 is not.
    const std::int64_t rounded = RoundToInteger(row);
    if (rounded < -limit || rounded > limit) {
        return std::nullopt;
    }
    return rounded;
}

std::optional<long double> VerticalLineValue(EngineContext& engine, const std::string& formula,
                                             AngleUnit lineAngleMode) {
    // Must be a named object: a temporary would end, and restore the mode, before the evaluation.
    const AngleModeOverride recorded(engine, lineAngleMode);
    return Evaluate(engine, formula);
}

std::optional<long double> FormulaValue(EngineContext& engine, const PreparedFormula& formula,
                                        long double x) {
    // Declared outside the block so that it outlives the override.
    FormulaResult result;
    {
        // Only around the evaluation: events run between columns see the user's own mode.
        const AngleModeOverride radians(engine, Radians);
        formula.Evaluate(engine, x, result);
    }
    if (result.IsRefused()) {
        return std::nullopt;
    }
    return result.Number();
}

ProgressAnswer TraceGraph(PlotSession& session, const PlotView& view, Raster& picture,
                          std::string formula, AngleUnit lineAngleMode) {
    // Lines are drawn with the picture's pen, set once here, while the dot at the start of each
    // stretch takes CurrentPenColour directly.
    picture.SetPen(session.State.CurrentPenColour);
    if (!formula.empty() && formula.front() == '=') {
        TraceVerticalLine(session, view, picture, formula, lineAngleMode);
        return ProgressAnswer::GoOn;
    }
    return TraceCurve(session, view, picture, formula);
}

bool EvaluatesAnywhere(EngineContext& engine, const PlotView& view, const std::string& formula,
                       AngleUnit lineAngleMode) {
    try {
        if (!formula.empty() && formula.front() == '=') {
            return VerticalLineValue(engine, formula.substr(1), lineAngleMode).has_value();
        }
        const PreparedFormula prepared(formula, engine.Functions);
        for (int i = -CentrePixel; i <= CentrePixel; ++i) {
            // The first value settles it, even one whose row would lie outside the trace's limit;
            // only a formula without any value costs all the columns.
            if (FormulaValue(engine, prepared, ColumnX(view, i))) {
                return true;
            }
        }
    } catch (const std::exception&) {
        // A fault is the trace's to report; the formula is not known to draw nothing.
        return true;
    }
    return false;
}

ProgressAnswer RedrawGraphs(PlotSession& session) {
    PlotState& state = session.State;
    for (int number = 1; number <= GraphSlots; ++number) {
        const Graph& slot = state.Graphs.Slot(number);
        if (!slot.FormulaText.empty()) {
            // TraceGraph takes its colour from the state, so this comes first. Afterwards the
            // state keeps the colour of the last slot traced.
            state.CurrentPenColour = slot.PenColour;
            if (TraceGraph(session, state.View, state.Picture, slot.FormulaText,
                           slot.LineAngleMode) == ProgressAnswer::Stop) {
                return ProgressAnswer::Stop;
            }
        }
    }
    return ProgressAnswer::GoOn;
}

}  // namespace tsifrant::plot
