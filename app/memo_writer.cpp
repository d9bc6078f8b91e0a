// SPDX-License-Identifier: GPL-3.0-or-later
#include "memo_writer.h"

#include "answer_lines.h"

namespace tsifrant {

// Turns a scan's events into text: matches and runs become pieces of the capped answer, refined
// roots and runs become lines of a separate list, and Clear empties both but keeps the
// onRefinement handler.
void MemoWriter::Clear() {
    answer_.Clear();
    refinedLines_.clear();
    end_ = {};
}

void MemoWriter::Match(double x) {
    answer_.Add(MatchPiece(x));
}

void MemoWriter::Run(const FoundRun& run, bool) {
    answer_.Add(RunPiece(run));
}

void MemoWriter::RefinementStarts() {
    if (onRefinement_) {
        onRefinement_();
    }
}

void MemoWriter::RefinedRoot(const Root& root) {
    refinedLines_.push_back(RootLine(root));
}

void MemoWriter::KeptRun(const FoundRun& run, const RefinedRun* refined) {
    // A run that comes with a null refined gets no line.
    if (refined) {
        refinedLines_.push_back(RunLine(run, *refined));
    }
}

std::string MemoWriter::CutNote(SolverScan kind) const {
    return CutAnswerNote(kind, MemoLimit, answer_.Left());
}

}  // namespace tsifrant
