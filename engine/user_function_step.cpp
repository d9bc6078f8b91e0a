// SPDX-License-Identifier: GPL-3.0-or-later
#include "user_function_step.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "everyday_names.h"
#include "formula_compiler.h"
#include "formula_machine.h"
#include "function_call.h"
#include "substitution.h"

namespace tsifrant {
namespace {

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

const CompiledUserFunction* UserFunctions::Compile(std::string_view name) {
    const auto index = FindCallableFunction(*table_, name);
    if (!index) {
        return nullptr;
    }
    for (const Used& used : used_) {
        // A function still compiling is called from its own body, directly or through others.
        if (used.index == *index) {
            return used.state == State::Compiled ? &used.function : nullptr;
        }
    }
    Used& used = used_.emplace_back();
    used.name = name;
    used.index = *index;
    used.state = CompileBody(used) ? State::Compiled : State::Refused;
    return used.state == State::Compiled ? &used.function : nullptr;
}

bool UserFunctions::CompileBody(Used& used) {
    const OperatorEntry& entry = table_->Entries[used.index];
    used.formula = entry.Formula;
    CompiledUserFunction& function = used.function;
    function.rangeKind = entry.RangeKind;
    function.lowerLimit = entry.LowerLimit;
    function.upperLimit = entry.UpperLimit;
    // The engine puts the argument in before it takes out blanks and points and reads «pi» and
    // «e»; the argument's text has none of them, so the body may be rid of them first.
    std::string body = NormalizeExpressionText(entry.Formula);
    PutInConstants(body);
    if (!CompileFormula(body, function.program, this) || !EndsInWrittenValue(function.program, 0)) {
        return false;
    }
    // A body that is one negated factor may read «+3», whose "+" the call drops: its value is
    // the factor's with the other sign either way.
    if (function.program.back().step == FormulaStep::Negate) {
        function.program.pop_back();
        function.negated = true;
    }
    function.calls = 1;
    function.depth = 1;
    for (const FormulaInstruction& instruction : function.program) {
        if (instruction.step == FormulaStep::UserFunction) {
            function.calls += instruction.userFunction->calls;
            function.depth = std::max(function.depth, instruction.userFunction->depth + 1);
        }
    }
    return function.calls <= MaxCallsInEvaluation && function.depth <= MaxCallDepth;
}

bool UserFunctions::CallsTheSame(const OperatorTable& table) const {
    for (const Used& used : used_) {
        const auto index = FindCallableFunction(table, used.name);
        if (!index || *index != used.index) {
            return false;
        }
        const OperatorEntry& entry = table.Entries[*index];
        const CompiledUserFunction& function = used.function;
        if (entry.RangeKind != function.rangeKind ||
            !SameBits(entry.LowerLimit, function.lowerLimit) ||
            !SameBits(entry.UpperLimit, function.upperLimit) || entry.Formula != used.formula) {
            return false;
        }
    }
    return true;
}

bool EndsInWrittenValue(const std::vector<FormulaInstruction>& program, std::size_t from) {
    for (std::size_t k = program.size(); k > from; --k) {
        if (program[k - 1].step != FormulaStep::Negate) {
            return program[k - 1].step != FormulaStep::Number;
        }
    }
    return false;
}

bool RunUserFunction(const FormulaInstruction& call, long double argument, AngleUnit angleMode,
                     long double& written, bool fine) {
    const CompiledUserFunction& function = *call.userFunction;
    // As the engine's call: with a NaN limit no comparison holds, and nothing is allowed.
    const bool allowed = function.rangeKind == Interval
                             ? (function.lowerLimit <= argument && argument <= function.upperLimit)
                             : (argument <= function.lowerLimit || argument >= function.upperLimit);
    // The body reads the argument's text in brackets, which the program takes as the text of
    // the value read; below the normal range fewer digits may not read back to the same text.
    if (!allowed ||
        (argument != 0 && std::fabs(argument) < std::numeric_limits<long double>::min())) {
        return false;
    }
    long double read = 0;
    if (fine) {
        if (!RunFormulaFine(function.program, angleMode, argument, written)) {
            return false;
        }
        read = written;
    } else if (!RunFormula(function.program, angleMode, argument, written, read)) {
        return false;
    }
    if (function.negated) {
        // A zero's sign may be written either way; the engine tells.
        if (read == 0) {
            return false;
        }
        written = -written;
    }
    // Elsewhere a value with a sign joins the text around it: «2*-f(#)» becomes «2*--3»,
    // «f(#)^2» the power of «-3».
    return call.signedValue || !std::signbit(written);
}

}  // namespace tsifrant
