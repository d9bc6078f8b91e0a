// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "plot_state.h"

namespace tsifrant::plot {

// The view commands. Each reads and checks all its inputs before it changes anything; a
// centre that would leave the 32-bit range is refused with a message, the view unchanged.

enum class PanDirection { Up, Down, Left, Right };

// Moves the view by the step in pixels (stepText) times the scale, rounded, and redraws every
// graph.
void PanView(PlotSession& session, PanDirection direction, std::string_view stepText);

// Makes the pixel (x, y) the centre, to the nearest whole values, and redraws every graph.
// centreSet runs once the new centre is in place, before the redraw.
void RecentreOnClick(PlotSession& session, int x, int y, const std::function<void()>& centreSet);

// The values under the pixel (x, y), unrounded, as number texts.
struct CursorValue {
    std::string X;
    std::string Y;
};
CursorValue ShowCursorValue(const PlotView& view, int x, int y);

// The centre from two typed numbers, rounded, then every graph redrawn.
void SetCentre(PlotSession& session, std::string_view xText, std::string_view yText);

// A vertical line at the typed x over the whole picture, in the pen the last drawing left.
void DrawLineAtX(PlotSession& session, std::string_view xText);

// The centre as the fields show it: a whole number, a minus sign for negatives.
std::string CentreText(std::int32_t centre);

}  // namespace tsifrant::plot
