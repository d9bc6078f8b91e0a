// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "candidate_marks_check.h"

namespace tsifrant {
namespace {

// Checks the two marks MarkCandidateRow gives a row of outcomes measured against one value: which
// inner points are kept, and which neighbouring pairs are passed over. Unread and Read build the
// points of hand-written rows, whose marks are spelled out as strings of 0 and 1. Random rows then
// go through CompareCandidateMarks, which answers with an empty text when the marks agree with the
// rule.
PointOutcome Unread(long double value) {
    PointOutcome outcome;
    outcome.unread = value;
    return outcome;
}

// An empty difference stands for a point without a number: in the last row below, neither it nor a
// pair with it is marked.
PointOutcome Read(std::optional<long double> difference, bool holds = false) {
    PointOutcome outcome;
    outcome.difference = difference;
    outcome.holds = holds;
    return outcome;
}

// Rows whose marks are known: what the walk must hand on for the candidates to see a touch.
TEST(CandidateMarks, KeepTheLeastOfThreeAndPassOverOneSign) {
    // For 5, 4.5, 4.25, 4.5, 5 against 4 the distances are 1, 0.5, 0.25, 0.5, 1: only the middle
    // point is least among its neighbours, and all four pairs stay on one side.
    const struct {
        const char* what;
        std::vector<PointOutcome> row;
        long double against;
        std::string keeps;   // of the inner points
        std::string passes;  // of each point with the next
    } cases[] = {
        {"a touch from above",
         {Unread(5), Unread(4.5L), Unread(4.25L), Unread(4.5L), Unread(5)},
         4,
         "010",
         "1111"},
        {"a flat bottom keeps both", {Unread(6), Unread(5), Unread(5), Unread(6)}, 4, "11", "111"},
        {"within the slack of the texts",
         {Unread(1e6L + 1), Unread(1e6L + 1e-8L), Unread(1e6L + 1.5e-8L), Unread(1e6L + 1)},
         1e6L,
         "11",
         "111"},
        {"no pass across a sign change", {Unread(5), Unread(3), Unread(2)}, 4, "0", "01"},
        {"a zero neighbour counts on the positive side",
         {Unread(1e6L), Unread(1e6L + 1e-8L), Unread(1e6L + 1)},
         1e6L,
         "1",
         "01"},
        {"and not on the negative one",
         {Unread(1e6L), Unread(1e6L - 1e-8L), Unread(1e6L - 1)},
         1e6L,
         "0",
         "01"},
        {"a match is handed on", {Read(2), Read(1, true), Read(2)}, 0, "1", "00"},
        {"beyond the doubles' middle range",
         {Unread(0x1p950L * 3), Unread(0x1p950L * 2), Unread(0x1p950L * 3)},
         0,
         "1",
         "11"},
        {"no number",
         {Unread(1), Unread(HUGE_VALL), Read(std::nullopt), Unread(1)},
         0,
         "00",
         "000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t count = c.row.size();
        // Chars, because a vector of bool packs its bits and has no array of bool to hand out.
        std::vector<char> keeps(count, 0);
        std::vector<char> passes(count, 0);
        MarkCandidateRow(c.row.data(), count, c.against, reinterpret_cast<bool*>(keeps.data()),
                         reinterpret_cast<bool*>(passes.data()));
        std::string kept;
        std::string passed;
        // The last point has no next one and the first no previous one, so a row of five gives
        // four pass marks and three keep marks.
        for (std::size_t k = 0; k + 1 < count; ++k) {
            if (k > 0) {
                kept += keeps[k] != 0 ? '1' : '0';
            }
            passed += passes[k] != 0 ? '1' : '0';
        }
        EXPECT_EQ(kept, c.keeps);
        EXPECT_EQ(passed, c.passes);
    }
}

// Random rows, near touches, ties of the slack and odd values among them: the marks of a row
// are those the rule gives each pair and each three alone.
TEST(CandidateMarks, AreTheRuleForEachPointAlone) {
    std::mt19937 random(20270104);
    auto next = [&] { return static_cast<std::uint32_t>(random()); };
    differential::MarkCounts counts;
    for (int n = 0; n < 40000; ++n) {
        // The value comes first because the row is built around it.
        const long double against = differential::RandomAgainst(next);
        ASSERT_EQ(differential::CompareCandidateMarks(
                      differential::RandomCandidateRow(next, against), against, counts),
                  "");
    }
    // Rows without marks would agree trivially, so the random rows must yield enough of both
    // kinds: on average over half a kept point and 12.5 passed pairs a row.
    EXPECT_GT(counts.kept, 20000);
    EXPECT_GT(counts.passed, 500000);
    std::printf("%ld rows: %ld passes compared (%ld passing), %ld keeps (%ld kept)\n", counts.rows,
                counts.pairs, counts.passed, counts.threes, counts.kept);
}

}  // namespace
}  // namespace tsifrant
