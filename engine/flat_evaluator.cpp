// SPDX-License-Identifier: GPL-3.0-or-later
#include "flat_evaluator.h"

#include <cmath>
#include <optional>
#include <span>

#include "checked_arithmetic.h"
#include "number_text.h"
#include "power.h"
#include "refusals.h"
#include "rounding.h"

namespace tsifrant {
namespace {

bool IsPower(char c) {
    return c == '^';
}
bool IsProduct(char c) {
    return c == '*' || c == '/';
}

// First position (1-based, from 2 on) whose character is an operator of the stage, or 0.
template <typename Stage>
std::size_t FindStageOperator(std::string_view text, Stage isOperator) {
    for (std::size_t k = 2; k <= text.size(); ++k) {
        if (isOperator(text[k - 1])) {
            return k;
        }
    }
    return 0;
}

// First "+" or "-" from position 2 on that is no sign of an exponent, or 0.
std::size_t FindSumOperator(std::string_view text) {
    for (std::size_t k = 2; k <= text.size(); ++k) {
        const char c = text[k - 1];
        if ((c == '+' || c == '-') && !IsExponentLetter(text[k - 2])) {
            return k;
        }
    }
    return 0;
}

long double Compute(long double x, long double y, char op) {
    switch (op) {
        case '^':
            return PowerOf(x, y);
        case '+':
            return x + y;
        case '-':
            return x - y;
        case '*':
            return x * y;
        default:
            return CheckedQuotient(x, y);
    }
}

void SetErrorMark(std::string& text) {
    text.assign(ErrorMark);
}

constexpr std::size_t ResultCapacity = NumberTextCapacity + 1;

// What takes the place of the left operand, the operator and the right operand: an optional
// "+" and the result's number text, written into buffer. None where the step gives ErrorMark.
std::optional<std::string_view> OperatorResult(const ScanResult& left, const ScanResult& right,
                                               char op, std::span<char, ResultCapacity> buffer) {
    if (left.Piece == ErrorMark || right.Piece == ErrorMark || left.Piece.empty() ||
        right.Piece.empty()) {
        return std::nullopt;
    }
    const long double x = ReadNumber(left.Piece);
    const long double y = ReadNumber(right.Piece);
    const double v = NarrowToDouble(Compute(x, y, op));

    std::size_t length = 0;
    // The left operand took the minus of a subtraction out of the text: put an operator back
    // between the text before it and a result that is not negative («5-2*-3» is «5+6»). The
    // sign bit decides, so a «-0» operand keeps its subtraction too.
    if ((op == '*' || op == '/') && std::signbit(x) && !(v < 0) && !left.Rest.empty() &&
        IsNumberChar(left.Rest.back())) {
        buffer[length++] = '+';
    }
    length += WriteNumberText(v, buffer.data() + length);
    return std::string_view(buffer.data(), length);
}

}  // namespace

std::string ApplyOperator(const ScanResult& left, const ScanResult& right, char op) {
    char buffer[ResultCapacity];
    const auto result = OperatorResult(left, right, op, buffer);
    if (!result) {
        return std::string(ErrorMark);
    }
    std::string text(left.Rest);
    text += *result;
    text += right.Rest;
    return text;
}

void EvaluateFlatInPlace(EngineContext& context, std::string& text) {
    // Every pass removes an operator; the limit only guards against a rule that never ends.
    std::size_t passes = 4 * text.size() + 64;
    // The scanned operands view the text: the step replaces what lies between the text before
    // the left operand and the text after the right one, sign first.
    auto step = [&](const ScanResult& left, const ScanResult& right, char op,
                    std::string_view sign) {
        char buffer[ResultCapacity];
        const auto result = OperatorResult(left, right, op, buffer);
        if (!result || passes-- == 0) {
            SetErrorMark(text);
            return false;
        }
        const std::size_t from = left.Rest.size();
        const std::size_t to = text.size() - right.Rest.size();
        text.replace(from, to - from, *result);
        text.insert(from, sign);
        return true;
    };

    while (std::size_t p = FindStageOperator(text, IsPower)) {
        ScanResult left = ScanLeftOperand(text, p);
        const long double base = ReadNumber(left.Piece);
        // The minus in front of the base is moved out of the power: «-2^2» is -4.
        char magnitude[NumberTextCapacity];
        std::string_view sign;
        if (std::signbit(base)) {
            sign = "-";
            left.Piece = std::string_view(magnitude, WriteNumberText(std::fabs(base), magnitude));
        }
        if (!step(left, ScanRightOperand(text, p), '^', sign)) {
            return;
        }
    }
    while (std::size_t p = FindStageOperator(text, IsProduct)) {
        const ScanResult right = ScanRightOperand(text, p);
        if (text[p - 1] == '/' && right.Piece == "0") {
            context.ErrorText = RefusalText(Refusal::DivisionByZero);
            SetErrorMark(text);
            return;
        }
        if (!step(ScanLeftOperand(text, p), right, text[p - 1], {})) {
            return;
        }
    }
    while (std::size_t p = FindSumOperator(text)) {
        if (!step(ScanLeftOperand(text, p), ScanRightOperand(text, p), text[p - 1], {})) {
            return;
        }
    }
}

std::string EvaluateFlat(EngineContext& context, std::string_view input) {
    std::string text(input);
    EvaluateFlatInPlace(context, text);
    return text;
}

}  // namespace tsifrant
