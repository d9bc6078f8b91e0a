// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tsifrant {

// Everything the engine refuses: an evaluation's Outcome (outcome.h) carries the refusal, and
// the answer field shows its text. A text that is not a number and a floating-point fault are
// no refusals: they throw ConversionError and ArithmeticFault (faults.h).
enum class Refusal {
    MissingClosingBracket,
    MissingOpeningBracket,
    DivisionByZero,
    BadExponent,
    UnknownFunction,
    ArgumentOutOfRange,
    NestingTooDeep,
    TooManyCalls,
    LogarithmDomain,
    TangentDomain,
    ArcsineDomain,
    NegativeRoot,
    ExponentTooLarge,
    Unexplained,  // a failure of the rewriting that no refusal above explains
};

inline constexpr std::size_t RefusalCount = static_cast<std::size_t>(Refusal::Unexplained) + 1;

// The exact texts the answer field shows, in the order of the enumeration.
inline constexpr std::array<std::string_view, RefusalCount> RefusalTexts = {
    "Не хватает скобки \")\"",
    "Не хватает скобки \"(\"",
    "Нельзя делить на ноль",
    "Ошибка возведения в степень",
    "Замечин неизвестный оператор",
    "Неверный параметор",
    "Слишком глубокая вложенность функций",
    "Слишком много вызовов функций",
    "Ошибка в логарифмах",
    "Ошибка в тангенсах",
    "Ошибка в арксинусе",
    "Невозможно вычеслить",
    "Ошибка возведения в степень e",
    "Обнаружена ошибка",
};

constexpr std::string_view RefusalText(Refusal refusal) {
    return RefusalTexts[static_cast<std::size_t>(refusal)];
}

}  // namespace tsifrant
