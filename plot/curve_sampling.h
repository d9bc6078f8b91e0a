// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include "curve_values.h"
#include "smooth_view.h"

namespace tsifrant::plot {

// A point of a curve in value coordinates: x as it was evaluated, y the curve's value there.
struct CurvePoint {
    long double X = 0;
    long double Y = 0;
};

// A curve as the big graph draws it: pieces joined by lines, in increasing x, and isolated
// points that join nothing.
struct SampledCurve {
    std::vector<std::vector<CurvePoint>> Pieces;
    std::vector<CurvePoint> Dots;
};

// Where curves are sampled: the view over a picture of Columns × Rows device pixels.
struct SamplingFrame {
    SmoothView View;
    int Columns = 0;
    int Rows = 0;
};

// The x of a device column (0 is the left edge, Columns the right one), rounded to the double
// the formula is evaluated at.
double ColumnX(const SamplingFrame& frame, long double column);
// The device row of y, 0 at the top edge and Rows at the bottom one.
long double RowOf(const SamplingFrame& frame, long double y);

// The curve between columns first and last (both included), sampled at x exactly at each
// column and more densely where it rises or falls steeply within one, down to a 64th of a
// column. Two samples are not joined across a pole or a jump, where the rise does not shrink as
// the step between them is halved again and again, nor across a gap in the domain, whose edges
// are found to a thousandth of a column. A point within a tenth of a device pixel of the line
// between the points kept around it is left out (each piece keeps its ends). Pieces of one
// point stay pieces here (JoinShares makes them dots); nothing when cancelled is set while
// sampling.
std::optional<std::vector<std::vector<CurvePoint>>> SampleShare(CurveValues& values,
                                                                const SamplingFrame& frame,
                                                                int first, int last,
                                                                const std::atomic<bool>* cancelled);

// Shares of neighbouring columns, in order, joined where one ends at the column where the next
// one begins; a piece of one point is a dot.
SampledCurve JoinShares(std::vector<std::vector<std::vector<CurvePoint>>>&& shares);

// The whole curve over the frame on the calling thread.
SampledCurve SampleCurve(CurveValues& values, const SamplingFrame& frame);

}  // namespace tsifrant::plot
