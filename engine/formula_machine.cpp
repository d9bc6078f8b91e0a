// SPDX-License-Identifier: GPL-3.0-or-later
#include "formula_machine.h"

#include <cmath>
#include <numbers>

#include "checked_arithmetic.h"
#include "faults.h"
#include "number_text.h"
#include "power.h"
#include "rounding.h"
#include "text_round_trip.h"

namespace tsifrant {
namespace {

using Step = FormulaStep;

constexpr long double Pi = std::numbers::pi_v<long double>;
constexpr long double TwoTo63 = 9223372036854775808.0L;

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
    if (program.back().step == Step::Negate && !(written < 0)) {
        return false;
    }
    writtenValue = written;
    readValue = stack[0];
    return true;
}

}  // namespace tsifrant
