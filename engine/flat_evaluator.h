#pragma once

#include <string>
#include <string_view>

#include "engine_context.h"
#include "scanners.h"

namespace tsifrant {

// Evaluates a text without brackets by rewriting it operator by operator: powers, then
// products and quotients, then sums and differences, each leftmost first.
std::string EvaluateFlat(EngineContext& context, std::string_view text);

// The same on text in place; spare is a second buffer the rewriting alternates with, so that a
// caller evaluating many texts keeps reusing the same storage.
void EvaluateFlatInPlace(EngineContext& context, std::string& text, std::string& spare);

// One operator applied to the two scanned operands: writes the whole new text into out (which
// must not hold the scanned text), or ErrorMark.
void ApplyOperator(const supstr& left, const supstr& right, char op, std::string& out);
std::string ApplyOperator(const supstr& left, const supstr& right, char op);

}  // namespace tsifrant
