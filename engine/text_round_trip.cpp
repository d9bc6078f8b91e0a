// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_round_trip.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "exact_decimal.h"
#include "number_text.h"

namespace tsifrant {
namespace {

constexpr std::uint64_t Fifteen = 1000000000000000ULL;  // 10^15
constexpr std::uint64_t Fourteen = Fifteen / 10;
long double ThroughText(long double x) {
    char text[NumberTextCapacity];
    return ReadNumber(std::string_view(text, WriteNumberText(x, text)));
}

// The exact way: eighteen digits in integer arithmetic, rounded to fifteen as the text does.
long double ByDigits(long double x) {
    const auto eighteen = std::isfinite(x) ? ExactEighteenDigits(std::fabs(x)) : std::nullopt;
    if (!eighteen) {
        return ThroughText(x);
    }
    std::uint64_t digits = eighteen->Digits / 1000;
    int exponent = eighteen->Exponent - 14;  // of the last of the fifteen digits
    if ((eighteen->Digits / 100) % 10 >= 5 && ++digits == Fifteen) {
        digits = Fifteen / 10;
        ++exponent;
    }
    // Within ±27 one exact multiplication or division converts any form of the number;
    // beyond, the trailing zeros the text drops may bring it within.
    while ((exponent < -MaxExactPower || exponent > MaxExactPower) && digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    // The value the reading gives is the extended number nearest to the decimal one, whatever
    // form the text writes it in; the exact conversion gives that same number.
    if (const auto value = ExactDecimalToExtended(std::signbit(x), digits, exponent)) {
        return *value;
    }
    return ThroughText(x);
}

long double Scaled(long double magnitude, int scale) {
    return scale >= 0 ? magnitude * ExactPowersOfTen[0][static_cast<std::size_t>(scale)]
                      : magnitude / ExactPowersOfTen[0][static_cast<std::size_t>(-scale)];
}

const std::array<std::uint64_t, MaxExactPower + 1> PowersOfFive = [] {
    std::array<std::uint64_t, MaxExactPower + 1> powers{};
    std::uint64_t p = 1;
    for (auto& power : powers) {
        power = p;
        p *= 5;
    }
    return powers;
}();

// 10^0 to 10^22 are exact in 64 bits, so they divide as such without an 80-bit load.
constexpr int MaxExactDouble = 22;
constexpr std::array<double, MaxExactDouble + 1> DoublePowersOfTen = [] {
    std::array<double, MaxExactDouble + 1> powers{};
    double p = 1;
    for (auto& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

// Fifteen significant digits and where they stand: the value Digits × 10^-Scale.
struct FifteenDigits {
    std::int64_t Digits;
    int Scale;
};

// The fifteen digits of the number text of |x| = mantissa × 2^(binary − 63), for |x| below
// 10^15 and not below 10^-13, in integers: t = |x| × 10^scale = mantissa × 5^scale ÷ 2^shift
// is exact as a 128-bit product and a shift, so its whole part and fraction decide the digits
// without any margin. The text rounds to fifteen digits after rounding to eighteen (a tie to
// even), so it rounds up exactly when the fraction of t is at least 0,4995. None outside.
std::optional<FifteenDigits> ByWholeScaling(std::uint64_t mantissa, int binary) {
    // |x| lies in [2^binary, 2^(binary+1)): its decimal exponent is this estimate or one more.
    const int estimate = (binary * 78913) >> 18;
    for (int scale = 14 - estimate; scale >= 0 && scale <= MaxExactPower; --scale) {
        const int shift = 63 - binary - scale;
        if (shift < 1 || shift > 100) {
            return std::nullopt;
        }
        using Wide = unsigned __int128;
        const Wide t = Wide{mantissa} * PowersOfFive[static_cast<std::size_t>(scale)];
        const Wide whole = t >> shift;
        if (whole >= Fifteen) {
            continue;  // the decimal exponent is the estimate's neighbour
        }
        if (whole < Fourteen) {
            return std::nullopt;
        }
        const Wide fraction = t & ((Wide{1} << shift) - 1);
        const bool up = 2000 * fraction >= Wide{999} << shift;
        return FifteenDigits{static_cast<std::int64_t>(whole) + (up ? 1 : 0), scale};
    }
    return std::nullopt;
}

// The extended number nearest to ±Digits × 10^-Scale: one division of exact operands.
long double Nearest(FifteenDigits decimal, bool negative) {
    const auto digits = static_cast<long double>(decimal.Digits);
    const auto scale = static_cast<std::size_t>(decimal.Scale);
    const long double value = decimal.Scale <= MaxExactDouble ? digits / DoublePowersOfTen[scale]
                                                              : digits / ExactPowersOfTen[0][scale];
    return negative ? -value : value;
}

}  // namespace

long double TextRoundTrip(long double x) {
    // The x87 extended format: a 64-bit mantissa with its leading bit, then sign and exponent.
    std::uint64_t mantissa = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&mantissa, &x, sizeof mantissa);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&x) + 8, sizeof signAndExponent);
    const int biased = signAndExponent & 0x7FFF;
    if (biased == 0 && mantissa == 0) {
        return 0.0L;  // the text "0", whatever the sign
    }
    const int binary = biased - 16383;  // |x| in [2^binary, 2^(binary+1))
    if (biased == 0 || biased == 0x7FFF || binary < -80 || binary > 80) {
        return ByDigits(x);
    }
    if (const auto decimal = ByWholeScaling(mantissa, binary)) {
        return Nearest(*decimal, (signAndExponent & 0x8000) != 0);
    }
    // Beyond, t is |x| × 10^scale rounded once by the x87 unit, within half a unit of its last
    // bit: a fraction too close to 0,4995 to tell, or a t at an end of the range, takes the
    // exact way.
    const long double magnitude = std::fabs(x);
    int scale = 14 - ((binary * 78913) >> 18);  // 14 minus about the decimal exponent
    long double t = 0;
    for (int attempt = 0;; ++attempt) {
        if (attempt == 2 || scale < -MaxExactPower || scale > MaxExactPower) {
            return ByDigits(x);
        }
        t = Scaled(magnitude, scale);
        if (t >= static_cast<long double>(Fifteen)) {
            --scale;
        } else if (t < static_cast<long double>(Fourteen)) {
            ++scale;
        } else {
            break;
        }
    }
    std::uint64_t bits = 0;
    std::uint16_t exponent = 0;
    std::memcpy(&bits, &t, sizeof bits);
    std::memcpy(&exponent, reinterpret_cast<const char*>(&t) + 8, sizeof exponent);
    const int shift = 63 - (exponent - 16383);  // t = bits × 2^-shift, shift 13 to 17
    const std::uint64_t whole = bits >> shift;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << shift) - 1);
    // fraction ÷ 2^shift ≥ 0,4995 ⟺ 2000 × fraction ≥ 999 × 2^shift; t's error of half a unit
    // moves the left side by up to 1000.
    const auto left = static_cast<std::int64_t>(2000 * fraction);
    const auto right = static_cast<std::int64_t>(999) << shift;
    if (left - right <= 2000 && right - left <= 2000) {
        return ByDigits(x);
    }
    if (whole == Fourteen || whole == Fifteen - 1) {
        return ByDigits(x);
    }
    const std::uint64_t digits = whole + (left > right ? 1 : 0);
    const long double value = Scaled(static_cast<long double>(digits), -scale);
    return std::signbit(x) ? -value : value;
}

long double TextRoundTrip(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>(bits >> 52) & 0x7FF;
    if (biased != 0 && biased != 0x7FF) {
        // The 53-bit mantissa with its leading bit, placed as the extended format holds it.
        const std::uint64_t mantissa =
            ((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)) << 11;
        if (const auto decimal = ByWholeScaling(mantissa, biased - 1023)) {
            return Nearest(*decimal, (bits >> 63) != 0);
        }
    }
    return TextRoundTrip(static_cast<long double>(x));
}

}  // namespace tsifrant
