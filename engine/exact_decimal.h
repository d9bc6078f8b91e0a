// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace tsifrant {

// Every exact conversion and rounding here counts on the x87 extended type: a 64-bit
// mantissa with its leading bit, and the 15-bit exponent range. A compiler whose long double
// is another type would give other answers, so it does not build.
static_assert(std::numeric_limits<long double>::radix == 2 &&
                  std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::min_exponent == -16381,
              "long double must be the x87 80-bit extended type");

// Eighteen significant decimal digits of a positive finite extended value, correctly rounded
// (an exact tie to the even neighbour): x ≈ Digits × 10^(Exponent - 17), Digits in
// [10^17, 10^18). Computed exactly in integer arithmetic; none when x lies outside the range
// this fast path covers (about 1E-40 to 3E38), where the caller uses the general conversion.
struct EighteenDigits {
    std::uint64_t Digits;
    int Exponent;
};
std::optional<EighteenDigits> ExactEighteenDigits(long double x);

// 10^0 to 10^19, every power of ten that 64 bits hold.
inline constexpr std::array<std::uint64_t, 20> WholePowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t p = 1;
    for (auto& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

// Powers of ten that are exact in extended, 10^27 = 2^27 × 5^27 and 5^27 < 2^64, positive and
// negative: ExactPowersOfTen[negative][k] is ±10^k.
inline constexpr int MaxExactPower = 27;
inline constexpr std::array<std::array<long double, MaxExactPower + 1>, 2> ExactPowersOfTen = [] {
    std::array<std::array<long double, MaxExactPower + 1>, 2> powers{};
    long double p = 1;
    for (std::size_t k = 0; k <= MaxExactPower; ++k) {
        powers[0][k] = p;
        powers[1][k] = -p;
        p *= 10;
    }
    return powers;
}();

// ±mantissa × 10^exponent for |exponent| <= 27: one multiplication or division of exact
// operands, rounded once by the x87 unit. The sign rides on the power of ten, since rounding to
// nearest is symmetric: no branch on it.
inline long double ExactlyScaled(bool negative, std::uint64_t mantissa, int exponent) {
    const auto m = static_cast<long double>(mantissa);
    const auto& powers = ExactPowersOfTen[negative ? 1 : 0];
    return exponent >= 0 ? m * powers[static_cast<std::size_t>(exponent)]
                         : m / powers[static_cast<std::size_t>(-exponent)];
}

// A positive number Significand × 2^Exponent, the significand's leading bit set; a significand
// of 0 tells that the integer route left the rounding open.
struct BinaryNumber {
    std::uint64_t Significand;
    int Exponent;
};

// mantissa × 10^exponent for exponents from -350 to -28, rounded to 64 significant bits from a
// 128-bit reciprocal of the power of five, whenever that decides the rounding (all but about
// one mantissa in 2^63); a significand of 0 otherwise, and for other exponents. The mantissa is
// not 0.
BinaryNumber NearestBinary(std::uint64_t mantissa, int exponent);

// ±number as an extended value, number decided and within the normal range.
inline long double ToExtended(bool negative, BinaryNumber number) {
    const auto signAndExponent =
        static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (number.Exponent + 63 + 16383));
    long double x = 0;
    std::memcpy(&x, &number.Significand, sizeof number.Significand);
    std::memcpy(reinterpret_cast<char*>(&x) + sizeof number.Significand, &signAndExponent,
                sizeof signAndExponent);
    return x;
}

// The extended value nearest to ±mantissa × 10^exponent, when an exact route gives it: within
// ±27 the exact scaling, below that the integer route, above it up to 57 a wide integer; none
// otherwise.
std::optional<long double> ExactDecimalToExtended(bool negative, std::uint64_t mantissa,
                                                  int exponent);

}  // namespace tsifrant
