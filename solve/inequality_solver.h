// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "engine_context.h"
#include "relation.h"
#include "scan_answer.h"
#include "scan_refinement.h"
#include "scan_settings.h"
#include "work_progress.h"

namespace tsifrant {

// Scans the grid of settings for the runs of consecutive points at which left stands in the
// relation to right: each run is handed to answer as it closes, "  [start , end]", and a run
// still open at the end (also after a stop) last, "  [start , x(Max))" with x the scan's
// current point. A point at which a side cannot be evaluated closes the open run.
// ConversionError and ArithmeticFault end the scan at once, after the closed runs. With ends,
// the points around the ends of the runs are collected for refining them.
void SolveInequality(EngineContext& engine, std::string_view left, std::string_view right,
                     RelationCode relation, const ScanSettings& settings, WorkProgress& progress,
                     const AnswerSink& answer, RunEnds* ends = nullptr);

}  // namespace tsifrant
