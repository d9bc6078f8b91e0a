// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "block_pairs.h"

namespace tsifrant {
namespace {

// Random formulas, some calling user functions, at random blocks of points, read or left
// unread: the block gives each point's values bit for bit as RunFormula gives them alone.
TEST(PointBlocks, FormulaValuesAreThoseOfEachPointAlone) {
    std::mt19937 random(20261217);
    auto next = [&] { return static_cast<std::uint32_t>(random()); };
    differential::BlockCounts counts;
    double xs[PointBlock];
    for (int n = 0; n < 12000; ++n) {
        const differential::BlockCase c = differential::RandomBlockCase(next);
        const std::size_t count = differential::RandomBlock(next, xs);
        for (const bool read : {false, true}) {
            ASSERT_EQ(
                differential::CompareFormulaBlock(c.formula, c.context, xs, count, read, counts),
                "");
        }
    }
    EXPECT_GT(counts.computed, 50000);
    EXPECT_GT(counts.unread, 20000);
    EXPECT_GT(counts.calling, 10000);
    std::printf("%ld values compared, %ld computed, %ld of them left unread, %ld through calls\n",
                counts.values, counts.computed, counts.unread, counts.calling);
}

// Random equations, rounded or compared as texts, and inequalities, with and without the
// differences for roots and ends: a matcher's block gives each point the outcome its test alone
// gives, and fails where a point's test fails.
TEST(PointBlocks, OutcomesAreThoseOfEachPointAlone) {
    std::mt19937 random(20261218);
    auto next = [&] { return static_cast<std::uint32_t>(random()); };
    differential::BlockCounts counts;
    double xs[PointBlock];
    for (int n = 0; n < 6000; ++n) {
        const differential::BlockCase c = differential::RandomBlockCase(next);
        const std::size_t count = differential::RandomBlock(next, xs);
        ASSERT_EQ(
            differential::CompareRandomMatchers(next, c.formula, xs, count, c.context, counts), "");
    }
    EXPECT_GT(counts.byBlock, 50000);
    EXPECT_GT(counts.holding, 1000);
    EXPECT_GT(counts.failedBlocks, 10);
    std::printf(
        "%ld outcomes compared, %ld of them from blocks, %ld holding among those, %ld failed "
        "blocks\n",
        counts.outcomes, counts.byBlock, counts.holding, counts.failedBlocks);
}

}  // namespace
}  // namespace tsifrant
