// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "engine_context.h"
#include "gap_text.h"
#include "scanners.h"

namespace tsifrant {

// Evaluates a text without brackets by rewriting it operator by operator: powers, then
// products and quotients, then sums and differences, each leftmost first.
std::string EvaluateFlat(EngineContext& context, std::string_view text);

// The same on a text with a gap, rewritten in place where each step works, so that the whole
// evaluation takes time in proportion to the text's length. False when the result is ErrorMark
// (the text is then left as it was when the fault was met).
bool EvaluateFlat(EngineContext& context, GapText& text);

// One operator applied to the two scanned operands: the whole new text, or ErrorMark.
std::string ApplyOperator(const ScanResult& left, const ScanResult& right, char op);

}  // namespace tsifrant
