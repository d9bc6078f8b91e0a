// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "faults.h"
#include "number_text.h"

namespace tsifrant {
namespace {

struct TextCase {
    const char* behaviour;
    long double value;
    const char* text;
};

// Values are rounded to 15 significant digits, then trailing zeros go: 1,41421356237309504 becomes
// 1,41421356237310 and is written "1,4142135623731".
const TextCase textCases[] = {
    {"zero", 0.0L, "0"},
    {"negative zero is plain zero", -0.0L, "0"},
    {"decimal comma", 2.5L, "2,5"},
    {"small negative in fixed notation", -0.001L, "-0,001"},
    {"fixed down to 1E-4", 0.0001L, "0,0001"},
    {"scientific below 1E-4", 0.00001L, "1E-5"},
    {"fifteen digits of a third", 1.0L / 3, "0,333333333333333"},
    {"fifteenth digit rounded up", 2.0L / 3, "0,666666666666667"},
    {"trailing zeros dropped", 1.4142135623730950488L, "1,4142135623731"},
    {"fifteen whole digits fixed", 1e14L, "100000000000000"},
    {"largest fixed", 999999999999999.0L, "999999999999999"},
    {"1E15 is scientific", 1e15L, "1E15"},
    {"large power of ten", 1e20L, "1E20"},
    {"rounded mantissa with exponent", 1234567890123456789.0L, "1,23456789012346E18"},
    {"negative exponent", 1.5e-7L, "1,5E-7"},
    {"binary noise rounded away", 0.1L + 0.2L, "0,3"},
    {"sixteenth digit of 5 rounds up", 0.1234567890123456L, "0,123456789012346"},
    {"carry through all nines", 9.9999999999999999L, "10"},
    {"largest extended", 1.18e4932L, "1,18E4932"},
};

TEST(NumberText, WritesTheEngineForm) {
    for (const TextCase& c : textCases) {
        EXPECT_EQ(ToNumberText(c.value), c.text) << c.behaviour;
    }
}

struct ReadCase {
    const char* behaviour;
    const char* text;
    long double value;
};

// Exponent digits are taken while the value so far is below 500: "0004932" reaches 493, still
// below, and takes the 2.
const ReadCase readCases[] = {
    {"leading plus", "+6", 6},
    {"comma alone is zero", ",", 0},
    {"exponent without digits", "1E", 1},
    {"exponent sign without digits", "1E-", 1},
    {"lower-case exponent", "1e5", 100000},
    {"blanks around", "  6 ", 6},
    {"fraction only", ",5", 0.5L},
    {"whole part with empty fraction", "-3,", -3},
    {"negative exponent", "1,5E-7", 1.5e-7L},
    {"long exponent read while below 500", "1E0004932", 1e4932L},
    {"underflow is no failure", "1E-4999", 0},
};

TEST(NumberText, ReadsTheGrammar) {
    for (const ReadCase& c : readCases) {
        // The comparison is exact, except that 0 and -0 count as equal.
        EXPECT_EQ(ReadNumber(c.text), c.value) << c.behaviour;
    }
}

TEST(NumberText, RefusesWhatIsNoNumber) {
    // "1E5000" fails by the same exponent rule: 500 is not below 500, so the last 0 is left over.
    const char* refused[] = {"1.5",  "-",      "",        "~",   "1 000", "E5", "+",
                             "1,5,", "1E5000", "1E99999", "--1", "1e5x",  "\t1"};
    for (const char* text : refused) {
        try {
            ReadNumber(text);
            // Records the failure without leaving the loop, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "'" << text << "' was read";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.what(),
                      "'" + std::string(text) + "' is not a valid floating point value");
        }
    }
}

TEST(NumberText, ReadsBackWhatItWrites) {
    long double x = 1.0L / 7;
    for (int n = 0; n < 2000; ++n) {
        const std::string text = ToNumberText(x);
        // Texts are compared, not values, since rounding to 15 digits may already have changed x.
        EXPECT_EQ(ToNumberText(ReadNumber(text)), text);
        x *= -3.7L;
        // From 1/7 the bound is passed after roughly 530 steps; x then restarts near 1E-600, below
        // a double's range, and climbs again with alternating sign.
        if (std::fabs(x) > 1e300L) {
            x = 1e-300L / x;
        }
    }
}

// The window's toolkit switches LC_NUMERIC to the user's locale, where the comma is the
// decimal separator: the engine must not follow it.
TEST(NumberText, IgnoresTheProcessLocale) {
    // A null result means the locale is not installed and nothing was changed, so skipping needs
    // no restoring.
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8")) {
        GTEST_SKIP() << "no Russian locale on this machine";
    }
    EXPECT_EQ(ToNumberText(2.5L), "2,5");
    EXPECT_EQ(ReadNumber("2,5"), 2.5L);
    EXPECT_THROW(ReadNumber("2.5"), ConversionError);
    // The locale belongs to the whole process and would carry over into later tests. The checks
    // above do not return early, so this line is reached even when they fail.
    std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace tsifrant
