#include "side_value.h"

#include "expression.h"
#include "number_text.h"

namespace tsifrant {

std::string UnknownText(double x) {
    char text[NumberTextCapacity + 2];
    text[0] = '(';
    const std::size_t length = WriteNumberText(x, text + 1);
    text[length + 1] = ')';
    return std::string(text, length + 2);
}

std::string EvaluateSide(EngineContext& engine, std::string_view formula,
                         std::string_view unknown) {
    return EvaluateExpression(engine, PrepareExpression(ReplaceUnknown(formula, unknown)));
}

}  // namespace tsifrant
