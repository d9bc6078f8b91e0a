#include "text_round_trip.h"

#include <cmath>
#include <cstdint>

#include "exact_decimal.h"
#include "number_text.h"

namespace tsifrant {
namespace {

constexpr std::uint64_t Fifteen = 1000000000000000ULL;  // 10^15

long double ThroughText(long double x) {
    char text[NumberTextCapacity];
    return ReadNumber(std::string_view(text, WriteNumberText(x, text)));
}

}  // namespace

long double TextRoundTrip(long double x) {
    if (x == 0) {
        return 0.0L;  // the text "0", whatever the sign
    }
    const auto eighteen = std::isfinite(x) ? ExactEighteenDigits(std::fabs(x)) : std::nullopt;
    if (!eighteen) {
        return ThroughText(x);
    }
    // The fifteen digits the text holds, rounded as the text rounds them.
    std::uint64_t digits = eighteen->Digits / 1000;
    int exponent = eighteen->Exponent - 14;  // of the last of the fifteen digits
    if ((eighteen->Digits / 100) % 10 >= 5 && ++digits == Fifteen) {
        digits = Fifteen / 10;
        ++exponent;
    }
    while (digits % 10 == 0) {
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

}  // namespace tsifrant
