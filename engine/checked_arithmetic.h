#pragma once

#include <cstdint>

namespace tsifrant {

// Extended-precision and 64-bit integer steps that report a floating-point fault as
// ArithmeticFault instead of going on with an infinity, a NaN or a wrapped number.

// The value itself when it is finite: overflow for an infinity, invalid operation for a NaN.
long double Finite(long double x);

// a ÷ b: division by zero for a non-zero a over 0, invalid operation for 0 ÷ 0 or a NaN,
// overflow when the quotient leaves the extended range.
long double CheckedQuotient(long double a, long double b);

// A product beyond the extended range is an overflow.
long double CheckedProduct(long double a, long double b);

// rounded(dividend ÷ divisor): the faults of a zero divisor, then those of RoundToInteger.
std::int64_t RoundedQuotient(long double dividend, long double divisor);

// 64-bit sums and differences that overflow instead of wrapping.
std::int64_t CheckedAdd(std::int64_t a, std::int64_t b);
std::int64_t CheckedSubtract(std::int64_t a, std::int64_t b);

}  // namespace tsifrant
