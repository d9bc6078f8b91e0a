// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph_extrema.h"

#include <memory>

#include "formula_curve.h"
#include "number_text.h"
#include "points.h"
#include "prepared_formula.h"

namespace tsifrant::plot {

namespace {

// Asks the session's progress whether to go on while the workers refine.
class SessionProgress : public WorkProgress {
  public:
    explicit SessionProgress(const PlotSession& session) : session_(session) {}

    ProgressAnswer Proceed() override {
        // The session's answer goes through the latch as a plain "stop or not", and the latch's
        // answer is what the search sees.
        return latch_.Answer(session_.Proceed() == ProgressAnswer::Stop);
    }

  private:
    const PlotSession& session_;
    StopLatch latch_;
};

}  // namespace

std::optional<std::vector<Extremum>> FindGraphExtrema(PlotSession& session, int line,
                                                      XRange range) {
    if (line < 1 || line > GraphSlots) {
        return std::nullopt;
    }
    // Holds a reference to the session, so it is made for this one search and lives no longer than
    // the call.
    SessionProgress progress(session);
    return FindGraphExtrema(session.Engine, session.State.Graphs.Slot(line), range, progress);
}

std::optional<std::vector<Extremum>> FindGraphExtrema(const EngineContext& engine,
                                                      const Graph& graph, XRange range,
                                                      WorkProgress& progress) {
    const std::string& text = graph.FormulaText;
    if (text.empty() || text.front() == '=') {
        // An empty list rather than an empty optional: the caller can tell "nothing to find here"
        // from a search that was stopped.
        return std::vector<Extremum>{};
    }
    // Prepared once and shared by both makers below, the ordinary curve and the fine one, so the
    // two evaluate the same formula.
    const auto formula = std::make_shared<PreparedFormula>(text, engine.Functions);
    return FindExtrema(CurveMaker(engine, formula), range.From, range.To, progress,
                       FineCurveMaker(engine, formula));
}

std::string ExtremumLine(const Extremum& extremum) {
    std::string line = ToNumberText(extremum.X) + "  " + ToNumberText(extremum.Y) +
                       (extremum.Kind == ExtremumKind::Maximum ? "  максимум" : "  минимум");
    // Only an extremum that is flat over an interval has a Stretch; with ends 1 and 3 the line
    // gains "от 1 до 3" after its kind.
    if (extremum.Stretch) {
        line += "  от " + ToNumberText(extremum.Stretch->From) + " до " +
                ToNumberText(extremum.Stretch->To);
    }
    return line;
}

std::vector<std::string> ExtremumLines(const std::vector<Extremum>& extrema) {
    // The heading is there even without extrema, so the listing is never empty.
    std::vector<std::string> lines{std::string(PointsHeading)};
    for (const Extremum& extremum : extrema) {
        lines.push_back(ExtremumLine(extremum));
    }
    return lines;
}

}  // namespace tsifrant::plot
