// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "command_line.h"
#include "document_schema.h"
#include "output.h"
#include "records.h"
#include "scan_job.h"
#include "scan_stop.h"

namespace tsifrant::cli {

// Writes a scan's events as tsifrant-cli answers: text piece by piece on one line and the
// refined roots or runs one a line after it, csv and json one record a point or run as it is
// found. The records of an inequality's kept runs wait for their refined ends.
class ScanWriter : public ScanEvents {
  public:
    ScanWriter(Output& out, Format format, SolverScan kind, bool refine,
               TerminalScanProgress& progress);

    void Match(double x) override;
    void Run(const FoundRun& run, bool kept) override;
    void RefinementStarts() override;
    void RefinedRoot(const Root& root) override;
    void KeptRun(const FoundRun& run, const RefinedRun* refined) override;
    void End(const ScanEnd& end) override;

    const ScanEnd& Ending() const { return end_; }
    bool Stopped() const { return progress_.Stopped() || scanStopped_; }
    bool Empty() const { return found_ == 0; }
    bool RefinedRoots() const { return !roots_.empty(); }

  private:
    void WriteRun(const FoundRun& run, const std::optional<RefinedRun>& refined);

    Output& out_;
    Format format_;
    bool refine_;
    TerminalScanProgress& progress_;
    // json lists an equation's refined roots beside its points, csv after them.
    bool rootsBeside_;
    std::optional<RecordWriter> records_;
    std::size_t found_ = 0;
    // Set once the scan is over: what comes then is written after the progress line is cleared.
    bool scanOver_ = false;
    bool scanStopped_ = false;
    std::vector<Root> roots_;
    std::vector<std::pair<FoundRun, std::optional<RefinedRun>>> keptRuns_;
    ScanEnd end_;
};

}  // namespace tsifrant::cli
