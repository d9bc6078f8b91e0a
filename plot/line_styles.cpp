// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_styles.h"

namespace tsifrant::plot {

// Gives the slots four line styles in turn and translates a style into Qt's pen style. Slots 1 to
// 4 run from solid to dash-dot, and slot 5 is solid again, as (5 − 1) % 4 is 0; a slot below 1
// would index before the array.
LineStyle StyleOfSlot(int slot) {
    constexpr LineStyle InTurn[] = {LineStyle::Solid, LineStyle::Dashed, LineStyle::Dotted,
                                    LineStyle::DashDot};
    return InTurn[(slot - 1) % 4];
}

Qt::PenStyle PenStyleOf(LineStyle style) {
    switch (style) {
        case LineStyle::Dashed:
            return Qt::DashLine;
        case LineStyle::Dotted:
            return Qt::DotLine;
        case LineStyle::DashDot:
            return Qt::DashDotLine;
        case LineStyle::Solid:
            break;
    }
    return Qt::SolidLine;
}

}  // namespace tsifrant::plot
