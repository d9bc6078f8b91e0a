#pragma once

#include <string>
#include <string_view>

#include "engine_context.h"

namespace tsifrant {

// Puts the value of the bracket pair that opens at position i (1-based) in place of the pair:
// out := the text that stays before it, the piece that replaces it, then tail. Returns false
// (out is ErrorMark) when no rule puts the value back or the function call failed.
bool SpliceBracketValue(EngineContext& context, std::string_view text, std::size_t i,
                        std::string_view value, std::string_view tail, std::string& out);

}  // namespace tsifrant
