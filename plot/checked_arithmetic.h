#pragma once

namespace tsifrant::plot {

// Extended-precision steps that report a floating-point fault as ArithmeticFault instead of
// going on with an infinity or a NaN.

// a ÷ b: division by zero for a non-zero a over 0, invalid operation for 0 ÷ 0, overflow
// when the quotient leaves the extended range.
long double Quotient(long double a, long double b);

// The value itself when it is finite: overflow for an infinity, invalid operation for a NaN.
long double Finite(long double x);

}  // namespace tsifrant::plot
