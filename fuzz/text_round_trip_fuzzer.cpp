// SPDX-License-Identifier: GPL-3.0-or-later
// Differential target for the two steps every prepared evaluation rounds through: TextRoundTrip
// against writing the number text and reading it back, and RoundToInteger against the C
// library's rounding. The values are the input's bytes taken as extended and as 64-bit
// numbers, their neighbours, and decimal numbers whose digits after the fifteenth lie around
// the rounding's turning points; any difference stops the run. At the end it prints how many
// values it compared.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include "faults.h"
#include "input_bytes.h"
#include "number_text.h"
#include "require.h"
#include "rounding.h"
#include "text_round_trip.h"

namespace {

using namespace tsifrant;
using fuzz::CanonicalExtended;
using fuzz::Require;

struct Counts {
    long values = 0;
    ~Counts() { std::fprintf(stderr, "text round trips: %ld values compared\n", values); }
};
Counts counts;

// What a conversion gave: its value's bits, or the message of what it threw.
struct Outcome {
    unsigned char bits[10] = {};
    std::string failure;

    bool operator==(const Outcome& other) const {
        return std::memcmp(bits, other.bits, sizeof bits) == 0 && failure == other.failure;
    }
};

template <typename Conversion>
Outcome OutcomeOf(Conversion conversion) {
    Outcome outcome;
    try {
        const long double value = conversion();
        std::memcpy(outcome.bits, &value, sizeof outcome.bits);
    } catch (const ConversionError& error) {
        outcome.failure = std::string("conversion: ") + error.what();
    } catch (const ArithmeticFault& fault) {
        outcome.failure = std::string("fault: ") + fault.what();
    }
    return outcome;
}

template <typename Number>
void CompareRoundTrip(Number x) {
    const auto expected =
        OutcomeOf([&] { return ReadNumber(ToNumberText(static_cast<long double>(x))); });
    Require(OutcomeOf([&] { return TextRoundTrip(x); }) == expected,
            "TextRoundTrip gives what the number text reads back as");
    ++counts.values;
}

void CompareRounding(long double x) {
    const long double whole = std::rint(x);
    std::optional<std::int64_t> expected;
    if (!std::isnan(whole) && whole < 0x1p63L && whole >= -0x1p63L) {
        expected = static_cast<std::int64_t>(whole);
    }
    std::optional<std::int64_t> actual;
    try {
        actual = RoundToInteger(x);
    } catch (const ArithmeticFault&) {
    }
    Require(actual == expected, "RoundToInteger rounds as the C library, within 64 bits");
}

// Fifteen digits, a tail around a turning point of the rounding, and an exponent.
long double NearTurningPoint(const std::uint8_t* bytes) {
    static constexpr const char* Tails[] = {
        "4995", "49949999999",           "4994999999", "4995000001", "5",
        "9995", "49950000000000001",     "0001",       "9999999",    "499499999999999",
        "",     "5000000000000000000001"};
    std::uint64_t digits = 0;
    std::memcpy(&digits, bytes, sizeof digits);
    const std::string text = "0," +
                             std::to_string(100000000000000ULL + digits % 900000000000000ULL) +
                             Tails[bytes[8] % std::size(Tails)] + "E" +
                             std::to_string(static_cast<int>(bytes[9] % 64) - 32);
    return ReadNumber(text);
}

void CompareAround(long double x) {
    constexpr long double Infinity = std::numeric_limits<long double>::infinity();
    for (const long double near :
         {x, std::nextafter(x, Infinity), std::nextafter(x, -Infinity), -x}) {
        CompareRoundTrip(near);
        CompareRounding(near);
        CompareRounding(near * 1e15L);
        const auto narrow = static_cast<double>(near);
        CompareRoundTrip(narrow);
        CompareRoundTrip(std::nextafter(narrow, 0.0));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at + 10 <= size; at += 10) {
        CompareAround(CanonicalExtended(data + at));
        CompareAround(NearTurningPoint(data + at));
        double narrow = 0;
        std::memcpy(&narrow, data + at, sizeof narrow);
        CompareRoundTrip(narrow);
    }
    return 0;
}
