#pragma once

#include <string>
#include <string_view>

#include "engine_context.h"

namespace tsifrant {

// Removes every blank and turns every point into a comma.
std::string PrepareExpression(std::string_view text);

// Evaluates a prepared text: the value's number text (possibly with a leading "+") or
// ErrorMark with a message in ErrorText. May throw ConversionError or ArithmeticFault.
std::string EvaluateExpression(EngineContext& context, std::string_view text);
// The same on a prepared text the caller gives away: it is rewritten in its own storage.
std::string EvaluateExpression(EngineContext& context, std::string&& text);

// Shows a result as the user sees it (error message slot, fractions and radicals).
std::string PresentAnswer(EngineContext& context, const std::string& result);

// The expression page's solve: resets ErrorText, prepares, evaluates and presents. Returns
// the text the answer field shows (ErrorText in place of ErrorMark), before lower-casing.
std::string SolveExpression(EngineContext& context, std::string_view text);

// Replaces every "#" of formula by replacement, searching again from the start each time.
// The replacement must not hold "#".
std::string ReplaceUnknown(std::string_view formula, std::string_view replacement);

// Replaces every "#" by the value's number text in brackets.
std::string SubstituteUnknown(std::string_view formula, long double x);

}  // namespace tsifrant
