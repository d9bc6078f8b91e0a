// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "curve_sampling.h"
#include "drawing_workers.h"
#include "smooth_scene.h"

namespace tsifrant::plot {

// A finished drawing: its number, the picture, and the curves as sampled for it.
struct FinishedDrawing {
    std::uint64_t Number = 0;
    QImage Picture;
    std::vector<SampledCurve> Curves;
};

// Draws big-graph pictures on a thread of its own, so that a window never waits for one: the
// newest picture asked for is drawn next, and a drawing under way is dropped as soon as a newer
// one is asked for. Finished runs on the drawing thread.
class DrawingQueue {
  public:
    using Finished = std::function<void(FinishedDrawing drawing)>;

    explicit DrawingQueue(Finished finished);
    ~DrawingQueue();
    DrawingQueue(const DrawingQueue&) = delete;
    DrawingQueue& operator=(const DrawingQueue&) = delete;

    // Asks for the scene's picture of size units at ratio device pixels a unit; the number
    // the finished drawing will carry.
    std::uint64_t Ask(SmoothScene scene, QSize size, double ratio);

  private:
    struct Request {
        std::uint64_t Number = 0;
        SmoothScene Scene;
        QSize Size;
        double Ratio = 1;
    };

    void Run();

    Finished finished_;
    std::mutex mutex_;
    std::condition_variable asked_;
    std::optional<Request> pending_;
    std::uint64_t last_ = 0;
    bool ending_ = false;
    std::atomic<bool> newer_{false};
    DrawingWorkers workers_;
    std::thread thread_;
};

}  // namespace tsifrant::plot
