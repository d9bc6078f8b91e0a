// SPDX-License-Identifier: GPL-3.0-or-later
#include "derivative.h"

#include <gtest/gtest.h>

#include "number_text.h"

namespace tsifrant {
namespace {

// Checks the derivative taken as a difference quotient with the fixed step 10^(-10).
// DerivativeQuotient builds the quotient as expression text by putting the shifted point and the
// plain point in place of every #, and DerivativeAtPoint answers with a number or a message, both
// as text. The point goes in as text, so the brackets around it keep a point such as 2*3 whole
// inside a power or a product.
TEST(DerivativeTest, QuotientInsertsThePointAsPreparedText) {
    struct Case {
        const char* behaviour;
        const char* formula;
        const char* point;
        const char* quotient;
    };
    const Case cases[] = {
        {"defaults", "#", "0", "(((10^(-10)+0))-((0)))/(10^(-10))"},
        {"formula without unknown", "5", "0", "((5)-(5))/(10^(-10))"},
        {"power", "#^2", "3", "(((10^(-10)+3)^2)-((3)^2))/(10^(-10))"},
        {"decimal point becomes a comma", "#", "1.5", "(((10^(-10)+1,5))-((1,5)))/(10^(-10))"},
        {"point as an expression, blanks removed", "#", "2 * 3",
         "(((10^(-10)+2*3))-((2*3)))/(10^(-10))"},
        {"every unknown replaced", "#*#", "1",
         "(((10^(-10)+1)*(10^(-10)+1))-((1)*(1)))/(10^(-10))"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DerivativeQuotient(c.formula, c.point), c.quotient) << c.behaviour;
    }
}

// An undefined value, an unknown name and a # inside the point share one message, so a caller
// can't tell them apart by the answer.
TEST(DerivativeTest, AnswersWithTheValueOrTheMessage) {
    struct Case {
        const char* behaviour;
        const char* formula;
        const char* point;
        const char* answer;
    };
    const Case cases[] = {
        {"constant", "5", "0", "0"},
        {"undefined at the point", "lns(#)", "0", "В данной точки производной не существует"},
        {"unknown name", "foo(#)", "1", "В данной точки производной не существует"},
        {"unknown in the point ends at once", "#", "#+1",
         "В данной точки производной не существует"},
    };
    for (const Case& c : cases) {
        EngineContext engine;
        EXPECT_EQ(DerivativeAtPoint(engine, c.formula, c.point), c.answer) << c.behaviour;
    }
}

// The exact quotient is 6 + 10^(-10); the tolerance leaves room for digits lost in subtracting two
// nearly equal squares close to 9.
TEST(DerivativeTest, SlopeOfASquare) {
    EngineContext engine;
    EXPECT_NEAR(static_cast<double>(ReadNumber(DerivativeAtPoint(engine, "#^2", "3"))), 6, 1e-3);
}

}  // namespace
}  // namespace tsifrant
