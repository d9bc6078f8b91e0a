// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_text.h"

#include <locale.h>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "exact_decimal.h"
#include "faults.h"

namespace tsifrant {
namespace {

constexpr std::uint64_t Fifteen = 1000000000000000ULL;  // 10^15

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The C locale for strtold_l, made once; reading never depends on the process locale.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Eighteen significant digits by the general conversion, for values outside the fast path.
EighteenDigits GeneralEighteenDigits(long double magnitude) {
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
    EighteenDigits result{0, 0};
    const char* p = buffer;
    for (; p < written.ptr && *p != 'e'; ++p) {
        if (IsDigit(*p)) {
            result.Digits = result.Digits * 10 + static_cast<std::uint64_t>(*p - '0');
        }
    }
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), written.ptr, result.Exponent);
    return result;
}

// The significant digits of a number text, gathered while they fit in 64 bits.
struct Significand {
    std::uint64_t Mantissa = 0;
    int Count = 0;     // digits in the mantissa, the first of them not zero
    int Scale = 0;     // decimal exponent of the mantissa's last digit
    bool Fits = true;  // every digit left out is a zero
};
constexpr int MaxSignificant = 19;  // 10^19 < 2^64

// The eight characters of the text from k, bytes 0 past its end; every byte read lies in the
// text.
std::uint64_t Chunk(std::string_view text, std::size_t k) {
    std::uint64_t chunk = 0;
    if (text.size() < 8) {
        std::memcpy(&chunk, text.data() + k, text.size() - k);
        return chunk;
    }
    const std::size_t from = std::min(k, text.size() - 8);
    std::memcpy(&chunk, text.data() + from, 8);
    const std::size_t past = k - from;  // characters before k in what was read
    return past < 8 ? chunk >> (8 * past) : 0;
}

constexpr std::uint64_t EachByte(std::uint8_t byte) {
    return 0x0101010101010101ULL * byte;
}

// How many of the chunk's characters, from its first, are digits.
int LeadingDigits(std::uint64_t chunk) {
    // Bit 7 of each byte tells: below '0' (no borrow, as every byte was raised by 0x80 first),
    // above '9' (a carry out of a byte comes only from one that is no digit itself, and changes
    // only the bytes after it), or at least 0x80.
    const std::uint64_t high = EachByte(0x80);
    const std::uint64_t below = ~((chunk | high) - EachByte('0'));
    const std::uint64_t above = chunk + EachByte(0x80 - ':');
    const std::uint64_t marks = (below | above | chunk) & high;
    return marks == 0 ? 8 : __builtin_ctzll(marks) / 8;
}

// The number the chunk's first count characters write, all of them digits (0 <= count <= 8).
std::uint64_t DigitsValue(std::uint64_t chunk, int count) {
    // The digits move to the chunk's end, behind zeros (in two shifts: none are left for a
    // count of 0); each step then joins neighbours: pairs, fours, the eight.
    const int shift = 4 * (8 - count);
    std::uint64_t v = ((chunk & EachByte(0x0F)) << shift) << shift;
    v = (v * (1 + (10 << 8))) >> 8;
    v = ((v & 0x00FF00FF00FF00FFULL) * (1 + (100 << 16))) >> 16;
    return ((v & 0x0000FFFF0000FFFFULL) * (1 + (10000ULL << 32))) >> 32;
}

// Reads the run of digits from k, of the whole part or of the fraction, into s; returns where it
// ends.
std::size_t ReadDigits(std::string_view text, std::size_t k, bool fraction, Significand& s) {
    const std::size_t size = text.size();
    if (s.Mantissa == 0) {
        // Zeros before the first significant digit only move the fraction's scale.
        const std::size_t from = k;
        while (k < size && text[k] == '0') {
            ++k;
        }
        s.Scale -= fraction ? static_cast<int>(k - from) : 0;
    }
    // Eight characters at a time while eight more digits still fit.
    while (k < size && s.Count <= MaxSignificant - 8) {
        const std::uint64_t chunk = Chunk(text, k);
        const int count = LeadingDigits(chunk);
        if (count == 0) {
            return k;
        }
        s.Mantissa = s.Mantissa * WholePowersOfTen[count] + DigitsValue(chunk, count);
        s.Count += count;
        s.Scale -= fraction ? count : 0;
        k += static_cast<std::size_t>(count);
        if (count < 8) {
            return k;
        }
    }
    for (; k < size && IsDigit(text[k]); ++k) {
        if (s.Count < MaxSignificant) {
            s.Mantissa = s.Mantissa * 10 + static_cast<std::uint64_t>(text[k] - '0');
            ++s.Count;
            s.Scale -= fraction ? 1 : 0;
        } else if (text[k] != '0') {
            s.Fits = false;
        } else {
            s.Scale += fraction ? 0 : 1;
        }
    }
    return k;
}

// A run of digits: how many, their value while they are at most 19, and the character after
// them (0 past the text's end).
struct DigitRun {
    std::uint64_t Value = 0;
    int Count = 0;
    char Next = 0;
};

// The digits from `at` on, eight at a time, until a character that is no digit or more than 19.
// Each chunk is read from where it starts if the run goes on, not from the count so far: the
// reads need not wait for the digits before them to be counted.
[[gnu::always_inline]] inline DigitRun ReadRun(std::string_view text, std::size_t at) {
    DigitRun run;
    for (std::size_t from = at; from < at + 24; from += 8) {
        const std::uint64_t chunk = Chunk(text, from);
        const int count = LeadingDigits(chunk);
        run.Value = run.Value * WholePowersOfTen[count] + DigitsValue(chunk, count);
        run.Count += count;
        if (count < 8) {
            run.Next = static_cast<char>((chunk >> (8 * count)) & 0xFF);
            break;
        }
    }
    return run;
}

}  // namespace

std::size_t WriteNumberText(long double x, char* buffer) {
    if (std::isnan(x)) {
        throw ArithmeticFault::InvalidOperation();
    }
    if (std::isinf(x)) {
        throw ArithmeticFault::Overflow();
    }
    char* out = buffer;
    if (x == 0) {
        *out++ = '0';
        return 1;
    }
    const long double magnitude = std::fabs(x);
    const auto exact = ExactEighteenDigits(magnitude);
    const EighteenDigits eighteen = exact ? *exact : GeneralEighteenDigits(magnitude);

    // The sixteenth digit rounds the fifteenth.
    std::uint64_t fifteen = eighteen.Digits / 1000;
    int exponent = eighteen.Exponent + 1;  // of the form 0.d1d2... × 10^exponent
    if ((eighteen.Digits / 100) % 10 >= 5 && ++fifteen == Fifteen) {
        fifteen = Fifteen / 10;
        ++exponent;
    }
    char digits[16] = {};
    std::to_chars(digits, digits + sizeof digits, fifteen);
    int count = 15;
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }
    auto put = [&out](const char* from, int n) {
        for (int k = 0; k < n; ++k) {
            *out++ = from[k];
        }
    };
    auto zeros = [&out](int n) {
        for (int k = 0; k < n; ++k) {
            *out++ = '0';
        }
    };

    if (x < 0) {
        *out++ = '-';
    }
    if (exponent >= -3 && exponent <= 15) {
        if (exponent <= 0) {
            *out++ = '0';
            *out++ = ',';
            zeros(-exponent);
            put(digits, count);
        } else if (count <= exponent) {
            put(digits, count);
            zeros(exponent - count);
        } else {
            put(digits, exponent);
            *out++ = ',';
            put(digits + exponent, count - exponent);
        }
    } else {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = ',';
            put(digits + 1, count - 1);
        }
        *out++ = 'E';
        out = std::to_chars(out, buffer + NumberTextCapacity, exponent - 1).ptr;
    }
    return static_cast<std::size_t>(out - buffer);
}

std::string ToNumberText(long double x) {
    char buffer[NumberTextCapacity];
    return std::string(buffer, WriteNumberText(x, buffer));
}

std::size_t WriteBracketedNumberText(long double x, char* buffer) {
    buffer[0] = '(';
    const std::size_t length = WriteNumberText(x, buffer + 1) + 2;
    buffer[length - 1] = ')';
    return length;
}

std::string BracketedNumberText(long double x) {
    char buffer[BracketedNumberTextCapacity];
    return std::string(buffer, WriteBracketedNumberText(x, buffer));
}

namespace {

// Any number text, in full: blanks, a sign, digits, a comma, an exponent.
[[gnu::noinline]] long double ReadAnyText(std::string_view text) {
    const std::size_t size = text.size();
    std::size_t k = 0;
    while (k < size && text[k] == ' ') {
        ++k;
    }
    bool negative = false;
    const std::size_t signAt = k;
    if (k < size && (text[k] == '+' || text[k] == '-')) {
        negative = text[k++] == '-';
    }
    Significand significand;
    const std::size_t wholeAt = k;
    k = ReadDigits(text, k, false, significand);
    const std::size_t commaAt = k;
    const bool comma = k < size && text[k] == ',';
    if (comma) {
        k = ReadDigits(text, k + 1, true, significand);
    }
    const std::size_t mantissaEnd = k;
    if (commaAt == wholeAt && !comma) {
        throw ConversionError(std::string(text));
    }
    int power = 0;
    bool powerNegative = false;
    std::size_t powerAt = 0;
    std::size_t powerEnd = 0;
    if (k < size && (text[k] == 'E' || text[k] == 'e')) {
        ++k;
        if (k < size && (text[k] == '+' || text[k] == '-')) {
            powerNegative = text[k++] == '-';
        }
        powerAt = k;
        // Exponent digits are taken only while the exponent read so far is below 500.
        while (k < size && IsDigit(text[k]) && power < 500) {
            power = power * 10 + (text[k++] - '0');
        }
        powerEnd = k;
    }
    while (k < size && text[k] == ' ') {
        ++k;
    }
    if (k != size) {
        throw ConversionError(std::string(text));
    }
    if (significand.Mantissa == 0) {
        return negative ? -0.0L : 0.0L;
    }
    if (significand.Fits) {
        const int exponent = significand.Scale + (powerNegative ? -power : power);
        if (const auto value = ExactDecimalToExtended(negative, significand.Mantissa, exponent)) {
            return *value;
        }
    }
    // The general conversion, on the same number in the C syntax.
    std::string c(text.substr(signAt, commaAt - signAt));
    c += '.';
    if (comma) {
        c.append(text.substr(commaAt + 1, mantissaEnd - commaAt - 1));
    }
    if (powerEnd > powerAt) {
        c += powerNegative ? "e-" : "e";
        c.append(text.substr(powerAt, powerEnd - powerAt));
    }
    const long double value = strtold_l(c.c_str(), nullptr, CLocale());
    if (std::isinf(value)) {
        throw ConversionError(std::string(text));
    }
    return value;
}

}  // namespace

// The usual number text, as the engine writes it, is read here: a sign or none, at most 19
// digits with a comma among them or none, an exponent of at most 3 digits, no blanks; its digits
// are taken eight at a time, and the value leaves by the x87 register, never through memory.
// Any other text, and one where the reciprocal leaves the rounding open, takes the general
// reading.
long double ReadNumber(std::string_view text) {
    const std::size_t size = text.size();
    if (size < 8) {
        return ReadAnyText(text);
    }
    const bool negative = text[0] == '-';
    const std::size_t wholeAt = (negative || text[0] == '+') ? 1 : 0;
    const DigitRun whole = ReadRun(text, wholeAt);
    const std::size_t commaAt = wholeAt + static_cast<std::size_t>(whole.Count);
    const bool comma = whole.Next == ',';
    if (whole.Count == 0 && !comma) {
        return ReadAnyText(text);
    }
    // Without a comma the fraction's run starts at a character that is no digit.
    const DigitRun fraction = ReadRun(text, commaAt + comma);
    if (whole.Count + fraction.Count > MaxSignificant) {
        return ReadAnyText(text);
    }
    const std::uint64_t mantissa = whole.Value * WholePowersOfTen[fraction.Count] + fraction.Value;
    std::size_t k = commaAt + comma + static_cast<std::size_t>(fraction.Count);

    const std::uint64_t powerChunk = Chunk(text, k);
    const bool letter = ((powerChunk | 0x20) & 0xFF) == 'e';
    const auto sign = static_cast<char>((powerChunk >> 8) & 0xFF);
    const bool powerSigned = letter && (sign == '-' || sign == '+');
    const bool powerNegative = letter && sign == '-';
    const std::uint64_t powerDigitsChunk = powerChunk >> (8 * (letter + powerSigned));
    const int powerDigits = letter ? LeadingDigits(powerDigitsChunk) : 0;
    if (powerDigits > 3) {
        return ReadAnyText(text);  // the general reading stops its exponent at 500
    }
    k += static_cast<std::size_t>(letter + powerSigned + powerDigits);
    if (k != size) {
        return ReadAnyText(text);
    }
    if (mantissa == 0) {
        return negative ? -0.0L : 0.0L;
    }
    const auto power = static_cast<int>(DigitsValue(powerDigitsChunk, powerDigits));
    const int exponent = (powerNegative ? -power : power) - fraction.Count;
    if (exponent >= -MaxExactPower && exponent <= MaxExactPower) {
        return ExactlyScaled(negative, mantissa, exponent);
    }
    const BinaryNumber nearest = NearestBinary(mantissa, exponent);
    if (nearest.Significand == 0) {
        return ReadAnyText(text);
    }
    return ToExtended(negative, nearest);
}

}  // namespace tsifrant
