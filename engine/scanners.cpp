// SPDX-License-Identifier: GPL-3.0-or-later
#include "scanners.h"

#include "marks.h"

namespace tsifrant {
namespace {

// text[from..to], 1-based and inclusive; empty when to < from.
std::string_view Slice(std::string_view text, std::size_t from, std::size_t to) {
    if (to < from) {
        return {};
    }
    return text.substr(from - 1, to - from + 1);
}

// A position holds one character. The text is UTF-8, so a character outside ASCII spans
// several bytes; the scanners step over it whole and look at it as one position that is
// neither a number nor a name character.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t SequenceLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte < 0xC0) {
        return 1;
    }
    if (byte < 0xE0) {
        return 2;
    }
    if (byte < 0xF0) {
        return 3;
    }
    return byte < 0xF8 ? 4 : 1;
}

// The first byte (1-based) of the character whose last byte is at k. A byte that is no part
// of a whole UTF-8 sequence is a character of its own.
std::size_t CharacterStart(std::string_view text, std::size_t k) {
    if (static_cast<unsigned char>(text[k - 1]) < 0x80) {
        return k;
    }
    std::size_t j = k;
    while (j > 1 && k - j < 3 && IsContinuation(text[j - 1])) {
        --j;
    }
    return j < k && SequenceLength(text[j - 1]) == k - j + 1 ? j : k;
}

// The last byte of the character whose first byte is at k.
std::size_t CharacterEnd(std::string_view text, std::size_t k) {
    const std::size_t length = SequenceLength(text[k - 1]);
    if (length == 1 || k + length - 1 > text.size()) {
        return k;
    }
    for (std::size_t m = k + 1; m < k + length; ++m) {
        if (!IsContinuation(text[m - 1])) {
            return k;
        }
    }
    return k + length - 1;
}

}  // namespace

ScanResult ScanLeftOperand(std::string_view text, std::size_t p) {
    auto at = [&](std::size_t k) { return text[k - 1]; };
    // The character looked at spans the bytes first..k.
    std::size_t k = p - 1;
    std::size_t first = CharacterStart(text, k);
    // A sign right after "E" or "e" belongs to the exponent («1,5E-7», «2,5e-3»).
    while (first != 1 && (IsNumberChar(at(k)) || IsExponentLetter(at(first - 1)))) {
        k = first - 1;
        first = CharacterStart(text, k);
    }
    if (k == p - 1 && first > 1) {
        return {"", ErrorMark};
    }
    if (at(first) == '-' || first == 1) {
        return {Slice(text, 1, first - 1), Slice(text, first, p - 1)};
    }
    return {Slice(text, 1, k), Slice(text, k + 1, p - 1)};
}

ScanResult ScanRightOperand(std::string_view text, std::size_t p) {
    const std::size_t e = text.size();
    if (p >= e) {
        return {};
    }
    auto at = [&](std::size_t k) { return text[k - 1]; };
    // The character looked at spans the bytes k..last.
    std::size_t k = p + 1;
    std::size_t last = CharacterEnd(text, k);
    for (;;) {
        // An exponent's sign comes before "0" in the character order; letters of any
        // alphabet come after it.
        const bool belongs = IsNumberChar(at(k)) || (IsExponentLetter(at(k - 1)) &&
                                                     static_cast<unsigned char>(at(k)) < '0');
        if (belongs && last < e) {
            k = last + 1;
        } else if (k == p + 1 && at(k) == '-') {
            if (last == e) {
                return {};
            }
            k = last + 1;
        } else {
            break;
        }
        last = CharacterEnd(text, k);
    }
    if (k == p + 1 && last < e) {
        return {"", ErrorMark};
    }
    if (last == e && at(e) == ')') {
        return {Slice(text, e, e), Slice(text, p + 1, e - 1)};
    }
    if (last < e) {
        return {Slice(text, k, e), Slice(text, p + 1, k - 1)};
    }
    return {"", Slice(text, p + 1, e)};
}

ScanResult ScanFunctionName(std::string_view text, std::size_t q) {
    auto at = [&](std::size_t k) { return text[k - 1]; };
    std::size_t k = q;
    while (k != 1 && IsNameChar(at(k))) {
        --k;
    }
    if (k == 1 && at(1) >= 'a' && at(1) <= 'z') {
        return {"", Slice(text, 1, q)};
    }
    return {Slice(text, 1, k), Slice(text, k + 1, q)};
}

}  // namespace tsifrant
