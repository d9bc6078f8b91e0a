// SPDX-License-Identifier: GPL-3.0-or-later
#include "glued_numbers.h"

#include "scanners.h"

namespace tsifrant {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsDanglingExponent(std::string_view text, std::size_t letter) {
    std::size_t k = letter + 1;
    if (k < text.size() && text[k] >= 'a' && text[k] <= 'z') {
        return false;
    }
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
        ++k;
    }
    // In «2e+» the sign moves k to the text's end, so the size test must come before text[k] is
    // read; in «2e+5» k stops at the 5 and the exponent is whole.
    return k == text.size() || !IsDigit(text[k]);
}

}  // namespace

bool HasGluedNumber(std::string_view text) {
    // Both tests look back at text[k - 1], so the scan starts at 1, and an empty or one-character
    // text gives false.
    for (std::size_t k = 1; k < text.size(); ++k) {
        const char c = text[k];
        if (text[k - 1] == ')' && IsNumberChar(c)) {
            return true;
        }
        if (IsExponentLetter(c) && (IsDigit(text[k - 1]) || text[k - 1] == ',') &&
            IsDanglingExponent(text, k)) {
            return true;
        }
    }
    return false;
}

}  // namespace tsifrant
