// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tsifrant {

// The relation of the inequality solver, chosen with its four buttons; Greater at start.
enum class RelationCode : std::uint8_t {
    Greater = 1,         // ">"
    Less = 2,            // "<"
    GreaterOrEqual = 3,  // ">="
    LessOrEqual = 4,     // "<="
};

// Whether left stands in the relation to right; a code outside 1 to 4 gives false.
bool RelationHolds(RelationCode code, double left, double right);

// The relation's sign as its button and the label between the two sides show it.
std::string_view RelationSign(RelationCode code);

// The relation whose sign is given, if any.
std::optional<RelationCode> RelationFromSign(std::string_view sign);

}  // namespace tsifrant
