// SPDX-License-Identifier: GPL-3.0-or-later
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

// Puts the value of the bracket pair that opens at position i (1-based) in place of the pair,
// in text itself: the text that stays before it, then the piece that replaces it, then the
// last tailLength characters. Returns false (text is ErrorMark) when no rule puts the value
// back or the function call failed. value must not view text; a function's value is written
// into functionValue, storage the caller reuses.
bool SpliceBracketValue(EngineContext& context, std::string& text, std::size_t i,
                        std::string_view value, std::size_t tailLength, std::string& functionValue);

}  // namespace tsifrant
