#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tsifrant {

// Eighteen significant decimal digits of a positive finite extended value, correctly rounded
// (an exact tie to the even neighbour): x ≈ Digits × 10^(Exponent - 17), Digits in
// [10^17, 10^18). Computed exactly in integer arithmetic; none when x lies outside the range
// this fast path covers (about 1E-40 to 3E38), where the caller uses the general conversion.
struct EighteenDigits {
    std::uint64_t Digits;
    int Exponent;
};
std::optional<EighteenDigits> ExactEighteenDigits(long double x);

// The extended value nearest to ±mantissa × 10^exponent, when one x87 multiplication or
// division gives it exactly rounded (|exponent| <= 27); none otherwise.
std::optional<long double> ExactDecimalToExtended(bool negative, std::uint64_t mantissa,
                                                  int exponent);

}  // namespace tsifrant
