// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "engine_context.h"

namespace tsifrant {

// Deepest nesting of user-function calls, and most user-function calls in one evaluation of
// the expression page, a plotted column or a scanned point.
inline constexpr int MaxCallDepth = 128;
inline constexpr long MaxCallsInEvaluation = 100000;

// Calls a built-in or user function with the bracket's value arg. The result is a value text
// (most built-ins wrap it in brackets) or ErrorMark with a message in ErrorText; it is written
// into result, whose storage the caller reuses from call to call.
void CallFunction(EngineContext& context, std::string_view name, std::string_view arg,
                  std::string& result);

}  // namespace tsifrant
