// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace tsifrant {

// What a scanner found: the piece (an operand, a name or a value, or ErrorMark) and the text
// that stays outside it. Both view the scanned text (or the static ErrorMark).
struct ScanResult {
    std::string_view Rest;
    std::string_view Piece;
};

// Positions are 1-based, as the rules for the scanners are written.

// The number that ends just before the operator at position p (p >= 2).
ScanResult ScanLeftOperand(std::string_view text, std::size_t p);
// The number that begins just after the operator at position p.
ScanResult ScanRightOperand(std::string_view text, std::size_t p);
// The function name that ends at position q, the character just before an opening bracket.
ScanResult ScanFunctionName(std::string_view text, std::size_t q);

// An exponent is written with "E" by the engine and with "e" where a field lower-cased it.
inline bool IsExponentLetter(char c) {
    return c == 'E' || c == 'e';
}
inline bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == ',' || IsExponentLetter(c);
}
inline bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || c == ',';
}

}  // namespace tsifrant
