/*
 * Converts extended values to a 64-bit integer or a double, throwing ArithmeticFault where the
 * result would not fit. Both functions test for NaN first, because comparisons with NaN are false
 * and the later range checks would let it pass.
 */
#include "rounding.h"

#include <cmath>

#include "faults.h"

namespace tsifrant {

std::int64_t RoundToInteger(long double x) {
    constexpr long double Limit = 9223372036854775808.0L;  // 2^63
    if (std::isnan(x)) {
        throw ArithmeticFault::InvalidOperation();
    }
    // The default rounding mode is to nearest, ties to even.
    const long double whole = std::nearbyint(x);
    // Checked after rounding: 2^63 - 0.5 is a tie that rounds to 2^63 and is refused, while -2^63
    // itself fits.
    if (whole >= Limit || whole < -Limit) {
        throw ArithmeticFault::InvalidOperation();
    }
    return static_cast<std::int64_t>(whole);
}

double NarrowToDouble(long double x) {
    if (std::isnan(x)) {
        throw ArithmeticFault::InvalidOperation();
    }
    const double narrow = static_cast<double>(x);
    if (std::isinf(narrow)) {
        throw ArithmeticFault::Overflow();
    }
    return narrow;
}

}  // namespace tsifrant
