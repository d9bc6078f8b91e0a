// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "curve_values.h"
#include "graph_list.h"
#include "line_styles.h"
#include "smooth_view.h"

namespace tsifrant::plot {

// A curve of the big graph: the graphs' own, and any further one drawn beside them (a
// derivative, dashed); LegendText empty keeps it out of the legend.
struct SceneCurve {
    CurveValuesMaker Values;
    ColourValue Colour = Black;
    LineStyle Style = LineStyle::Solid;
    std::string LegendText;
};

// A vertical line "=…" at its value.
struct SceneLine {
    long double X = 0;
    ColourValue Colour = Black;
    LineStyle Style = LineStyle::Solid;
    std::string LegendText;
};

// A small dot on the picture: a refined crossing, an extremum.
struct SceneMark {
    long double X = 0;
    long double Y = 0;
    ColourValue Colour = Black;
};

// The area between curve Curve (an index into Curves) and the x axis, or curve Other, from
// XFrom to XTo, shaded in a pale form of the colour.
struct ShadedRegion {
    long double XFrom = 0;
    long double XTo = 0;
    int Curve = 0;
    std::optional<int> Other;
    ColourValue Colour = Black;
};

// The point being read on a curve.
struct TraceMarker {
    long double X = 0;
    long double Y = 0;
    ColourValue Colour = Black;
};

// Everything the big graph's drawing shows.
struct SmoothScene {
    SmoothView View;
    bool Grid = false;
    bool Legend = false;
    std::vector<SceneCurve> Curves;
    std::vector<SceneLine> Lines;
    std::vector<SceneMark> Marks;
    std::vector<ShadedRegion> Shaded;
    std::optional<TraceMarker> Trace;
};

// The legend's line of a formula: "Y=" and the formula with "#" written "X"; "X=" and the rest
// for a vertical line "=…".
std::string LegendLine(const std::string& formula);

// The scene of the filled slots of the list, slot 1 first, over the view: curves in radians
// prepared with the engine's functions, vertical lines at their values in their own angle mode
// (a line without a value is left out), each in its colour and its slot's style.
SmoothScene GraphScene(EngineContext& engine, const GraphList& graphs, const SmoothView& view);

}  // namespace tsifrant::plot
