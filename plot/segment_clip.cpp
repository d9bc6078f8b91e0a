// SPDX-License-Identifier: GPL-3.0-or-later
#include "segment_clip.h"

#include <algorithm>

namespace tsifrant::plot {

// Narrows a range of the segment's parameter, 0 at from and 1 at to, against each edge in turn;
// whatever range is left gives the two ends.
std::optional<std::pair<QPointF, QPointF>> ClippedSegment(QPointF from, QPointF to,
                                                          const QRectF& box) {
    double enter = 0;
    double leave = 1;
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    // With the box from 0 to 10 and x going from -5 to 15, the left edge gives t = -5 / -20 = 0.25
    // for enter, the right 15 / 20 = 0.75 for leave.
    const std::pair<double, double> edges[] = {{-dx, from.x() - box.left()},
                                               {dx, box.right() - from.x()},
                                               {-dy, from.y() - box.top()},
                                               {dy, box.bottom() - from.y()}};
    for (const auto& [p, q] : edges) {
        // Parallel to the edge: q alone tells the side, and there is no division by zero.
        if (p == 0) {
            if (q < 0) {
                return std::nullopt;
            }
            continue;
        }
        const double t = q / p;
        if (p < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
    }
    if (enter > leave) {
        return std::nullopt;
    }
    return std::pair{enter == 0 ? from : from + enter * (to - from),
                     leave == 1 ? to : from + leave * (to - from)};
}

}  // namespace tsifrant::plot
