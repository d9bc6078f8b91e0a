// SPDX-License-Identifier: GPL-3.0-or-later
#include "same_texts.h"

#include <cmath>

#include "both_sides.h"
#include "faults.h"
#include "number_text.h"

namespace tsifrant {

namespace {

// Numbers whose texts the values alone tell apart; a zero may be written with a sign.
bool Plain(long double value) {
    return value != 0 && std::isfinite(value);
}

}  // namespace

// Without a constant right side constantNumber_ stays empty, so operator() never takes its
// shortcut for a right side that is not computed.
SameTexts::SameTexts(const EngineContext& engine, const PreparedFormula& right) {
    const std::optional<FormulaResult> constant = ConstantSide(engine, right);
    if (!constant) {
        return;
    }
    try {
        // If reading the number throws, the catches below leave constantNumber_ empty and the
        // object still works, comparing such texts in full.
        const long double number = constant->Number();
        constantText_ = constant->Text();
        // A text that its own number does not write back must not be replaced by the number, or
        // different texts could compare as the same.
        if (Plain(number) && ToNumberText(number) == constantText_) {
            constantNumber_ = number;
        }
    } catch (const ConversionError&) {
    } catch (const ArithmeticFault&) {
    }
}

bool SameTexts::operator()(const FormulaResult& left, const FormulaResult& right) const {
    if (left.Computed()) {
        const long double leftNumber = left.Number();
        if (Plain(leftNumber)) {
            if (right.Computed()) {
                const long double rightNumber = right.Number();
                if (Plain(rightNumber)) {
                    return leftNumber == rightNumber;
                }
            } else if (constantNumber_ && right.Text() == constantText_) {
                return leftNumber == *constantNumber_;
            }
        }
    }
    // Zeros also end here: 0 and −0 are equal as numbers, yet their texts may differ.
    return left.Text() == right.Text();
}

}  // namespace tsifrant
