// SPDX-License-Identifier: GPL-3.0-or-later
#include "expression.h"

#include "answer.h"
#include "bracket_evaluator.h"
#include "everyday_names.h"
#include "substitution.h"

namespace tsifrant {
namespace {

bool IsOperator(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
}
// A comma or point counts too, so «-,5» is a signed number just as «-5» is.
bool StartsNumber(char c) {
    return (c >= '0' && c <= '9') || c == ',' || c == '.';
}

}  // namespace

std::string TakenExpression(std::string_view text, const LastAnswer& last) {
    const std::size_t first = text.find_first_not_of(' ');
    if (!last.TakesLeadingOperator || first == std::string_view::npos || !IsOperator(text[first])) {
        return std::string(text);
    }
    const std::size_t second = text.find_first_not_of(' ', first + 1);
    // With no last answer, «-3» and «- 3» keep their sign, while «-(3)» becomes «ans-(3)» and «*3»
    // becomes «ans*3».
    if (last.Value.empty() && text[first] == '-' && second != std::string_view::npos &&
        StartsNumber(text[second])) {
        return std::string(text);
    }
    return "ans" + std::string(text);
}

SolvedExpression SolveExpression(EngineContext& context, std::string_view text,
                                 const LastAnswer& last) {
    // A value the engine wrote with a leading "+" («-(-3)») would follow an operator here.
    std::string_view answer = last.Value.empty() ? std::string_view("0") : last.Value;
    // front() needs a character, which the "0" put in for an empty value provides.
    if (answer.front() == '+') {
        answer.remove_prefix(1);
    }
    // «ans» is written in before the text is normalized and replaced after it, so the answer's own
    // text does not pass through that normalization.
    SolvedExpression solved{
        EvaluateExpression(
            context, WithLastAnswer(NormalizeExpressionText(TakenExpression(text, last)), answer)),
        {}};
    // Presentation reads the finished Value, so it has to follow the evaluation.
    solved.Shown = PresentAnswer(context, solved.Value);
    return solved;
}

}  // namespace tsifrant
