// SPDX-License-Identifier: GPL-3.0-or-later
// A formula without "#" is evaluated by the engine once for each angle mode, and its outcome
// kept to be given at every value.
#include "constant_folding.h"

#include <exception>

#include "builtins.h"
#include "faults.h"
#include "number_text.h"
#include "prepared_formula.h"

namespace tsifrant {
namespace {

// Recognises formulas whose outcome depends on the angle mode alone and computes those outcomes
// ahead. The text test checks each run of letters against the built-in names; folding then stores
// a result or an exception per mode in constants_.
bool IsLowerLetter(char c) {
    return c >= 'a' && c <= 'z';
}

}  // namespace

bool IsConstantFormula(std::string_view text) {
    for (std::size_t k = 0; k < text.size();) {
        const char c = text[k];
        if ((c >= 'A' && c <= 'Z') || c == '[') {
            return false;
        }
        if (!IsLowerLetter(c)) {
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < text.size() && IsLowerLetter(text[end])) {
            ++end;
        }
        // The whole run must match: "sin" passes, while "sina" does not, although it begins with a
        // built-in name.
        if ((k > 0 && text[k - 1] == ',') || !FindBuiltin(text.substr(k, end - k))) {
            return false;
        }
        k = end;
    }
    return true;
}

void PreparedFormula::FoldConstants() {
    constant_ = true;
    for (const AngleUnit mode : {Degrees, Radians}) {
        Constant& constant = constants_[mode == Radians ? 1 : 0];
        EngineContext context;
        context.AngleMode = mode;
        try {
            // The context is new for each mode, so it holds no settings or call counts from the
            // other pass.
            ByEngine(context, 0, constant.result);
            if (constant.result.kind_ == FormulaResult::Kind::Text) {
                constant.result.number_ = ReadNumber(constant.result.text_);
                constant.result.numberKnown_ = true;
            }
        } catch (const ConversionError&) {
            // If the text was already produced, only reading it as a number failed: the text stays
            // valid, with numberKnown_ not set here and no failure stored.
            if (constant.result.kind_ != FormulaResult::Kind::Text) {
                constant.failure = std::current_exception();
            }
        } catch (const ArithmeticFault&) {
            constant.failure = std::current_exception();
        }
    }
}

}  // namespace tsifrant
