// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string_view>

#include "engine_context.h"
#include "root_candidates.h"
#include "scan_settings.h"
#include "work_progress.h"

namespace tsifrant {

// Receives each point at which an equation's sides match, in the order of the scan.
using MatchSink = std::function<void(double x)>;

// Scans the grid of settings for the points at which left = right: each match is handed to
// match as it is found, in the order of the scan. With
// a rounding factor f the two values agree after rounding to a multiple of 1 ÷ f; with f = 0
// the two value texts must be identical. A point at which a side cannot be evaluated is
// skipped. ConversionError and ArithmeticFault end the scan at once, after the matches found
// before. With candidates, the places where left − right may have a root are collected from
// the points the scan covered.
void SolveEquation(EngineContext& engine, std::string_view left, std::string_view right,
                   const ScanSettings& settings, WorkProgress& progress, const MatchSink& match,
                   RootCandidates* candidates = nullptr);

}  // namespace tsifrant
