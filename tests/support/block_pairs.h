// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Blocks of scanned points, and the comparisons of what is computed for a block at once with
// what is computed for each of its points alone: a compiled formula's values, and an
// equation's match outcomes. The differential fuzz target and test share them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "differential_pairs.h"
#include "equation_matcher.h"
#include "formula_compiler.h"
#include "formula_machine.h"
#include "grid_walk.h"
#include "inequality_matcher.h"
#include "text_round_trip.h"
#include "user_function_step.h"

namespace tsifrant::differential {

// How much of the block paths the comparisons went through.
struct BlockCounts {
    long values = 0;        // formula values compared
    long computed = 0;      // of them computed in the block
    long unread = 0;        // of them left unread
    long calling = 0;       // of them through calls of user functions
    long outcomes = 0;      // match outcomes compared
    long byBlock = 0;       // of them from blocks the matcher computes itself
    long holding = 0;       // of them matches
    long failedBlocks = 0;  // blocks whose test failed at a point
};

// A value of "#" as a scanned point, which 64 bits hold.
template <typename Next>
double RandomPoint(Next& next) {
    const auto x = static_cast<double>(RandomValue(next));
    return std::isfinite(x) ? x : 1e300;
}

// Up to PointBlock scanned points: consecutive points of a grid (which a scan's block is), or
// values of any kind.
template <typename Next>
std::size_t RandomBlock(Next& next, double* xs) {
    const std::size_t count = 1 + Pick(next, PointBlock);
    if (Pick(next, 4) == 0) {
        for (std::size_t p = 0; p < count; ++p) {
            xs[p] = RandomPoint(next);
        }
        return count;
    }
    static constexpr double Steps[] = {1e-4, 1e-3, 0.1, 1, 0.25, -1e-4, -0.01, 1e-11};
    const double step = Steps[Pick(next, std::size(Steps))];
    xs[0] = RandomPoint(next);
    for (std::size_t p = 1; p < count; ++p) {
        xs[p] = xs[p - 1] + step;
    }
    return count;
}

// A left formula and the context it is evaluated in: a formula of the differential test with
// its functions, or one calling a table of user functions that mostly compile, in either angle
// mode.
struct BlockCase {
    std::string formula;
    EngineContext context;
};

template <typename Next>
BlockCase RandomBlockCase(Next& next) {
    const AngleUnit mode = Pick(next, 2) == 0 ? Degrees : Radians;
    if (Pick(next, 2) == 0) {
        return {RandomFormula(next), ContextWithFunctions(mode)};
    }
    const int table = static_cast<int>(Pick(next, CallTableCount));
    return {RandomCallFormula(next), ContextWithCalls(mode, table)};
}

inline bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// RunFormulaBlock against RunFormula at each point; empty when they agree, else the first
// difference.
inline std::string CompareFormulaBlock(const std::string& formula, const EngineContext& context,
                                       const double* xs, std::size_t count, bool readResults,
                                       BlockCounts& counts) {
    const AngleUnit mode = context.AngleMode;
    UserFunctions calls(context.Functions);
    std::vector<FormulaInstruction> program;
    if (!CompileFormula(NormalizeExpressionText(formula), program, &calls)) {
        return {};
    }
    long double points[FormulaBlockWidth];
    FormulaValue values[FormulaBlockWidth];
    for (std::size_t p = 0; p < count; ++p) {
        points[p] = xs[p];
    }
    RunFormulaBlock(program, mode, points, count, readResults, values);
    const bool calling = std::any_of(program.begin(), program.end(), [](const auto& instruction) {
        return instruction.step == FormulaStep::UserFunction;
    });
    for (std::size_t p = 0; p < count; ++p) {
        ++counts.values;
        long double written = 0;
        long double read = 0;
        const bool computed = RunFormula(program, mode, points[p], written, read);
        const FormulaValue& value = values[p];
        const std::string where = "«" + formula + "» at " + ToNumberText(xs[p]) + ": ";
        if (!computed) {
            if (value.state != FormulaValue::State::ByEngine) {
                return where + "computed in the block only";
            }
            continue;
        }
        ++counts.computed;
        counts.calling += calling ? 1 : 0;
        if (value.state == FormulaValue::State::ByEngine) {
            return where + "left to the engine in the block only";
        }
        if (!SameBits(value.written, written)) {
            return where + "another written value";
        }
        if (value.state == FormulaValue::State::Unread) {
            ++counts.unread;
            if (readResults || !SameBits(TextRoundTrip(value.written), read) || read == 0 ||
                !std::isfinite(read)) {
                return where + "left unread wrongly";
            }
        } else if (!SameBits(value.read, read)) {
            return where + "another value read";
        }
    }
    return {};
}

// A right side for the left formula at the block: mostly its value at a point of the block,
// sometimes a constant or one in "#".
template <typename Next>
std::string RandomRightSide(Next& next, EngineContext& engine, const std::string& left,
                            const double* xs, std::size_t count) {
    static constexpr const char* Others[] = {"0",   "2",      "-1", "1/3", "sin(30)", "1/0",
                                             "abc", "10^400", "#",  "-0",  "1e-4000", "#*2"};
    if (Pick(next, 3) == 0) {
        return Others[Pick(next, std::size(Others))];
    }
    try {
        const tsifrant::Outcome value = EvaluateExpression(
            engine, NormalizeExpressionText(SubstituteUnknown(left, xs[Pick(next, count)])));
        if (!value.IsRefused()) {
            return value.Text();
        }
    } catch (const ConversionError&) {
    } catch (const ArithmeticFault&) {
    }
    return "4";
}

template <typename Next>
std::int32_t RandomFactor(Next& next) {
    static constexpr std::int32_t Factors[] = {0, 0, 1, 10, 100, 100000, 1000000000, 3, -100};
    return Factors[Pick(next, std::size(Factors))];
}

template <typename Next>
RelationCode RandomRelation(Next& next) {
    return static_cast<RelationCode>(1 + Pick(next, 4));
}

// A matcher's AtBlock (an equation's or an inequality's) against its AtPoint at each point: the
// same outcomes, or a failure where a point's test fails. Empty when they agree, else the first
// difference.
template <typename Matcher>
std::string CompareMatcherBlock(const Matcher& matcher, EngineContext& byBlock,
                                EngineContext& byPoint, const double* xs, std::size_t count,
                                BlockCounts& counts) {
    PointOutcome outcomes[PointBlock];
    bool blockFailed = false;
    try {
        matcher.AtBlock(byBlock, xs, count, outcomes);
    } catch (const ConversionError&) {
        blockFailed = true;
    } catch (const ArithmeticFault&) {
        blockFailed = true;
    }
    bool pointFailed = false;
    for (std::size_t p = 0; p < count && !pointFailed; ++p) {
        PointOutcome outcome;
        try {
            outcome = matcher.AtPoint(byPoint, xs[p]);
        } catch (const ConversionError&) {
            pointFailed = true;
            continue;
        } catch (const ArithmeticFault&) {
            pointFailed = true;
            continue;
        }
        if (blockFailed) {
            continue;
        }
        ++counts.outcomes;
        counts.byBlock += matcher.HasBlocks() ? 1 : 0;
        counts.holding += matcher.HasBlocks() && outcome.holds ? 1 : 0;
        const PointOutcome& block = outcomes[p];
        // A value the block left unread gives its difference from its text where the point
        // is handed on; until then its difference from what it stands against, where the scan
        // judges the roots' places by it, must have the true one's sign.
        const std::optional<long double> settled = matcher.Settled(block);
        const bool sameDifference =
            settled.has_value() == outcome.difference.has_value() &&
            (!outcome.difference || SameBits(*settled, *outcome.difference));
        if (block.holds != outcome.holds || !sameDifference) {
            return "at " + ToNumberText(xs[p]) + ": another outcome in the block";
        }
        if constexpr (requires { matcher.UnreadAgainst(); }) {
            if (block.unread) {
                const long double unsettled = *block.unread - matcher.UnreadAgainst();
                if (std::isfinite(unsettled) && (!settled || unsettled == 0 || *settled == 0 ||
                                                 (unsettled < 0) != (*settled < 0))) {
                    return "at " + ToNumberText(xs[p]) + ": an unread difference of another sign";
                }
            }
        }
    }
    if (blockFailed != pointFailed) {
        return blockFailed ? "the block failed, no point did" : "a point failed, the block not";
    }
    counts.failedBlocks += blockFailed ? 1 : 0;
    return {};
}

// A random equation and inequality for the left formula at the block in the context, each
// compared by CompareMatcherBlock with and without the differences for roots and ends.
// Empty when all agree, else the first difference and the case.
template <typename Next>
std::string CompareRandomMatchers(Next& next, const std::string& left, const double* xs,
                                  std::size_t count, const EngineContext& context,
                                  BlockCounts& counts) {
    EngineContext byBlock = context;
    EngineContext byPoint = context;
    const std::string right = RandomRightSide(next, byPoint, left, xs, count);
    const std::int32_t factor = RandomFactor(next);
    const RelationCode relation = RandomRelation(next);
    for (const bool forRoots : {false, true}) {
        const std::string roots = forRoots ? " with differences" : "";
        const EquationMatcher equation(byPoint, left, right, factor, forRoots);
        std::string difference = CompareMatcherBlock(equation, byBlock, byPoint, xs, count, counts);
        if (!difference.empty()) {
            return difference + " for «" + left + "» = «" + right + "» rounded by " +
                   std::to_string(factor) + roots;
        }
        const InequalityMatcher inequality(byPoint, left, right, relation, forRoots);
        difference = CompareMatcherBlock(inequality, byBlock, byPoint, xs, count, counts);
        if (!difference.empty()) {
            return difference + " for «" + left + "» " + std::string(RelationSign(relation)) +
                   " «" + right + "»" + roots;
        }
    }
    return {};
}

}  // namespace tsifrant::differential
