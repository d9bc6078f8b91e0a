// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "graph_marks.h"
#include "marks_queue.h"

namespace tsifrant::plot {
namespace {

MarksAsked Parabola(long double from, long double to) {
    return {EngineContext{},
            {"#^2/20-40", Black, Degrees},
            {{"#", Black, Degrees}, {"=10", Black, Degrees}},
            {from, to},
            4000};
}

std::vector<long double> Xs(const std::vector<RefinedCrossing>& crossings) {
    std::vector<long double> xs;
    for (const RefinedCrossing& crossing : crossings) {
        xs.push_back(crossing.X);
    }
    return xs;
}

// The axis's crossings come first, then each other graph's in order; the extrema beside them.
TEST(GraphMarks, CrossingsWithTheAxisThenWithEachGraphAndTheExtrema) {
    WorkProgress quiet;
    const std::optional<GraphMarks> marks = FindGraphMarks(Parabola(-50, 50), quiet);
    ASSERT_TRUE(marks);
    ASSERT_EQ(marks->AxisCrossings, 2u);
    const std::vector<long double> xs = Xs(marks->Crossings);
    ASSERT_EQ(xs.size(), 5u);
    EXPECT_NEAR(xs[0], -28.2842712474619L, 1e-12L);
    EXPECT_NEAR(xs[1], 28.2842712474619L, 1e-12L);
    EXPECT_NEAR(xs[2], -20, 1e-12L);
    EXPECT_NEAR(xs[3], 40, 1e-12L);
    EXPECT_EQ(xs[4], 10);  // the vertical line
    ASSERT_EQ(marks->Extrema.size(), 1u);
    EXPECT_NEAR(marks->Extrema[0].X, 0, 1e-9L);
}

class StopAtOnce : public WorkProgress {
  public:
    ProgressAnswer Proceed() override { return ProgressAnswer::Stop; }
};

TEST(GraphMarks, AStoppedSearchGivesNothing) {
    StopAtOnce stop;
    EXPECT_FALSE(FindGraphMarks(Parabola(-50, 50), stop));
}

// Requests asked faster than they are answered: the last is answered, with the marks it has,
// and nothing comes after it; a dropped one is never answered.
TEST(MarksQueue, TheNewestRequestIsAnsweredAndDroppedOnesNever) {
    std::mutex mutex;
    std::condition_variable finished;
    std::vector<FoundMarks> found;
    std::uint64_t last = 0;
    {
        MarksQueue queue([&](FoundMarks marks) {
            const std::lock_guard lock(mutex);
            found.push_back(std::move(marks));
            finished.notify_all();
        });
        for (int n = 0; n < 8; ++n) {
            last = queue.Ask(Parabola(-50 - n, 50));
        }
        std::unique_lock lock(mutex);
        ASSERT_TRUE(finished.wait_for(lock, std::chrono::seconds(20), [&] {
            return !found.empty() && found.back().Number == last;
        }));
        lock.unlock();
        MarksAsked slow = Parabola(-60, 60);
        slow.Points = 4000000;  // still being found when it is dropped
        queue.Ask(std::move(slow));
        queue.Drop();
    }
    ASSERT_EQ(found.back().Number, last);
    for (std::size_t n = 1; n < found.size(); ++n) {
        EXPECT_LT(found[n - 1].Number, found[n].Number);
    }
    WorkProgress quiet;
    EXPECT_EQ(Xs(found.back().Marks.Crossings),
              Xs(FindGraphMarks(Parabola(-50 - 7, 50), quiet)->Crossings));
}

}  // namespace
}  // namespace tsifrant::plot
