// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tsifrant {

// What ReadNumber gives for the number text of x, ReadNumber(ToNumberText(x)), bit for bit,
// mostly without writing the text: the value every intermediate result carries once it has
// been written into an expression. Throws what the two conversions throw.
long double TextRoundTrip(long double x);
// The same for a value that 64 bits hold, read from its bits without an 80-bit store.
long double TextRoundTrip(double x);

}  // namespace tsifrant
