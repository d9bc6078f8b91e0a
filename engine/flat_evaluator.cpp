#include "flat_evaluator.h"

#include <cmath>
#include <utility>

#include "checked_arithmetic.h"
#include "number_text.h"
#include "power.h"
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
std::size_t FindOperator(std::string_view text, Stage isOperator) {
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
            return CheckedQuotient(x, y);
    }
}

void SetErrorMark(std::string& text) {
    text.assign(ErrorMark);
}

}  // namespace

void ApplyOperator(const supstr& left, const supstr& right, char op, std::string& out) {
    if (left.Piece == ErrorMark || right.Piece == ErrorMark || left.Piece.empty() ||
        right.Piece.empty()) {
        SetErrorMark(out);
        return;
    }
    const long double x = ReadNumber(left.Piece);
    const long double y = ReadNumber(right.Piece);
    const double v = NarrowToDouble(Compute(x, y, op));

    out.assign(left.Rest);
    // The left operand took the minus of a subtraction out of the text: put an operator back
    // between the text before it and a result that is not negative («5-2*-3» is «5+6»). The
    // sign bit decides, so a «-0» operand keeps its subtraction too.
    if ((op == '*' || op == '/') && std::signbit(x) && !(v < 0) && !left.Rest.empty() &&
        IsNumberChar(left.Rest.back())) {
        out += '+';
    }
    char number[NumberTextCapacity];
    out.append(number, WriteNumberText(v, number));
    out.append(right.Rest);
}

std::string ApplyOperator(const supstr& left, const supstr& right, char op) {
    std::string out;
    ApplyOperator(left, right, op, out);
    return out;
}

void EvaluateFlatInPlace(EngineContext& context, std::string& text, std::string& spare) {
    // Every pass removes an operator; the limit only guards against a rule that never ends.
    std::size_t passes = 4 * text.size() + 64;
    auto step = [&](const supstr& left, const supstr& right, char op) {
        ApplyOperator(left, right, op, spare);
        std::swap(text, spare);
        return text != ErrorMark && passes-- > 0;
    };

    while (std::size_t p = FindOperator(text, IsPower)) {
        supstr left = ScanLeftOperand(text, p);
        const long double base = ReadNumber(left.Piece);
        // The minus in front of the base is moved out of the power: «-2^2» is -4.
        std::string movedRest;
        char magnitude[NumberTextCapacity];
        if (std::signbit(base)) {
            movedRest.assign(left.Rest);
            movedRest += '-';
            left.Rest = movedRest;
            left.Piece = std::string_view(magnitude, WriteNumberText(std::fabs(base), magnitude));
        }
        if (!step(left, ScanRightOperand(text, p), '^')) {
            SetErrorMark(text);
            return;
        }
    }
    while (std::size_t p = FindOperator(text, IsProduct)) {
        const supstr right = ScanRightOperand(text, p);
        if (text[p - 1] == '/' && right.Piece == "0") {
            context.ErrorText = "Нельзя делить на ноль";
            SetErrorMark(text);
            return;
        }
        if (!step(ScanLeftOperand(text, p), right, text[p - 1])) {
            SetErrorMark(text);
            return;
        }
    }
    while (std::size_t p = FindSumOperator(text)) {
        if (!step(ScanLeftOperand(text, p), ScanRightOperand(text, p), text[p - 1])) {
            SetErrorMark(text);
            return;
        }
    }
}

std::string EvaluateFlat(EngineContext& context, std::string_view input) {
    std::string text(input);
    std::string spare;
    EvaluateFlatInPlace(context, text, spare);
    return text;
}

}  // namespace tsifrant
