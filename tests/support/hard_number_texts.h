// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Random number texts around the cases where reading is hard to get right: halfway points
// between neighbouring extended numbers and texts cut just short of them, 15- to 25-digit
// mantissas, quotients that come out exact, exponents at the limits of each conversion route,
// leading and trailing zeros, the comma anywhere, signs, blanks, both exponent letters, and
// now and then a character changed. The differential test and fuzz target compare two readings
// of them; Reading holds what a caller sees of one.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "faults.h"

namespace tsifrant::hard_numbers {

// Next gives 32 random bits a call.
template <class Next>
std::uint32_t Below(Next& next, std::uint32_t bound) {
    return static_cast<std::uint32_t>(next() % bound);
}

template <class Next>
std::uint64_t Random64(Next& next) {
    const std::uint64_t high = next();
    return (high << 32) ^ next();
}

// A decimal number: Digits × 10^Exponent.
struct Decimal {
    std::string Digits;
    int Exponent = 0;
};

// Exact decimal digits of a whole number kept in base 10^9, least significant part first.
class Whole {
  public:
    explicit Whole(std::uint64_t value) {
        do {
            parts_.push_back(static_cast<std::uint32_t>(value % Base));
            value /= Base;
        } while (value != 0);
    }
    // factor below 2^32, so that a part times it plus the carry stays in 64 bits
    void Multiply(std::uint64_t factor, std::uint64_t add = 0) {
        std::uint64_t carry = add;
        for (auto& part : parts_) {
            const std::uint64_t product = part * factor + carry;
            part = static_cast<std::uint32_t>(product % Base);
            carry = product / Base;
        }
        while (carry != 0) {
            parts_.push_back(static_cast<std::uint32_t>(carry % Base));
            carry /= Base;
        }
    }
    std::string Digits() const {
        std::string digits = std::to_string(parts_.back());
        for (std::size_t k = parts_.size() - 1; k-- > 0;) {
            char part[16];
            std::snprintf(part, sizeof part, "%09u", parts_[k]);
            digits += part;
        }
        return digits;
    }

  private:
    static constexpr std::uint64_t Base = 1000000000;
    std::vector<std::uint32_t> parts_;
};

// A binary exponent for a 64-bit significand: mostly where the fast routes work (values from
// about 1E-370 to 1E77), sometimes near 1, sometimes anywhere in the extended range.
template <class Next>
int BinaryExponent(Next& next) {
    switch (Below(next, 4)) {
        case 0:
            return static_cast<int>(Below(next, 129)) - 127;
        case 1:
            return static_cast<int>(Below(next, 32829)) - 16508;
        default:
            return static_cast<int>(Below(next, 1485)) - 1292;
    }
}

// The significant digits of an extended value, as many as asked.
inline Decimal Written(long double x, int digits) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.*Le", digits - 1, x);
    Decimal d;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            d.Digits += *p;
        }
    }
    d.Exponent = std::atoi(p + 1) - (digits - 1);
    return d;
}

// The point halfway between significand × 2^binary and the next extended number, exactly.
inline Decimal Halfway(std::uint64_t significand, int binary) {
    Whole whole(significand);
    whole.Multiply(2, 1);  // (2 × significand + 1) × 2^(binary - 1)
    int shift = binary - 1;
    Decimal d;
    for (; shift > 0; shift -= std::min(shift, 30)) {
        whole.Multiply(1ULL << std::min(shift, 30));
    }
    for (int q = -shift; q > 0; q -= std::min(q, 13)) {
        std::uint64_t power = 1;
        for (int k = 0; k < std::min(q, 13); ++k) {
            power *= 5;
        }
        whole.Multiply(power);
    }
    d.Digits = whole.Digits();
    d.Exponent = std::min(binary - 1, 0);
    return d;
}

using u128 = unsigned __int128;

// a × b modulo m, for a and b below m and m below 2^100.
inline u128 MultiplyModulo(u128 a, u128 b, u128 m) {
    if ((a >> 64) == 0 && (b >> 64) == 0) {
        return a * b % m;
    }
    u128 product = 0;
    for (int bit = 99; bit >= 0; --bit) {
        product = (product * 2) % m;
        if (((b >> bit) & 1) != 0) {
            product = (product + a) % m;
        }
    }
    return product;
}

// A mantissa m below 10^19 and q from 1 to 34 such that m / 10^q lies a hair from the halfway
// point between two extended numbers (within a few, or beyond 5^27 a few thousand, 5^q-ths of
// a unit of its 64th bit), or none: the closest a quotient comes to a tie, where the rounding
// is hardest to decide.
template <class Next>
std::optional<Decimal> NearHalfway(Next& next) {
    const int q = 1 + static_cast<int>(Below(next, 34));
    u128 five = 1;
    for (int k = 0; k < q; ++k) {
        five *= 5;
    }
    int bits = 0;
    while ((five >> bits) != 0) {
        ++bits;
    }
    const u128 most = 10000000000000000000ULL;
    // m × 2^s / 5^q in [2^63, 2^64) leaves a remainder r near 5^q / 2, so that
    // m / 10^q = (m × 2^s / 5^q) × 2^-(s + q) has its rounding bit right after 64 bits and the
    // bits beyond a hair from one half. m is r × 2^-s modulo 5^q, plus a multiple of 5^q.
    auto scaled = [&five](int shift) { return shift >= 0 ? five << shift : five >> -shift; };
    // The larger s, the fewer digits m has: from 19 down to about as many as 5^q.
    const int s = bits + static_cast<int>(Below(next, bits < 64 ? 64 - bits : 3));
    const u128 low = scaled(63 - s);
    const u128 high = std::min(scaled(64 - s), most);
    u128 inverse = 1;  // 2^-s modulo 5^q, 2^-1 being (5^q + 1) / 2
    for (u128 power = five / 2 + 1, left = static_cast<u128>(s); left != 0; left >>= 1) {
        if ((left & 1) != 0) {
            inverse = MultiplyModulo(inverse, power, five);
        }
        power = MultiplyModulo(power, power, five);
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Beyond 5^27 few remainders right next to the half have an m below 10^19: look a
        // little further.
        const std::uint32_t reach = q <= 27 ? 4 : 4096;
        const u128 remainder = five / 2 - reach + Below(next, 2 * reach + 1);
        const u128 residue = MultiplyModulo(remainder, inverse, five);
        if (high <= residue) {
            continue;
        }
        const u128 first = low <= residue ? 0 : (low - residue + five - 1) / five;
        const u128 last = (high - 1 - residue) / five;
        if (first > last) {
            continue;
        }
        const u128 j = first + Random64(next) % (last - first + 1);
        return Decimal{std::to_string(static_cast<std::uint64_t>(residue + j * five)), -q};
    }
    return std::nullopt;
}

// A decimal exponent at or next to a limit of a conversion route, or a moderate one.
template <class Next>
int EdgeExponent(Next& next) {
    static constexpr int edges[] = {-4970, -4951, -4940, -4932, -4914, -400, -351, -350, -349, -58,
                                    -57,   -56,   -28,   -27,   -26,   -19,  -1,   0,    1,    19,
                                    27,    28,    55,    57,    58,    4900, 4913, 4932};
    if (Below(next, 3) == 0) {
        return static_cast<int>(Below(next, 121)) - 60;
    }
    return edges[Below(next, std::size(edges))] + static_cast<int>(Below(next, 5)) - 2;
}

template <class Next>
Decimal RandomDecimal(Next& next) {
    switch (Below(next, 6)) {
        case 5:
            if (const auto near = NearHalfway(next)) {
                return *near;
            }
            [[fallthrough]];
        case 0: {  // an extended number written with 1 to 25 digits, 15 to 19 most often
            const long double x = std::ldexp(
                static_cast<long double>(Random64(next) | (1ULL << 63)), BinaryExponent(next));
            const int digits = Below(next, 2) == 0 ? 15 + static_cast<int>(Below(next, 5))
                                                   : 1 + static_cast<int>(Below(next, 25));
            return Written(x, digits);
        }
        case 1: {  // a halfway point, whole, cut short, or cut and moved by one in the last digit
            const int binary = static_cast<int>(Below(next, 1500)) - 1300;
            // Now and then the significand is all ones: its halfway point rounds up into the
            // next binade.
            const std::uint64_t significand = Below(next, 4) == 0 ? ~0ULL : Random64(next);
            Decimal d = Halfway(significand | (1ULL << 63), binary);
            if (Below(next, 4) != 0) {
                const std::size_t keep = 15 + Below(next, 11);
                if (keep < d.Digits.size()) {
                    d.Exponent += static_cast<int>(d.Digits.size() - keep);
                    d.Digits.resize(keep);
                    char& last = d.Digits.back();
                    const std::uint32_t move = Below(next, 3);
                    if (move == 1 && last < '9') {
                        ++last;
                    } else if (move == 2 && last > '0') {
                        --last;
                    }
                }
            }
            return d;
        }
        case 2: {  // a small whole number times a power of five: quotients that come out exact
            std::uint64_t m = 1 + Below(next, 999);
            const int fives = static_cast<int>(Below(next, 28));
            for (int k = 0; k < fives && m < 1000000000000000000ULL / 5; ++k) {
                m *= 5;
            }
            return Decimal{std::to_string(m), -static_cast<int>(Below(next, fives + 3))};
        }
        case 3: {  // a few digits at an exponent limit
            Decimal d{std::to_string(1 + Below(next, 999)), EdgeExponent(next)};
            return d;
        }
        default: {  // random digits, up to 30 of them, at an exponent limit
            Decimal d;
            const std::uint32_t count = 1 + Below(next, 30);
            for (std::uint32_t k = 0; k < count; ++k) {
                d.Digits += static_cast<char>('0' + Below(next, 10));
            }
            d.Exponent = EdgeExponent(next) - static_cast<int>(Below(next, count));
            return d;
        }
    }
}

// The decimal as a number text in one of its many forms.
template <class Next>
std::string Rendered(Next& next, Decimal d) {
    static constexpr std::uint32_t zeroCounts[] = {0, 0, 0, 0, 0, 1, 2, 3, 9, 25};
    d.Digits.insert(0, zeroCounts[Below(next, std::size(zeroCounts))], '0');
    const std::uint32_t trailing = zeroCounts[Below(next, std::size(zeroCounts))];
    d.Digits.append(trailing, '0');
    d.Exponent -= static_cast<int>(trailing);

    std::string text(Below(next, 6) == 0 ? 1 + Below(next, 2) : 0, ' ');
    static constexpr const char* signs[] = {"", "", "-", "+"};
    text += signs[Below(next, 4)];
    const std::size_t length = d.Digits.size();
    const std::size_t comma = Below(next, 4) == 0 ? length : Below(next, length + 1);
    text.append(d.Digits, 0, comma);
    if (comma < length || Below(next, 8) == 0) {
        text += ',';
        text.append(d.Digits, comma);
    }
    const int power = d.Exponent + static_cast<int>(length - comma);
    if (power != 0 || Below(next, 4) == 0) {
        text += Below(next, 3) == 0 ? 'e' : 'E';
        text += power < 0 ? "-" : (Below(next, 4) == 0 ? "+" : "");
        text.append(Below(next, 6) == 0 ? Below(next, 4) : 0, '0');
        text += std::to_string(power < 0 ? -power : power);
    }
    text.append(Below(next, 6) == 0 ? 1 + Below(next, 2) : 0, ' ');

    if (Below(next, 8) == 0) {  // one character changed, added or taken away
        // The digits' neighbours in the character table, and '0' with its high bit set.
        static constexpr char odd[] = " ,.eE+-0159x\t/:\xB0";
        const std::size_t at = Below(next, static_cast<std::uint32_t>(text.size() + 1));
        const char c = odd[Below(next, sizeof odd - 1)];
        switch (Below(next, 3)) {
            case 0:
                text.insert(at, 1, c);
                break;
            case 1:
                if (at < text.size()) {
                    text[at] = c;
                }
                break;
            default:
                if (at < text.size()) {
                    text.erase(at, 1);
                }
        }
    }
    return text;
}

template <class Next>
std::string HardNumberText(Next& next) {
    return Rendered(next, RandomDecimal(next));
}

// What a caller sees of one reading: the value, all ten bytes of it, or the refusal's message.
struct Reading {
    bool Refused = false;
    std::string Message;
    std::array<unsigned char, 10> Bytes{};

    bool operator==(const Reading&) const = default;
};

template <class Read>
Reading ReadingOf(Read read, std::string_view text) {
    Reading reading;
    try {
        const long double value = read(text);
        std::memcpy(reading.Bytes.data(), &value, reading.Bytes.size());
    } catch (const ConversionError& error) {
        reading.Refused = true;
        reading.Message = error.what();
    }
    return reading;
}

inline std::string Describe(const Reading& reading) {
    if (reading.Refused) {
        return "refused: " + reading.Message;
    }
    std::string bytes;
    for (std::size_t k = reading.Bytes.size(); k-- > 0;) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", reading.Bytes[k]);
        bytes += pair;
    }
    return bytes;
}

}  // namespace tsifrant::hard_numbers
