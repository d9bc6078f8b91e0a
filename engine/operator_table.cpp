// SPDX-License-Identifier: GPL-3.0-or-later
#include "operator_table.h"

#include "number_text.h"

namespace tsifrant {

// Words an entry's argument range and searches the table by name, returning the index of the first
// match or nothing; the search for a free entry is the same name search.
std::string ArgumentRangeText(const OperatorEntry& entry) {
    const std::string lower = ToNumberText(entry.LowerLimit);
    const std::string upper = ToNumberText(entry.UpperLimit);
    return entry.RangeKind == TwoSpans ? "аргумент до " + lower + " или от " + upper
                                       : "аргумент от " + lower + " до " + upper;
}

std::optional<std::size_t> FindOperator(const OperatorTable& table, std::string_view name) {
    for (std::size_t i = 0; i < FunctionTableSize; ++i) {
        if (table.Entries[i].Name == name) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> FindCallableFunction(const OperatorTable& table, std::string_view name) {
    for (std::size_t i = 0; i < FunctionTableSize; ++i) {
        const OperatorEntry& entry = table.Entries[i];
        // An entry with another RangeKind, say 3, does not end the search, so a later entry of the
        // same name is still found; FindOperator would return the earlier one.
        if (entry.Name == name && (entry.RangeKind == Interval || entry.RangeKind == TwoSpans)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> FirstFreeEntry(const OperatorTable& table) {
    return FindOperator(table, "");
}

}  // namespace tsifrant
