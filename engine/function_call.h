// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine_context.h"
#include "outcome.h"
#include "refusals.h"

namespace tsifrant {

// Deepest nesting of user-function calls, and most user-function calls in one evaluation of
// the expression page, a plotted column or a scanned point.
inline constexpr int MaxCallDepth = 128;
inline constexpr long MaxCallsInEvaluation = 100000;

// Calls a built-in or user function with the bracket's value arg. Gives the refused outcome,
// or nothing when the value text (most built-ins wrap it in brackets) is written into result,
// whose storage the caller reuses from call to call.
std::optional<Outcome> CallFunction(EngineContext& context, std::string_view name,
                                    std::string_view arg, std::string& result);

}  // namespace tsifrant
