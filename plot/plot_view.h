// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "checked_arithmetic.h"

namespace tsifrant::plot {

enum class BackgroundKind { Axes = 1, Grid = 2 };
using enum BackgroundKind;

// The picture is PictureSize pixels square: columns run from 0 at the left, rows from 0 at the
// top. The view's centre lies at pixel (CentrePixel, CentrePixel).
inline constexpr int PictureSize = 400;
inline constexpr int CentrePixel = PictureSize / 2;

// Which part of the plane the picture shows.
struct PlotView {
    std::int32_t CentreX = 0;  // x value at column CentrePixel
    std::int32_t CentreY = 0;  // y value at row CentrePixel
    double Scale = 0.4;        // value units per pixel, both axes
    BackgroundKind BackgroundMode = Axes;
};

// The scale of each position 0..10 of the scale track bar, growing with the position so that
// each step of "Приблизить" and of the wheel zooms the same way.
inline constexpr std::array<double, 11> ScaleTable = {0.01, 0.02, 0.05, 0.1, 0.2, 0.4,
                                                      0.5,  0.6,  0.8,  0.9, 1.0};
inline constexpr int StartScalePosition = 5;

// Conversions between pixels and values, in extended precision; a zero scale is a fault.
inline long double ColumnToValue(const PlotView& view, long double column) {
    return Finite(view.CentreX + (column - CentrePixel) * static_cast<long double>(view.Scale));
}
long double RowToValue(const PlotView& view, long double row);
long double ValueToColumn(const PlotView& view, long double x);
long double ValueToRow(const PlotView& view, long double y);

// The orders in which curves and lines are drawn, whose last bits every picture keeps:
// −y ÷ Scale + CentrePixel + CentreY ÷ Scale; Scale × (CentreY ÷ Scale + (CentrePixel − row));
// (x − CentreX) ÷ Scale rounded and held near, + CentrePixel.
inline long double CurveRow(const PlotView& view, long double y) {
    const long double scale = view.Scale;
    return Finite(-CheckedQuotient(y, scale) + CentrePixel + CheckedQuotient(view.CentreY, scale));
}
long double CurveRowValue(const PlotView& view, std::int64_t row);
std::int64_t LineColumn(const PlotView& view, long double x);

// The scale typed by hand: a number text, held in 64 bits.
double ReadScale(std::string_view text);

// The centre is held in 32 bits: a whole-number centre outside that range is refused.
std::optional<std::int32_t> CentreValue(std::int64_t value);
// value rounded to the nearest whole number, halves to even, when that fits the centre.
std::optional<std::int32_t> RoundedCentre(long double value);
// centre + shift when the sum still fits the centre.
std::optional<std::int32_t> ShiftedCentre(std::int32_t centre, std::int64_t shift);
inline constexpr std::string_view CentreOutOfRangeMessage =
    "Центр экрана должен лежать в пределах от -2147483648 до 2147483647";

}  // namespace tsifrant::plot
