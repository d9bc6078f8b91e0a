#pragma once

#include <cstdint>

namespace tsifrant {

// Nearest whole number, an exact half to the even neighbour, as a signed 64-bit integer.
// Throws ArithmeticFault (invalid operation) outside the 64-bit range or for a NaN.
std::int64_t RoundToInteger(long double x);

// Rounds an extended value to 64-bit floating point. Throws ArithmeticFault (overflow) when
// the value lies beyond the 64-bit range, (invalid operation) for a NaN.
double NarrowToDouble(long double x);

}  // namespace tsifrant
