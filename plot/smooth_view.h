// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot_view.h"

namespace tsifrant::plot {

// The part of the plane the big graph shows: x and y ranges of their own, real-valued, each
// From below To.
struct SmoothView {
    long double XFrom = -80;
    long double XTo = 80;
    long double YFrom = -80;
    long double YTo = 80;

    long double XSpan() const { return XTo - XFrom; }
    long double YSpan() const { return YTo - YFrom; }
    bool operator==(const SmoothView&) const = default;
};

// The view laid over a picture of Width × Height units (pixels, logical or device), x growing
// to the right and y upwards.
struct ViewPlacement {
    SmoothView View;
    double Width = 1;
    double Height = 1;

    double Column(long double x) const {
        return static_cast<double>((x - View.XFrom) / View.XSpan() * Width);
    }
    double Row(long double y) const {
        return static_cast<double>((View.YTo - y) / View.YSpan() * Height);
    }
    long double XAt(double column) const { return View.XFrom + View.XSpan() * column / Width; }
    long double YAt(double row) const { return View.YTo - View.YSpan() * row / Height; }
};

// The ranges the page's 400 × 400 picture shows, edge to edge.
SmoothView SmoothViewOf(const PlotView& page);

// Whether both ranges are finite and wide enough for fifteen-digit values to tell a thousand
// points apart across them, and narrow enough to stay far from overflow.
bool IsUsable(const SmoothView& view);

// The view moved by the given fractions of its spans (positive: towards larger values).
SmoothView Panned(const SmoothView& view, long double xFraction, long double yFraction);

// The view with its spans times the factors about the point (x, y), which keeps its place in
// the picture: a factor below 1 zooms in. The view as it was when the result is not usable.
SmoothView ZoomedAbout(const SmoothView& view, long double x, long double y, long double xFactor,
                       long double yFactor);

// The view with as many y units per pixel as x units, about its centre, for a picture of the
// given width and height.
SmoothView EqualScale(const SmoothView& view, double width, double height);

}  // namespace tsifrant::plot
