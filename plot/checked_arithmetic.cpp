/*
 * Turns an infinity or a NaN into a thrown ArithmeticFault: Quotient checks its operands first,
 * then passes the result through Finite.
 */
#include "checked_arithmetic.h"

#include <cmath>

#include "faults.h"

namespace tsifrant::plot {

long double Quotient(long double a, long double b) {
    if (std::isnan(a) || std::isnan(b)) {
        throw ArithmeticFault::InvalidOperation();
    }
    if (b == 0) {
        throw a == 0 ? ArithmeticFault::InvalidOperation() : ArithmeticFault::DivisionByZero();
    }
    // An infinite a over a finite b also ends here, as overflow.
    return Finite(a / b);
}

long double Finite(long double x) {
    if (std::isnan(x)) {
        throw ArithmeticFault::InvalidOperation();
    }
    if (std::isinf(x)) {
        throw ArithmeticFault::Overflow();
    }
    return x;
}

}  // namespace tsifrant::plot
