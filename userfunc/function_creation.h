// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "operator_table.h"
#include "view_lines.h"

namespace tsifrant {

inline constexpr std::string_view MaximumOperatorsMessage = "Максимум операторов";
inline constexpr std::string_view NameExistsMessage = "Оператор с данным именем существует";
inline constexpr std::string_view LimitsOrderMessage = "Нижний предел должен быть\rменьше верхнего";
inline constexpr std::string_view NameLettersMessage =
    "Имя функции пишется только строчными латинскими буквами (a–z): иначе её не вызвать";

// What the creation page hands over: the texts of its fields and the chosen range kind.
struct FunctionRequest {
    std::string_view Name;
    std::string_view Formula;
    std::string_view Comment;
    std::string_view LowerLimitText;
    std::string_view UpperLimitText;
    ArgumentRange RangeKind{};
};

struct CreationResult {
    std::optional<std::size_t> Index;  // the new entry, when one was made
    ViewLines Lines;                   // its lines for the three views
    std::string Refusal;               // the message to show when none was made
};

// Why a call could never reach a function of this name: a character other than a lower-case
// Latin letter, or a name that a built-in function or number of the engine already has
// (a built-in always wins). Nothing for a name that a call reaches.
std::optional<std::string> UnreachableNameMessage(std::string_view name);

// Makes a function in the first free entry. Refuses, in this order: a full table; a name (cut
// to 255 characters) that the table already holds, the empty name included; a name no call
// reaches; a text with a character the function file cannot store; a first limit above the
// second. A limit is read with a decimal comma or point; a limit text that is not a number
// throws ConversionError, one beyond the double range ArithmeticFault. Every text is cut to
// its first 255 characters.
CreationResult CreateOperator(OperatorTable& table, const FunctionRequest& request);

// Frees the first entry that bears the name (only its Name is emptied). Whether one was found.
bool DeleteOperator(OperatorTable& table, std::string_view name);

}  // namespace tsifrant
