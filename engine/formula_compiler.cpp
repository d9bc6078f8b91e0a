// SPDX-License-Identifier: GPL-3.0-or-later
#include "formula_compiler.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "faults.h"
#include "marks.h"
#include "number_text.h"
#include "scanners.h"
#include "user_function_step.h"

namespace tsifrant {
namespace {

using Step = FormulaStep;
using Instruction = FormulaInstruction;

constexpr int MaxNesting = 64;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLowerLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// Whether the engine's power raises to the exponent by repeated squaring.
bool IsWholeExponent(long double exponent) {
    return std::trunc(exponent) == exponent && std::fabs(exponent) <= 2147483647.0L;
}

// Turns a prepared formula into a program for a stack of values, each value what the engine
// reads from the text that stands for it. Only a narrow form of formula is taken: sums of
// products of factors, a factor an operand or one operand raised to another, an operand a
// number of digits with an optional comma and fraction and an optional exponent, "#", a bracket,
// a built-in call or a call of a user function the functions compile. A "-" may stand before a
// factor at the start of the text, right after "(" or an operator, and before an exponent, and
// a "+" after "(" or an operator before a bracket or "#"; every other "+" and "-" is an
// operator.
class Compiler {
  public:
    Compiler(std::string_view text, UserFunctions* functions)
        : text_(text), functions_(functions) {}

    bool Compile(std::vector<Instruction>& program) {
        if (!Sum(0) || at_ != text_.size()) {
            return false;
        }
        program = std::move(program_);
        return true;
    }

  private:
    // How an operand enters the rewriting as a power's base or exponent: Raised is a bracket
    // raised to the power after it, whose value the text then holds as a number.
    enum class Operand { Number, Bracket, Bare, Raised };

    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

    void Emit(Step step, int change, Builtin function = {}, long double number = 0) {
        program_.push_back({step, function, false, false, 0, nullptr, number});
        depth_ += change;
        highest_ = std::max(highest_, depth_);
    }

    // Whether a "-" stands here as the sign of the operand after it.
    bool TakeSign() {
        if (Peek() != '-' || at_ + 1 >= text_.size()) {
            return false;
        }
        const char c = text_[at_ + 1];
        if (!IsDigit(c) && c != UnknownMark && c != '(' && !IsLowerLetter(c)) {
            return false;
        }
        ++at_;
        return true;
    }

    // A "+" before a bracket or "#" after "(" or an operator adds nothing: the engine takes it
    // for a sign and combines it with the bracket's value, «2*+(-3)» becoming «2*-3» as
    // «2*(-3)» does. At the start of the text it would stay before the value.
    void SkipPlus() {
        if (Peek() == '+' && at_ + 1 < text_.size() &&
            (text_[at_ + 1] == UnknownMark || text_[at_ + 1] == '(')) {
            ++at_;
        }
    }

    bool Sum(int nesting) {
        if (nesting > 0) {
            SkipPlus();
        }
        if (nesting > MaxNesting || !Product(nesting, TakeSign() ? Signed : '\0')) {
            return false;
        }
        while (Peek() == '+' || Peek() == '-') {
            const char op = text_[at_++];
            SkipPlus();
            if (!Product(nesting, TakeSign() ? Signed : op)) {
                return false;
            }
            Emit(op == '+' ? Step::Add : Step::Subtract, -1);
        }
        return highest_ <= ProgramStackSize;
    }

    bool Product(int nesting, char before) {
        if (!Factor(nesting, before)) {
            return false;
        }
        while (Peek() == '*' || Peek() == '/') {
            const char op = text_[at_++];
            SkipPlus();
            if (!Factor(nesting, TakeSign() ? Signed : op)) {
                return false;
            }
            Emit(op == '*' ? Step::Multiply : Step::Divide, -1);
        }
        return true;
    }

    // Stands for the operator in front of a factor that has a sign of its own.
    static constexpr char Signed = 's';

    // before: the operator in front of the factor, '\0' at the start of the text or a bracket,
    // Signed after a sign there or after an operator.
    bool Factor(int nesting, char before) {
        if (!Power(nesting, before)) {
            return false;
        }
        // The sign is combined with the factor's value as the text puts it together: «-2^2»
        // is -4, «2*-(-3)» is «2*3», and «-(-3)» reads as «+3».
        if (before == Signed) {
            Emit(Step::Negate, 0);
        }
        return true;
    }

    bool Power(int nesting, char before) {
        Operand base{};
        if (!Atom(nesting, base)) {
            return false;
        }
        if (Peek() != '^') {
            return true;
        }
        Operand exponent{};
        if (!Exponent(nesting, exponent)) {
            return false;
        }
        EmitPower(base, before, exponent);
        // A chain raises the text of each result in turn, left to right; a bracket in it has
        // been raised to the power after it already.
        while (Peek() == '^') {
            if (!Exponent(nesting, exponent)) {
                return false;
            }
            Emit(Step::ChainPower, -1);
        }
        return true;
    }

    void EmitPower(Operand base, char before, Operand exponent) {
        if (base == Operand::Bracket) {
            Emit(Step::BracketPower, -1);
        } else {
            Emit(before == '-' || before == Signed ? Step::FlatPowerAfterMinus : Step::FlatPower,
                 -1);
        }
        // A whole exponent written in the formula is raised to without reading it each time.
        const Instruction& last = program_[program_.size() - 2];
        if (exponent == Operand::Number && IsWholeExponent(last.number)) {
            Instruction power = program_.back();
            power.wholeExponent = true;
            power.number = last.number;
            power.magnitude = static_cast<std::uint32_t>(std::fabs(last.number));
            program_.pop_back();
            program_.back() = power;
        }
    }

    // "^" and the operand after it, which keeps its sign: «2^-2». A bracket followed by another
    // "^" is raised first, and its sign applies to the result: «2^-(#)^2» is «2^-((#)^2)».
    bool Exponent(int nesting, Operand& exponent) {
        ++at_;
        SkipPlus();
        const bool negative = TakeSign();
        if (nesting > MaxNesting || !Atom(nesting, exponent)) {
            return false;
        }
        if (exponent == Operand::Bracket && Peek() == '^') {
            Operand raisedBy{};
            if (!Exponent(nesting + 1, raisedBy)) {
                return false;
            }
            EmitPower(Operand::Bracket, '\0', raisedBy);
            exponent = Operand::Raised;
        }
        if (negative) {
            if (exponent == Operand::Number) {
                program_.back().number = -program_.back().number;
            } else {
                Emit(Step::Negate, 0);
            }
        }
        return true;
    }

    bool Atom(int nesting, Operand& kind) {
        const char c = Peek();
        if (IsDigit(c)) {
            kind = Operand::Number;
            return Number();
        }
        if (c == UnknownMark) {
            ++at_;
            kind = Operand::Bracket;
            Emit(Step::Unknown, 1);
            return true;
        }
        if (c == '(') {
            ++at_;
            kind = Operand::Bracket;
            return Sum(nesting + 1) && Close();
        }
        if (!IsLowerLetter(c)) {
            return false;
        }
        const std::size_t from = at_;
        while (IsLowerLetter(Peek())) {
            ++at_;
        }
        const std::string_view name = text_.substr(from, at_ - from);
        const std::optional<Builtin> function = FindBuiltin(name);
        if (!function) {
            return UserFunctionCall(nesting, name, kind);
        }
        if (Peek() != '(') {
            return false;
        }
        ++at_;
        if (!Sum(nesting + 1) || !Close()) {
            return false;
        }
        kind = WritesBare(*function) ? Operand::Bare : Operand::Bracket;
        Emit(Step::Function, 0, *function);
        return true;
    }

    // A user function's value is written bare, as abs's is. The body reads the argument's text
    // in brackets, so that text must be one the engine wrote from the value it reads as.
    bool UserFunctionCall(int nesting, std::string_view name, Operand& kind) {
        const CompiledUserFunction* called =
            functions_ != nullptr && Peek() == '(' ? functions_->Compile(name) : nullptr;
        if (called == nullptr) {
            return false;
        }
        ++at_;
        const std::size_t argument = program_.size();
        if (!Sum(nesting + 1) || !Close() || !EndsInWrittenValue(program_, argument)) {
            return false;
        }
        kind = Operand::Bare;
        Emit(Step::UserFunction, 0);
        program_.back().userFunction = called;
        program_.back().signedValue = SignedValueSplices(name.data() - text_.data());
        return true;
    }

    // Whether a value with a sign, spliced bare at the name, gives the text that «-(m)» gives
    // in its place: a sign after the start, "(" or an operator, and no power.
    bool SignedValueSplices(std::size_t name) const {
        if (Peek() == '^') {
            return false;
        }
        if (name == 0) {
            return true;
        }
        const char c = text_[name - 1];
        if (c == '(' || c == '*' || c == '/') {
            return true;
        }
        // A "+" or "-" right after an operand is an operator; anywhere else it is a sign.
        if ((c != '+' && c != '-') || name < 2) {
            return false;
        }
        const char operand = text_[name - 2];
        return IsDigit(operand) || operand == ',' || operand == UnknownMark || operand == ')';
    }

    bool Close() {
        if (Peek() != ')') {
            return false;
        }
        ++at_;
        return true;
    }

    bool Number() {
        const std::size_t from = at_;
        while (IsDigit(Peek())) {
            ++at_;
        }
        if (Peek() == ',') {
            ++at_;
            if (!IsDigit(Peek())) {
                return false;
            }
            while (IsDigit(Peek())) {
                ++at_;
            }
        }
        // An exponent: the letter, a sign, and digits; a letter without digits the engine
        // refuses.
        if (IsExponentLetter(Peek())) {
            ++at_;
            if (Peek() == '+' || Peek() == '-') {
                ++at_;
            }
            if (!IsDigit(Peek())) {
                return false;
            }
            while (IsDigit(Peek())) {
                ++at_;
            }
        }
        try {
            Emit(Step::Number, 1, {}, ReadNumber(text_.substr(from, at_ - from)));
        } catch (const ConversionError&) {
            return false;  // beyond the extended range: the engine reports it
        }
        return true;
    }

    std::string_view text_;
    UserFunctions* functions_;
    std::size_t at_ = 0;
    std::vector<Instruction> program_;
    int depth_ = 0;
    int highest_ = 0;
};

}  // namespace

bool CompileFormula(std::string_view formula, std::vector<FormulaInstruction>& program,
                    UserFunctions* functions) {
    return Compiler(formula, functions).Compile(program);
}

}  // namespace tsifrant
