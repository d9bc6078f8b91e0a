// SPDX-License-Identifier: GPL-3.0-or-later
#include "answer_lines.h"

#include "number_text.h"

namespace tsifrant {

namespace {

// Formats found roots and runs as text, with RunLine preferring refined ends to the found ones;
// this closing carries its own final bracket, so nothing is added after it.
constexpr std::string_view OpenEnd = "(Max))";

}  // namespace

std::string MatchPiece(double x) {
    return "  " + ToNumberText(x);
}

std::string RunPiece(const FoundRun& run) {
    return "  [" + ToNumberText(run.start) + " , " + ToNumberText(run.end) +
           std::string(run.openAtEnd ? OpenEnd : "]");
}

std::string_view KindName(RootKind kind) {
    return kind == RootKind::Touch ? "touch" : "crossing";
}

std::string RootLine(const Root& root) {
    return ToNumberText(root.x) + (root.kind == RootKind::Touch ? "  касание" : "");
}

std::string RunLine(const FoundRun& run, const RefinedRun& refined) {
    // Each end falls back separately, so a line may mix a refined start with a found end.
    const std::string start = ToNumberText(refined.start ? *refined.start : run.start);
    const std::string end = ToNumberText(refined.end ? *refined.end : run.end);
    const std::string_view opening = refined.start && refined.endsOpen ? "(" : "[";
    // A refined end takes precedence over openAtEnd. With endsOpen, a found start 1 and a refined
    // end 2 give "[1 , 2)".
    const std::string_view closing = run.openAtEnd && !refined.end     ? OpenEnd
                                     : refined.end && refined.endsOpen ? ")"
                                                                       : "]";
    return std::string(opening) + start + " , " + end + std::string(closing);
}

}  // namespace tsifrant
