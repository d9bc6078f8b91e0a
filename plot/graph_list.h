// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine_context.h"
#include "raster.h"

namespace tsifrant::plot {

inline constexpr int GraphSlots = 12;
inline constexpr std::string_view GraphListHeading = "Список графиков:";
inline constexpr std::string_view MaximumGraphsMessage = "Максимум графиков";

// One graph: the formula as typed (empty: the slot is free), its colour, and the AngleMode in
// force when it was added. Curves are always evaluated in radians; only a vertical line ("=…")
// is evaluated in the graph's own LineAngleMode, so it stays where it was first drawn.
struct Graph {
    std::string FormulaText;
    ColourValue PenColour = Black;
    AngleUnit LineAngleMode = Degrees;
};

// Slots 1..12 and the list lines that show them; line n belongs to slot n, line 0 is the
// heading. A line is written when its slot is filled or freed, so the two can differ (an empty
// formula added leaves its slot free under a written line).
struct GraphList {
    std::array<Graph, GraphSlots> Slots;
    std::array<std::string, GraphSlots> Lines;

    Graph& Slot(int number) { return Slots[number - 1]; }
    std::string& Line(int number) { return Lines[number - 1]; }
    // A filled slot's number when the list line number names one.
    std::optional<int> FilledSlot(int lineNumber) const;
    std::optional<int> FirstFreeSlot() const;
};

// "Y=" + the formula with every "#" written "X" + two blanks + the colour's name.
std::string GraphLine(std::string_view formula, ColourValue colour);

}  // namespace tsifrant::plot
