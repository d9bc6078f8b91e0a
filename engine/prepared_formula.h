// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine_context.h"
#include "formula_machine.h"
#include "formula_program.h"
#include "operator_table.h"
#include "outcome.h"

namespace tsifrant {

class UserFunctions;

// What one evaluation of a formula gave: a refusal, or a text that the engine either wrote
// from a computed value or handed back as it stands.
class FormulaResult {
  public:
    bool IsRefused() const { return kind_ == Kind::Refused; }
    // What was refused; only for a refused result.
    Refusal Reason() const { return refusal_; }
    // Whether the value was computed without the engine's text: its Number() is then exact
    // without reading the text, as the scans' comparisons rely on.
    bool Computed() const { return kind_ == Kind::Written; }
    // The engine's answer text; empty for a refusal.
    std::string Text() const;
    // The result as the engine's evaluation gives it.
    Outcome ToOutcome() const;
    // ReadNumber of the answer text, with its ConversionError when the text is no number.
    long double Number() const;

  private:
    friend class PreparedFormula;
    enum class Kind : std::uint8_t { Refused, Written, Text };
    Kind kind_ = Kind::Refused;
    long double written_ = 0;  // Written: the text is the number text of this value
    long double number_ = 0;   // Written, or Text when numberKnown_: what the text reads as
    bool numberKnown_ = false;
    std::string text_;  // Text: the answer text; Refused: the refusal's detail, if any
    Refusal refusal_ = Refusal::Unexplained;  // Refused: what was refused
};

// A formula in "#" prepared once to be evaluated at many values of "#". Every evaluation gives
// exactly what the engine gives for the formula with the value's number text in brackets put
// in for every "#": the same text, the same refusal, the same ConversionError or
// ArithmeticFault. Formulas of numbers, "#", brackets, the five operators between operands, a
// minus before an operand at the start, after "(" or an operator, chains of powers and the
// built-in functions are computed as the engine's rewriting computes them, each result
// rounded as its number text rounds it; a point at which such a formula meets any fault, and
// every other formula, is evaluated by the engine itself. A formula without "#" is evaluated
// once for each angle mode, unless it may call a user function.
//
// Prepared with a table of user functions, the formula's calls of them are computed too, where
// the bodies are of the forms above and call themselves neither directly nor through others;
// an evaluation whose context calls other functions by the same names is the engine's.
//
// Evaluate may run on several threads at once, each with its own EngineContext.
class PreparedFormula {
  public:
    explicit PreparedFormula(std::string_view formula);
    PreparedFormula(std::string_view formula, const OperatorTable& functions);

    void Evaluate(EngineContext& context, long double x, FormulaResult& result) const;

    // Its values at count (at most FormulaBlockWidth) points at once, as RunFormulaBlock gives
    // them: a value the engine has to give, and every value of a formula not compiled, is left
    // to Evaluate.
    void EvaluateBlock(const EngineContext& context, const double* xs, std::size_t count,
                       bool readResults, FormulaValue* values) const;

    // The formula's value at x with every step kept in extended precision (RunFormulaFine): finer
    // than what Evaluate gives, for telling apart neighbouring numbers of fifteen digits, never
    // to be shown. A formula without "#" gives its engine's value. Nothing where the formula is
    // not compiled or the context calls other user functions, since the engine alone evaluates
    // it then, and where the compiled run meets a fault or leaves the point to the engine.
    std::optional<long double> FineValue(EngineContext& context, long double x) const;

    // Whether values are computed without the engine's text, as the scans' block tests need.
    bool Compiled() const { return !program_.empty(); }
    // Whether every evaluation in one angle mode gives the same outcome, whatever x is.
    bool IsConstant() const { return constant_; }

  private:
    struct Constant {
        FormulaResult result;
        std::exception_ptr failure;
    };

    PreparedFormula(std::string_view formula, const OperatorTable* functions);

    void FoldConstants();
    // Whether the context calls the user functions the program was compiled with, as it runs them.
    bool CallsAsCompiled(const EngineContext& context) const;
    bool Run(AngleUnit angleMode, long double x, FormulaResult& result) const;
    void ByEngine(EngineContext& context, long double x, FormulaResult& result) const;

    std::string prepared_;
    std::vector<FormulaInstruction> program_;
    std::shared_ptr<const UserFunctions> userFunctions_;  // what program_ calls, if anything
    bool constant_ = false;
    std::array<Constant, 2> constants_;  // by angle mode: degrees, radians
};

}  // namespace tsifrant
