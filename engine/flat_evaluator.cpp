// SPDX-License-Identifier: GPL-3.0-or-later
#include "flat_evaluator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "checked_arithmetic.h"
#include "marks.h"
#include "number_text.h"
#include "power.h"
#include "refusals.h"
#include "rounding.h"

namespace tsifrant {
namespace {

// Whether c, with the character before it, is an operator of a stage.
bool IsPower(char c, char) {
    return c == '^';
}
bool IsProduct(char c, char) {
    return c == '*' || c == '/';
}
// A "+" or "-" that is no sign of an exponent.
bool IsSum(char c, char before) {
    return (c == '+' || c == '-') && !IsExponentLetter(before);
}

// First position (1-based, from `from` >= 2 on) whose character is an operator of the stage, or 0.
template <typename Stage>
std::size_t FindStageOperator(const GapText& text, std::size_t from, Stage isOperator) {
    if (from > text.Size()) {
        return 0;
    }
    char before = text.At(from - 1);
    const std::string_view left = text.Left();
    std::size_t k = from;
    for (; k <= left.size(); ++k) {
        if (isOperator(left[k - 1], before)) {
            return k;
        }
        before = left[k - 1];
    }
    const std::string_view right = text.Right();
    for (std::size_t m = k - left.size() - 1; m < right.size(); ++m) {
        if (isOperator(right[m], before)) {
            return left.size() + m + 1;
        }
        before = right[m];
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

std::optional<Refusal> EvaluateFlat(GapText& text) {
    // Every pass removes an operator; the limit only guards against a rule that never ends.
    std::size_t passes = 4 * text.Size() + 64;
    // A step at the operator at position p, with the gap moved right before it: the left operand
    // ends the left part, the right part begins with the operator. The step replaces the left
    // operand, the operator and the right operand by sign and result, and returns the position
    // from which the stage searches on, or 0 when the step fails. The text before the
    // left operand stays as it was, and the step's operator was the stage's first from position
    // 2 on, so that text holds none of the stage's operators: searching on from its end finds
    // what searching from position 2 would.
    auto step = [&](const ScanResult& left, const ScanResult& right, char op,
                    std::string_view sign) -> std::size_t {
        char buffer[ResultCapacity];
        const auto result = OperatorResult(left, right, op, buffer);
        if (!result || passes-- == 0) {
            return 0;
        }
        const std::size_t restLength = left.Rest.size();
        text.KeepLeft(restLength);
        text.DropRight(text.Right().size() - right.Rest.size());
        text.Append(sign);
        text.Append(*result);
        return std::max<std::size_t>(2, restLength + 1);
    };
    std::size_t from = 2;
    while (std::size_t p = FindStageOperator(text, from, IsPower)) {
        text.MoveGap(p - 1);
        ScanResult left = ScanLeftOperand(text.Left(), p);
        const long double base = ReadNumber(left.Piece);
        // The minus in front of the base is moved out of the power: «-2^2» is -4.
        char magnitude[NumberTextCapacity];
        std::string_view sign;
        if (std::signbit(base)) {
            sign = "-";
            left.Piece = std::string_view(magnitude, WriteNumberText(std::fabs(base), magnitude));
        }
        from = step(left, ScanRightOperand(text.Right(), 1), '^', sign);
        if (from == 0) {
            return Refusal::Unexplained;
        }
    }
    from = 2;
    while (std::size_t p = FindStageOperator(text, from, IsProduct)) {
        text.MoveGap(p - 1);
        const char op = text.Right()[0];
        const ScanResult right = ScanRightOperand(text.Right(), 1);
        if (op == '/' && right.Piece == "0") {
            return Refusal::DivisionByZero;
        }
        from = step(ScanLeftOperand(text.Left(), p), right, op, {});
        if (from == 0) {
            return Refusal::Unexplained;
        }
    }
    from = 2;
    while (std::size_t p = FindStageOperator(text, from, IsSum)) {
        text.MoveGap(p - 1);
        const char op = text.Right()[0];
        from = step(ScanLeftOperand(text.Left(), p), ScanRightOperand(text.Right(), 1), op, {});
        if (from == 0) {
            return Refusal::Unexplained;
        }
    }
    return std::nullopt;
}

}  // namespace tsifrant
