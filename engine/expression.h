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

// The expression page's solve: prepares, evaluates and presents. May throw ConversionError or
// ArithmeticFault, in evaluation or presentation.
SolvedExpression SolveExpression(EngineContext& context, std::string_view text);

}  // namespace tsifrant
