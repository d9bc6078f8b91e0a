// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The reading of number texts as it was before digits were taken eight at a time and the
// division by a power of ten became an integer multiplication: one digit at a time, one x87
// multiplication or division by an exact power of ten within 27, a wide integer within 57,
// the C library beyond. The faster reading must give the same value, bit for bit, and the same
// ConversionError for every text; the differential test and fuzz target compare them.

#include <locale.h>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "faults.h"

namespace tsifrant::reference {

using u128 = unsigned __int128;

inline constexpr std::array<std::uint64_t, 20> PowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t p = 1;
    for (auto& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

// A little-endian multi-limb unsigned integer, wide enough for m × 10^57.
struct Wide {
    std::array<std::uint64_t, 5> limb{};
    int size = 1;

    void Multiply(std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (int k = 0; k < size; ++k) {
            const u128 product = static_cast<u128>(limb[k]) * factor + carry;
            limb[k] = static_cast<std::uint64_t>(product);
            carry = static_cast<std::uint64_t>(product >> 64);
        }
        if (carry != 0) {
            limb[size++] = carry;
        }
    }
    // Divides by divisor; returns whether a remainder was left.
    bool Divide(std::uint64_t divisor) {
        u128 remainder = 0;
        for (int k = size - 1; k >= 0; --k) {
            const u128 current = (remainder << 64) | limb[k];
            limb[k] = static_cast<std::uint64_t>(current / divisor);
            remainder = current % divisor;
        }
        while (size > 1 && limb[size - 1] == 0) {
            --size;
        }
        return remainder != 0;
    }
    void ShiftLeft(int bits) {
        const int words = bits / 64;
        const int shift = bits % 64;
        std::array<std::uint64_t, 5> shifted{};
        for (int k = 0; k < size; ++k) {
            shifted[k + words] |= limb[k] << shift;
            if (shift != 0 && k + words + 1 < 5) {
                shifted[k + words + 1] |= limb[k] >> (64 - shift);
            }
        }
        limb = shifted;
        size = 5;
        while (size > 1 && limb[size - 1] == 0) {
            --size;
        }
    }
    int BitLength() const { return (size - 1) * 64 + 64 - __builtin_clzll(limb[size - 1]); }
    bool Bit(int n) const {
        const int k = n / 64;
        return k < size && ((limb[k] >> (n % 64)) & 1) != 0;
    }
    // Any bit set below bit n.
    bool AnyBelow(int n) const {
        for (int k = 0; k < size && k * 64 < n; ++k) {
            const int bits = n - k * 64;
            const std::uint64_t mask = bits >= 64 ? ~0ULL : ((1ULL << bits) - 1);
            if ((limb[k] & mask) != 0) {
                return true;
            }
        }
        return false;
    }
    // The bits from n upward, when they fit in 64 bits.
    std::optional<std::uint64_t> From(int n) const {
        const int k = n / 64;
        const int shift = n % 64;
        std::uint64_t value = k < size ? limb[k] >> shift : 0;
        int firstHigh = k + 1;
        if (shift != 0 && k + 1 < size) {
            value |= limb[k + 1] << (64 - shift);
            if ((limb[k + 1] >> shift) != 0) {
                return std::nullopt;
            }
            firstHigh = k + 2;
        }
        for (int m = firstHigh; m < size; ++m) {
            if (limb[m] != 0) {
                return std::nullopt;
            }
        }
        return value;
    }
};

// The extended value nearest to big × 2^scale, rounded half to even; sticky tells that big
// itself was already cut below its last bit.
inline long double Nearest(const Wide& big, int scale, bool sticky) {
    const int length = big.BitLength();
    const int cut = length - 64;
    std::uint64_t top = *big.From(cut);
    const bool half = big.Bit(cut - 1);
    const bool below = sticky || big.AnyBelow(cut - 1);
    if (half && (below || (top & 1) != 0)) {
        if (++top == 0) {
            return std::ldexp(1.0L, cut + 64 + scale);
        }
    }
    return std::ldexp(static_cast<long double>(top), cut + scale);
}

inline std::optional<long double> ExactDecimalToExtended(bool negative, std::uint64_t mantissa,
                                                         int exponent) {
    constexpr int MaxExact = 27;  // 10^27 = 2^27 × 5^27 and 5^27 < 2^64: exact in extended
    constexpr int MaxWide = 57;   // m × 10^57 and its quotient fit the wide integer
    if (exponent < -MaxWide || exponent > MaxWide || mantissa == 0) {
        return std::nullopt;
    }
    long double value = 0;
    if (exponent >= -MaxExact && exponent <= MaxExact) {
        // One multiplication or division of exact operands, rounded once by the x87 unit.
        static const std::array<long double, MaxExact + 1> powers = [] {
            std::array<long double, MaxExact + 1> table{};
            long double p = 1;
            for (auto& power : table) {
                power = p;
                p *= 10;
            }
            return table;
        }();
        const long double m = static_cast<long double>(mantissa);
        value = exponent >= 0 ? m * powers[static_cast<std::size_t>(exponent)]
                              : m / powers[static_cast<std::size_t>(-exponent)];
    } else if (exponent > 0) {
        Wide big;
        big.limb[0] = mantissa;
        for (int left = exponent; left > 0; left -= 19) {
            big.Multiply(PowersOfTen[static_cast<std::size_t>(left > 19 ? 19 : left)]);
        }
        value = Nearest(big, 0, false);
    } else {
        // m × 2^s ÷ 10^q with s large enough that the quotient keeps 66 bits.
        const int q = -exponent;
        const int shift = 67 + (q * 3322 + 999) / 1000 + 1 - (64 - __builtin_clzll(mantissa));
        Wide big;
        big.limb[0] = mantissa;
        big.ShiftLeft(shift);
        bool sticky = false;
        for (int left = q; left > 0; left -= 19) {
            sticky =
                big.Divide(PowersOfTen[static_cast<std::size_t>(left > 19 ? 19 : left)]) || sticky;
        }
        value = Nearest(big, -shift, sticky);
    }
    return negative ? -value : value;
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

inline long double ReadNumber(std::string_view text) {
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
    // The significant digits gathered while they fit in 64 bits, for the exact fast path.
    std::uint64_t mantissa = 0;
    int significant = 0;
    int scale = 0;  // decimal exponent of the mantissa's last digit
    bool fits = true;
    auto gather = [&](char digit, bool fraction) {
        if (mantissa == 0 && digit == '0') {
            scale -= fraction ? 1 : 0;
            return;
        }
        if (significant < 19) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(digit - '0');
            ++significant;
            scale -= fraction ? 1 : 0;
        } else if (digit != '0') {
            fits = false;
        } else {
            scale += fraction ? 0 : 1;
        }
    };
    const std::size_t wholeAt = k;
    while (k < size && IsDigit(text[k])) {
        gather(text[k++], false);
    }
    const std::size_t commaAt = k;
    bool comma = false;
    if (k < size && text[k] == ',') {
        comma = true;
        ++k;
        while (k < size && IsDigit(text[k])) {
            gather(text[k++], true);
        }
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
    if (mantissa == 0 && fits) {
        return negative ? -0.0L : 0.0L;
    }
    if (fits) {
        const int exponent = scale + (powerNegative ? -power : power);
        if (const auto value = ExactDecimalToExtended(negative, mantissa, exponent)) {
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

}  // namespace tsifrant::reference
