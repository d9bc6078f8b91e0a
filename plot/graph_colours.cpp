// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph_colours.h"

#include <algorithm>

namespace tsifrant::plot {

ColourValue PickRandomColour(std::mt19937& random, std::span<const ColourValue> taken) {
    const auto isTaken = [&](ColourValue colour) {
        return std::find(taken.begin(), taken.end(), colour) != taken.end();
    };
    const bool anyFree =
        std::any_of(GraphColourTable.begin(), GraphColourTable.end(),
                    [&](const GraphColour& entry) { return !isTaken(entry.Value); });
    // Picks again until a free colour comes: each free colour stays equally likely, and a pick
    // that was free anyway is the one it always was, so a seeded sequence keeps its colours.
    std::uniform_int_distribution<int> pick(1, static_cast<int>(GraphColourTable.size()));
    for (;;) {
        const ColourValue colour = GraphColourTable[pick(random) - 1].Value;
        if (!anyFree || !isTaken(colour)) {
            return colour;
        }
    }
}

std::string_view ColourName(ColourValue colour) {
    for (const GraphColour& entry : GraphColourTable) {
        if (entry.Value == colour) {
            return entry.Name;
        }
    }
    return {};
}

}  // namespace tsifrant::plot
