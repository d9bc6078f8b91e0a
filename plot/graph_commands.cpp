// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph_commands.h"

#include <vector>

#include "background.h"
#include "graph_colours.h"
#include "trace.h"

namespace tsifrant::plot {

namespace {

// Marks an AddGraph as running for its lifetime.
class AddingGraph {
  public:
    explicit AddingGraph(PlotState& state) : state_(state) { state_.AddingGraph = true; }
    // Runs on an exception too, so a fault while redrawing doesn't leave AddGraph refusing every
    // later call.
    ~AddingGraph() { state_.AddingGraph = false; }
    AddingGraph(const AddingGraph&) = delete;
    AddingGraph& operator=(const AddingGraph&) = delete;

  private:
    PlotState& state_;
};

void DrawCleanBackground(PlotState& state) {
    // A background only draws over what is there, so old curves have to be cleared first.
    ClearPicture(state.Picture);
    DrawBackground(state.View, state.Picture);
}

}  // namespace

bool StoreGraph(PlotState& state, const std::string& formula, AngleUnit lineAngleMode) {
    std::vector<ColourValue> drawn;
    for (const Graph& slot : state.Graphs.Slots) {
        if (!slot.FormulaText.empty()) {
            drawn.push_back(slot.PenColour);
        }
    }
    // The pick comes before the slot check, so a full list still advances Random and changes
    // CurrentPenColour.
    state.CurrentPenColour = PickRandomColour(state.Random, drawn);
    const std::optional<int> free = state.Graphs.FirstFreeSlot();
    if (!free) {
        return false;
    }
    state.Graphs.Slot(*free) = Graph{formula, state.CurrentPenColour, lineAngleMode};
    state.Graphs.Line(*free) = GraphLine(formula, state.CurrentPenColour);
    CountGraphs(state);
    return true;
}

void AddGraph(PlotSession& session, const std::string& formula) {
    PlotState& state = session.State;
    // This check has to come before the guard is made: a refused call that built one would clear
    // the running call's flag on its way out.
    if (state.AddingGraph) {
        return;
    }
    const AddingGraph adding(state);
    const GaugeReset gauge(session);
    DrawCleanBackground(state);
    // The picture is already cleared by now, so a full list shows the message and still redraws
    // the graphs it holds.
    if (!StoreGraph(state, formula, session.Engine.AngleMode)) {
        session.Show(MaximumGraphsMessage);
    }
    RedrawGraphs(session);
}

void DrawSelectedGraph(PlotSession& session, int selectedLine) {
    PlotState& state = session.State;
    if (const std::optional<int> number = state.Graphs.FilledSlot(selectedLine)) {
        ClearPicture(state.Picture);
        // Set by hand for the single curve, though the list may hold more; DrawAllGraphs calls
        // CountGraphs before it redraws.
        state.GraphCount = 1;
        DrawBackground(state.View, state.Picture);
        const Graph& slot = state.Graphs.Slot(*number);
        state.CurrentPenColour = slot.PenColour;
        if (TraceGraph(session, state.View, state.Picture, slot.FormulaText, slot.LineAngleMode) ==
            ProgressAnswer::Stop) {
            // A stopped trace leaves without ResetGauge; a finished one, or a line with no filled
            // slot, goes on to it.
            return;
        }
    }
    ResetGauge(session);
}

void DrawAllGraphs(PlotSession& session) {
    PlotState& state = session.State;
    DrawCleanBackground(state);
    CountGraphs(state);
    if (RedrawGraphs(session) == ProgressAnswer::Stop) {
        return;
    }
    ResetGauge(session);
}

void DeleteSelectedGraph(PlotSession& session, int selectedLine) {
    PlotState& state = session.State;
    // The heading (0) and no selection (−1) delete nothing, yet the redraw below still runs.
    if (selectedLine >= 1 && selectedLine <= GraphSlots) {
        // An empty formula is what makes StoreGraph skip a slot's colour, so the colour left
        // behind here can be picked again. The other slots keep their numbers.
        state.Graphs.Slot(selectedLine).FormulaText.clear();
        state.Graphs.Line(selectedLine).clear();
    }
    CountGraphs(state);
    DrawCleanBackground(state);
    if (RedrawGraphs(session) == ProgressAnswer::Stop) {
        return;
    }
    ResetGauge(session);
}

void DeleteAllGraphs(PlotSession& session) {
    PlotState& state = session.State;
    for (int number = 1; number <= GraphSlots; ++number) {
        state.Graphs.Slot(number).FormulaText.clear();
        state.Graphs.Line(number).clear();
    }
    DrawCleanBackground(state);
}

}  // namespace tsifrant::plot
