#include "flat_evaluator.h"

#include <cmath>

#include "faults.h"
#include "number_text.h"
#include "power.h"
#include "rounding.h"

namespace tsifrant {
namespace {

// First position (1-based, from 2 on) holding one of the operators, or 0.
std::size_t FindOperator(std::string_view text, std::string_view operators) {
    for (std::size_t k = 2; k <= text.size(); ++k) {
        if (operators.find(text[k - 1]) != std::string_view::npos) {
            return k;
        }
    }
    return 0;
}

// First "+" or "-" from position 2 on that is no sign of an exponent, or 0.
std::size_t FindSumOperator(std::string_view text) {
    for (std::size_t k = 2; k <= text.size(); ++k) {
        const char c = text[k - 1];
        if ((c == '+' || c == '-') && text[k - 2] != 'E') {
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
            if (y == 0) {
                throw x == 0 ? ArithmeticFault::InvalidOperation()
                             : ArithmeticFault::DivisionByZero();
            }
            return x / y;
    }
}

}  // namespace

std::string ApplyOperator(const supstr& left, const supstr& right, char op) {
    if (left.Piece == ErrorMark || right.Piece == ErrorMark) {
        return std::string(ErrorMark);
    }
    if (left.Piece.empty() || right.Piece.empty()) {
        return std::string(ErrorMark);
    }
    const long double x = ReadNumber(left.Piece);
    const long double y = ReadNumber(right.Piece);
    const double v = NarrowToDouble(Compute(x, y, op));

    std::string text = left.Rest;
    // The left operand took the minus of a subtraction out of the text: put an operator back
    // between the text before it and a result that is not negative («5-2*-3» is «5+6»). The
    // sign bit decides, so a «-0» operand keeps its subtraction too.
    if ((op == '*' || op == '/') && std::signbit(x) && !(v < 0) && !text.empty() &&
        IsNumberChar(text.back())) {
        text += '+';
    }
    text += ToNumberText(v);
    text += right.Rest;
    return text;
}

std::string EvaluateFlat(EngineContext& context, std::string_view input) {
    std::string text(input);
    // Every pass removes an operator; the limit only guards against a rule that never ends.
    std::size_t passes = 4 * text.size() + 64;
    auto spent = [&passes] { return passes-- == 0; };

    while (std::size_t p = FindOperator(text, "^")) {
        if (spent()) {
            return std::string(ErrorMark);
        }
        supstr left = ScanLeftOperand(text, p);
        const long double base = ReadNumber(left.Piece);
        // The minus in front of the base is moved out of the power: «-2^2» is -4.
        if (std::signbit(base)) {
            left.Piece = ToNumberText(std::fabs(base));
            left.Rest += '-';
        }
        text = ApplyOperator(left, ScanRightOperand(text, p), '^');
        if (text == ErrorMark) {
            return text;
        }
    }
    while (std::size_t p = FindOperator(text, "*/")) {
        if (spent()) {
            return std::string(ErrorMark);
        }
        const supstr right = ScanRightOperand(text, p);
        if (text[p - 1] == '/' && right.Piece == "0") {
            context.ErrorText = "Нельзя делить на ноль";
            return std::string(ErrorMark);
        }
        text = ApplyOperator(ScanLeftOperand(text, p), right, text[p - 1]);
        if (text == ErrorMark) {
            return text;
        }
    }
    while (std::size_t p = FindSumOperator(text)) {
        if (spent()) {
            return std::string(ErrorMark);
        }
        text = ApplyOperator(ScanLeftOperand(text, p), ScanRightOperand(text, p), text[p - 1]);
        if (text == ErrorMark) {
            return text;
        }
    }
    return text;
}

}  // namespace tsifrant
