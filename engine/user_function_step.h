// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine_context.h"
#include "formula_program.h"
#include "operator_table.h"

namespace tsifrant {

// A user function whose body is compiled as a formula in "#", with the range its argument must
// lie in.
struct CompiledUserFunction {
    std::vector<FormulaInstruction> program;
    ArgumentRange rangeKind{};
    double lowerLimit = 0;
    double upperLimit = 0;
    bool negated = false;  // the body is one negated factor: program computes the factor
    long calls = 0;        // calls that one call of the function makes, its own included
    int depth = 0;         // the longest chain of calls that one call makes, its own included
};

// The user functions that a formula's program calls, compiled from the table the formula is
// prepared with. A function is compiled only where its call gives what the engine's does at
// every value the program computes: its body compiles and ends in a value the engine writes,
// and it calls itself neither directly nor through others, so the engine's call limits can
// refuse none of its calls. Everything else is left to the engine.
class UserFunctions {
  public:
    // table must outlive every Compile, not the compiled functions.
    explicit UserFunctions(const OperatorTable& table) : table_(&table) {}

    // The compiled function that a call of name calls, or null for a call only the engine makes.
    const CompiledUserFunction* Compile(std::string_view name);

    bool Empty() const { return used_.empty(); }
    // Whether table calls the functions compiled, with the same bodies and ranges, by the names.
    bool CallsTheSame(const OperatorTable& table) const;

  private:
    enum class State : std::uint8_t { Compiling, Compiled, Refused };
    struct Used {
        std::string name;
        std::size_t index = 0;
        std::string formula;
        State state = State::Compiling;
        CompiledUserFunction function;
    };

    bool CompileBody(Used& used);

    const OperatorTable* table_;
    std::deque<Used> used_;  // keeps every function where the programs point to it
};

// Whether the program from instruction `from` on leaves a value whose text the engine wrote from
// the number itself, with at most a sign put before it: not a number as the formula spells it.
bool EndsInWrittenValue(const std::vector<FormulaInstruction>& program, std::size_t from);

// A UserFunction step's call with the value argument (what its argument's text reads as):
// written is the body's value, whose number text the engine splices in. False where only the
// engine can tell the outcome: an argument outside the range, a body that cannot, or a value
// with a sign where that sign would join the text around it. A fine call runs the body as
// RunFormulaFine does, written its fine value.
bool RunUserFunction(const FormulaInstruction& call, long double argument, AngleUnit angleMode,
                     long double& written, bool fine = false);

}  // namespace tsifrant
