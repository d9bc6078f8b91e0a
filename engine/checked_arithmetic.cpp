#include "checked_arithmetic.h"

#include <cmath>

#include "faults.h"
#include "rounding.h"

namespace tsifrant {

long double Finite(long double x) {
    if (std::isnan(x)) {
        throw ArithmeticFault::InvalidOperation();
    }
    if (std::isinf(x)) {
        throw ArithmeticFault::Overflow();
    }
    return x;
}

long double CheckedQuotient(long double a, long double b) {
    if (std::isnan(a) || std::isnan(b)) {
        throw ArithmeticFault::InvalidOperation();
    }
    if (b == 0) {
        throw a == 0 ? ArithmeticFault::InvalidOperation() : ArithmeticFault::DivisionByZero();
    }
    return Finite(a / b);
}

long double CheckedProduct(long double a, long double b) {
    return Finite(a * b);
}

std::int64_t RoundedQuotient(long double dividend, long double divisor) {
    if (divisor == 0) {
        throw dividend == 0 ? ArithmeticFault::InvalidOperation()
                            : ArithmeticFault::DivisionByZero();
    }
    return RoundToInteger(dividend / divisor);
}

std::int64_t CheckedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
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
