// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>

#include "faults.h"

namespace tsifrant {

// Extended-precision and 64-bit integer steps that report a floating-point fault as
// ArithmeticFault instead of going on with an infinity, a NaN or a wrapped number.

// The value itself when it is finite: overflow for an infinity, invalid operation for a NaN.
inline long double Finite(long double x) {
    if (std::isnan(x)) {
        throw ArithmeticFault::InvalidOperation();
    }
    if (std::isinf(x)) {
        throw ArithmeticFault::Overflow();
    }
    return x;
}

// a ÷ b: division by zero for a non-zero a over 0, invalid operation for 0 ÷ 0 or a NaN,
// overflow when the quotient leaves the extended range.
inline long double CheckedQuotient(long double a, long double b) {
    if (std::isnan(a) || std::isnan(b)) {
        throw ArithmeticFault::InvalidOperation();
    }
    if (b == 0) {
        throw a == 0 ? ArithmeticFault::InvalidOperation() : ArithmeticFault::DivisionByZero();
    }
    return Finite(a / b);
}

// A product beyond the extended range is an overflow.
inline long double CheckedProduct(long double a, long double b) {
    return Finite(a * b);
}

// rounded(dividend ÷ divisor): the faults of a zero divisor, then those of RoundToInteger.
std::int64_t RoundedQuotient(long double dividend, long double divisor);

// 64-bit sums and differences that overflow instead of wrapping.
std::int64_t CheckedAdd(std::int64_t a, std::int64_t b);
std::int64_t CheckedSubtract(std::int64_t a, std::int64_t b);

}  // namespace tsifrant
