// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine_context.h"

namespace tsifrant {

// Shows a result as the user sees it (error message slot, fractions and radicals).
std::string PresentAnswer(EngineContext& context, const std::string& result);

}  // namespace tsifrant
