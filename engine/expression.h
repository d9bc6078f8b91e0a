// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "engine_context.h"
#include "outcome.h"

namespace tsifrant {

// One solve of the expression page.
struct SolvedExpression {
    Outcome Value;      // the value's number text before presentation, or the refusal
    std::string Shown;  // what the answer field shows (the refusal's message), before lower-casing

    bool IsRefused() const { return Value.IsRefused(); }
};

// What an expression on the expression page (or a line of tsifrant-cli eval) may take from the
// answer before it.
struct LastAnswer {
    // The last answer's number text before presentation, which «ans» stands for; empty before
    // the first answer, when «ans» is 0.
    std::string Value;
    // Whether an expression that begins with "+", "-", "*", "/" or "^" takes the last answer as
    // its left operand: on the page, where it was typed in place of the text solved before.
    bool TakesLeadingOperator = false;
};

// The expression as it is taken: «ans» written before a leading operator where that applies
// («*3» → «ans*3»); a leading "-" before a number stays a sign while there is no last answer.
std::string TakenExpression(std::string_view text, const LastAnswer& last);

// The expression page's solve: prepares, evaluates and presents, with «ans» as the last answer.
// May throw ConversionError or ArithmeticFault, in evaluation or presentation.
SolvedExpression SolveExpression(EngineContext& context, std::string_view text,
                                 const LastAnswer& last = {});

}  // namespace tsifrant
