// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <atomic>
#include <optional>
#include <vector>

#include "curve_sampling.h"
#include "drawing_workers.h"
#include "smooth_scene.h"

namespace tsifrant::plot {

// The scene's curves sampled for a picture size units wide and high, drawn at pixelRatio
// device pixels a unit, on the workers; nothing when cancelled is set meanwhile.
std::optional<std::vector<SampledCurve>> SampleScene(const SmoothScene& scene, QSizeF size,
                                                     double pixelRatio, DrawingWorkers& workers,
                                                     const std::atomic<bool>* cancelled = nullptr);
// The same on workers of its own, for a picture drawn once.
std::vector<SampledCurve> SampleScene(const SmoothScene& scene, QSizeF size, double pixelRatio);

// Paints the scene's picture onto the image (of size × its device pixel ratio pixels) in bands
// of rows, one a worker (at most four; the calling thread alone without workers), each band
// the same drawing clipped.
void PaintImage(QImage& image, QSizeF size, const SmoothScene& scene,
                const std::vector<SampledCurve>& curves, DrawingWorkers* painters = nullptr);

// The picture of the scene at size × pixelRatio device pixels (the image's device pixel ratio).
QImage SmoothImage(const SmoothScene& scene, QSize size, double pixelRatio = 1);

// The y range that shows the curves' points from from to to: the lowest and highest
// hundredth of them left out, so that a pole does not flatten the rest; a twentieth of the
// span added above and below. Nothing when no point lies there.
std::optional<std::pair<long double, long double>> FittedYRange(
    const std::vector<SampledCurve>& curves, long double from, long double to);

// The picture as SVG: curves as polylines in value coordinates, labels and the legend as text.
QByteArray SmoothSvg(const SmoothScene& scene, QSize size);

// The picture as a one-page PDF of vectors, a unit a pixel at 96 dots per inch.
QByteArray SmoothPdf(const SmoothScene& scene, QSize size);

}  // namespace tsifrant::plot
