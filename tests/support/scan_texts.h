// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Scans whose answer is gathered into one text, and the match test of two value texts, for
// tests and benchmarks that compare whole answers; the product hands each piece on as found.

#include <cstdint>
#include <string>
#include <string_view>

#include "answer_lines.h"
#include "checked_arithmetic.h"
#include "equation_solver.h"
#include "inequality_solver.h"
#include "number_text.h"
#include "rounding.h"
#include "scan_answer.h"

namespace tsifrant {

// SolveEquation with each match handed to answer as the answer's piece.
inline void SolveEquation(EngineContext& engine, std::string_view left, std::string_view right,
                          const ScanSettings& settings, WorkProgress& progress,
                          const AnswerSink& answer, RootCandidates* candidates = nullptr) {
    SolveEquation(
        engine, left, right, settings, progress, [&answer](double x) { answer(MatchPiece(x)); },
        candidates);
}

// SolveInequality with each run handed to answer as the answer's piece.
inline void SolveInequality(EngineContext& engine, std::string_view left, std::string_view right,
                            RelationCode relation, const ScanSettings& settings,
                            WorkProgress& progress, const AnswerSink& answer,
                            RunEnds* ends = nullptr) {
    SolveInequality(
        engine, left, right, relation, settings, progress,
        [&answer](const FoundRun& run) { answer(RunPiece(run)); }, ends);
}

// SolveEquation with answer cleared first, then every piece appended.
inline void SolveEquation(EngineContext& engine, std::string_view left, std::string_view right,
                          const ScanSettings& settings, WorkProgress& progress, std::string& answer,
                          RootCandidates* candidates = nullptr) {
    answer.clear();
    SolveEquation(engine, left, right, settings, progress,
                  AnswerSink([&answer](std::string_view piece) { answer += piece; }), candidates);
}

// SolveInequality with answer cleared first, then every run appended.
inline void SolveInequality(EngineContext& engine, std::string_view left, std::string_view right,
                            RelationCode relation, const ScanSettings& settings,
                            WorkProgress& progress, std::string& answer, RunEnds* ends = nullptr) {
    answer.clear();
    SolveInequality(engine, left, right, relation, settings, progress,
                    AnswerSink([&answer](std::string_view piece) { answer += piece; }), ends);
}

// The equation's match test on two value texts: with a rounding factor f the two values agree
// after rounding to a multiple of 1 ÷ f (the left one read and rounded first); with f = 0 the
// texts must be identical.
inline bool SidesMatch(std::string_view leftValue, std::string_view rightValue,
                       std::int32_t roundingFactor) {
    if (roundingFactor == 0) {
        return leftValue == rightValue;
    }
    // rounded(a × f) ÷ f equals rounded(b × f) ÷ f exactly when the rounded products are equal.
    const std::int64_t leftRounded =
        RoundToInteger(CheckedProduct(ReadNumber(leftValue), roundingFactor));
    return leftRounded == RoundToInteger(CheckedProduct(ReadNumber(rightValue), roundingFactor));
}

}  // namespace tsifrant
