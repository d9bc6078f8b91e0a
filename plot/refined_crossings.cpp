// SPDX-License-Identifier: GPL-3.0-or-later
#include "refined_crossings.h"

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "number_text.h"
#include "points.h"
#include "prepared_formula.h"
#include "root_candidates.h"
#include "trace.h"

namespace tsifrant::plot {

namespace {

// One graph as the refinement sees it: a curve in radians, or a vertical line at its x.
struct GraphShape {
    std::optional<PreparedFormula> Curve;
    std::optional<long double> LineX;  // for a vertical line, where it gives a value
};

GraphShape ShapeOf(EngineContext& engine, const Graph& graph) {
    const std::string& text = graph.FormulaText;
    if (!text.empty() && text.front() == '=') {
        return {std::nullopt, VerticalLineValue(engine, text.substr(1), graph.LineAngleMode)};
    }
    return {PreparedFormula(text, engine.Functions), std::nullopt};
}

// A curve's value at x, on the engine given; nothing where it cannot be evaluated.
std::optional<long double> CurveValue(EngineContext& engine, const PreparedFormula& curve,
                                      long double x) {
    try {
        const std::optional<long double> v = FormulaValue(engine, curve, x);
        return v && std::isfinite(*v) ? v : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The first curve, less the second where there is one, on the worker's own copy of engine.
FunctionMaker MakerOf(const EngineContext& engine, const PreparedFormula& first,
                      const PreparedFormula* second) {
    return [&engine, &first, second]() -> FunctionOfX {
        auto own = std::make_shared<EngineContext>(engine);
        return [own, &first, second](long double x) -> std::optional<long double> {
            std::optional<long double> v = CurveValue(*own, first, x);
            if (v && second) {
                const std::optional<long double> w = CurveValue(*own, *second, x);
                v = w && std::isfinite(*v - *w) ? std::optional(*v - *w) : std::nullopt;
            }
            return v;
        };
    };
}

// The fine values of MakerOf's function, in radians as the curves are drawn.
FunctionMaker FineMakerOf(const EngineContext& engine, const PreparedFormula& first,
                          const PreparedFormula* second) {
    return [&engine, &first, second]() -> FineFunctionOfX {
        auto own = std::make_shared<EngineContext>(engine);
        own->AngleMode = Radians;
        return [own, &first, second](long double x) -> std::optional<long double> {
            std::optional<long double> v = first.FineValue(*own, x);
            if (v && second) {
                const std::optional<long double> w = second->FineValue(*own, x);
                v = w && std::isfinite(*v - *w) ? std::optional(*v - *w) : std::nullopt;
            }
            return v;
        };
    };
}

// Asks a progress whether to go on while the workers refine, and keeps its stop; without one
// the refinement runs to its end. The gauge belongs to traces, so the count of places refined
// is not shown.
class RefinementOfCrossings : public WorkProgress {
  public:
    explicit RefinementOfCrossings(WorkProgress* asked) : asked_(asked) {}

    ProgressAnswer Proceed() override {
        return latch_.Answer(asked_ != nullptr && asked_->Proceed() == ProgressAnswer::Stop);
    }

    bool Stopped() const { return latch_.Stopped(); }

  private:
    WorkProgress* asked_;
    StopLatch latch_;
};

// Where the refinement looks for sign changes: Points + 1 grid points, the k-th at X(k), and
// a value within HalfPixel of zero counts as a touch of it.
struct CrossingGrid {
    XRange Range;
    int Points = 0;
    std::function<long double(int k)> X;
    long double HalfPixel = 0;
};

// The page's grid: RefinementPointsPerColumn points a column of its picture.
CrossingGrid PageGrid(const PlotView& view) {
    return {VisibleXRange(view), PictureSize * RefinementPointsPerColumn,
            [view](int k) {
                return ColumnToValue(view, static_cast<long double>(k) / RefinementPointsPerColumn);
            },
            view.Scale / 2.0L};
}

// Every root of the first curve (less the second) in the grid's x range, with the first
// curve's value there; nothing when the progress stopped the refinement.
std::optional<std::vector<RefinedCrossing>> RefineCurves(const EngineContext& engine,
                                                         WorkProgress* asked,
                                                         const CrossingGrid& grid,
                                                         const PreparedFormula& first,
                                                         const PreparedFormula* second) {
    const FunctionMaker make = MakerOf(engine, first, second);
    const FunctionOfX f = make();
    RootCandidates candidates;
    for (int k = 0; k <= grid.Points; ++k) {
        const long double x = FifteenDigits(grid.X(k));
        const std::optional<long double> v = f(x);
        candidates.Add(x, v, v && std::fabs(*v) <= grid.HalfPixel);
    }
    candidates.Finish();
    RefinementOfCrossings progress(asked);
    const std::vector<Root> roots =
        candidates.Refine(make, progress, FineMakerOf(engine, first, second));
    if (progress.Stopped()) {
        return std::nullopt;
    }

    std::vector<RefinedCrossing> crossings;
    EngineContext own = engine;
    for (const Root& root : roots) {
        if (root.x < grid.Range.From || root.x > grid.Range.To) {
            continue;
        }
        if (const std::optional<long double> y = CurveValue(own, first, root.x)) {
            crossings.push_back({root.x, *y, root.kind == RootKind::Touch});
        }
    }
    return crossings;
}

// The session's progress, asked between the steps of a refinement.
class SessionProgress : public WorkProgress {
  public:
    explicit SessionProgress(const PlotSession& session) : session_(session) {}
    ProgressAnswer Proceed() override { return session_.Proceed(); }

  private:
    const PlotSession& session_;
};

// The refinement over the page's picture; the workers copy the engine as it is now, whatever
// the events run meanwhile change.
std::optional<std::vector<RefinedCrossing>> RefineOnPage(PlotSession& session,
                                                         const PreparedFormula& first,
                                                         const PreparedFormula* second) {
    const EngineContext engine = session.Engine;
    SessionProgress progress(session);
    return RefineCurves(engine, &progress, PageGrid(session.State.View), first, second);
}

// A vertical line at x meets the curve where the curve has a value there.
std::vector<RefinedCrossing> LineMeetsCurve(PlotSession& session, long double x,
                                            const PreparedFormula& curve) {
    const XRange range = VisibleXRange(session.State.View);
    if (x < range.From || x > range.To) {
        return {};
    }
    EngineContext own = session.Engine;
    if (const std::optional<long double> y = CurveValue(own, curve, x)) {
        return {{x, *y, false}};
    }
    return {};
}

}  // namespace

XRange VisibleXRange(const PlotView& view) {
    return {ColumnToValue(view, 0), ColumnToValue(view, PictureSize)};
}

std::optional<std::vector<RefinedCrossing>> RefineAxisCrossings(PlotSession& session,
                                                                int selectedLine) {
    if (selectedLine < 1 || selectedLine > GraphSlots) {
        return std::nullopt;
    }
    const Graph graph = session.State.Graphs.Slot(selectedLine);
    if (graph.FormulaText.empty()) {
        return std::vector<RefinedCrossing>{};
    }
    const GraphShape shape = ShapeOf(session.Engine, graph);
    if (!shape.Curve) {
        const XRange range = VisibleXRange(session.State.View);
        if (!shape.LineX || *shape.LineX < range.From || *shape.LineX > range.To) {
            return std::vector<RefinedCrossing>{};
        }
        return std::vector<RefinedCrossing>{{*shape.LineX, 0, false}};
    }
    return RefineOnPage(session, *shape.Curve, nullptr);
}

std::optional<std::vector<RefinedCrossing>> RefineGraphCrossings(PlotSession& session,
                                                                 int firstLine, int secondLine) {
    for (const int line : {firstLine, secondLine}) {
        if (line < 1 || line > GraphSlots) {
            return std::nullopt;
        }
    }
    const Graph first = session.State.Graphs.Slot(firstLine);
    const Graph second = session.State.Graphs.Slot(secondLine);
    if (first.FormulaText.empty() || second.FormulaText.empty()) {
        return std::vector<RefinedCrossing>{};
    }
    const GraphShape a = ShapeOf(session.Engine, first);
    const GraphShape b = ShapeOf(session.Engine, second);
    if (a.Curve && b.Curve) {
        return RefineOnPage(session, *a.Curve, &*b.Curve);
    }
    // Two vertical lines never meet in a point; a line without a value is not drawn.
    if (a.Curve && b.LineX) {
        return LineMeetsCurve(session, *b.LineX, *a.Curve);
    }
    if (b.Curve && a.LineX) {
        return LineMeetsCurve(session, *a.LineX, *b.Curve);
    }
    return std::vector<RefinedCrossing>{};
}

std::optional<std::vector<RefinedCrossing>> RefineCrossingsInRange(const EngineContext& engine,
                                                                   const Graph& first,
                                                                   const Graph* second,
                                                                   XRange range, int points,
                                                                   WorkProgress* progress) {
    // The workers copy this one; own is changed and put back by each evaluation here.
    const EngineContext kept = engine;
    EngineContext own = engine;
    const GraphShape a = ShapeOf(own, first);
    const auto within = [&range](long double x) { return x >= range.From && x <= range.To; };
    const CrossingGrid grid{
        range, points,
        [range, points](int k) { return range.From + (range.To - range.From) * k / points; },
        (range.To - range.From) / points};
    if (second == nullptr) {
        if (!a.Curve) {
            return a.LineX && within(*a.LineX) ? std::vector<RefinedCrossing>{{*a.LineX, 0, false}}
                                               : std::vector<RefinedCrossing>{};
        }
        return RefineCurves(kept, progress, grid, *a.Curve, nullptr);
    }
    const GraphShape b = ShapeOf(own, *second);
    if (a.Curve && b.Curve) {
        return RefineCurves(kept, progress, grid, *a.Curve, &*b.Curve);
    }
    const std::optional<long double> lineX = a.Curve ? b.LineX : a.LineX;
    const PreparedFormula* curve = a.Curve ? &*a.Curve : b.Curve ? &*b.Curve : nullptr;
    if (curve == nullptr || !lineX || !within(*lineX)) {
        return std::vector<RefinedCrossing>{};
    }
    if (const std::optional<long double> y = CurveValue(own, *curve, *lineX)) {
        return std::vector<RefinedCrossing>{{*lineX, *y, false}};
    }
    return std::vector<RefinedCrossing>{};
}

std::vector<std::string> RefinedCrossingLines(const std::vector<RefinedCrossing>& crossings) {
    std::vector<std::string> lines{std::string(PointsHeading)};
    for (const RefinedCrossing& crossing : crossings) {
        lines.push_back(ToNumberText(crossing.X) + "  " + ToNumberText(crossing.Y) +
                        (crossing.Touch ? "  касание" : ""));
    }
    return lines;
}

}  // namespace tsifrant::plot
