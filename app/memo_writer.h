// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "nothing_found.h"
#include "scan_answer.h"
#include "scan_job.h"

namespace tsifrant {

// The most of an answer the memo shows.
inline constexpr std::size_t MemoLimit = 4 * 1024 * 1024;

// Writes a scan's events as the solver page shows them: the answer's pieces, its start up to
// MemoLimit and the count of the pieces past it, and the lines of the list of refined roots
// (or runs). onRefinement runs when the refinement after the scan begins.
class MemoWriter : public ScanEvents {
  public:
    MemoWriter() : answer_(MemoLimit) {}

    void Clear();
    void OnRefinement(std::function<void()> onRefinement) {
        onRefinement_ = std::move(onRefinement);
    }

    void Match(double x) override;
    void Run(const FoundRun& run, bool kept) override;
    void RefinementStarts() override;
    void RefinedRoot(const Root& root) override;
    void KeptRun(const FoundRun& run, const RefinedRun* refined) override;
    void End(const ScanEnd& end) override { end_ = end; }

    const std::string& Text() const { return answer_.Text(); }
    // The pieces past MemoLimit, not kept.
    std::size_t Left() const { return answer_.Left(); }
    // The line under an answer cut at MemoLimit.
    std::string CutNote(SolverScan kind) const;
    const std::vector<std::string>& RefinedLines() const { return refinedLines_; }
    const ScanEnd& Ending() const { return end_; }

  private:
    AnswerHead answer_;
    std::vector<std::string> refinedLines_;
    ScanEnd end_;
    std::function<void()> onRefinement_;
};

}  // namespace tsifrant
