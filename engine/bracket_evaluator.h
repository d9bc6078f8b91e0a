// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "engine_context.h"
#include "outcome.h"

namespace tsifrant {

// Evaluates a prepared text: the value's number text (possibly with a leading "+"), or the
// refusal. May throw ConversionError or ArithmeticFault.
Outcome EvaluateExpression(EngineContext& context, std::string_view text);
// The same on a prepared text the caller gives away: it is rewritten in its own storage.
Outcome EvaluateExpression(EngineContext& context, std::string&& text);

}  // namespace tsifrant
