// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot_state.h"

#include <algorithm>

namespace tsifrant::plot {

// Carries a command's messages and progress to the window where one is attached, and keeps the
// gauge and graph count. These live in PlotState, which even a const session can change because it
// holds only a reference. Without a progress object the gauge still counts but nothing is
// reported.
void PlotSession::Show(std::string_view message) const {
    if (ShowMessage) {
        ShowMessage(std::string(message));
    }
}

ProgressAnswer PlotSession::Proceed() const {
    return Progress ? Progress->Proceed() : ProgressAnswer::GoOn;
}

void CountGraphs(PlotState& state) {
    state.GraphCount = static_cast<std::uint8_t>(
        std::count_if(state.Graphs.Slots.begin(), state.Graphs.Slots.end(),
                      [](const Graph& slot) { return !slot.FormulaText.empty(); }));
}

namespace {

void ReportGauge(const PlotSession& session) {
    if (session.Progress) {
        const int gauge = session.State.Gauge;
        session.Progress->Report({gauge, 100 - gauge, std::nullopt});
    }
}

}  // namespace

void AddToGauge(const PlotSession& session, int amount) {
    // Adding 10 at 95 gives 100, so the remainder reported beside the gauge does not fall below 0.
    session.State.Gauge = std::min(100, session.State.Gauge + amount);
    ReportGauge(session);
}

void ResetGauge(const PlotSession& session) {
    session.State.Gauge = 0;
    ReportGauge(session);
}

}  // namespace tsifrant::plot
