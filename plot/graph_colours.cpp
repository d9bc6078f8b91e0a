// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph_colours.h"

namespace tsifrant::plot {

ColourValue PickRandomColour(std::mt19937& random) {
    std::uniform_int_distribution<int> pick(1, static_cast<int>(GraphColourTable.size()));
    return GraphColourTable[pick(random) - 1].Value;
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
