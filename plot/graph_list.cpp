// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph_list.h"

#include "graph_colours.h"
#include "substitution.h"

namespace tsifrant::plot {

// Finds taken and free slots, with an empty formula text as the sole mark of a free one, and
// builds the text shown for a graph.
std::optional<int> GraphList::FilledSlot(int lineNumber) const {
    if (lineNumber < 1 || lineNumber > GraphSlots || Slots[lineNumber - 1].FormulaText.empty()) {
        return std::nullopt;
    }
    return lineNumber;
}

std::optional<int> GraphList::FirstFreeSlot() const {
    for (int number = 1; number <= GraphSlots; ++number) {
        if (Slots[number - 1].FormulaText.empty()) {
            return number;
        }
    }
    return std::nullopt;
}

std::string GraphLine(std::string_view formula, ColourValue colour) {
    return "Y=" + ReplaceUnknown(formula, "X") + "  " + std::string(ColourName(colour));
}

}  // namespace tsifrant::plot
