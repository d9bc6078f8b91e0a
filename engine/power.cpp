// SPDX-License-Identifier: GPL-3.0-or-later
#include "power.h"

#include <cmath>
#include <cstdint>

#include "faults.h"

namespace tsifrant {
long double PowerOf(long double base, long double exponent) {
    // Tested before the base, so zero to the power zero gives 1.
    if (exponent == 0) {
        return 1;
    }
    if (base == 0 && exponent > 0) {
        return 0;
    }
    // The bound 2^31 - 1 keeps the cast to 32 bits in range. Larger whole exponents take the
    // logarithm below, where a negative base is an invalid operation.
    if (std::trunc(exponent) == exponent && std::fabs(exponent) <= 2147483647.0L) {
        return WholePowerOf(base, exponent, static_cast<std::uint32_t>(std::fabs(exponent)));
    }
    if (base < 0) {
        throw ArithmeticFault::InvalidOperation();
    }
    if (base == 0) {
        throw ArithmeticFault::DivisionByZero();
    }
    return Finite(std::exp(exponent * std::log(base)));
}

}  // namespace tsifrant
