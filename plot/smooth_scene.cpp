// SPDX-License-Identifier: GPL-3.0-or-later
#include "smooth_scene.h"

#include <exception>
#include <memory>

#include "substitution.h"
#include "trace.h"

namespace tsifrant::plot {

// Builds the scene that the big graph paints from the graph list. A formula starting with "=" is
// evaluated once here and becomes a fixed line, while any other is prepared and handed to
// FormulaCurve as a maker of values. Both take their legend text from LegendLine. Grid, legend,
// marks, shading and trace marker keep their defaults.
std::string LegendLine(const std::string& formula) {
    if (!formula.empty() && formula.front() == '=') {
        return "X=" + formula.substr(1);
    }
    return "Y=" + ReplaceUnknown(formula, "X");
}

SmoothScene GraphScene(EngineContext& engine, const GraphList& graphs, const SmoothView& view) {
    SmoothScene scene;
    scene.View = view;
    for (int slot = 1; slot <= GraphSlots; ++slot) {
        // Slot numbers start at 1 and the array at 0; StyleOfSlot below takes the number, not the
        // index.
        const Graph& graph = graphs.Slots[slot - 1];
        const std::string& text = graph.FormulaText;
        if (text.empty()) {
            continue;
        }
        const LineStyle style = StyleOfSlot(slot);
        if (text.front() == '=') {
            std::optional<long double> x;
            try {
                x = VerticalLineValue(engine, text.substr(1), graph.LineAngleMode);
            } catch (const std::exception&) {
                // A line whose value faults is not drawn, as on the page.
            }
            // Empty both after a refusal and after a fault.
            if (x) {
                scene.Lines.push_back({*x, graph.PenColour, style, LegendLine(text)});
            }
            continue;
        }
        auto formula = std::make_shared<const PreparedFormula>(text, engine.Functions);
        scene.Curves.push_back(
            {FormulaCurve(engine, std::move(formula)), graph.PenColour, style, LegendLine(text)});
    }
    return scene;
}

}  // namespace tsifrant::plot
