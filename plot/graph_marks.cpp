// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph_marks.h"

#include "graph_extrema.h"

namespace tsifrant::plot {

namespace {

// Passes the progress's answers on and remembers a stop, so that a search it cut short is
// told from one that found nothing.
class KeptStop : public WorkProgress {
  public:
    explicit KeptStop(WorkProgress& asked) : asked_(asked) {}

    ProgressAnswer Proceed() override {
        return latch_.Answer(asked_.Proceed() == ProgressAnswer::Stop);
    }
    bool Stopped() const { return latch_.Stopped(); }

  private:
    WorkProgress& asked_;
    StopLatch latch_;
};

}  // namespace

std::optional<GraphMarks> FindGraphMarks(const MarksAsked& asked, WorkProgress& progress) {
    // Every search below is given this one wrapper, so a stop met in any of them is seen by the
    // checks between them.
    KeptStop stop(progress);
    GraphMarks marks;
    // Adds the crossings with one other graph, or with the x axis when other is null, and returns
    // false once the work is to end.
    const auto add = [&](const Graph* other) {
        const auto found = RefineCrossingsInRange(asked.Engine, asked.Traced, other, asked.Range,
                                                  asked.Points, &stop);
        if (found) {
            marks.Crossings.insert(marks.Crossings.end(), found->begin(), found->end());
        }
        return stop.Proceed() == ProgressAnswer::GoOn;
    };
    if (!add(nullptr)) {
        return std::nullopt;
    }
    // Must be taken before the other graphs are added: with 2 axis crossings and 3 others,
    // Crossings holds 5 and the first 2 belong to the axis.
    marks.AxisCrossings = marks.Crossings.size();
    // The empty list put in for a missing result could pass for "no extrema", so the stop is asked
    // about right after.
    marks.Extrema = FindGraphExtrema(asked.Engine, asked.Traced, asked.Range, stop)
                        .value_or(std::vector<Extremum>{});
    if (stop.Proceed() == ProgressAnswer::Stop) {
        return std::nullopt;
    }
    for (const Graph& other : asked.Others) {
        if (!add(&other)) {
            return std::nullopt;
        }
    }
    return marks;
}

}  // namespace tsifrant::plot
