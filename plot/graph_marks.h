// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine_context.h"
#include "extrema.h"
#include "graph_list.h"
#include "refined_crossings.h"
#include "work_progress.h"

namespace tsifrant::plot {

// What the marks of a traced graph are found from, copied so that another thread may find
// them while the list, the view and the engine change.
struct MarksAsked {
    EngineContext Engine;
    Graph Traced;
    std::vector<Graph> Others;  // the other filled slots, in order
    XRange Range;
    int Points = 0;  // grid intervals of the crossings' search
};

// The traced graph's refined crossings, with the x axis first, and its extrema.
struct GraphMarks {
    std::vector<RefinedCrossing> Crossings;
    std::size_t AxisCrossings = 0;
    std::vector<Extremum> Extrema;
};

// The marks of the traced graph in the range: its crossings with the x axis and with each of
// the others, and its extrema. Nothing when the progress stopped the search.
std::optional<GraphMarks> FindGraphMarks(const MarksAsked& asked, WorkProgress& progress);

}  // namespace tsifrant::plot
