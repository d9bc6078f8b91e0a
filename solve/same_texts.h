// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "engine_context.h"
#include "prepared_formula.h"

namespace tsifrant {

// Whether the two sides' answer texts at a point are the same, as a comparison of the texts
// character for character finds, mostly without writing them: a computed value's text is the
// number text of a value that reads back as Number(), and two such texts of finite nonzero
// numbers are the same exactly when the numbers they read as are (fifteen digits stay distinct
// in 64 bits). A text the engine handed back is written out and compared, unless it is the
// right side's text at every point and writes its own number back.
class SameTexts {
  public:
    // right is the right side, read once here when it gives the same text at every point.
    SameTexts(const EngineContext& engine, const PreparedFormula& right);

    bool operator()(const FormulaResult& left, const FormulaResult& right) const;

    // The number the right side reads as at every point, where the texts of a computed left
    // side's finite nonzero numbers are compared with it as numbers.
    std::optional<long double> ConstantNumber() const { return constantNumber_; }

  private:
    std::string constantText_;
    std::optional<long double> constantNumber_;  // when constantText_ is its number's text
};

}  // namespace tsifrant
