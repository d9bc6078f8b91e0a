// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tsifrant {

// The sine, cosine and tangent of an angle in degrees. The angle is reduced modulo 360 and
// folded onto 0…45 degrees exactly, and only that small angle is turned into radians, so every
// multiple of 30 (of 45 for the tangent) gives its exact value and every other finite angle its
// value to the last bits of extended precision.
long double SineOfDegrees(long double degrees);
long double CosineOfDegrees(long double degrees);
// Whether the tangent exists: the cosine is exactly 0 at the odd multiples of 90.
bool HasTangentOfDegrees(long double degrees);
// Only where HasTangentOfDegrees.
long double TangentOfDegrees(long double degrees);

}  // namespace tsifrant
