// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include "curve_sampling.h"
#include "drawing_workers.h"

namespace tsifrant::plot {

// Columns a worker samples of one curve at a time.
inline constexpr int ShareColumns = 256;

// Every curve sampled over the frame on the workers, in shares of ShareColumns columns, each
// worker with its own values of each curve. Nothing when cancelled is set before the last
// share is done.
std::optional<std::vector<SampledCurve>> SampleCurves(const std::vector<CurveValuesMaker>& curves,
                                                      const SamplingFrame& frame,
                                                      DrawingWorkers& workers,
                                                      const std::atomic<bool>* cancelled = nullptr);

}  // namespace tsifrant::plot
