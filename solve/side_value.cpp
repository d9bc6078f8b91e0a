#include "side_value.h"

#include "expression.h"

namespace tsifrant {

std::string EvaluateSide(EngineContext& engine, std::string_view formula, double x) {
    return EvaluateExpression(engine, PrepareExpression(SubstituteUnknown(formula, x)));
}

}  // namespace tsifrant
