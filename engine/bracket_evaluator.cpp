#include "bracket_evaluator.h"

#include <cmath>

#include "expression.h"
#include "faults.h"
#include "flat_evaluator.h"
#include "function_call.h"
#include "number_text.h"
#include "power.h"

namespace tsifrant {
namespace {

bool IsLowerLetter(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsOperator(char c) {
    return c == '^' || c == '*' || c == '/' || c == '+' || c == '-';
}

// The innermost bracket pair whose closing bracket stands furthest to the right, as 1-based
// positions; false when no "(" stands before any ")".
bool FindInnermostPair(std::string_view text, std::size_t& open, std::size_t& close) {
    std::size_t k = text.size();
    while (k > 0 && text[k - 1] != ')') {
        --k;
    }
    if (k == 0) {
        return false;
    }
    close = k;
    for (std::size_t m = close - 1; m > 0; --m) {
        if (text[m - 1] == ')') {
            close = m;
        } else if (text[m - 1] == '(') {
            open = m;
            return true;
        }
    }
    return false;
}

// A sign right before the bracket (c = text[i-1]) that itself follows an operator or "(" is a
// sign, not a subtraction: it is combined with the value's sign, so «2*-(-3)» is «2*3» and
// «2*-(3)» is «2*-3».
supstr SpliceAfterUnarySign(std::string_view text, std::size_t i, const std::string& value) {
    const bool minus = (text[i - 2] == '-') != std::signbit(ReadNumber(value));
    std::string magnitude = value;
    if (!magnitude.empty() && (magnitude[0] == '-' || magnitude[0] == '+')) {
        magnitude.erase(0, 1);
    }
    std::string rest(text.substr(0, i - 2));
    if (minus) {
        rest += '-';
    }
    return {rest, magnitude};
}

}  // namespace

supstr SpliceBracketValue(EngineContext& context, std::string_view text, std::size_t i,
                          const std::string& value) {
    if (i == 1) {
        return {"", value};
    }
    const char c = text[i - 2];
    if (c == '(' || c == '^' || c == '*' || c == '/') {
        return {std::string(text.substr(0, i - 1)), value};
    }
    if (c == '+' || c == '-') {
        if (i >= 3 && (text[i - 3] == '(' || IsOperator(text[i - 3]))) {
            return SpliceAfterUnarySign(text, i, value);
        }
        if (ReadNumber(value) < 0) {
            std::string rest(text.substr(0, i - 2));
            rest += c == '+' ? '-' : '+';
            return {rest, value.substr(1)};
        }
        return {std::string(text.substr(0, i - 1)), value};
    }
    if ((c >= 'A' && c <= 'Z') || IsLowerLetter(c) || c == '[') {
        const supstr name = ScanFunctionName(text, i - 1);
        std::string result = CallFunction(context, name.Piece, value);
        if (result == ErrorMark) {
            return {"", std::move(result)};
        }
        return {name.Rest, std::move(result)};
    }
    // No rule puts a bracket back after a digit, a comma, ")" or any other character: «2(3)»
    // is no product here.
    return {"", std::string(ErrorMark)};
}

std::string PrepareExpression(std::string_view text) {
    std::string prepared;
    prepared.reserve(text.size());
    for (const char c : text) {
        if (c == ' ') {
            continue;
        }
        prepared += c == '.' ? ',' : c;
    }
    return prepared;
}

std::string EvaluateExpression(EngineContext& context, std::string_view input) {
    std::string text(input);
    std::size_t opening = 0;
    std::size_t closing = 0;
    for (const char c : text) {
        opening += c == '(';
        closing += c == ')';
    }
    if (opening > closing) {
        context.ErrorText = "Не хватает скобки \")\"";
        return std::string(ErrorMark);
    }
    if (closing > opening) {
        context.ErrorText = "Не хватает скобки \"(\"";
        return std::string(ErrorMark);
    }
    // Every pass removes a bracket pair; the limit only guards against a rule that never ends.
    std::size_t passes = text.size() + 64;
    std::size_t i = 0;
    std::size_t j = 0;
    while (FindInnermostPair(text, i, j)) {
        if (passes-- == 0) {
            return std::string(ErrorMark);
        }
        std::string value = EvaluateFlat(context, std::string_view(text).substr(i, j - i - 1));
        if (value == ErrorMark) {
            return value;
        }
        std::string tail = text.substr(j);
        const bool power =
            j < text.size() && text[j] == '^' && (i == 1 || !IsLowerLetter(text[i - 2]));
        if (power) {
            // A plain bracket followed by "^": its value itself is the base, so a negative
            // value is raised and not taken for a sign in front of the power.
            const long double base = ReadNumber(value);
            if (base < 0) {
                const long double exponent = ReadNumber(ScanRightOperand(text, j + 1).Piece);
                if (std::trunc(exponent) != exponent) {
                    return std::string(ErrorMark);
                }
            }
            const supstr exponent = ScanRightOperand(text, j + 1);
            if (exponent.Piece == ErrorMark) {
                context.ErrorText = "Ошибка возведения в степень";
                return std::string(ErrorMark);
            }
            tail = exponent.Rest;
            value = ToNumberText(PowerOf(base, ReadNumber(exponent.Piece)));
        }
        const supstr spliced = SpliceBracketValue(context, text, i, value);
        if (spliced.Piece == ErrorMark) {
            return spliced.Piece;
        }
        text = spliced.Rest + spliced.Piece + tail;
    }
    return EvaluateFlat(context, text);
}

}  // namespace tsifrant
