// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_writer.h"

#include "answer_lines.h"
#include "number_text.h"

namespace tsifrant::cli {

namespace {

// Two fields for a refined end: its text and value, or none (null) at the scan's own end.
void AddRefinedEnd(std::vector<Cell>& record, const std::optional<long double>& end) {
    // Both branches add two cells, so the columns that follow keep their places whether or not the
    // end was refined.
    if (end) {
        AddNumber(record, ToNumberText(*end));
    } else {
        record.push_back({"", "null"});
        record.push_back({"", "null"});
    }
}

// A json list of the refined roots, one a line as the records are.
std::string RefinedRootsJson(const std::vector<Root>& roots) {
    // No roots give "[]"; one root gives "[", a line with its object, and "]" on a line of its
    // own. The comma goes before each object but the first, so none trails.
    std::string list = "[";
    for (std::size_t n = 0; n < roots.size(); ++n) {
        const std::string text = ToNumberText(roots[n].x);
        list += n == 0 ? "\n" : ",\n";
        // The value is taken from the same text as the root, so both carry the same digits: the
        // text "2,5" goes with the number 2.5.
        list += "{\"root\":" + JsonString(text) + ",\"value\":" + PointValue(text) +
                ",\"kind\":" + JsonString(KindName(roots[n].kind)) + "}";
    }
    return list + (roots.empty() ? "]" : "\n]");
}

}  // namespace

// records_ is made only for csv and json, so each use of it has to stay behind a check of the
// format. The columns come from the schema for this kind and refine setting, and the cells that
// Match, WriteRun and End push must agree with them in number and order.
ScanWriter::ScanWriter(Output& out, Format format, SolverScan kind, bool refine,
                       TerminalScanProgress& progress)
    : out_(out),
      format_(format),

      refine_(refine),
      progress_(progress),
      rootsBeside_(kind == SolverScan::Equation && format == Format::Json) {
    if (format_ != Format::Text) {
        const DocumentShape shape{.OutputFormat = format_, .Refine = refine};
        const DocumentSchema schema = kind == SolverScan::Equation ? SolveEquationDocument(shape)
                                                                   : SolveInequalityDocument(shape);
        records_.emplace(out, format_, schema.ListName, schema.Columns);
    }
}

void ScanWriter::Match(double x) {
    ++found_;
    if (format_ == Format::Text) {
        out_ << MatchPiece(x);
        out_.Push();
    } else {
        std::vector<Cell> record;
        AddNumber(record, ToNumberText(x));
        // Csv puts scan points and refined roots in one table, so with refinement a point needs
        // the kind cell too; json keeps the roots in a list of their own.
        if (refine_ && !rootsBeside_) {
            record.push_back(TextCell("match"));
        }
        records_->Write(record);
    }
    out_.PushWhenDue();
}

void ScanWriter::Run(const FoundRun& run, bool kept) {
    ++found_;
    if (format_ == Format::Text) {
        out_ << RunPiece(run);
        // A kept run is counted here but not written, since KeptRun brings it again; writing it in
        // both places would double the record.
        out_.Push();
    } else if (!kept) {
        // With refinement the columns include the refined ends, so a run that will not be refined
        // still gets those four cells.
        WriteRun(run, refine_ ? std::optional<RefinedRun>(RefinedRun{}) : std::nullopt);
    }
    out_.PushWhenDue();
}

// The order matters: Started clears the noted signal, and the next Proceed then overwrites the
// flag behind Stopped. Saving it first keeps a scan cut short by Ctrl+C reported as stopped.
void ScanWriter::RefinementStarts() {
    // The terminal's stop is armed again for the refinement; the scan's stop still counts.
    scanStopped_ = progress_.Stopped();
    progress_.Started();
    scanOver_ = true;
}

void ScanWriter::RefinedRoot(const Root& root) {
    roots_.push_back(root);
}

// In csv and json a run refined while the scan goes on is written at once; one that comes later or
// without refined ends waits for End. Text keeps only refined runs, which End relies on when it
// dereferences them.
void ScanWriter::KeptRun(const FoundRun& run, const RefinedRun* refined) {
    if (format_ != Format::Text && refined && !scanOver_) {
        WriteRun(run, *refined);
    } else if (format_ != Format::Text || refined) {
        keptRuns_.emplace_back(run, refined ? std::optional<RefinedRun>(*refined) : std::nullopt);
    }
}

void ScanWriter::End(const ScanEnd& end) {
    end_ = end;
    progress_.ClearProgress();
    if (format_ == Format::Text) {
        out_.EndLine();
        for (const Root& root : roots_) {
            out_ << RootLine(root);
            out_.EndLine();
        }
        for (const auto& [run, refined] : keptRuns_) {
            // The dereference holds because KeptRun stores nothing for text unless refined ends
            // came with it.
            out_ << RunLine(run, *refined);
            out_.EndLine();
        }
        return;
    }
    for (const auto& [run, refined] : keptRuns_) {
        WriteRun(run, refined.value_or(RefinedRun{}));
    }
    if (refine_ && !rootsBeside_) {
        for (const Root& root : roots_) {
            std::vector<Cell> record;
            AddNumber(record, ToNumberText(root.x));
            record.push_back(TextCell(KindName(root.kind)));
            records_->Write(record);
        }
    }
    ClosingMembers closing;
    if (refine_ && rootsBeside_) {
        closing.emplace_back("refined", RefinedRootsJson(roots_));
    }
    // These values go into the json as they stand, so true, false and null are bare words, while a
    // fault message has to pass through JsonString.
    closing.emplace_back("stopped", Stopped() ? "true" : "false");
    closing.emplace_back("error", end.Fault ? JsonString(*end.Fault) : "null");
    records_->Finish(closing);
}

// Without refined the record has five cells (two for each end and the open flag); with it, nine.
// The caller chooses by whether the columns were made for refinement.
void ScanWriter::WriteRun(const FoundRun& run, const std::optional<RefinedRun>& refined) {
    std::vector<Cell> record;
    AddNumber(record, ToNumberText(run.start));
    AddNumber(record, ToNumberText(run.end));
    record.push_back(TruthCell(run.openAtEnd));
    if (refined) {
        AddRefinedEnd(record, refined->start);
        AddRefinedEnd(record, refined->end);
    }
    records_->Write(record);
}

}  // namespace tsifrant::cli
