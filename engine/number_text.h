// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tsifrant {

// The engine's text form of a number: decimal comma, at most 15 significant digits, fixed
// notation for decimal exponents -3 to 15, otherwise «1,5E20» / «1E-5».
std::string ToNumberText(long double x);

// The same text written into buffer (at least NumberTextCapacity characters); returns its length.
inline constexpr std::size_t NumberTextCapacity = 32;
std::size_t WriteNumberText(long double x, char* buffer);

// The text in brackets, as it takes the place of the unknown or of a function call; the buffer
// holds at least BracketedNumberTextCapacity characters.
inline constexpr std::size_t BracketedNumberTextCapacity = NumberTextCapacity + 2;
std::size_t WriteBracketedNumberText(long double x, char* buffer);
std::string BracketedNumberText(long double x);

// Reads a number text (blanks, sign, digits, comma, exponent). Throws ConversionError for
// anything else or for a value outside the extended range. Never depends on the locale.
long double ReadNumber(std::string_view text);

}  // namespace tsifrant
