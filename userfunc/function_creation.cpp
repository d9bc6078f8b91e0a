// SPDX-License-Identifier: GPL-3.0-or-later
#include "function_creation.h"

#include "function_record.h"
#include "number_text.h"
#include "rounding.h"
#include "windows1251.h"

namespace tsifrant {

namespace {

// Adds a function to the operator table or removes one by name. CreateOperator runs its checks in
// turn and returns at the first refusal, with the message in the result. An entry counts as free
// while its Name is empty, so creation sets the Name only after every check has passed, and
// deletion just empties it.
std::optional<std::string> UnstorableTextMessage(std::string_view name, std::string_view formula,
                                                 std::string_view comment) {
    for (std::string_view text : {name, formula, comment}) {
        if (const std::optional<std::string> character = FirstUnstorableCharacter(text)) {
            return "Символ «" + *character + "» нельзя сохранить в файле функций";
        }
    }
    return std::nullopt;
}

CreationResult Refused(std::string_view message) {
    return CreationResult{.Index = std::nullopt, .Lines = {}, .Refusal = std::string(message)};
}

}  // namespace

CreationResult CreateOperator(OperatorTable& table, const FunctionRequest& request) {
    const std::optional<std::size_t> free = FirstFreeEntry(table);
    if (!free) {
        return Refused(MaximumOperatorsMessage);
    }
    // The name is cut before the check, so the table, the check and the views all see the
    // same name.
    const std::string_view name = KeepFirstCharacters(request.Name, MaxTextLength);
    // An empty name is refused here too, since the free entry found above bears it.
    if (FindOperator(table, name)) {
        return Refused(NameExistsMessage);
    }
    const std::string_view formula = KeepFirstCharacters(request.Formula, MaxTextLength);
    const std::string_view comment = KeepFirstCharacters(request.Comment, MaxTextLength);
    if (const std::optional<std::string> message = UnstorableTextMessage(name, formula, comment)) {
        return Refused(*message);
    }
    OperatorEntry& entry = table.Entries[*free];
    // The limits are compared as doubles, after narrowing, so two texts that round to the same
    // value pass. The entry stays free meanwhile, its Name being still empty.
    entry.LowerLimit = NarrowToDouble(ReadNumber(request.LowerLimitText));
    entry.UpperLimit = NarrowToDouble(ReadNumber(request.UpperLimitText));
    if (entry.LowerLimit > entry.UpperLimit) {
        entry.LowerLimit = 0;
        entry.UpperLimit = 0;
        return Refused(LimitsOrderMessage);
    }
    // The new value is built in full before it is assigned, so it can take the limits from the
    // entry it replaces. The empty Image matters: EncodeRecord starts from it, and a deleted
    // function's old bytes would otherwise reach the new record.
    entry = OperatorEntry{
        .Name = std::string(name),
        .Formula = std::string(formula),
        .Comment = std::string(comment),
        .RangeKind = request.RangeKind,
        .LowerLimit = entry.LowerLimit,
        .UpperLimit = entry.UpperLimit,
        .Image = {},
    };
    return CreationResult{.Index = free, .Lines = CreatedEntryLines(entry), .Refusal = {}};
}

bool DeleteOperator(OperatorTable& table, std::string_view name) {
    const std::optional<std::size_t> found = FindOperator(table, name);
    if (found) {
        // The other fields keep their old values until CreateOperator reuses the entry; saving
        // skips it because of the empty Name.
        table.Entries[*found].Name.clear();
    }
    return found.has_value();
}

}  // namespace tsifrant
