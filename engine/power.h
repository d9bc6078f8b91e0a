// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tsifrant {

// The engine's power: whole exponents by repeated squaring, others through e^(n ln b).
// Throws ArithmeticFault for an overflow, a zero base with a negative exponent, or a
// negative base with a fractional exponent.
long double PowerOf(long double base, long double exponent);

}  // namespace tsifrant
