// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "plot_view.h"
#include "raster.h"

namespace tsifrant::plot {

// The light grey of the grid lines, the desktop's button face.
inline constexpr ColourValue GridColour = 0xF0F0F0;

struct PenChange {
    ColourValue Colour;
};
struct Segment {
    std::int64_t X0, Y0, X1, Y1;
};
struct Label {
    std::int64_t X, Y;
    std::string Text;
};
// One step of a background; later steps cover earlier ones.
using BackgroundStep = std::variant<PenChange, Segment, Label>;
using StepSink = std::function<void(const BackgroundStep&)>;

// The steps of each background, handed over one by one as they are worked out, so that a
// fault (a zero scale, a rounding out of range) stops the drawing where it arises.
//
// Axes: two axes through the value 0 with a tick and a two-decimal label every 20 pixels.
void PlanAxes(const PlotView& view, const StepSink& sink);
// Grid: lines every 20 pixels at fixed pixels, labelled to one decimal.
void PlanGrid(const PlotView& view, const StepSink& sink);

void Paint(const BackgroundStep& step, Raster& picture);
void DrawAxes(const PlotView& view, Raster& picture);
void DrawGrid(const PlotView& view, Raster& picture);
// The grid or the axes, as the view's BackgroundMode says.
void DrawBackground(const PlotView& view, Raster& picture);
void ClearPicture(Raster& picture);

}  // namespace tsifrant::plot
