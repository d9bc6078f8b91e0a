// SPDX-License-Identifier: GPL-3.0-or-later
#include "relation.h"

namespace tsifrant {

namespace {

// Compares two numbers by a relation code and translates codes to signs and back. RelationFromSign
// walks this table and asks RelationSign for each code, so the signs are spelled in one place; a
// code absent from the table could not be found by its sign.
constexpr RelationCode Relations[] = {RelationCode::Greater, RelationCode::Less,
                                      RelationCode::GreaterOrEqual, RelationCode::LessOrEqual};

}  // namespace

bool RelationHolds(RelationCode code, double left, double right) {
    switch (code) {
        // A NaN on either side makes all four comparisons false.
        case RelationCode::Greater:
            return left > right;
        case RelationCode::Less:
            return left < right;
        case RelationCode::GreaterOrEqual:
            return left >= right;
        case RelationCode::LessOrEqual:
            return left <= right;
    }
    return false;
}

std::string_view RelationSign(RelationCode code) {
    switch (code) {
        case RelationCode::Greater:
            return ">";
        case RelationCode::Less:
            return "<";
        case RelationCode::GreaterOrEqual:
            return ">=";
        case RelationCode::LessOrEqual:
            return "<=";
    }
    return "";
}

std::optional<RelationCode> RelationFromSign(std::string_view sign) {
    for (const RelationCode code : Relations) {
        if (RelationSign(code) == sign) {
            return code;
        }
    }
    return std::nullopt;
}

}  // namespace tsifrant
