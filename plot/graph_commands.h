// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "plot_state.h"

namespace tsifrant::plot {

// The commands of the graph list. A selected line is the list line number: 0 is the heading,
// 1..12 the slots, −1 no selection. Every redraw draws curves in radians, whatever AngleMode
// the other pages are in; a vertical line in the mode it was added under.

// Gives the formula a random colour that no graph of the list has while one of the nine is
// free, and stores it in the lowest free slot with its list line and the AngleMode a vertical
// line keeps; false when all twelve slots are taken. Draws nothing.
bool StoreGraph(PlotState& state, const std::string& formula, AngleUnit lineAngleMode);

// Stores the formula in the lowest free slot with a random colour and the AngleMode in force,
// and redraws every graph. "Максимум графиков" when all slots are taken. An AddGraph started
// while another runs (a key held down) is refused without a word.
void AddGraph(PlotSession& session, const std::string& formula);
// Shows only the selected graph.
void DrawSelectedGraph(PlotSession& session, int selectedLine);
void DrawAllGraphs(PlotSession& session);
void DeleteSelectedGraph(PlotSession& session, int selectedLine);
// Empties the list and leaves the background alone on the picture.
void DeleteAllGraphs(PlotSession& session);

}  // namespace tsifrant::plot
