// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact_decimal.h"

#include <array>
#include <cmath>
#include <cstring>

namespace tsifrant {
namespace {

using u128 = unsigned __int128;

constexpr std::uint64_t Low18 = 100000000000000000ULL;    // 10^17
constexpr std::uint64_t High18 = 1000000000000000000ULL;  // 10^18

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

bool RoundUp(bool aboveHalf, bool exactlyHalf, std::uint64_t quotient) {
    return aboveHalf || (exactlyHalf && (quotient & 1) != 0);
}

// floor and rounding of m × 2^e × 10^p, as a whole number in 64 bits, or none.
std::optional<std::uint64_t> ScaledRounded(std::uint64_t m, int e, int p) {
    if (p >= 0 && p <= 19 && e < 0 && e > -128) {
        // The common case: m × 10^p fits in 128 bits.
        const u128 big = static_cast<u128>(m) * WholePowersOfTen[static_cast<std::size_t>(p)];
        const int shift = -e;
        const u128 quotient = big >> shift;
        if ((quotient >> 64) != 0) {
            return std::nullopt;
        }
        const u128 below = big - (quotient << shift);
        const u128 half = static_cast<u128>(1) << (shift - 1);
        const auto whole = static_cast<std::uint64_t>(quotient);
        return whole + (RoundUp(below > half, below == half, whole) ? 1 : 0);
    }
    if (p >= 0) {
        if (p > 57 || e < -250) {
            return std::nullopt;
        }
        Wide big;
        big.limb[0] = m;
        for (int left = p; left > 0; left -= 19) {
            big.Multiply(WholePowersOfTen[static_cast<std::size_t>(left > 19 ? 19 : left)]);
        }
        if (e >= 0) {
            const auto value = big.From(0);
            if (!value || e >= 64 || ((static_cast<u128>(*value) << e) >> 64) != 0) {
                return std::nullopt;
            }
            return *value << e;
        }
        const int shift = -e;
        const auto quotient = big.From(shift);
        if (!quotient) {
            return std::nullopt;
        }
        const bool half = big.Bit(shift - 1);
        const bool sticky = big.AnyBelow(shift - 1);
        return *quotient + (RoundUp(half && sticky, half && !sticky, *quotient) ? 1 : 0);
    }
    const int q = -p;
    if (q > 37 || e > 64) {
        return std::nullopt;
    }
    u128 divisor = WholePowersOfTen[static_cast<std::size_t>(q > 19 ? 19 : q)];
    if (q > 19) {
        divisor *= WholePowersOfTen[static_cast<std::size_t>(q - 19)];
    }
    u128 numerator = m;
    if (e >= 0) {
        numerator <<= e;
    } else if (-e >= 126 || (divisor >> (126 + e)) != 0) {
        return std::nullopt;
    } else {
        divisor <<= -e;
    }
    const u128 quotient = numerator / divisor;
    const u128 remainder = numerator % divisor;
    if ((quotient >> 64) != 0) {
        return std::nullopt;
    }
    const auto whole = static_cast<std::uint64_t>(quotient);
    const u128 twice = remainder * 2;
    return whole + (RoundUp(twice > divisor, twice == divisor, whole) ? 1 : 0);
}

// The reciprocals of the powers of five, 5^MinReciprocal to 5^MaxReciprocal, to 128 bits: High
// and Low hold ceil(2^(127 + Bits) / 5^q), where Bits is the bit length of 5^q, so that every
// one lies in (2^127, 2^128). They come from floor(2^1023 / 5^q), the wide quotient cut to its
// top 128 bits, plus one (5^q divides no power of two).
constexpr int MinReciprocal = MaxExactPower + 1;
constexpr int MaxReciprocal = 350;
struct Reciprocal {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;
    int Bits = 0;
};
constexpr std::array<Reciprocal, MaxReciprocal - MinReciprocal + 1> Reciprocals = [] {
    constexpr int Limbs = 16;  // 2^1023 / 5^350 still has more than 128 bits
    std::array<std::uint64_t, Limbs> quotient{};
    quotient[Limbs - 1] = 1ULL << 63;
    std::array<Reciprocal, MaxReciprocal - MinReciprocal + 1> table{};
    for (int q = 1; q <= MaxReciprocal; ++q) {
        u128 remainder = 0;
        for (int k = Limbs - 1; k >= 0; --k) {
            const u128 current = (remainder << 64) | quotient[k];
            quotient[k] = static_cast<std::uint64_t>(current / 5);
            remainder = current % 5;
        }
        if (q < MinReciprocal) {
            continue;
        }
        int top = Limbs - 1;
        while (quotient[top] == 0) {
            --top;
        }
        const int length = top * 64 + 64 - __builtin_clzll(quotient[top]);
        const int shift = length - 128;
        auto bits = [&quotient](int from) {  // the 64 bits of the quotient from bit `from` up
            const int limb = from / 64;
            const int offset = from % 64;
            std::uint64_t value = quotient[limb] >> offset;
            if (offset != 0 && limb + 1 < Limbs) {
                value |= quotient[limb + 1] << (64 - offset);
            }
            return value;
        };
        Reciprocal& r = table[static_cast<std::size_t>(q - MinReciprocal)];
        r.Low = bits(shift) + 1;
        r.High = bits(shift + 64) + (r.Low == 0 ? 1 : 0);
        if (r.High == 0 || shift < 0) {
            throw "the reciprocal does not fit 128 bits";
        }
        r.Bits = 1024 - length;
    }
    return table;
}();

// mantissa × 10^-q rounded to 64 bits. With the mantissa moved up to 64 bits ("normal") and the
// reciprocal above, the 192-bit product P exceeds the exact V = normal × 2^(127 + Bits) / 5^q by
// less than 2^64, and V exceeds 2^190. The significand is P's top 64 bits (from bit 128, or
// from bit 127 when bit 191 is clear); its bits under them down to bit 64, moved up to fill 64
// bits, are `below`. When below is more than one half (2^63), V's bits under the significand
// exceed one half too: round up. When below is less than one half, V's are less than one half,
// or fall under the significand by less than 2^64, far less than half a unit of it: V rounds to
// the significand itself, even where that is 2^63 and V lies in the binade below. V is never a
// tie (it would be a whole number, whose bits under a 64-bit significand are all 0), so only
// below equal to one half leaves the rounding open.
BinaryNumber DividedByPowerOfTen(std::uint64_t mantissa, int q) {
    const Reciprocal& r = Reciprocals[static_cast<std::size_t>(q - MinReciprocal)];
    const int leading = __builtin_clzll(mantissa);
    const std::uint64_t normal = mantissa << leading;
    const u128 low = static_cast<u128>(normal) * r.Low;
    const u128 high = static_cast<u128>(normal) * r.High + (low >> 64);
    std::uint64_t top = static_cast<std::uint64_t>(high >> 64);
    std::uint64_t below = static_cast<std::uint64_t>(high);
    // Both the move up by one bit and the rounding go either way at random: no branches.
    const int clear = static_cast<int>(1 - (top >> 63));
    top = (top << clear) | ((below >> 63) & static_cast<std::uint64_t>(clear));
    below <<= clear;
    int exponent = 1 - leading - r.Bits - q - clear;
    constexpr std::uint64_t Half = 1ULL << 63;
    if (below == Half) {
        return BinaryNumber{0, 0};
    }
    top += below > Half ? 1 : 0;
    if (top == 0) {
        top = Half;
        ++exponent;
    }
    return BinaryNumber{top, exponent};
}

}  // namespace

std::optional<EighteenDigits> ExactEighteenDigits(long double x) {
    // The x87 extended format: a 64-bit mantissa with its leading bit, then sign and exponent.
    std::uint64_t m = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&m, &x, sizeof m);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&x) + 8, sizeof signAndExponent);
    const int biased = signAndExponent & 0x7FFF;
    if (m == 0 || biased == 0) {
        return std::nullopt;  // zero and subnormals take the general conversion
    }
    const int e = biased - 16383 - 63;  // x = m × 2^e
    const int binaryExponent = biased - 16383 + 1;
    // x lies in [2^(b-1), 2^b): its decimal exponent is this estimate or one more.
    int decimal = ((binaryExponent - 1) * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto digits = ScaledRounded(m, e, 17 - decimal);
        if (!digits) {
            return std::nullopt;
        }
        if (*digits >= High18) {
            // Either the estimate was one too low, or rounding carried into a nineteenth digit.
            if (*digits == High18) {
                return EighteenDigits{Low18, decimal + 1};
            }
            ++decimal;
            continue;
        }
        if (*digits < Low18) {
            --decimal;
            continue;
        }
        return EighteenDigits{*digits, decimal};
    }
    return std::nullopt;
}

namespace {

// The extended value nearest to big, rounded half to even.
long double Nearest(const Wide& big) {
    const int length = big.BitLength();
    const int cut = length - 64;
    std::uint64_t top = *big.From(cut);
    const bool half = big.Bit(cut - 1);
    const bool below = big.AnyBelow(cut - 1);
    if (half && (below || (top & 1) != 0)) {
        if (++top == 0) {
            return std::ldexp(1.0L, cut + 64);
        }
    }
    return std::ldexp(static_cast<long double>(top), cut);
}

}  // namespace

BinaryNumber NearestBinary(std::uint64_t mantissa, int exponent) {
    if (exponent > -MinReciprocal || exponent < -MaxReciprocal) {
        return BinaryNumber{0, 0};
    }
    return DividedByPowerOfTen(mantissa, -exponent);
}

std::optional<long double> ExactDecimalToExtended(bool negative, std::uint64_t mantissa,
                                                  int exponent) {
    constexpr int MaxWide = 57;  // m × 10^57 fits the wide integer
    if (mantissa == 0) {
        return std::nullopt;
    }
    if (exponent >= -MaxExactPower && exponent <= MaxExactPower) {
        return ExactlyScaled(negative, mantissa, exponent);
    }
    if (exponent < 0) {
        const BinaryNumber nearest = NearestBinary(mantissa, exponent);
        if (nearest.Significand == 0) {
            return std::nullopt;
        }
        return ToExtended(negative, nearest);
    }
    if (exponent > MaxWide) {
        return std::nullopt;
    }
    Wide big;
    big.limb[0] = mantissa;
    for (int left = exponent; left > 0; left -= 19) {
        big.Multiply(WholePowersOfTen[static_cast<std::size_t>(left > 19 ? 19 : left)]);
    }
    const long double value = Nearest(big);
    return negative ? -value : value;
}

}  // namespace tsifrant
