// SPDX-License-Identifier: GPL-3.0-or-later
#include "memo_answer.h"

#include "answer_lines.h"

namespace tsifrant {

void MemoAnswer::Clear() {
    answer_.Clear();
    refinedLines_.clear();
    end_ = {};
}

void MemoAnswer::Match(double x) {
    answer_.Add(MatchPiece(x));
}

void MemoAnswer::Run(const FoundRun& run, bool) {
    answer_.Add(RunPiece(run));
}

void MemoAnswer::RefinementStarts() {
    if (onRefinement_) {
        onRefinement_();
    }
}

void MemoAnswer::RefinedRoot(const Root& root) {
    refinedLines_.push_back(RootLine(root));
}

void MemoAnswer::KeptRun(const FoundRun& run, const RefinedRun* refined) {
    if (refined) {
        refinedLines_.push_back(RunLine(run, *refined));
    }
}

std::string MemoAnswer::CutNote(SolverScan kind) const {
    return CutAnswerNote(kind, MemoLimit, answer_.Left());
}

}  // namespace tsifrant
