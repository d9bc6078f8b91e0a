// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

namespace tsifrant::plot {

// How a graph's line is drawn in the big graph, beside its colour, so that graphs of one
// colour, or of a pale one, stay apart.
enum class LineStyle { Solid, Dashed, Dotted, DashDot };

// The style of the graph in slot 1..12: the four in turn.
LineStyle StyleOfSlot(int slot);

Qt::PenStyle PenStyleOf(LineStyle style);

}  // namespace tsifrant::plot
