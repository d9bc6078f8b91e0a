// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include "drawing_log.h"

namespace tsifrant::plot {

// The logged drawing of the 400 × 400 picture as an SVG document of the same size: lines as
// vector lines through the pixel centres, dots as pixel squares, labels as text on their white
// boxes, in the order they were drawn over a white ground.
QByteArray SvgDrawing(const DrawingLog& log);

}  // namespace tsifrant::plot
