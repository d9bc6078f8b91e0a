// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cinttypes>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "exact_decimal.h"
#include "number_text.h"

namespace tsifrant {
namespace {

// The C library's eighteen digits of x, the reference the fast path must match bit for bit.
EighteenDigits LibraryDigits(long double x) {
    char buffer[64];
    // One digit before the point and seventeen after it make eighteen. The loop skips the sign and
    // the separator: 1.5 becomes 150000000000000000 with exponent 0.
    std::snprintf(buffer, sizeof buffer, "%.17Le", x);
    EighteenDigits result{0, 0};
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            result.Digits = result.Digits * 10 + static_cast<std::uint64_t>(*p - '0');
        }
    }
    result.Exponent = std::atoi(p + 1);
    return result;
}

// Random values over the whole exponent range, subnormals, and exact ties at the eighteenth
// digit (odd nineteen-digit integers halved, scaled by powers of two).
long double RandomValue(std::mt19937_64& random, int kind) {
    switch (kind % 4) {
        case 0: {
            // Setting the top bit fills all 64 bits of the significand; the results run from
            // 2^-16351 to just below 2^16349, so none overflows.
            long double m = static_cast<long double>(random() | (1ULL << 63));
            return std::ldexp(m, static_cast<int>(random() % 32700) - 16414);
        }
        case 1: {
            // The same significands with moderate exponents, from 2^-137 to just below 2^143.
            long double m = static_cast<long double>(random() | (1ULL << 63));
            return std::ldexp(m, static_cast<int>(random() % 280) - 200);
        }
        case 2: {
            const std::uint64_t odd =
                (1000000000000000000ULL + random() % 8000000000000000000ULL) | 1;
            // The integer stays below 2^63, so it converts exactly. For example,
            // 1000000000000000001 halved is 500000000000000000.5, exactly between two
            // eighteen-digit numbers.
            return std::ldexp(static_cast<long double>(odd), -1 - static_cast<int>(random() % 3));
        }
        default:
            // 2^-16445 is the smallest subnormal step, so these values are exact multiples of it.
            // A large shift can leave 0, which the caller skips.
            return std::ldexp(static_cast<long double>(random() >> (random() % 64)), -16445);
    }
}

TEST(ExactDecimal, EighteenDigitsMatchTheLibrary) {
    std::setlocale(LC_ALL, "C");
    std::mt19937_64 random(20261215);
    int fast = 0;
    for (int n = 0; n < 1000000; ++n) {
        const long double x = RandomValue(random, n);
        if (x == 0) {
            continue;
        }
        const auto exact = ExactEighteenDigits(x);
        // The fast path may decline a value by returning nothing; such values are not compared,
        // only left out of the count.
        if (!exact) {
            continue;
        }
        ++fast;
        const EighteenDigits library = LibraryDigits(x);
        ASSERT_EQ(exact->Digits, library.Digits) << std::hexfloat << x;
        ASSERT_EQ(exact->Exponent, library.Exponent) << std::hexfloat << x;
    }
    // Without this floor the test would pass even if the fast path declined everything.
    EXPECT_GT(fast, 400000);
}

TEST(ExactDecimal, ReadingMatchesTheLibrary) {
    // strtold takes its decimal separator from the locale, and the reference text below uses a
    // point.
    std::setlocale(LC_ALL, "C");
    std::mt19937_64 random(15122026);
    for (int n = 0; n < 1000000; ++n) {
        // Up to 22 digits, more than a 64-bit integer can hold.
        const int digits = 1 + static_cast<int>(random() % 22);
        std::string whole;
        for (int d = 0; d < digits; ++d) {
            whole += static_cast<char>('0' + random() % 10);
        }
        // The separator may fall before the first digit or after the last, so forms like ",5E3"
        // and "5,E3" occur too.
        const std::size_t point = random() % (whole.size() + 1);
        const int exponent = static_cast<int>(random() % 80) - 40;
        const std::string ours = (n % 2 ? "-" : "") + whole.substr(0, point) + "," +
                                 whole.substr(point) + "E" + std::to_string(exponent);
        const std::string c = (n % 2 ? "-" : "") + whole.substr(0, point) + "." +
                              whole.substr(point) + "e" + std::to_string(exponent);
        const long double expected = std::strtold(c.c_str(), nullptr);
        const long double read = ReadNumber(ours);
        // Compared separately because -0 equals 0, and an odd n with all digits zero must read as
        // minus zero.
        ASSERT_EQ(std::signbit(read), std::signbit(expected)) << ours;
        ASSERT_EQ(read, expected) << ours;
    }
}

}  // namespace
}  // namespace tsifrant
