// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "root_refinement.h"

namespace tsifrant {

// The refusals of an area, each with the x it names put in for "%1".
inline constexpr std::string_view AreaPoleMessage =
    "Площадь не вычисляется: около x = %1 функция уходит в бесконечность";
inline constexpr std::string_view AreaUndefinedMessage =
    "Площадь не вычисляется: при x = %1 функция не определена";
inline constexpr std::string_view AreaRangeMessage =
    "Площадь не вычисляется: границы отрезка должны быть разными конечными числами";

// The definite integral and the estimate of its error.
struct Area {
    long double Value = 0;
    long double Error = 0;
    // Whether the estimate leaves the value's fifteen significant digits standing.
    bool FifteenDigits() const;
    // The estimate to two significant digits, rounded up: a bound is never made smaller.
    long double ShownError() const;
};

// An area, or the message of its refusal.
struct AreaOutcome {
    std::optional<Area> Found;
    std::string Refusal;
};

// The integral of f from `from` to `to` (negative when to < from) by adaptive Gauss–Kronrod
// quadrature in extended precision: the 15-point Kronrod rule on each piece, the 7-point Gauss
// rule inside it for the error, the piece with the largest error halved until the estimate
// reaches the rounding of f's own fifteen-digit values. A point where f has no value, and a
// pole (the error gathered in a piece too narrow to matter that will not shrink), are refused.
// mostPieces bounds the pieces the range is cut into (and so the evaluations: 15 a piece).
inline constexpr int AreaMostPieces = 4000;
AreaOutcome AreaUnder(const FunctionOfX& f, long double from, long double to,
                      int mostPieces = AreaMostPieces);

// The text the window and the command line show: the value's number text, followed by
// "  ± E" with the estimate to two digits where it does not leave fifteen digits.
std::string AreaText(const Area& area);

}  // namespace tsifrant
