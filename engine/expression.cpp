// SPDX-License-Identifier: GPL-3.0-or-later
#include "expression.h"

#include "answer.h"
#include "bracket_evaluator.h"

namespace tsifrant {

std::string SolveExpression(EngineContext& context, std::string_view text) {
    context.ErrorText = std::string(IdleErrorText);
    const std::string result = EvaluateExpression(context, PrepareExpression(text));
    std::string shown = PresentAnswer(context, result);
    if (shown == ErrorMark) {
        return context.ErrorText;
    }
    return shown;
}

}  // namespace tsifrant
