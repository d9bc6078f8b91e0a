// SPDX-License-Identifier: GPL-3.0-or-later
#include "function_creation.h"

#include <algorithm>
#include <iterator>

#include "builtins.h"
#include "function_record.h"
#include "number_text.h"
#include "rounding.h"
#include "windows1251.h"

namespace tsifrant {

namespace {

// Adds functions to an OperatorTable and removes them, refusing those that could not be called or
// saved. CreateOperator finds a free entry, cuts the texts, runs the checks and writes the name
// last, so a refusal or an exception from reading a limit leaves the entry free. Refusals come
// back as a message in CreationResult, while unreadable limits throw. DeleteOperator empties a
// name, which gives the entry back for a later creation.
std::optional<std::string> UnstorableTextMessage(std::string_view name, std::string_view formula,
                                                 std::string_view comment) {
    for (std::string_view text : {name, formula, comment}) {
        if (const std::optional<std::string> character = FirstUnstorableCharacter(text)) {
            return "Символ «" + *character + "» нельзя сохранить в файле функций";
        }
    }
    return std::nullopt;
}

// Names the engine reads as something other than a user function.
constexpr std::string_view EngineNames[] = {"pi", "e", "ans"};

// The limit fields take a decimal point as the expression field does.
long double ReadLimit(std::string_view text) {
    // Every point changes, so "2.5" is read as "2,5"; the copy is needed because a string_view
    // cannot be altered.
    std::string comma(text);
    std::replace(comma.begin(), comma.end(), '.', ',');
    return ReadNumber(comma);
}

CreationResult Refused(std::string_view message) {
    return CreationResult{.Index = std::nullopt, .Lines = {}, .Refusal = std::string(message)};
}

}  // namespace

std::optional<std::string> UnreachableNameMessage(std::string_view name) {
    // An empty name passes this test, since all_of holds for an empty range; CreateOperator has
    // refused it earlier as existing, because a free entry bears the empty name.
    if (!std::all_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
        return std::string(NameLettersMessage);
    }
    if (FindBuiltin(name) ||
        std::find(std::begin(EngineNames), std::end(EngineNames), name) != std::end(EngineNames)) {
        return "Имя «" + std::string(name) +
               "» уже занято встроенной функцией или числом: функцию с ним не вызвать";
    }
    return std::nullopt;
}

CreationResult CreateOperator(OperatorTable& table, const FunctionRequest& request) {
    const std::optional<std::size_t> free = FirstFreeEntry(table);
    if (!free) {
        return Refused(MaximumOperatorsMessage);
    }
    // The name is cut before the check, so the table, the check and the views all see the
    // same name.
    const std::string_view name = KeepFirstCharacters(request.Name, MaxTextLength);
    if (FindOperator(table, name)) {
        return Refused(NameExistsMessage);
    }
    if (const std::optional<std::string> message = UnreachableNameMessage(name)) {
        return Refused(*message);
    }
    // The cut comes before the check for storable characters, so an unstorable one at position 256
    // is dropped and causes no refusal.
    const std::string_view formula = KeepFirstCharacters(request.Formula, MaxTextLength);
    const std::string_view comment = KeepFirstCharacters(request.Comment, MaxTextLength);
    if (const std::optional<std::string> message = UnstorableTextMessage(name, formula, comment)) {
        return Refused(*message);
    }
    OperatorEntry& entry = table.Entries[*free];
    entry.LowerLimit = NarrowToDouble(ReadLimit(request.LowerLimitText));
    entry.UpperLimit = NarrowToDouble(ReadLimit(request.UpperLimitText));
    // Compared after narrowing, and equal limits pass: 3 and 3 is accepted, 3 and 2 is refused.
    if (entry.LowerLimit > entry.UpperLimit) {
        entry.LowerLimit = 0;
        entry.UpperLimit = 0;
        return Refused(LimitsOrderMessage);
    }
    // The right side is built in full before the assignment, so it can still read the limits from
    // the entry. The empty Image keeps the bytes of a deleted function out of the new record.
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
        table.Entries[*found].Name.clear();
    }
    return found.has_value();
}

}  // namespace tsifrant
