// SPDX-License-Identifier: GPL-3.0-or-later
#include "power.h"

#include <cmath>

#include "faults.h"

namespace tsifrant {
namespace {

long double Checked(long double value) {
    if (std::isinf(value)) {
        throw ArithmeticFault::Overflow();
    }
    return value;
}

long double WholePower(long double base, long double exponent) {
    auto remaining = static_cast<unsigned long>(std::fabs(exponent));
    long double result = 1;
    while (remaining > 0) {
        while ((remaining & 1) == 0) {
            remaining >>= 1;
            base = Checked(base * base);
        }
        --remaining;
        result = Checked(result * base);
    }
    if (exponent < 0) {
        if (result == 0) {
            throw ArithmeticFault::DivisionByZero();
        }
        result = Checked(1 / result);
    }
    return result;
}

}  // namespace

long double PowerOf(long double base, long double exponent) {
    if (exponent == 0) {
        return 1;
    }
    if (base == 0 && exponent > 0) {
        return 0;
    }
    if (std::trunc(exponent) == exponent && std::fabs(exponent) <= 2147483647.0L) {
        return WholePower(base, exponent);
    }
    if (base < 0) {
        throw ArithmeticFault::InvalidOperation();
    }
    if (base == 0) {
        throw ArithmeticFault::DivisionByZero();
    }
    return Checked(std::exp(exponent * std::log(base)));
}

}  // namespace tsifrant
