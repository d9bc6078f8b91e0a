// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "engine_context.h"

namespace tsifrant {

// The expression page's solve: resets ErrorText, prepares, evaluates and presents. Returns
// the text the answer field shows (ErrorText in place of ErrorMark), before lower-casing.
std::string SolveExpression(EngineContext& context, std::string_view text);

}  // namespace tsifrant
