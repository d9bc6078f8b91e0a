#pragma once

#include <string_view>

#include "engine_context.h"
#include "scanners.h"

namespace tsifrant {

// How the value of the bracket pair that opens at position i (1-based) replaces the pair:
// Rest is the text that stays before it, Piece the text that takes its place or ErrorMark.
supstr SpliceBracketValue(EngineContext& context, std::string_view text, std::size_t i,
                          const std::string& value);

}  // namespace tsifrant
