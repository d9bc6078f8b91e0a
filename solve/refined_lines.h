// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "root_refinement.h"
#include "scan_refinement.h"

namespace tsifrant {

// The name of a root's kind as csv and json write it: crossing or touch.
std::string_view KindName(RootKind kind);

// A refined root as the list of refined roots shows it: its number text, followed by two
// blanks and «касание» for a touching root.
std::string RootLine(const Root& root);

// One run of an inequality's answer, "  [start , end]" or "  [start , end(Max))" for a run
// still open at the end of the scan.
struct AnswerRun {
    std::string_view Start;
    std::string_view End;
    bool OpenAtEnd = false;
};

// The runs of an inequality's answer text, in its order.
std::vector<AnswerRun> AnswerRuns(std::string_view answer);

// A run as the list shows it: written as the answer writes it, each refined end in place of
// the scan's, and open ("(" or ")") where the relation is strict.
std::string RunLine(const AnswerRun& run, const RefinedRun& refined);

}  // namespace tsifrant
