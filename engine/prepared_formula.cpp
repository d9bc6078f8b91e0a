// SPDX-License-Identifier: GPL-3.0-or-later
#include "prepared_formula.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "bracket_evaluator.h"
#include "checked_arithmetic.h"
#include "faults.h"
#include "marks.h"
#include "number_text.h"
#include "power.h"
#include "rounding.h"
#include "scanners.h"
#include "substitution.h"
#include "text_round_trip.h"

namespace tsifrant {

enum class PreparedFormula::Step : std::uint8_t {
    Number,   // a number written in the formula
    Unknown,  // "#"
    Add,      // the five operators of the rewriting, result rounded to 64 bits
    Subtract,
    Multiply,
    Divide,
    FlatPower,            // a number or a bare function value raised, as the rewriting does
    FlatPowerAfterMinus,  // the same after a "-", which the base takes out of the text
    BracketPower,         // a bracket (or "#", or a bracketed function value) raised directly
    ChainPower,           // the text of a power's result raised again, its sign moved out
    Function,             // a built-in function of the value on top
    Negate,               // a "-" before an operand: its value with the other sign
};

namespace {

using Step = PreparedFormula::Step;
using Instruction = PreparedFormula::Instruction;

constexpr long double Pi = std::numbers::pi_v<long double>;
constexpr long double TwoTo63 = 9223372036854775808.0L;
constexpr int MaxStack = 32;
constexpr int MaxNesting = 64;

// The built-in functions in the order the engine tries them; the bare ones give their value
// without brackets.
enum Builtin : std::uint8_t {
    Int,
    Sin,
    Cos,
    Abs,
    Log,
    Logbi,
    Lns,
    Tan,
    Arctan,
    Arcsin,
    Arccos,
    Sqr,
    Spi,
    Exp,
};
constexpr std::string_view BuiltinNames[] = {"int",    "sin", "cos", "abs",    "log",
                                             "logbi",  "lns", "tan", "arctan", "arcsin",
                                             "arccos", "sqr", "spi", "exp"};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLowerLetter(char c) {
    return c >= 'a' && c <= 'z';
}

int FindBuiltin(std::string_view name) {
    for (std::size_t k = 0; k < std::size(BuiltinNames); ++k) {
        if (BuiltinNames[k] == name) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

// Whether a formula without "#" always gives the same outcome in one angle mode: it names no
// user function, so nothing but the text itself decides. Every run of letters is a built-in
// name, with no comma before it (a comma joins the name), and no capital letter or "[" opens a
// call.
bool IsPure(std::string_view text) {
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
        if ((k > 0 && text[k - 1] == ',') || FindBuiltin(text.substr(k, end - k)) < 0) {
            return false;
        }
        k = end;
    }
    return true;
}

// Whether the engine's power raises to the exponent by repeated squaring.
bool IsWholeExponent(long double exponent) {
    return std::trunc(exponent) == exponent && std::fabs(exponent) <= 2147483647.0L;
}

// PowerOf(base, exponent) for a whole exponent of the given magnitude, step by step as it
// computes it.
long double WholePowerOf(long double base, long double exponent, std::uint32_t magnitude) {
    if (exponent == 0) {
        return 1;
    }
    if (base == 0 && exponent > 0) {
        return 0;
    }
    unsigned long remaining = magnitude;
    long double result = 1;
    while (remaining > 0) {
        while ((remaining & 1) == 0) {
            remaining >>= 1;
            base = Finite(base * base);
        }
        --remaining;
        result = Finite(result * base);
    }
    if (exponent < 0) {
        if (result == 0) {
            throw ArithmeticFault::DivisionByZero();
        }
        result = Finite(1 / result);
    }
    return result;
}

// Turns a prepared formula into a program for a stack of values, each value what the engine
// reads from the text that stands for it. Only a narrow form of formula is taken: sums of
// products of factors, a factor an operand or one operand raised to another, an operand a
// number of digits with an optional comma and fraction and an optional exponent, "#", a bracket
// or a built-in call. A "-" may stand before a factor at the start of the text, right after
// "(" or right after "*" or "/", and before an exponent; every other "+" and "-" is an operator.
class Compiler {
  public:
    explicit Compiler(std::string_view text) : text_(text) {}

    bool Compile(std::vector<Instruction>& program) {
        if (!Sum(0) || at_ != text_.size()) {
            return false;
        }
        program = std::move(program_);
        return true;
    }

  private:
    // How an operand enters the rewriting as the base of a power.
    enum class Operand { Number, Bracket, Bare };

    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

    void Emit(Step step, int change, std::uint8_t function = 0, long double number = 0) {
        program_.push_back({step, function, false, 0, number});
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

    bool Sum(int nesting) {
        if (nesting > MaxNesting || !Product(nesting, TakeSign() ? Signed : '\0')) {
            return false;
        }
        while (Peek() == '+' || Peek() == '-') {
            const char op = text_[at_++];
            if (!Product(nesting, op)) {
                return false;
            }
            Emit(op == '+' ? Step::Add : Step::Subtract, -1);
        }
        return highest_ <= MaxStack;
    }

    bool Product(int nesting, char before) {
        if (!Factor(nesting, before)) {
            return false;
        }
        while (Peek() == '*' || Peek() == '/') {
            const char op = text_[at_++];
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
    // Signed after a sign there or after "*" or "/".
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
        // A chain raises the text of each result in turn, left to right. Only exponents
        // written as numbers may be followed by another "^": a bracket there is raised first.
        while (Peek() == '^') {
            if (exponent != Operand::Number || !Exponent(nesting, exponent)) {
                return false;
            }
            Emit(Step::ChainPower, -1);
        }
        return true;
    }

    // "^" and the operand after it, which keeps its sign: «2^-2».
    bool Exponent(int nesting, Operand& exponent) {
        ++at_;
        const bool negative = TakeSign();
        if (!Atom(nesting, exponent)) {
            return false;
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
        const int function = FindBuiltin(text_.substr(from, at_ - from));
        if (function < 0 || Peek() != '(') {
            return false;
        }
        ++at_;
        if (!Sum(nesting + 1) || !Close()) {
            return false;
        }
        kind = function == Abs || function == Sqr ? Operand::Bare : Operand::Bracket;
        Emit(Step::Function, 0, static_cast<std::uint8_t>(function));
        return true;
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
        // An exponent: the letter, a sign, and digits (possibly none). Any other character
        // below "0" right after the letter joins a right operand in the scanners, so only
        // these forms read alike wherever the number stands.
        if (IsExponentLetter(Peek())) {
            ++at_;
            if (Peek() == '+' || Peek() == '-') {
                ++at_;
            } else if (!IsDigit(Peek()) && at_ != text_.size()) {
                return false;
            }
            const std::size_t digits = at_;
            while (IsDigit(Peek())) {
                ++at_;
            }
            // A "-" right after a bare exponent sign is read as a sign of the operand after
            // it, whose result then joins the exponent («2e+-1*0» is «2e+0»).
            if (at_ == digits && (Peek() == '+' || Peek() == '-')) {
                return false;
            }
        }
        try {
            Emit(Step::Number, 1, 0, ReadNumber(text_.substr(from, at_ - from)));
        } catch (const ConversionError&) {
            return false;  // beyond the extended range: the engine reports it
        }
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<Instruction> program_;
    int depth_ = 0;
    int highest_ = 0;
};

// The sine and cosine as the engine takes them: 0 from 2^63 on.
long double Sine(long double r) {
    return std::fabs(r) >= TwoTo63 ? 0 : std::sin(r);
}
long double Cosine(long double r) {
    return std::fabs(r) >= TwoTo63 ? 0 : std::cos(r);
}

// A built-in function's value before it is written, as the engine computes it; false where
// the engine refuses the argument.
bool CallBuiltin(std::uint8_t function, long double x, AngleUnit angleMode, long double& value) {
    static const long double DegreesPerRadian = ReadNumber(ToNumberText(180 / Pi));
    static const long double TangentLimit = ReadNumber("9E19");
    static const long double PowerLimit = ReadNumber("9E3");
    const bool degrees = angleMode != Radians;
    auto radians = [&] { return degrees ? TextRoundTrip(x * (1.0L / 180) * Pi) : x; };
    const long double arcFactor = degrees ? DegreesPerRadian : 1;
    switch (function) {
        case Int:
            value = std::trunc(x);
            return true;
        case Sin:
            value = Sine(radians());
            return true;
        case Cos:
            value = Cosine(radians());
            return true;
        case Abs:
            value = std::fabs(x);
            return true;
        case Log:
        case Logbi:
        case Lns:
            if (x <= 0) {
                return false;
            }
            value = function == Log     ? std::log10(x)
                    : function == Logbi ? std::log2(x)
                                        : std::log(x);
            return true;
        case Tan: {
            const long double r = radians();
            if (Cosine(r) == 0 || std::fabs(r) > TangentLimit) {
                return false;
            }
            value = std::tan(r);
            return true;
        }
        case Arctan:
            value = std::atan(x) * arcFactor;
            return true;
        case Arcsin:
        case Arccos: {
            if (x < -1 || x > 1) {
                return false;
            }
            const long double side = std::sqrt(1 - x * x);
            value = (function == Arcsin ? std::atan2(x, side) : std::atan2(side, x)) * arcFactor;
            return true;
        }
        case Sqr:
            if (x < 0) {
                return false;
            }
            value = std::sqrt(x);
            return true;
        default:
            if (std::fabs(x) > PowerLimit) {
                return false;
            }
            value = function == Spi ? PowerOf(Pi, x) : std::exp(x);
            return true;
    }
}

long double Operate(Step step, long double x, long double y) {
    switch (step) {
        case Step::Add:
            return x + y;
        case Step::Subtract:
            return x - y;
        case Step::Multiply:
            return x * y;
        default:
            return CheckedQuotient(x, y);
    }
}

}  // namespace

std::string FormulaResult::Text() const {
    switch (kind_) {
        case Kind::Refused:
            return {};
        case Kind::Written:
            return ToNumberText(written_);
        default:
            return text_;
    }
}

Outcome FormulaResult::ToOutcome() const {
    return IsRefused() ? Outcome::Refused(refusal_) : Outcome::Value(Text());
}

long double FormulaResult::Number() const {
    if (kind_ == Kind::Written || (kind_ == Kind::Text && numberKnown_)) {
        return number_;
    }
    return ReadNumber(Text());
}

PreparedFormula::PreparedFormula(std::string_view formula) : prepared_(PrepareExpression(formula)) {
    if (prepared_.find(UnknownMark) != std::string::npos) {
        Compiler(prepared_).Compile(program_);
        return;
    }
    if (!IsPure(prepared_)) {
        return;
    }
    constant_ = true;
    for (const AngleUnit mode : {Degrees, Radians}) {
        Constant& constant = constants_[mode == Radians ? 1 : 0];
        EngineContext context;
        context.AngleMode = mode;
        try {
            ByEngine(context, 0, constant.result);
            if (constant.result.kind_ == FormulaResult::Kind::Text) {
                constant.result.number_ = ReadNumber(constant.result.text_);
                constant.result.numberKnown_ = true;
            }
        } catch (const ConversionError&) {
            if (constant.result.kind_ != FormulaResult::Kind::Text) {
                constant.failure = std::current_exception();
            }
        } catch (const ArithmeticFault&) {
            constant.failure = std::current_exception();
        }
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
    if (program_.empty() || !Run(context.AngleMode, x, result)) {
        ByEngine(context, x, result);
    }
}

Outcome PreparedFormula::Evaluate(EngineContext& context, long double x) const {
    FormulaResult result;
    Evaluate(context, x, result);
    return result.ToOutcome();
}

void PreparedFormula::ByEngine(EngineContext& context, long double x, FormulaResult& result) const {
    // The value's text has neither blanks nor points, so the prepared formula takes it as the
    // formula as typed would.
    Outcome outcome =
        EvaluateExpression(context, ReplaceUnknown(prepared_, BracketedNumberText(x)));
    if (outcome.IsRefused()) {
        result.kind_ = FormulaResult::Kind::Refused;
        result.refusal_ = outcome.Reason();
        return;
    }
    result.kind_ = FormulaResult::Kind::Text;
    result.numberKnown_ = false;
    result.text_ = std::move(outcome).Text();
}

bool PreparedFormula::Run(AngleUnit angleMode, long double x, FormulaResult& result) const {
    long double stack[MaxStack];
    std::size_t top = 0;
    long double written = 0;
    try {
        // Scanned points and traced columns are values that 64 bits hold.
        const auto narrowX = static_cast<double>(x);
        const long double unknown = narrowX == x ? TextRoundTrip(narrowX) : TextRoundTrip(x);
        for (const Instruction& instruction : program_) {
            switch (instruction.step) {
                case Step::Number:
                    stack[top++] = instruction.number;
                    continue;
                case Step::Unknown:
                    stack[top++] = unknown;
                    written = x;
                    continue;
                case Step::Function: {
                    if (!CallBuiltin(instruction.function, stack[top - 1], angleMode, written)) {
                        return false;
                    }
                    break;
                }
                case Step::Negate:
                    // A zero's sign may be written either way; the engine tells.
                    if (stack[top - 1] == 0) {
                        return false;
                    }
                    stack[top - 1] = -stack[top - 1];
                    written = -written;
                    continue;
                case Step::ChainPower: {
                    const long double exponent = stack[--top];
                    const long double base = stack[top - 1];
                    // A zero's sign may be written either way; the engine tells.
                    if (base == 0) {
                        return false;
                    }
                    const double narrow = NarrowToDouble(PowerOf(std::fabs(base), exponent));
                    // The sign is written before the result, «-0» too.
                    if (narrow == 0) {
                        return false;
                    }
                    written = std::signbit(base) ? -narrow : narrow;
                    stack[top - 1] = TextRoundTrip(written);
                    continue;
                }
                case Step::BracketPower: {
                    if (instruction.wholeExponent) {
                        written =
                            WholePowerOf(stack[top - 1], instruction.number, instruction.magnitude);
                        break;
                    }
                    const long double exponent = stack[--top];
                    const long double base = stack[top - 1];
                    // The engine refuses a negative bracket raised to a fractional power.
                    if (base < 0 && std::trunc(exponent) != exponent) {
                        return false;
                    }
                    written = PowerOf(base, exponent);
                    break;
                }
                case Step::FlatPower:
                case Step::FlatPowerAfterMinus: {
                    const long double exponent =
                        instruction.wholeExponent ? instruction.number : stack[--top];
                    // After a "-" the base is read with it, and its magnitude written again.
                    const long double base = instruction.step == Step::FlatPower
                                                 ? stack[top - 1]
                                                 : TextRoundTrip(stack[top - 1]);
                    const double narrow =
                        NarrowToDouble(instruction.wholeExponent
                                           ? WholePowerOf(base, exponent, instruction.magnitude)
                                           : PowerOf(base, exponent));
                    written = narrow;
                    stack[top - 1] = TextRoundTrip(narrow);
                    continue;
                }
                default: {
                    const long double y = stack[--top];
                    // A zero divisor is either the text "0" or a fault: the engine tells which.
                    if (instruction.step == Step::Divide && y == 0) {
                        return false;
                    }
                    const double narrow =
                        NarrowToDouble(Operate(instruction.step, stack[top - 1], y));
                    written = narrow;
                    stack[top - 1] = TextRoundTrip(narrow);
                    continue;
                }
            }
            stack[top - 1] = TextRoundTrip(written);
        }
    } catch (const ConversionError&) {
        return false;
    } catch (const ArithmeticFault&) {
        return false;
    }
    // A formula that is one negated factor keeps a "+" before a value that is not negative.
    if (program_.back().step == Step::Negate && !(written < 0)) {
        return false;
    }
    result.kind_ = FormulaResult::Kind::Written;
    result.written_ = written;
    result.number_ = stack[0];
    result.numberKnown_ = true;
    return true;
}

}  // namespace tsifrant
