// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "engine_context.h"
#include "scanners.h"

namespace tsifrant {

// Evaluates a text without brackets by rewriting it operator by operator: powers, then
// products and quotients, then sums and differences, each leftmost first.
std::string EvaluateFlat(EngineContext& context, std::string_view text);

// The same on text in place: each step splices its result into the text's own storage.
void EvaluateFlatInPlace(EngineContext& context, std::string& text);

// One operator applied to the two scanned operands: the whole new text, or ErrorMark.
std::string ApplyOperator(const ScanResult& left, const ScanResult& right, char op);

}  // namespace tsifrant
