#pragma once

#include <cmath>
#include <cstdint>

#include "faults.h"

namespace tsifrant {

// Nearest whole number, an exact half to the even neighbour, as a signed 64-bit integer.
// Throws ArithmeticFault (invalid operation) outside the 64-bit range or for a NaN.
inline std::int64_t RoundToInteger(long double x) {
    constexpr long double Limit = 9223372036854775808.0L;  // 2^63
    if (std::isnan(x)) {
        throw ArithmeticFault::InvalidOperation();
    }
    // rint rounds in the default mode, to nearest with ties to even; unlike nearbyint it does
    // not save and restore the floating-point environment, which costs more than the rounding.
    const long double whole = std::rint(x);
    if (whole >= Limit || whole < -Limit) {
        throw ArithmeticFault::InvalidOperation();
    }
    return static_cast<std::int64_t>(whole);
}

// Rounds an extended value to 64-bit floating point. Throws ArithmeticFault (overflow) when
// the value lies beyond the 64-bit range, (invalid operation) for a NaN.
inline double NarrowToDouble(long double x) {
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
