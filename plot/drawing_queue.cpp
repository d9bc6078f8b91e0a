// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing_queue.h"

#include <utility>

#include "smooth_export.h"

namespace tsifrant::plot {

// Draws scenes on its own thread, keeping at most one request waiting. Ask replaces the waiting
// request and raises newer_, which cancels sampling under way and holds back a picture found
// outdated after painting. The finished callback runs on the drawing thread, not the caller's.
DrawingQueue::DrawingQueue(Finished finished)
    : finished_(std::move(finished)), thread_([this] { Run(); }) {}

DrawingQueue::~DrawingQueue() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
        // Makes sampling under way give up early, so the join below is shorter.
        newer_ = true;
    }
    asked_.notify_one();
    thread_.join();
}

std::uint64_t DrawingQueue::Ask(SmoothScene scene, QSize size, double ratio) {
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(mutex_);
        number = ++last_;
        pending_ = Request{number, std::move(scene), size, ratio};
        newer_ = true;
    }
    asked_.notify_one();
    return number;
}

void DrawingQueue::Run() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            // The condition also catches a request made during drawing, when nobody was waiting
            // for the notification.
            asked_.wait(lock, [this] { return ending_ || pending_.has_value(); });
            if (ending_) {
                return;
            }
            request = std::move(*pending_);
            pending_.reset();
            // Lowered under the lock that takes the request, so a later Ask raises it again and is
            // not missed.
            newer_ = false;
        }
        if (request.Size.isEmpty()) {
            continue;
        }
        std::optional<std::vector<SampledCurve>> curves =
            SampleScene(request.Scene, request.Size, request.Ratio, workers_, &newer_);
        if (!curves) {
            continue;  // a newer view came meanwhile
        }
        QImage picture(request.Size * request.Ratio, QImage::Format_RGB32);
        picture.setDevicePixelRatio(request.Ratio);
        PaintImage(picture, request.Size, request.Scene, *curves, &workers_);
        if (!newer_) {
            finished_({request.Number, std::move(picture), std::move(*curves)});
        }
    }
}

}  // namespace tsifrant::plot
