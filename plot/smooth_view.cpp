// SPDX-License-Identifier: GPL-3.0-or-later
#include "smooth_view.h"

#include <algorithm>
#include <cmath>

namespace tsifrant::plot {

namespace {

// Spans beyond this stay far from overflow in every product the drawing forms.
constexpr long double LargestSpan = 1e300L;
// Fifteen-digit values resolve about 10^-15 of their size; a span must hold a thousand steps.
constexpr long double SmallestRelativeSpan = 1e-12L;

bool UsableRange(long double from, long double to) {
    // Two finite ends can still lie so far apart that their difference overflows to infinity,
    // which the last test also refuses.
    if (!std::isfinite(from) || !std::isfinite(to) || !(from < to) || to - from > LargestSpan) {
        return false;
    }
    // The floor keeps a tiny range about zero from passing. From 1e6 to 1e6 + 1e-7 is refused, as
    // the least span there is 1e-6.
    const long double size = std::max({std::fabs(from), std::fabs(to), 1e-280L});
    return to - from >= size * SmallestRelativeSpan;
}

}  // namespace

SmoothView SmoothViewOf(const PlotView& page) {
    // Rows grow downwards, so the bottom row gives YFrom and row 0 gives YTo.
    return {ColumnToValue(page, 0), ColumnToValue(page, PictureSize), RowToValue(page, PictureSize),
            RowToValue(page, 0)};
}

bool IsUsable(const SmoothView& view) {
    return UsableRange(view.XFrom, view.XTo) && UsableRange(view.YFrom, view.YTo);
}

SmoothView Panned(const SmoothView& view, long double xFraction, long double yFraction) {
    const long double dx = view.XSpan() * xFraction;
    const long double dy = view.YSpan() * yFraction;
    const SmoothView moved{view.XFrom + dx, view.XTo + dx, view.YFrom + dy, view.YTo + dy};
    // The span stays while the ends grow, so a far pan can fail the relative test; the old view is
    // then kept.
    return IsUsable(moved) ? moved : view;
}

SmoothView ZoomedAbout(const SmoothView& view, long double x, long double y, long double xFactor,
                       long double yFactor) {
    // With x from -80 to 80, a factor of 0.5 about 20 gives -30 to 50, and 20 stays five eighths
    // of the way across.
    const SmoothView zoomed{x - (x - view.XFrom) * xFactor, x + (view.XTo - x) * xFactor,
                            y - (y - view.YFrom) * yFactor, y + (view.YTo - y) * yFactor};
    return IsUsable(zoomed) ? zoomed : view;
}

SmoothView EqualScale(const SmoothView& view, double width, double height) {
    if (!(width > 0) || !(height > 0)) {
        return view;
    }
    // The x range stays and only y changes: a span of 160 on 800 × 400 gives 160 / 800 * 400 / 2 =
    // 40 on each side of the middle.
    const long double half = view.XSpan() / width * height / 2;
    const long double middle = view.YFrom + view.YSpan() / 2;
    const SmoothView equal{view.XFrom, view.XTo, middle - half, middle + half};
    return IsUsable(equal) ? equal : view;
}

}  // namespace tsifrant::plot
