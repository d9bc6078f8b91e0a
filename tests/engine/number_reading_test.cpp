// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "hard_number_texts.h"
#include "number_reading_reference.h"
#include "number_text.h"

namespace tsifrant {
namespace {

// Digits taken eight at a time and quotients from 128-bit reciprocals give what the reading
// one digit at a time with the x87 division gave: the same value in all ten bytes, sign of zero
// included, or the same refusal, for texts around every hard case.
TEST(NumberReading, MatchesTheDigitByDigitReading) {
    std::mt19937 random(20261216);
    for (int n = 0; n < 100000; ++n) {
        const std::string text = hard_numbers::HardNumberText(random);
        const auto expected = hard_numbers::ReadingOf(reference::ReadNumber, text);
        const auto actual = hard_numbers::ReadingOf(ReadNumber, text);
        ASSERT_EQ(hard_numbers::Describe(actual), hard_numbers::Describe(expected))
            << "'" << text << "'";
    }
}

}  // namespace
}  // namespace tsifrant
