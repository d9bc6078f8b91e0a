// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QSizeF>
#include <vector>

#include "curve_sampling.h"
#include "smooth_scene.h"

class QPaintDevice;
class QPainter;

namespace tsifrant::plot {

// How the curves reach the paint device: in the picture's own units, or as polylines in value
// coordinates under the painter's transform (for SVG, whose points then are the curves' values).
enum class CurveCoordinates { Picture, Values };

// The size of the labels, in points.
inline constexpr double LabelPointSize = 9;
// The width of a curve's pen, in the picture's units.
inline constexpr double CurvePenWidth = 1.5;

// Paints the scene over a picture size units wide and high on the painter's device: background,
// grid, shaded regions, axes with round ticks and their labels, curves (samples in the order of
// the scene's curves), vertical lines, marks, the trace marker and the legend.
void PaintSmoothScene(QPainter& painter, QSizeF size, const SmoothScene& scene,
                      const std::vector<SampledCurve>& curves,
                      CurveCoordinates coordinates = CurveCoordinates::Picture);

// Paints the scene's marks and trace marker alone, over a picture already painted: the window
// lays them over its drawing as the pointer moves.
void PaintSceneMarks(QPainter& painter, QSizeF size, const SmoothScene& scene);

// Where the legend goes: the corner (top right, top left, bottom right, bottom left, the first
// of the least covered) whose box hides the fewest curve points; empty without a legend.
// The labels are measured for the device (the screen's when null).
QRectF LegendBox(QSizeF size, const SmoothScene& scene, const std::vector<SampledCurve>& curves,
                 QPaintDevice* device = nullptr);

}  // namespace tsifrant::plot
