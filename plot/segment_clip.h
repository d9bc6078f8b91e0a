// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QRectF>
#include <optional>
#include <utility>

namespace tsifrant::plot {

// The part of the segment within the box (Liang–Barsky); none when it misses it. Ends inside
// the box are kept exactly, so that a line's next segment joins on.
std::optional<std::pair<QPointF, QPointF>> ClippedSegment(QPointF from, QPointF to,
                                                          const QRectF& box);

}  // namespace tsifrant::plot
