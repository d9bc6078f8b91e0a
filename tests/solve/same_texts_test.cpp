// SPDX-License-Identifier: GPL-3.0-or-later
#include "same_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "both_sides.h"
#include "engine_context.h"
#include "prepared_formula.h"

namespace tsifrant {
namespace {

// Values that give equal texts: whole numbers, tenths, the neighbours of powers of ten and
// numbers at fifteen digits' reach, besides random ones over many magnitudes.
std::vector<long double> Values(std::mt19937_64& random) {
    // The list holds 6448 values, some of them repeated, such as 3 / 3.0 and 1.
    std::vector<long double> values;
    for (int n = -40; n <= 40; ++n) {
        values.push_back(n);
        // The division is done in double and then widened, so 0,1 arrives with a double's error,
        // as a scan's points do.
        values.push_back(n / 10.0);
        values.push_back(n / 3.0);
    }
    for (int power = -20; power <= 20; ++power) {
        const double ten = std::pow(10.0, power);
        values.push_back(ten);
        // The nearest doubles on either side differ from the power of ten in their bits but not in
        // fifteen digits, so a comparison of bits would part numbers that are written alike.
        values.push_back(std::nextafter(ten, 0.0));
        values.push_back(std::nextafter(ten, 1e300));
        // For 1 this is -0,999999999999999, fifteen nines, which differs from -1 in the last digit
        // that can be written. The next line's 4e-16 is too small to show.
        values.push_back(-ten * (1 - 1e-15));
        values.push_back(ten * (1 + 4e-16));
    }
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int n = 0; n < 3000; ++n) {
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    }
    // Ticks of a ten-thousandth from -1000 to 1000 are short decimals.
    std::uniform_int_distribution<std::int64_t> tick(-10000000, 10000000);
    for (int n = 0; n < 3000; ++n) {
        values.push_back(static_cast<double>(tick(random)) / 10000);
    }
    return values;
}

// The comparison gives what comparing the written texts gives, on every pair of sides.
TEST(SameTexts, AgreesWithTheWrittenTexts) {
    const char* const lefts[] = {"#",       "#^2",     "#*3",    "#/7",     "-#",
                                 "sin(#)",  "#+0,1",   "2*#-#",  "#^2-#^2", "1/#",
                                 "#*1E-20", "#*1E300", "sqr(#)", "#-#",     "(#+1)^2-2*#-1"};
    // The number four is spelled 4, +4, 4,0 and 2+2, so that the way a side is written is tested
    // besides its value.
    const char* const rights[] = {"4",      "0",   "+4",   "4,0",   "-0",       "1E20", "0,1",
                                  "3",      "-4",  "1/3",  "#+#+#", "#*3",      "#^2",  "#",
                                  "abs(#)", "2+2", "0,30", "1E-20", "sqr(2)^2", "#*0"};
    std::mt19937_64 random(26);
    const std::vector<long double> values = Values(random);
    EngineContext engine;
    std::int64_t compared = 0;
    std::int64_t same = 0;
    std::int64_t computedBoth = 0;
    for (const char* right : rights) {
        const PreparedFormula rightFormula(right);
        // The comparison is prepared once for a right side and then used for every left side and
        // value, which is why the right sides form the outer loop.
        const SameTexts sameTexts(engine, rightFormula);
        for (const char* left : lefts) {
            const PreparedFormula leftFormula(left);
            for (const long double x : values) {
                FormulaResult leftValue;
                FormulaResult rightValue;
                try {
                    if (!EvaluateBothSides(engine, leftFormula, rightFormula, x, leftValue,
                                           rightValue)) {
                        // A point where a side gives no value, whether reported by false or by an
                        // exception, has no pair of texts to compare and is not counted.
                        continue;
                    }
                } catch (const std::exception&) {
                    continue;
                }
                // The written texts are the reference: the comparison must agree with them in both
                // directions, equal and different.
                const bool written = leftValue.Text() == rightValue.Text();
                ASSERT_EQ(sameTexts(leftValue, rightValue), written)
                    << left << " = " << right << " at " << static_cast<double>(x) << ": «"
                    << leftValue.Text() << "» «" << rightValue.Text() << "»";
                ++compared;
                same += written;
                computedBoth += leftValue.Computed() && rightValue.Computed();
            }
        }
    }
    std::cout << "pairs compared: " << compared << ", equal: " << same
              << ", both computed: " << computedBoth << '\n';
    // Without this floor the test would also pass if nearly every point were skipped or no sides
    // were ever equal.
    EXPECT_GT(same, 1000);
}

}  // namespace
}  // namespace tsifrant
