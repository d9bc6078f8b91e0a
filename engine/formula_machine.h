// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine_context.h"
#include "formula_program.h"

namespace tsifrant {

// Runs a compiled formula at x in the angle mode: writtenValue is the value whose number text
// the engine gives, readValue what that text reads as. False where only the engine can tell the
// outcome: a refusal, a fault, or a sign the text alone decides.
bool RunFormula(const std::vector<FormulaInstruction>& program, AngleUnit angleMode, long double x,
                long double& writtenValue, long double& readValue);

// The compiled formula's value at x in the angle mode with each step's result kept in extended
// precision, neither narrowed to 64 bits nor rounded to its number text: finer than the
// engine's value, to tell apart numbers of fifteen digits whose values the engine writes alike.
// False where RunFormula would leave the outcome to the engine, or a step's value is not finite.
bool RunFormulaFine(const std::vector<FormulaInstruction>& program, AngleUnit angleMode,
                    long double x, long double& value);

// A compiled formula's value at one x of a block.
struct FormulaValue {
    enum class State : std::uint8_t {
        ByEngine,  // only the engine can tell the outcome, as where RunFormula gives false
        Read,      // written and read are RunFormula's two values
        Unread,    // read was left to the caller: TextRoundTrip(written) gives it, and gives a
                   // finite nonzero number without throwing
    };
    State state;
    long double written;
    long double read;
};

// What the text of the value reads as: read, or for an unread value TextRoundTrip(written).
long double ReadValue(const FormulaValue& value);

// Most values of "#" one RunFormulaBlock takes.
inline constexpr std::size_t FormulaBlockWidth = 64;

// RunFormula at count (at most FormulaBlockWidth) values of "#" at once, one step of the
// program for all of them before the next, with the same arithmetic for each. Unless
// readResults, a result that reads back safely is left unread, for callers that can often
// decide without it.
void RunFormulaBlock(const std::vector<FormulaInstruction>& program, AngleUnit angleMode,
                     const long double* xs, std::size_t count, bool readResults,
                     FormulaValue* values);

}  // namespace tsifrant
