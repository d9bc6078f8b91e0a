// SPDX-License-Identifier: GPL-3.0-or-later
#include "prepared_formula.h"

#include "bracket_evaluator.h"
#include "constant_folding.h"
#include "everyday_names.h"
#include "formula_compiler.h"
#include "formula_machine.h"
#include "marks.h"
#include "number_text.h"
#include "substitution.h"
#include "user_function_step.h"

namespace tsifrant {

// Evaluates a prepared formula by one of three routes: a folded constant, a compiled program or
// the engine working on text. The constructor normalizes the formula, then compiles it if it
// contains the unknown, or folds it if it is constant. Evaluate tries the constant, then the
// program, and falls back to ByEngine, which puts the value into the text. The result's kind_
// records whether it holds a refusal, a computed value or a text, and Text, Number and ToOutcome
// answer from that.
std::string FormulaResult::Text() const {
    switch (kind_) {
        case Kind::Refused:
            // For a refusal text_ holds the detail, which ToOutcome passes on, so it must not be
            // returned as an answer.
            return {};
        case Kind::Written:
            return ToNumberText(written_);
        default:
            return text_;
    }
}

Outcome FormulaResult::ToOutcome() const {
    return IsRefused() ? Outcome::Refused(refusal_, text_) : Outcome::Value(Text());
}

long double FormulaResult::Number() const {
    if (kind_ == Kind::Written || (kind_ == Kind::Text && numberKnown_)) {
        return number_;
    }
    return ReadNumber(Text());
}

PreparedFormula::PreparedFormula(std::string_view formula) : PreparedFormula(formula, nullptr) {}

PreparedFormula::PreparedFormula(std::string_view formula, const OperatorTable& functions)
    : PreparedFormula(formula, &functions) {}

PreparedFormula::PreparedFormula(std::string_view formula, const OperatorTable* functions)
    : prepared_(NormalizeExpressionText(formula)) {
    // The engine reads «pi» and «e» as their number texts in brackets; so does the compiler.
    // A name before "#" would be a call once the value is put in, which no such text compiles.
    std::string withConstants = prepared_;
    PutInConstants(withConstants);
    if (prepared_.find(UnknownMark) != std::string::npos) {
        auto calls = functions != nullptr ? std::make_shared<UserFunctions>(*functions) : nullptr;
        // The set is kept only when compilation succeeds and it is not Empty(). Otherwise
        // userFunctions_ stays null, and CallsAsCompiled then accepts every context.
        if (CompileFormula(withConstants, program_, calls.get()) && calls && !calls->Empty()) {
            userFunctions_ = std::move(calls);
        }
        return;
    }
    // A formula that fails this test gets neither program nor constant, so Evaluate hands it to
    // ByEngine at every call.
    if (IsConstantFormula(withConstants)) {
        FoldConstants();
    }
}

void PreparedFormula::Evaluate(EngineContext& context, long double x, FormulaResult& result) const {
    if (constant_) {
        const Constant& constant = constants_[context.AngleMode == Radians ? 1 : 0];
        if (constant.failure) {
            std::rethrow_exception(constant.failure);
        }
        result = constant.result;
        return;
    }
    // The order matters: the program may run only once the context's functions are known to match.
    // A failed Run leaves result untouched, and ByEngine then fills it.
    if (program_.empty() || !CallsAsCompiled(context) || !Run(context.AngleMode, x, result)) {
        ByEngine(context, x, result);
    }
}

std::optional<long double> PreparedFormula::FineValue(EngineContext& context, long double x) const {
    if (constant_) {
        FormulaResult result;
        try {
            Evaluate(context, x, result);
            return result.IsRefused() ? std::nullopt : std::optional(result.Number());
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    long double value = 0;
    // Unlike Evaluate, this path never falls back to the engine, whose text would lose the extra
    // precision.
    if (program_.empty() || !CallsAsCompiled(context) ||
        !RunFormulaFine(program_, context.AngleMode, x, value)) {
        return std::nullopt;
    }
    return value;
}

bool PreparedFormula::CallsAsCompiled(const EngineContext& context) const {
    // A call made from within another keeps the engine's count of calls and their nesting.
    return !userFunctions_ ||
           (context.CallDepth == 0 && userFunctions_->CallsTheSame(context.Functions));
}

void PreparedFormula::EvaluateBlock(const EngineContext& context, const double* xs,
                                    std::size_t count, bool readResults,
                                    FormulaValue* values) const {
    if (program_.empty() || !CallsAsCompiled(context)) {
        for (std::size_t p = 0; p < count; ++p) {
            values[p].state = FormulaValue::State::ByEngine;
        }
        return;
    }
    // The array bounds count: more than FormulaBlockWidth points would be written past its end.
    // Widening from double is exact, so the program sees the same x as a single Evaluate call
    // would.
    long double points[FormulaBlockWidth];
    for (std::size_t p = 0; p < count; ++p) {
        points[p] = xs[p];
    }
    RunFormulaBlock(program_, context.AngleMode, points, count, readResults, values);
}

void PreparedFormula::ByEngine(EngineContext& context, long double x, FormulaResult& result) const {
    // The value's text has neither blanks nor points, so the prepared formula takes it as the
    // formula as typed would.
    Outcome outcome =
        EvaluateExpression(context, ReplaceUnknown(prepared_, BracketedNumberText(x)));
    if (outcome.IsRefused()) {
        result.kind_ = FormulaResult::Kind::Refused;
        result.refusal_ = outcome.Reason();
        // A refused result keeps no value text: the refusal's detail takes its place.
        result.text_ = outcome.Detail();
        return;
    }
    result.kind_ = FormulaResult::Kind::Text;
    // A caller may reuse one result for many points. If Run had left number_ at 5 and the engine
    // now answers 7, Number() would still return 5 without this reset.
    result.numberKnown_ = false;
    result.text_ = std::move(outcome).Text();
}

bool PreparedFormula::Run(AngleUnit angleMode, long double x, FormulaResult& result) const {
    long double written = 0;
    long double number = 0;
    if (!RunFormula(program_, angleMode, x, written, number)) {
        return false;
    }
    result.kind_ = FormulaResult::Kind::Written;
    result.written_ = written;
    result.number_ = number;
    result.numberKnown_ = true;
    return true;
}

}  // namespace tsifrant
