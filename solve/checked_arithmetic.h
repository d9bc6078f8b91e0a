#pragma once

#include <cstdint>

namespace tsifrant {

// rounded(dividend ÷ divisor) in extended precision. A zero divisor is a division by zero,
// or an invalid operation when the dividend is zero too; a quotient outside the 64-bit range
// cannot be rounded. Both throw ArithmeticFault.
std::int64_t RoundedQuotient(long double dividend, long double divisor);

// 64-bit sums and differences that throw ArithmeticFault (overflow) instead of wrapping.
std::int64_t CheckedAdd(std::int64_t a, std::int64_t b);
std::int64_t CheckedSubtract(std::int64_t a, std::int64_t b);

// An extended product; a result beyond the extended range throws ArithmeticFault (overflow).
long double CheckedMultiply(long double a, long double b);

}  // namespace tsifrant
