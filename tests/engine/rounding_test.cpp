// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>

#include "faults.h"
#include "rounding.h"

namespace tsifrant {
namespace {

// The C library's rounding to nearest, ties to even, with the 64-bit range as the reference:
// none where RoundToInteger must refuse.
std::optional<std::int64_t> LibraryRounding(long double x) {
    // rint follows the current rounding mode, which is to nearest with ties to even unless
    // changed: 0.5 gives 0, 1.5 and 2.5 both give 2.
    const long double whole = std::rint(x);
    // The bounds differ because -2^63 fits the type and 2^63 does not. NaN needs its own test,
    // since its comparisons are false. The check is made on the rounded value: where long double
    // holds 2^63 - 0.5 exactly, it rounds up to 2^63 and must be refused.
    if (std::isnan(whole) || whole >= 0x1p63L || whole < -0x1p63L) {
        return std::nullopt;
    }
    // The range check has to come first, as converting a value outside the type's range is
    // undefined.
    return static_cast<std::int64_t>(whole);
}

void ExpectLibraryRounding(long double x) {
    const auto expected = LibraryRounding(x);
    if (expected) {
        EXPECT_EQ(RoundToInteger(x), *expected) << static_cast<double>(x);
    } else {
        EXPECT_THROW(RoundToInteger(x), ArithmeticFault) << static_cast<double>(x);
    }
}

TEST(Rounding, WholeNumbersAsTheLibraryRounds) {
    constexpr long double Infinity = std::numeric_limits<long double>::infinity();
    for (const long double x : {0.0L,
                                -0.0L,
                                0.5L,
                                -0.5L,
                                1.5L,
                                2.5L,
                                -2.5L,
                                0.49999999999999999995L,
                                0.75L,
                                1e-4940L,
                                -1e-4940L,
                                0x1p63L,
                                -0x1p63L,
                                0x1p63L - 1,
                                -0x1p63L - 1,
                                0x1p63L - 0.5L,
                                0x1p62L + 0.5L,
                                0x1p62L + 1.5L,
                                1e30L,
                                -1e30L,
                                Infinity,
                                -Infinity,
                                std::numeric_limits<long double>::quiet_NaN(),
                                1e-3L,
                                123456.5L,
                                123457.5L}) {
        ExpectLibraryRounding(x);
    }
    // Values across the whole range of exponents where a fraction is left, halves included.
    std::mt19937_64 random(7);
    for (int n = 0; n < 200000; ++n) {
        // The random shift varies the number of significant bits from 64 down to 1 or none, so
        // short mantissas are met as well as full ones.
        const auto mantissa = static_cast<long double>(random() >> (random() % 64));
        // The power of two runs from -100 to 39, which covers tiny fractions as well as values far
        // beyond 2^63 that must be refused.
        const long double x = std::ldexp(mantissa, static_cast<int>(random() % 140) - 100);
        ExpectLibraryRounding(n % 2 == 0 ? x : -x);
        // Adding 0.5 to a whole number makes an exact tie while the precision can hold it, with
        // even and odd whole parts both met.
        ExpectLibraryRounding(std::trunc(x) + 0.5L);
    }
}

}  // namespace
}  // namespace tsifrant
