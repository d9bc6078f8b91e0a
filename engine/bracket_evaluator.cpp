// SPDX-License-Identifier: GPL-3.0-or-later
#include "bracket_evaluator.h"

#include <cmath>
#include <utility>

#include "faults.h"
#include "flat_evaluator.h"
#include "function_call.h"
#include "number_text.h"
#include "power.h"
#include "refusals.h"
#include "scanners.h"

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
    const std::size_t last = text.rfind(')');
    if (last == std::string_view::npos) {
        return false;
    }
    close = last + 1;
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

std::string_view WithoutSign(std::string_view value) {
    if (!value.empty() && (value[0] == '-' || value[0] == '+')) {
        value.remove_prefix(1);
    }
    return value;
}

bool Fail(std::string& text) {
    text.assign(ErrorMark);
    return false;
}

}  // namespace

bool SpliceBracketValue(EngineContext& context, std::string& text, std::size_t i,
                        std::string_view value, std::size_t tailLength,
                        std::string& functionValue) {
    // Keeps the first restLength characters, then sign (if any) and piece, then the tail.
    auto put = [&](std::size_t restLength, char sign, std::string_view piece) {
        text.replace(restLength, text.size() - tailLength - restLength, piece);
        if (sign != 0) {
            text.insert(restLength, 1, sign);
        }
        return true;
    };
    if (i == 1) {
        return put(0, 0, value);
    }
    const char c = text[i - 2];
    if (c == '(' || c == '^' || c == '*' || c == '/') {
        return put(i - 1, 0, value);
    }
    if (c == '+' || c == '-') {
        // A sign that itself follows an operator or "(" is a sign, not a subtraction: it is
        // combined with the value's own, so «2*-(-3)» becomes «2*3» and «2*-(3)» «2*-3».
        if (i >= 3 && (text[i - 3] == '(' || IsOperator(text[i - 3]))) {
            const bool minus = (c == '-') != std::signbit(ReadNumber(value));
            return put(i - 2, minus ? '-' : 0, WithoutSign(value));
        }
        // The value's sign as written: «-(-0)» becomes «+0».
        if (std::signbit(ReadNumber(value))) {
            return put(i - 2, c == '+' ? '-' : '+', value.substr(1));
        }
        return put(i - 1, 0, value);
    }
    if ((c >= 'A' && c <= 'Z') || IsLowerLetter(c) || c == '[') {
        const ScanResult name = ScanFunctionName(text, i - 1);
        const std::size_t restLength = name.Rest.size();
        CallFunction(context, name.Piece, value, functionValue);
        if (functionValue == ErrorMark) {
            return Fail(text);
        }
        return put(restLength, 0, functionValue);
    }
    // No rule puts a bracket back after a digit, a comma, ")" or any other character: «2(3)»
    // is no product here.
    return Fail(text);
}

std::string PrepareExpression(std::string_view text) {
    std::string prepared;
    prepared.reserve(text.size());
    for (const char c : text) {
        if (c != ' ') {
            prepared += c == '.' ? ',' : c;
        }
    }
    return prepared;
}

std::string EvaluateExpression(EngineContext& context, std::string_view input) {
    return EvaluateExpression(context, std::string(input));
}

std::string EvaluateExpression(EngineContext& context, std::string&& input) {
    std::string text = std::move(input);
    std::size_t opening = 0;
    std::size_t closing = 0;
    for (const char c : text) {
        opening += c == '(';
        closing += c == ')';
    }
    if (opening > closing) {
        context.ErrorText = RefusalText(Refusal::MissingClosingBracket);
        return std::string(ErrorMark);
    }
    if (closing > opening) {
        context.ErrorText = RefusalText(Refusal::MissingOpeningBracket);
        return std::string(ErrorMark);
    }
    // Every pass removes a bracket pair; the limit only guards against a rule that never ends.
    std::size_t passes = text.size() + 64;
    std::string inner;
    std::string functionValue;
    std::size_t i = 0;
    std::size_t j = 0;
    while (FindInnermostPair(text, i, j)) {
        if (passes-- == 0) {
            return std::string(ErrorMark);
        }
        inner.assign(text, i, j - i - 1);
        EvaluateFlatInPlace(context, inner);
        if (inner == ErrorMark) {
            return inner;
        }
        std::string_view value = inner;
        std::size_t tailLength = text.size() - j;
        char power[NumberTextCapacity];
        if (j < text.size() && text[j] == '^' && (i == 1 || !IsLowerLetter(text[i - 2]))) {
            // A plain bracket followed by "^": its value itself is the base, so a negative
            // value is raised and not taken for a sign in front of the power.
            const long double base = ReadNumber(value);
            if (base < 0) {
                const long double exponent = ReadNumber(ScanRightOperand(text, j + 1).Piece);
                if (std::trunc(exponent) != exponent) {
                    return std::string(ErrorMark);
                }
            }
            const ScanResult exponent = ScanRightOperand(text, j + 1);
            if (exponent.Piece == ErrorMark) {
                context.ErrorText = RefusalText(Refusal::BadExponent);
                return std::string(ErrorMark);
            }
            tailLength = exponent.Rest.size();
            value = std::string_view(
                power, WriteNumberText(PowerOf(base, ReadNumber(exponent.Piece)), power));
        }
        if (!SpliceBracketValue(context, text, i, value, tailLength, functionValue)) {
            return text;
        }
    }
    EvaluateFlatInPlace(context, text);
    return text;
}

}  // namespace tsifrant
