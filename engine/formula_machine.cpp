// SPDX-License-Identifier: GPL-3.0-or-later
#include "formula_machine.h"

#include <cmath>

#include "builtins.h"
#include "checked_arithmetic.h"
#include "faults.h"
#include "power.h"
#include "rounding.h"
#include "text_round_trip.h"
#include "user_function_step.h"

namespace tsifrant {
namespace {

using Step = FormulaStep;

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

// Values whose number text reads back without a fault, as a finite nonzero number.
bool ReadsSafely(long double value) {
    const long double magnitude = std::fabs(value);
    return magnitude > 1e-4000L && magnitude < 1e4000L;
}

// Runs a program at up to Width values of "#", a step for all of them before the next one, so
// that each step's work is one tight loop. A value that meets a fault or a refusal drops out
// of the later steps; the others never notice it. A Fine machine keeps each step's result in
// extended precision, neither narrowed to 64 bits nor rounded to its number text.
template <std::size_t Width, bool Fine = false>
class Machine {
  public:
    Machine(AngleUnit angleMode, const long double* xs, std::size_t count)
        : angleMode_(angleMode), xs_(xs), count_(count) {
        for (std::size_t p = 0; p < Count(); ++p) {
            ok_[p] = true;
        }
    }

    void Run(const std::vector<FormulaInstruction>& program, bool readResults,
             FormulaValue* values) {
        Each([&](std::size_t p) {
            // Scanned points and traced columns are values that 64 bits hold.
            const auto narrowX = static_cast<double>(xs_[p]);
            unknown_[p] = narrowX == xs_[p] ? TextRoundTrip(narrowX) : TextRoundTrip(xs_[p]);
            unread_[p] = false;
            return true;
        });
        for (std::size_t k = 0; k < program.size(); ++k) {
            deferring_ = !readResults && k + 1 == program.size();
            Do(program[k]);
            // One value alone ends its run at its first fault.
            if (Width == 1 && !ok_[0]) {
                break;
            }
        }
        // A formula that is one negated factor keeps a "+" before a value that is not negative;
        // a fine value is the number alone.
        const bool negated = !Fine && program.back().step == Step::Negate;
        for (std::size_t p = 0; p < Count(); ++p) {
            FormulaValue& value = values[p];
            value.written = written_[p];
            value.read = stack_[0][p];
            if (!ok_[p] || (negated && !(written_[p] < 0))) {
                value.state = FormulaValue::State::ByEngine;
            } else {
                value.state = unread_[p] ? FormulaValue::State::Unread : FormulaValue::State::Read;
            }
        }
    }

  private:
    std::size_t Count() const { return Width == 1 ? 1 : count_; }

    // Applies op to every value still in the run; a false answer or a fault drops the value.
    template <class Operation>
    void Each(Operation op) {
        for (std::size_t p = 0; p < Count(); ++p) {
            if (!ok_[p]) {
                continue;
            }
            try {
                ok_[p] = op(p);
            } catch (const ConversionError&) {
                ok_[p] = false;
            } catch (const ArithmeticFault&) {
                ok_[p] = false;
            }
        }
    }

    // A result of the five operators or of a power as the rewriting writes it: 64 bits.
    static auto Narrow(long double value) {
        if constexpr (Fine) {
            return value;
        } else {
            return NarrowToDouble(value);
        }
    }

    // The top of the stack becomes what the text of value p's result reads as; for a fine
    // value, the result itself, which must be finite.
    template <class Value>
    bool Settle(std::size_t p, Value result) {
        if constexpr (Fine) {
            stack_[top_ - 1][p] = result;
            return std::isfinite(static_cast<long double>(result));
        }
        if (deferring_ && ReadsSafely(result)) {
            unread_[p] = true;
        } else {
            stack_[top_ - 1][p] = TextRoundTrip(result);
        }
        return true;
    }

    void Do(const FormulaInstruction& instruction) {
        switch (instruction.step) {
            case Step::Number:
                Each([&](std::size_t p) {
                    stack_[top_][p] = instruction.number;
                    return true;
                });
                ++top_;
                return;
            case Step::Unknown:
                Each([&](std::size_t p) {
                    stack_[top_][p] = unknown_[p];
                    written_[p] = xs_[p];
                    return true;
                });
                ++top_;
                return;
            case Step::Function:
                Each([&](std::size_t p) {
                    const BuiltinValue value =
                        CallBuiltin(instruction.function, stack_[top_ - 1][p], angleMode_);
                    if (value.refusal) {
                        return false;
                    }
                    written_[p] = value.value;
                    return Settle(p, written_[p]);
                });
                return;
            case Step::UserFunction:
                Each([&](std::size_t p) {
                    if (!RunUserFunction(instruction, stack_[top_ - 1][p], angleMode_, written_[p],
                                         Fine)) {
                        return false;
                    }
                    return Settle(p, written_[p]);
                });
                return;
            case Step::Negate:
                Each([&](std::size_t p) {
                    long double& top = stack_[top_ - 1][p];
                    // A zero's sign may be written either way; the engine tells.
                    if (top == 0) {
                        return false;
                    }
                    top = -top;
                    written_[p] = -written_[p];
                    return true;
                });
                return;
            case Step::ChainPower:
                --top_;
                Each([&](std::size_t p) {
                    const long double exponent = stack_[top_][p];
                    const long double base = stack_[top_ - 1][p];
                    // A zero's sign may be written either way; the engine tells.
                    if (base == 0) {
                        return false;
                    }
                    const auto narrow = Narrow(PowerOf(std::fabs(base), exponent));
                    // The sign is written before the result, «-0» too.
                    if (narrow == 0) {
                        return false;
                    }
                    written_[p] = std::signbit(base) ? -narrow : narrow;
                    return Settle(p, written_[p]);
                });
                return;
            case Step::BracketPower:
                RaiseBracket(instruction);
                return;
            case Step::FlatPower:
            case Step::FlatPowerAfterMinus:
                RaiseFlat(instruction);
                return;
            default:
                --top_;
                Each([&](std::size_t p) {
                    const long double y = stack_[top_][p];
                    // A zero divisor is either the text "0" or a fault: the engine tells which.
                    if (instruction.step == Step::Divide && y == 0) {
                        return false;
                    }
                    const auto narrow = Narrow(Operate(instruction.step, stack_[top_ - 1][p], y));
                    written_[p] = narrow;
                    return Settle(p, narrow);
                });
                return;
        }
    }

    void RaiseBracket(const FormulaInstruction& instruction) {
        if (instruction.wholeExponent) {
            Each([&](std::size_t p) {
                written_[p] =
                    WholePowerOf(stack_[top_ - 1][p], instruction.number, instruction.magnitude);
                return Settle(p, written_[p]);
            });
            return;
        }
        --top_;
        Each([&](std::size_t p) {
            const long double exponent = stack_[top_][p];
            const long double base = stack_[top_ - 1][p];
            // The engine refuses a negative bracket raised to a fractional power.
            if (base < 0 && std::trunc(exponent) != exponent) {
                return false;
            }
            written_[p] = PowerOf(base, exponent);
            return Settle(p, written_[p]);
        });
    }

    void RaiseFlat(const FormulaInstruction& instruction) {
        if (!instruction.wholeExponent) {
            --top_;
        }
        Each([&](std::size_t p) {
            const long double exponent =
                instruction.wholeExponent ? instruction.number : stack_[top_][p];
            // After a "-" the base is read with it, and its magnitude written again.
            const long double base = Fine || instruction.step == Step::FlatPower
                                         ? stack_[top_ - 1][p]
                                         : TextRoundTrip(stack_[top_ - 1][p]);
            const auto narrow = Narrow(instruction.wholeExponent
                                           ? WholePowerOf(base, exponent, instruction.magnitude)
                                           : PowerOf(base, exponent));
            written_[p] = narrow;
            return Settle(p, narrow);
        });
    }

    AngleUnit angleMode_;
    const long double* xs_;
    std::size_t count_;
    std::size_t top_ = 0;
    bool deferring_ = false;
    long double stack_[ProgramStackSize][Width];
    long double unknown_[Width];
    long double written_[Width] = {};
    bool ok_[Width] = {};
    bool unread_[Width];
};

}  // namespace

bool RunFormula(const std::vector<FormulaInstruction>& program, AngleUnit angleMode, long double x,
                long double& writtenValue, long double& readValue) {
    FormulaValue value;
    Machine<1>(angleMode, &x, 1).Run(program, true, &value);
    if (value.state != FormulaValue::State::Read) {
        return false;
    }
    writtenValue = value.written;
    readValue = value.read;
    return true;
}

bool RunFormulaFine(const std::vector<FormulaInstruction>& program, AngleUnit angleMode,
                    long double x, long double& value) {
    FormulaValue result;
    Machine<1, true>(angleMode, &x, 1).Run(program, true, &result);
    if (result.state != FormulaValue::State::Read) {
        return false;
    }
    value = result.read;
    return true;
}

long double ReadValue(const FormulaValue& value) {
    return value.state == FormulaValue::State::Unread ? TextRoundTrip(value.written) : value.read;
}

void RunFormulaBlock(const std::vector<FormulaInstruction>& program, AngleUnit angleMode,
                     const long double* xs, std::size_t count, bool readResults,
                     FormulaValue* values) {
    Machine<FormulaBlockWidth>(angleMode, xs, count).Run(program, readResults, values);
}

}  // namespace tsifrant
