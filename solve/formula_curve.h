// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "engine_context.h"
#include "prepared_formula.h"
#include "root_candidates.h"
#include "root_refinement.h"

namespace tsifrant {

// A formula's values as the graph page draws its curve: in radians, nothing where the engine
// refuses, faults or gives no finite number. The function keeps its own copy of the engine,
// so each worker thread needs one of its own.
FunctionOfX CurveOf(const EngineContext& engine, std::shared_ptr<const PreparedFormula> formula);

// The first formula's values less the second's, where both have one: the curve whose roots
// and area are those between two graphs.
FunctionOfX CurveBetween(const EngineContext& engine, std::shared_ptr<const PreparedFormula> first,
                         std::shared_ptr<const PreparedFormula> second);

// Makes CurveOf the formula, or CurveBetween the two where second is given, for each worker
// thread, from a copy of the engine as it is now.
FunctionMaker CurveMaker(const EngineContext& engine, std::shared_ptr<const PreparedFormula> first,
                         std::shared_ptr<const PreparedFormula> second = nullptr);

// Makes the fine values (PreparedFormula::FineValue) of CurveMaker's function for each worker
// thread, in radians too: nothing where either formula has none.
FunctionMaker FineCurveMaker(const EngineContext& engine,
                             std::shared_ptr<const PreparedFormula> first,
                             std::shared_ptr<const PreparedFormula> second = nullptr);

}  // namespace tsifrant
