// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "builtins.h"

namespace tsifrant {

// One step of a prepared formula's program for a stack of values, each value what the engine
// reads from the text that stands for it.
enum class FormulaStep : std::uint8_t {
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
    UserFunction,         // a user function of the value on top, its body a program of its own
};

struct CompiledUserFunction;

struct FormulaInstruction {
    FormulaStep step;
    Builtin function;
    bool wholeExponent;       // a power by the whole number in number, written in the formula
    bool signedValue;         // UserFunction: a value with a sign splices as «-(m)» would there
    std::uint32_t magnitude;  // of that whole exponent
    const CompiledUserFunction* userFunction;  // the function a UserFunction step calls
    long double number;
};

// The most values a program keeps on its stack at once.
inline constexpr int ProgramStackSize = 32;

}  // namespace tsifrant
