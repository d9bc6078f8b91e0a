// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string_view>

#include "engine_context.h"
#include "relation.h"
#include "scan_refinement.h"
#include "scan_settings.h"
#include "work_progress.h"

namespace tsifrant {

// A run of consecutive points at which an inequality holds: its first and last point, and
// whether the scan ended inside it (its end is then the scan's current point).
struct FoundRun {
    double start = 0;
    long double end = 0;
    bool openAtEnd = false;
};

// Receives each run of an inequality's answer, in the order of the scan.
using RunSink = std::function<void(const FoundRun& run)>;

// Scans the grid of settings for the runs of consecutive points at which left stands in the
// relation to right: each run is handed to run as it closes, and a run still open at the end
// (also after a stop) last. A point at which a side cannot be evaluated closes the open run.
// ConversionError and ArithmeticFault end the scan at once, after the closed runs. With ends,
// the points around the ends of the runs are collected for refining them.
void SolveInequality(EngineContext& engine, std::string_view left, std::string_view right,
                     RelationCode relation, const ScanSettings& settings, WorkProgress& progress,
                     const RunSink& run, RunEnds* ends = nullptr);

}  // namespace tsifrant
