#include "exact_decimal.h"

#include <array>
#include <cmath>
#include <cstring>

namespace tsifrant {
namespace {

using u128 = unsigned __int128;

constexpr std::array<std::uint64_t, 20> PowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t p = 1;
    for (auto& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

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

bool RoundUp(bool aboveHalf, bool exactlyHalf, std::uint64_t quotient) {
    return aboveHalf || (exactlyHalf && (quotient & 1) != 0);
}

// floor and rounding of m × 2^e × 10^p, as a whole number in 64 bits, or none.
std::optional<std::uint64_t> ScaledRounded(std::uint64_t m, int e, int p) {
    if (p >= 0 && p <= 19 && e < 0 && e > -128) {
        // The common case: m × 10^p fits in 128 bits.
        const u128 big = static_cast<u128>(m) * PowersOfTen[static_cast<std::size_t>(p)];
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
            big.Multiply(PowersOfTen[static_cast<std::size_t>(left > 19 ? 19 : left)]);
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
    u128 divisor = PowersOfTen[static_cast<std::size_t>(q > 19 ? 19 : q)];
    if (q > 19) {
        divisor *= PowersOfTen[static_cast<std::size_t>(q - 19)];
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

// The extended value nearest to big × 2^scale, rounded half to even; sticky tells that big
// itself was already cut below its last bit.
long double Nearest(const Wide& big, int scale, bool sticky) {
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

}  // namespace

std::optional<long double> ExactDecimalToExtended(bool negative, std::uint64_t mantissa,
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

}  // namespace tsifrant
