// SPDX-License-Identifier: GPL-3.0-or-later
#include "bracket_evaluator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "everyday_names.h"
#include "faults.h"
#include "flat_evaluator.h"
#include "function_call.h"
#include "gap_text.h"
#include "glued_numbers.h"
#include "marks.h"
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

// The text being reduced, with the gap kept at the bracket pair in work. Right of the gap no
// "(" stands before the last ")" there, so every "(" that can still open a pair is left of it.
// Each search reads only characters that the pair then removes or that it moves right of the
// gap, where no search reads them again: all the searches together read the text about once.
class BracketText {
  public:
    explicit BracketText(std::string_view text) : text_(text) {}

    const GapText& Text() const { return text_; }
    GapText& Text() { return text_; }

    // The pair to reduce: the last "(" before the last ")", closed by the first ")" after it.
    // Moves the gap right before that ")" and returns the position of the "(" (1-based), or 0
    // when no "(" stands before any ")".
    std::size_t FindPair() {
        if (closingsRight_ == 0) {
            // The last ")" of the text is the left part's: what follows it can open no pair.
            const std::size_t last = text_.Left().rfind(')');
            if (last == std::string_view::npos) {
                return 0;
            }
            text_.MoveGap(last);
            closingsRight_ = 1;
        }
        const std::string_view left = text_.Left();
        std::size_t firstClosing = 0;
        std::size_t closings = 0;
        for (std::size_t k = left.size(); k > 0; --k) {
            if (left[k - 1] == '(') {
                if (firstClosing != 0) {
                    text_.MoveGap(firstClosing - 1);
                    closingsRight_ += closings;
                } else {
                    // The first ")" right of the gap closes it; no bracket stands before that one.
                    text_.MoveGap(left.size() + text_.Right().find(')'));
                }
                return k;
            }
            if (left[k - 1] == ')') {
                firstClosing = k;
                ++closings;
            }
        }
        return 0;
    }

    // Keeps the first restLength characters left of the gap (the pair's "(" and contents go,
    // with a sign or a name before it), drops the first `taken` right of it (the pair's ")" and
    // an exponent after it), and puts sign and piece in their place.
    void Put(std::size_t restLength, std::size_t taken, char sign, std::string_view piece) {
        const std::string_view right = text_.Right();
        closingsRight_ -=
            static_cast<std::size_t>(std::count(right.begin(), right.begin() + taken, ')'));
        text_.KeepLeft(restLength);
        text_.DropRight(taken);
        if (sign != 0) {
            text_.Append(std::string_view(&sign, 1));
        }
        text_.Append(piece);
    }

  private:
    GapText text_;
    std::size_t closingsRight_ = 0;  // how many ")" stand right of the gap
};

std::string_view WithoutSign(std::string_view value) {
    if (!value.empty() && (value[0] == '-' || value[0] == '+')) {
        value.remove_prefix(1);
    }
    return value;
}

// Puts the value of the pair that opens at position i in place of the pair and of the first
// `taken` characters right of the gap. Gives the refusal when no rule puts the value back or
// the function call was refused. value must not view the text; a function's value is written
// into functionValue, storage the caller reuses.
std::optional<Outcome> SpliceBracketValue(EngineContext& context, BracketText& text, std::size_t i,
                                          std::string_view value, std::size_t taken,
                                          std::string& functionValue) {
    auto put = [&](std::size_t restLength, char sign,
                   std::string_view piece) -> std::optional<Outcome> {
        text.Put(restLength, taken, sign, piece);
        return std::nullopt;
    };
    if (i == 1) {
        return put(0, 0, value);
    }
    const std::string_view left = text.Text().Left();
    const char c = left[i - 2];
    if (c == '(' || c == '^' || c == '*' || c == '/') {
        return put(i - 1, 0, value);
    }
    if (c == '+' || c == '-') {
        // A sign that itself follows an operator or "(" is a sign, not a subtraction: it is
        // combined with the value's own, so «2*-(-3)» becomes «2*3» and «2*-(3)» «2*-3».
        if (i >= 3 && (left[i - 3] == '(' || IsOperator(left[i - 3]))) {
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
        const ScanResult name = ScanFunctionName(left, i - 1);
        const std::size_t restLength = name.Rest.size();
        if (const auto refusal = CallFunction(context, name.Piece, value, functionValue)) {
            return refusal;
        }
        return put(restLength, 0, functionValue);
    }
    // No rule puts a bracket back after a digit, a comma, ")" or any other character: «2(3)»
    // is no product here.
    return Outcome::Refused(Refusal::Unexplained);
}

}  // namespace

Outcome EvaluateExpression(EngineContext& context, std::string_view input) {
    return EvaluateExpression(context, std::string(input));
}

Outcome EvaluateExpression(EngineContext& context, std::string&& input) {
    std::string text = std::move(input);
    PutInConstants(text);
    std::size_t opening = 0;
    std::size_t closing = 0;
    for (const char c : text) {
        opening += c == '(';
        closing += c == ')';
    }
    if (opening > closing) {
        return Outcome::Refused(Refusal::MissingClosingBracket);
    }
    if (closing > opening) {
        return Outcome::Refused(Refusal::MissingOpeningBracket);
    }
    if (HasGluedNumber(text)) {
        return Outcome::Refused(Refusal::Unexplained);
    }
    // Every pass removes a bracket pair; the limit only guards against a rule that never ends.
    std::size_t passes = text.size() + 64;
    BracketText brackets(text);
    std::string functionValue;
    while (const std::size_t i = brackets.FindPair()) {
        if (passes-- == 0) {
            return Outcome::Refused(Refusal::Unexplained);
        }
        GapText inner(brackets.Text().Left().substr(i));
        if (const auto refusal = EvaluateFlat(inner)) {
            return Outcome::Refused(*refusal);
        }
        std::string_view value = inner.Whole();
        if (value == ErrorMark) {
            return Outcome::Refused(Refusal::Unexplained);
        }
        // The right part begins with the pair's ")".
        const std::string_view left = brackets.Text().Left();
        const std::string_view right = brackets.Text().Right();
        std::size_t taken = 1;
        char power[NumberTextCapacity];
        if (right.size() > 1 && right[1] == '^' && (i == 1 || !IsLowerLetter(left[i - 2]))) {
            // A plain bracket followed by "^": its value itself is the base, so a negative
            // value is raised and not taken for a sign in front of the power.
            const long double base = ReadNumber(value);
            if (base < 0) {
                const long double exponent = ReadNumber(ScanRightOperand(right, 2).Piece);
                if (std::trunc(exponent) != exponent) {
                    return Outcome::Refused(Refusal::Unexplained);
                }
            }
            const ScanResult exponent = ScanRightOperand(right, 2);
            if (exponent.Piece == ErrorMark) {
                return Outcome::Refused(Refusal::BadExponent);
            }
            taken = right.size() - exponent.Rest.size();
            value = std::string_view(
                power, WriteNumberText(PowerOf(base, ReadNumber(exponent.Piece)), power));
        }
        if (auto refused = SpliceBracketValue(context, brackets, i, value, taken, functionValue)) {
            return std::move(*refused);
        }
    }
    if (const auto refusal = EvaluateFlat(brackets.Text())) {
        return Outcome::Refused(*refusal);
    }
    // A text that is the mark alone, as typed, is no value but the failure the mark stands for.
    if (brackets.Text().Whole() == ErrorMark) {
        return Outcome::Refused(Refusal::Unexplained);
    }
    text.assign(brackets.Text().Whole());
    return Outcome::Value(std::move(text));
}

}  // namespace tsifrant
