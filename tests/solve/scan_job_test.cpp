// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_job.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answer_lines.h"
#include "number_text.h"
#include "root_candidates.h"

namespace tsifrant {
namespace {

// Each event as one line, in the order the job hands them on.
class EventLog : public ScanEvents {
  public:
    void Match(double x) override { lines.push_back("match " + ToNumberText(x)); }
    void Run(const FoundRun& run, bool kept) override {
        // RunPiece brings its own leading spaces, so the expected text has two of them: "kept run
        // [-3 , -2]".
        lines.push_back((kept ? "kept run" : "run") + RunPiece(run));
    }
    void RefinementStarts() override { lines.push_back("refinement"); }
    void RefinedRoot(const Root& root) override { lines.push_back("root " + RootLine(root)); }
    void KeptRun(const FoundRun& run, const RefinedRun* refined) override {
        // A null refined means the run has no refined ends and is logged as found. RunLine brings
        // no leading spaces, hence the space in "refined ".
        lines.push_back(refined ? "refined " + RunLine(run, *refined)
                                : "unrefined" + RunPiece(run));
    }
    void End(const ScanEnd& end) override {
        // Without a fault the text between the two spaces is empty, so a plain end reads "end  0"
        // with a double space.
        lines.push_back("end " + end.Fault.value_or("") + " " + std::to_string(end.NotRefined));
    }
    std::vector<std::string> lines;
};

struct JobCase {
    const char* behaviour;
    ScanJob job;
    std::vector<std::string> events;
};

class ScanJobTest : public testing::TestWithParam<JobCase> {};

TEST_P(ScanJobTest, HandsOnTheEventsInTheOrderOfTheGrid) {
    EngineContext engine;
    WorkProgress progress;
    EventLog log;
    RunScanJob(engine, GetParam().job, progress, log);
    // Comparing the whole list makes a missing, extra or swapped event fail, not just a wrong
    // text.
    EXPECT_EQ(log.lines, GetParam().events);
}

// In the third case the squares on the grid are 9, 4, 1, 0, 1, 4, 9, so x^2 > 2 holds at -3, -2, 2
// and 3. Refinement then moves the inner ends to the roots of 2, and these become open. In the
// last case the square is 1 at 92233716 and 0 at 92233717, which closes the first run. The later
// fault skips the "refinement" event and hands that run on without refined ends, while NotRefined
// stays 0.
INSTANTIATE_TEST_SUITE_P(
    Jobs, ScanJobTest,
    testing::Values(
        JobCase{"matches, then the refined roots",
                {.Left = "#^2", .Right = "1", .Settings = {-2, 2, 0.5, 0}, .Refine = true},
                {"match -1", "match 1", "refinement", "root -1", "root 1", "end  0"}},
        JobCase{"matches alone without refinement",
                {.Left = "#^2", .Right = "1", .Settings = {-2, 2, 0.5, 0}},
                {"match -1", "match 1", "end  0"}},
        JobCase{
            "runs as they close, the kept ones again with their refined ends",
            {.Kind = SolverScan::Inequality,
             .Left = "#^2",
             .Right = "2",
             .Settings = {-3, 3, 1, 0},
             .Refine = true},
            {"kept run  [-3 , -2]", "kept run  [2 , 3(Max))", "refinement",
             "refined [-3 , -1,4142135623731)", "refined (1,4142135623731 , 3(Max))", "end  0"}},
        JobCase{"a fault ends the scan and leaves the kept runs unrefined",
                {.Kind = SolverScan::Inequality,
                 .Left = "(#-92233717)^2",
                 .Right = "0",
                 .Settings = {92233716, 92233721, 1, 0},
                 .Refine = true},
                {"kept run  [92233716 , 92233716]", "unrefined  [92233716 , 92233716]",
                 "end Invalid floating point operation 0"}}),
    [](const testing::TestParamInfo<JobCase>& info) {
        // Names of parameterized tests may hold only letters, digits and underscores, so the
        // behaviour texts with their spaces can't serve.
        return "Case" + std::to_string(info.index);
    });

// Past the kept runs, an early refinement hands them on with their ends before the first run
// past them, and nothing is refined again after the scan.
TEST(ScanJobEarlyRefinement, RefinesTheKeptRunsEarlyBeforeTheFirstRunPastThem) {
    EngineContext engine;
    WorkProgress progress;
    std::vector<std::string> order;
    class Counting : public ScanEvents {
      public:
        explicit Counting(std::vector<std::string>& order) : order_(order) {}
        void Match(double) override {}
        void Run(const FoundRun&, bool kept) override { Note(kept ? "kept" : "later"); }
        // The expected order has no "refinement" entry, so an early refinement must come without
        // this event.
        void RefinementStarts() override { Note("refinement"); }
        void RefinedRoot(const Root&) override {}
        void KeptRun(const FoundRun&, const RefinedRun* refined) override {
            Note(refined ? "refined" : "unrefined");
        }
        void End(const ScanEnd& end) override { Note("end " + std::to_string(end.NotRefined)); }

      private:
        // Runs of one kind of event are noted once, with their count.
        void Note(const std::string& event) {
            // The " ×" in the prefix makes the whole event name match, so "end 1" is not taken for
            // "end 10".
            if (!order_.empty() && order_.back().starts_with(event + " ×")) {
                order_.back() = event + " ×" + std::to_string(++count_);
            } else {
                // The count covers the current series only. An event that comes back after another
                // one gets a new entry, which keeps interleaving visible.
                count_ = 1;
                order_.push_back(event + " ×1");
            }
        }
        std::vector<std::string>& order_;
        std::size_t count_ = 0;
    } events(order);
    // sin(180·x°) > 0 holds at every other half: one run every 2, 200 001 runs in all.
    const double runs = 2.0 * (RefinedPlacesLimit + 100001);
    // Each run is a single grid point: the sine is 1 at 0.5, about 0 at 1, -1 at 1.5, and 1 again
    // at 2.5.
    RunScanJob(engine,
               {.Kind = SolverScan::Inequality,
                .Left = "sin(180*#)",
                .Right = "0",
                .Settings = {0, runs, 0.5, 0},
                .Refine = true,
                .RefineKeptRunsEarly = true},
               progress, events);
    // Of the 200001 runs, 100000 are kept and refined. The other 100001 are handed on unkept, and
    // the end event reports that same number as not refined.
    EXPECT_EQ(order, (std::vector<std::string>{"kept ×100000", "refined ×100000", "later ×100001",
                                               "end 100001 ×1"}));
}

}  // namespace
}  // namespace tsifrant
