// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "drawing_queue.h"
#include "graph_list.h"
#include "smooth_scene.h"

namespace tsifrant::plot {
namespace {

// Views asked for one after another, faster than they are drawn: the last one is drawn, and
// no drawing comes after it or out of turn.
TEST(DrawingQueue, TheNewestViewIsDrawnAndOlderOnesAreDropped) {
    EngineContext engine;
    GraphList graphs;
    graphs.Slot(1) = {"sin(1/#)*50", Black, Degrees};
    graphs.Slot(2) = {"tan(#)", Black, Degrees};
    std::mutex mutex;
    std::condition_variable finished;
    std::vector<std::uint64_t> drawn;
    std::uint64_t last = 0;
    {
        DrawingQueue queue([&](FinishedDrawing drawing) {
            EXPECT_EQ(drawing.Picture.size(), QSize(1600, 1200));
            EXPECT_EQ(drawing.Curves.size(), 2u);
            const std::lock_guard lock(mutex);
            drawn.push_back(drawing.Number);
            finished.notify_all();
        });
        for (int n = 0; n < 8; ++n) {
            const SmoothView view{-80.0L + n, 80.0L + n, -60, 60};
            last = queue.Ask(GraphScene(engine, graphs, view), QSize(800, 600), 2);
        }
        std::unique_lock lock(mutex);
        ASSERT_TRUE(finished.wait_for(lock, std::chrono::seconds(20),
                                      [&] { return !drawn.empty() && drawn.back() == last; }));
    }
    EXPECT_EQ(last, 8u);
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), last), 1);
}

}  // namespace
}  // namespace tsifrant::plot
