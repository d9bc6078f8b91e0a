// SPDX-License-Identifier: GPL-3.0-or-later
#include "checked_arithmetic.h"

#include "faults.h"
#include "rounding.h"

namespace tsifrant {

// Integer steps that return a usable result or throw. The zero divisor is tested before dividing,
// since the quotient alone would be an infinity or a NaN.
std::int64_t RoundedQuotient(long double dividend, long double divisor) {
    if (divisor == 0) {
        throw dividend == 0 ? ArithmeticFault::InvalidOperation()
                            : ArithmeticFault::DivisionByZero();
    }
    return RoundToInteger(dividend / divisor);
}

std::int64_t CheckedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // The builtin returns true when the exact sum does not fit, so the wrapped sum is never
    // returned.
    if (__builtin_add_overflow(a, b, &sum)) {
        throw ArithmeticFault::Overflow();
    }
    return sum;
}

std::int64_t CheckedSubtract(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        throw ArithmeticFault::Overflow();
    }
    return difference;
}

}  // namespace tsifrant
