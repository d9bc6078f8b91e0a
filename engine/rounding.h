// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "faults.h"

namespace tsifrant {

// Nearest whole number, an exact half to the even neighbour, as a signed 64-bit integer.
// Throws ArithmeticFault (invalid operation) outside the 64-bit range or for a NaN. Computed
// from the bits of x: the x87 unit's own conversion would switch its rounding mode twice.
inline std::int64_t RoundToInteger(long double x) {
    // The x87 extended format: a 64-bit mantissa with its leading bit, then sign and exponent.
    std::uint64_t mantissa = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&mantissa, &x, sizeof mantissa);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&x) + 8, sizeof signAndExponent);
    const int biased = signAndExponent & 0x7FFF;
    const bool negative = (signAndExponent & 0x8000) != 0;
    constexpr std::uint64_t Top = std::uint64_t{1} << 63;
    if (biased == 0x7FFF) {
        throw ArithmeticFault::InvalidOperation();  // a NaN or an infinity
    }
    const int shift = 16383 + 63 - biased;  // |x| = mantissa × 2^-shift
    std::uint64_t magnitude = 0;
    if (shift <= 0) {
        // |x| is at least 2^63: only -2^63 itself is in range.
        if (shift < 0 || !negative || mantissa != Top) {
            throw ArithmeticFault::InvalidOperation();
        }
        magnitude = Top;
    } else if (biased != 0 && shift <= 64) {
        const std::uint64_t whole = shift == 64 ? 0 : mantissa >> shift;
        const std::uint64_t rest =
            shift == 64 ? mantissa : mantissa & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        magnitude = whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
        if (magnitude >= Top && !(negative && magnitude == Top)) {
            throw ArithmeticFault::InvalidOperation();
        }
    }
    return negative ? static_cast<std::int64_t>(0 - magnitude)
                    : static_cast<std::int64_t>(magnitude);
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
