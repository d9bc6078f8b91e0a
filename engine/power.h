// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "checked_arithmetic.h"
#include "faults.h"

namespace tsifrant {

// PowerOf for a whole exponent, given with its magnitude: repeated squaring, every product
// checked. Inline, as prepared formulas raise by it at every value.
inline long double WholePowerOf(long double base, long double exponent, std::uint32_t magnitude) {
    if (exponent == 0) {
        return 1;
    }
    if (base == 0 && exponent > 0) {
        return 0;
    }
    std::uint32_t remaining = magnitude;
    long double result = 1;
    while (remaining > 0) {
        while ((remaining & 1) == 0) {
            remaining >>= 1;
            base = Finite(base * base);
        }
        --remaining;
        result = Finite(result * base);
    }
    if (exponent < 0) {
        if (result == 0) {
            throw ArithmeticFault::DivisionByZero();
        }
        result = Finite(1 / result);
    }
    return result;
}

// The engine's power: whole exponents by repeated squaring, others through e^(n ln b).
// Throws ArithmeticFault for an overflow, a zero base with a negative exponent, or a
// negative base with a fractional exponent.
long double PowerOf(long double base, long double exponent);

}  // namespace tsifrant
