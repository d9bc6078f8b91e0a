// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine_context.h"
#include "outcome.h"

namespace tsifrant {

// Shows an outcome as the user sees it: a refusal's message, or the value with fractions and
// radicals where the context asks for them.
std::string PresentAnswer(const EngineContext& context, const Outcome& outcome);

}  // namespace tsifrant
