#pragma once

#include <string>
#include <string_view>

#include "engine_context.h"

namespace tsifrant {

// Puts the value of the bracket pair that opens at position i (1-based) in place of the pair,
// in text itself: the text that stays before it, then the piece that replaces it, then the
// last tailLength characters. Returns false (text is ErrorMark) when no rule puts the value
// back or the function call failed. value must not view text; a function's value is written
// into functionValue, storage the caller reuses.
bool SpliceBracketValue(EngineContext& context, std::string& text, std::size_t i,
                        std::string_view value, std::size_t tailLength, std::string& functionValue);

}  // namespace tsifrant
