// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot_state.h"

#include <algorithm>

namespace tsifrant::plot {

void PlotSession::Show(std::string_view message) const {
    if (ShowMessage) {
        ShowMessage(std::string(message));
    }
}

void CountGraphs(PlotState& state) {
    state.GraphCount = static_cast<std::uint8_t>(
        std::count_if(state.Graphs.Slots.begin(), state.Graphs.Slots.end(),
                      [](const Graph& slot) { return !slot.FormulaText.empty(); }));
}

void AddToGauge(PlotState& state, int amount) {
    state.Gauge = std::min(100, state.Gauge + amount);
}

}  // namespace tsifrant::plot
