// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine_context.h"
#include "expression.h"
#include "extreme_inputs.h"
#include "number_text.h"
#include "substitute_unknown.h"
#include "substitution.h"

namespace tsifrant {
namespace {

struct ExtremeInput {
    const char* behaviour;
    std::string text;
    std::optional<long double> unknown;  // put in for every "#" when set
    std::string shown;                   // the answer, or "!" and the failure's message
    long double value = 0;               // when shown is empty: the answer's value ...
    long double tolerance = 0;           // ... to within this
};

void PrintTo(const ExtremeInput& row, std::ostream* out) {
    *out << row.behaviour;
}

std::string Shown(const ExtremeInput& row) {
    EngineContext context;
    const std::string text = row.unknown ? SubstituteUnknown(row.text, *row.unknown) : row.text;
    try {
        return SolveExpression(context, text).Shown;
    } catch (const std::exception& failure) {
        return std::string("!") + failure.what();
    }
}

class ExtremeInputs : public ::testing::TestWithParam<ExtremeInput> {};

// A text as long as the field allows ends with its value or its fault, and does not hang the
// window (a hang stops the test binary at the test runner's time limit).
TEST_P(ExtremeInputs, EndWithTheirOutcome) {
    const ExtremeInput& row = GetParam();
    ASSERT_EQ(row.text.size(), FieldLimit);
    const std::string shown = Shown(row);
    if (!row.shown.empty()) {
        EXPECT_EQ(shown, row.shown);
    } else {
        EXPECT_NEAR(ReadNumber(shown), row.value, row.tolerance) << shown;
    }
}

constexpr long double Unknown = -1.23456789012346L;

INSTANTIATE_TEST_SUITE_P(
    FieldLimit, ExtremeInputs,
    ::testing::Values(
        ExtremeInput{"LongSum", "1" + Repeat("+1", FieldLimit / 2), {}, "16384"},
        ExtremeInput{"DeepBrackets", Nested("(", ")", 16000), {}, "1"},
        ExtremeInput{"DeepNegations", Nested("-(", ")", 10922), {}, "", 1, 0},
        ExtremeInput{"OnlyBlanks",
                     std::string(FieldLimit, ' '),
                     {},
                     "!'' is not a valid floating point value"},
        ExtremeInput{
            "BracketsAfterBrackets", "2" + Repeat("(3)", FieldLimit / 3), {}, "Обнаружена ошибка"},
        ExtremeInput{"DeepSines", Nested("sin(", ")", 5000), {}, "0"},
        // Each step keeps 15 digits of a sum below 10^5: half a unit of the tenth decimal.
        ExtremeInput{"LongSumOfTheUnknown", "#" + Repeat("+#", FieldLimit / 2), Unknown, "",
                     16384 * Unknown, 16384 * 5e-11L}),
    [](const ::testing::TestParamInfo<ExtremeInput>& info) { return info.param.behaviour; });

}  // namespace
}  // namespace tsifrant
