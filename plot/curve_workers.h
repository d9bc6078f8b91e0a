// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include "curve_sampling.h"

namespace tsifrant::plot {

// Columns a worker samples of one curve at a time.
inline constexpr int ShareColumns = 256;

// The threads a drawing runs on: one for each core the process may use.
int DrawingThreads();

// Every curve sampled over the frame on threads workers (DrawingThreads when 0), in shares of
// ShareColumns columns, each worker with its own values of each curve; the calling thread
// takes shares too. Nothing when cancelled is set before the last share is done.
std::optional<std::vector<SampledCurve>> SampleCurves(const std::vector<CurveValuesMaker>& curves,
                                                      const SamplingFrame& frame, int threads = 0,
                                                      const std::atomic<bool>* cancelled = nullptr);

}  // namespace tsifrant::plot
