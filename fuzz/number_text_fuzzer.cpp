// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes as a text: whatever ReadNumber accepts is written and read back. The first ten
// bytes as an extended number: whatever finite value they hold is written and read back.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "faults.h"
#include "input_bytes.h"
#include "number_text.h"
#include "require.h"

namespace {

using tsifrant::ReadNumber;
using tsifrant::ToNumberText;
using tsifrant::fuzz::CanonicalExtended;
using tsifrant::fuzz::Require;

// Fifteen significant digits are within half a unit of the fifteenth digit; the conversion
// first rounds to eighteen digits, which may add half a unit of the eighteenth.
constexpr long double Tolerance = 5e-15L + 5e-18L;

// The text of x reads back to a value within fifteen digits of x, and that value is written
// as the same text again.
void CheckWrittenText(long double x) {
    const std::string text = ToNumberText(x);
    Require(!tsifrant::fuzz::HoldsInfOrNan(text), "a number text holds no inf or nan");
    const long double back = ReadNumber(text);
    Require(ToNumberText(back) == text, "a number text reads back to the same text");
    // Extended numbers below the normal range carry fewer digits than the text shows.
    if (std::fabs(x) >= LDBL_MIN) {
        Require(std::fabs(back - x) <= Tolerance * std::fabs(x),
                "a number text reads back within fifteen significant digits");
    }
}

void CheckText(std::string_view text) {
    long double x = 0;
    try {
        x = ReadNumber(text);
    } catch (const tsifrant::ConversionError&) {
        return;
    }
    Require(std::isfinite(x), "ReadNumber gives a finite value");
    CheckWrittenText(x);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (size >= 10) {
        const long double x = CanonicalExtended(data);
        if (std::isfinite(x)) {
            CheckWrittenText(x);
        }
    }
    return 0;
}
