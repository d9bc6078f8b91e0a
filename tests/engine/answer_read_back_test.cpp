// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

#include "engine_context.h"
#include "expression.h"

namespace tsifrant {
namespace {

// The answer as the expression page shows it (lower-cased), or the failure's message.
std::string Shown(EngineContext& context, const std::string& text) {
    try {
        std::string shown = SolveExpression(context, text).Shown;
        for (char& c : shown) {
            if (c == 'E') {
                c = 'e';
            }
        }
        return shown;
    } catch (const std::exception& failure) {
        return std::string("!") + failure.what();
    }
}

// Expressions whose answers come in exponent form: products and quotients by powers of ten,
// large and small powers, and function values written from extended precision.
std::string RandomExpression(std::mt19937_64& random) {
    const auto below = [&](std::uint64_t bound) { return random() % bound; };
    const std::string mantissa = std::to_string(1 + below(999999999999999));
    const std::string sign = below(4) == 0 ? "-" : "";
    switch (below(5)) {
        case 0:
            return sign + mantissa + "*10^" + std::to_string(1 + below(300));
        case 1:
            return sign + mantissa + "/10^" + std::to_string(4 + below(300));
        case 2:
            return sign + std::to_string(2 + below(20)) + "^" + std::to_string(15 + below(300));
        case 3:
            return sign + std::to_string(2 + below(20)) + "^-" + std::to_string(5 + below(300));
        default:
            return sign + "exp(" + std::to_string(35 + below(9000)) + ")";
    }
}

// Every answer in exponent form, typed back, gives itself, and goes on in a calculation as the
// expression it came from does.
TEST(AnswerReadBack, ExponentAnswersReadAsTheyAreShown) {
    EngineContext context;
    std::mt19937_64 random(20261216);
    int exponentAnswers = 0;
    for (int k = 0; k < 20000; ++k) {
        const std::string expression = RandomExpression(random);
        const std::string answer = Shown(context, expression);
        if (answer.find('e') == std::string::npos ||
            std::isdigit(static_cast<unsigned char>(answer.back())) == 0) {
            continue;
        }
        ++exponentAnswers;
        ASSERT_EQ(Shown(context, answer), answer) << expression;
        for (const char* more : {"*2", "/3", "+1", "-1e-5"}) {
            ASSERT_EQ(Shown(context, answer + more), Shown(context, expression + more))
                << expression << more;
        }
    }
    EXPECT_GT(exponentAnswers, 10000);
}

}  // namespace
}  // namespace tsifrant
