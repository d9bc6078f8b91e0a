#include "text_round_trip.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "exact_decimal.h"
#include "number_text.h"

namespace tsifrant {
namespace {

constexpr std::uint64_t Fifteen = 1000000000000000ULL;  // 10^15
constexpr std::uint64_t Fourteen = Fifteen / 10;
constexpr int MaxExact = 27;  // 10^27 = 2^27 × 5^27, and 5^27 < 2^64: exact in extended

const std::array<long double, MaxExact + 1> PowersOfTen = [] {
    std::array<long double, MaxExact + 1> powers{};
    long double p = 1;
    for (auto& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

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
    while ((exponent < -MaxExact || exponent > MaxExact) && digits % 10 == 0) {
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
    return scale >= 0 ? magnitude * PowersOfTen[static_cast<std::size_t>(scale)]
                      : magnitude / PowersOfTen[static_cast<std::size_t>(-scale)];
}

}  // namespace

long double TextRoundTrip(long double x) {
    if (x == 0) {
        return 0.0L;  // the text "0", whatever the sign
    }
    // The quick way, for values whose fifteen digits one rounded multiplication tells: t is
    // |x| × 10^scale in [10^14, 10^15), within half a unit of its last bit. The text rounds to
    // fifteen digits after rounding to eighteen (a tie to even), so it rounds up exactly when
    // the fraction of the exact t is at least 0,4995; a fraction too close to that to tell,
    // or a t at an end of the range, takes the exact way.
    std::uint64_t mantissa = 0;
    std::uint16_t biased = 0;
    std::memcpy(&mantissa, &x, sizeof mantissa);
    std::memcpy(&biased, reinterpret_cast<const char*>(&x) + 8, sizeof biased);
    biased &= 0x7FFF;
    const int binary = biased - 16383;  // |x| in [2^binary, 2^(binary+1))
    if (biased == 0 || biased == 0x7FFF || binary < -80 || binary > 80) {
        return ByDigits(x);
    }
    const long double magnitude = std::fabs(x);
    int scale = 14 - ((binary * 78913) >> 18);  // 14 minus about the decimal exponent
    long double t = 0;
    for (int attempt = 0;; ++attempt) {
        if (attempt == 2 || scale < -MaxExact || scale > MaxExact) {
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

}  // namespace tsifrant
