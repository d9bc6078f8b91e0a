// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gap_text.h"
#include "outcome.h"
#include "scanners.h"

namespace tsifrant {

// Evaluates a text without brackets by rewriting it operator by operator: powers, then
// products and quotients, then sums and differences, each leftmost first. The text is
// rewritten in place where each step works, so that the whole evaluation takes time in
// proportion to the text's length. Gives the refusal, or nothing when
// the text now holds the value (after a refusal it is left as it was when that was met).
std::optional<Refusal> EvaluateFlat(GapText& text);

}  // namespace tsifrant
