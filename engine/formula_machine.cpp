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

}  // namespace

bool RunFormula(const std::vector<FormulaInstruction>& program, AngleUnit angleMode, long double x,
                long double& writtenValue, long double& readValue) {
    long double stack[ProgramStackSize];
    std::size_t top = 0;
    long double written = 0;
    try {
        // Scanned points and traced columns are values that 64 bits hold.
        const auto narrowX = static_cast<double>(x);
        const long double unknown = narrowX == x ? TextRoundTrip(narrowX) : TextRoundTrip(x);
        for (const FormulaInstruction& instruction : program) {
            switch (instruction.step) {
                case Step::Number:
                    stack[top++] = instruction.number;
                    continue;
                case Step::Unknown:
                    stack[top++] = unknown;
                    written = x;
                    continue;
                case Step::Function: {
                    const BuiltinValue value =
                        CallBuiltin(instruction.function, stack[top - 1], angleMode);
                    if (value.refusal) {
                        return false;
                    }
                    written = value.value;
                    break;
                }
                case Step::UserFunction:
                    if (!RunUserFunction(instruction, stack[top - 1], angleMode, written)) {
                        return false;
                    }
                    break;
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
    if (program.back().step == Step::Negate && !(written < 0)) {
        return false;
    }
    writtenValue = written;
    readValue = stack[0];
    return true;
}

}  // namespace tsifrant
