// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "inequality_solver.h"
#include "root_refinement.h"
#include "scan_refinement.h"

namespace tsifrant {

// An equation's match as its answer shows it: two blanks and the point's number text.
std::string MatchPiece(double x);

// A run as an inequality's answer shows it: "  [start , end]", or "  [start , end(Max))" for a
// run still open at the end of the scan.
std::string RunPiece(const FoundRun& run);

// The name of a root's kind as csv and json write it: crossing or touch.
std::string_view KindName(RootKind kind);

// A refined root as the list of refined roots shows it: its number text, followed by two
// blanks and «касание» for a touching root.
std::string RootLine(const Root& root);

// A run as the list shows it: written as the answer writes it, each refined end in place of
// the scan's, and open ("(" or ")") where the relation is strict.
std::string RunLine(const FoundRun& run, const RefinedRun& refined);

}  // namespace tsifrant
