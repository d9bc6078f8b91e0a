// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot_view.h"

#include <cmath>
#include <limits>

#include "checked_arithmetic.h"
#include "number_text.h"
#include "raster.h"
#include "rounding.h"

namespace tsifrant::plot {

// Converts between pixels and plane values and keeps centres within 32 bits. Rows grow downwards
// while y grows upwards, so the row formulas subtract where the column formulas add. The centre
// helpers return nothing for a number that does not fit, instead of letting it wrap.
long double RowToValue(const PlotView& view, long double row) {
    return Finite(view.CentreY + (CentrePixel - row) * static_cast<long double>(view.Scale));
}

long double ValueToColumn(const PlotView& view, long double x) {
    return Finite(CentrePixel + CheckedQuotient(x - view.CentreX, view.Scale));
}

long double ValueToRow(const PlotView& view, long double y) {
    return Finite(CentrePixel + CheckedQuotient(view.CentreY - y, view.Scale));
}

long double CurveRowValue(const PlotView& view, std::int64_t row) {
    const long double scale = view.Scale;
    // With CentreY 10, Scale 0.5 and row 180 this is 0.5 × (20 + 20) = 20.
    return Finite(scale * (CheckedQuotient(view.CentreY, scale) + (CentrePixel - row)));
}

std::int64_t LineColumn(const PlotView& view, long double x) {
    return HoldFar(RoundToInteger(CheckedQuotient(x - view.CentreX, view.Scale))) + CentrePixel;
}

std::optional<std::int32_t> CentreValue(std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

double ReadScale(std::string_view text) {
    return NarrowToDouble(ReadNumber(text));
}

std::optional<std::int32_t> RoundedCentre(long double value) {
    // Far beyond the 32-bit range the value may also be too large to round.
    if (std::fabs(Finite(value)) > 0x1p40L) {
        return std::nullopt;
    }
    // The range test follows the rounding, so 2147483647.4 is accepted as 2147483647.
    return CentreValue(RoundToInteger(value));
}

std::optional<std::int32_t> ShiftedCentre(std::int32_t centre, std::int64_t shift) {
    std::int64_t sum = 0;
    // The sum itself may overflow 64 bits for a huge shift, so that is caught before the 32-bit
    // test. Centre 2147483647 with shift 1 passes here and is refused by CentreValue.
    if (__builtin_add_overflow(std::int64_t{centre}, shift, &sum)) {
        return std::nullopt;
    }
    return CentreValue(sum);
}

}  // namespace tsifrant::plot
