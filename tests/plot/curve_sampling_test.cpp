// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "curve_workers.h"
#include "sampled_curve_fixture.h"

namespace tsifrant::plot {
namespace {

// No piece holds points on both sides of x.
bool NoPieceCrosses(const SampledCurve& curve, long double x) {
    for (const auto& piece : curve.Pieces) {
        // Relies on the points of a piece being in order of x and on no piece being empty. The
        // comparisons are strict, so a piece may end or start exactly at x.
        if (piece.front().X < x && piece.back().X > x) {
            return false;
        }
    }
    return true;
}

TEST(CurveSampling, XIsExactAtEachColumnWithoutRounding) {
    // A stretch the page's two decimals cannot show: every column has an x of its own.
    const SamplingFrame frame{{0.4L, 0.6L, 0, 1}, 1000, 500};
    FunctionValues values([](double x) { return x * x; });
    const SampledCurve curve = SampleCurve(values, frame);
    ASSERT_EQ(values.asked.size(), 1001u);
    for (int column = 0; column <= frame.Columns; ++column) {
        // 1000 columns have 1001 edges, and column 500 lies at 0,5. The place is worked out in
        // long double and narrowed once at the end. The comparison is exact, so adding up a
        // rounded step would fail it.
        EXPECT_EQ(values.asked[column], static_cast<double>(0.4L + 0.2L * column / 1000)) << column;
    }
    // A straight stretch keeps only what a drawing needs, each point a column's own x.
    ASSERT_EQ(curve.Pieces.size(), 1u);
    EXPECT_EQ(curve.Pieces[0].front().X, 0.4);
    EXPECT_EQ(curve.Pieces[0].back().X, static_cast<double>(0.6L));
    EXPECT_LT(curve.Pieces[0].size(), 1001u);
    for (const CurvePoint& p : curve.Pieces[0]) {
        // Turns x back into a column number: 0,45 gives 250. The tolerance covers only the
        // rounding of x to double.
        const long double column = (p.X - 0.4L) / 0.2L * 1000;
        EXPECT_NEAR(static_cast<double>(column), std::round(static_cast<double>(column)), 1e-6);
    }
}

TEST(CurveSampling, APoleIsBrokenAndNeverJoined) {
    const struct {
        const char* name;
        const char* formula;
        std::vector<long double> poles;
        SmoothView view;
    } cases[] = {
        {"a pole between two columns", "1/#", {0}, {-1, 1, -10, 10}},
        {"tan's poles",
         "tan(#)",
         {-std::numbers::pi_v<long double> / 2, std::numbers::pi_v<long double> / 2},
         {-3, 3, -20, 20}},
        {"a pole off the grid of columns", "1/(#-0,123456)", {0.123456L}, {-1, 1, -5, 5}},
    };
    for (const auto& c : cases) {
        const SampledCurve curve = SampledFormula(c.formula, {c.view, 801, 600});
        // Each pole inside the view adds one break, so tan with two poles gives three pieces. The
        // count alone could be right with a break in the wrong place, so each pole is also checked
        // by itself.
        EXPECT_EQ(curve.Pieces.size(), c.poles.size() + 1) << c.name;
        for (const long double pole : c.poles) {
            EXPECT_TRUE(NoPieceCrosses(curve, pole)) << c.name;
        }
    }
}

TEST(CurveSampling, AJumpIsNotJoinedAndASteepCurveIs) {
    const SamplingFrame frame{{-1, 1, -2, 2}, 401, 400};
    // The jump from -1 to 1 stays inside the picture, so nothing but the break in the values can
    // separate the two pieces.
    FunctionValues step([](double x) { return x < 0.3 ? -1.0L : 1.0L; });
    const SampledCurve jump = SampleCurve(step, frame);
    EXPECT_EQ(jump.Pieces.size(), 2u);
    EXPECT_TRUE(NoPieceCrosses(jump, 0.3L));
    // Through the whole picture within a column, yet continuous: one piece.
    EXPECT_EQ(SampledFormula("#*10000", frame).Pieces.size(), 1u);
    // The cube is flat at 0,3 and leaves the picture about 0,058 to either side, so one curve has
    // both a level and a very steep part.
    EXPECT_EQ(SampledFormula("(#-0,3)^3*10000", frame).Pieces.size(), 1u);
}

TEST(CurveSampling, ACurveStartsAndEndsAtItsDomainsEdge) {
    // With 399 columns x = 0 would be column 199,5, midway between two samples. The edge of the
    // domain is thus never sampled directly and has to be searched for between columns.
    const SamplingFrame frame{{-1, 1, -3, 3}, 399, 300};
    const long double column = 2.0L / 399;
    const SampledCurve root = SampledFormula("sqr(#)", frame);
    ASSERT_EQ(root.Pieces.size(), 1u);
    EXPECT_GE(root.Pieces[0].front().X, 0);
    // Column samples alone would start half a column late. The start has to be within a
    // five-hundredth of a column, about 0,00001 here.
    EXPECT_LT(root.Pieces[0].front().X, column / 500);
    const SampledCurve logarithm = SampledFormula("lns(#)", frame);
    ASSERT_EQ(logarithm.Pieces.size(), 1u);
    EXPECT_LT(logarithm.Pieces[0].front().X, column / 500);
    EXPECT_LT(logarithm.Pieces[0].front().Y, -3);  // down to below the picture
    const SampledCurve both = SampledFormula("sqr(0,25-#^2)", frame);
    ASSERT_EQ(both.Pieces.size(), 1u);
    EXPECT_NEAR(static_cast<double>(both.Pieces[0].front().X), -0.5, column / 500);
    EXPECT_NEAR(static_cast<double>(both.Pieces[0].back().X), 0.5, column / 500);
}

TEST(CurveSampling, DensityAdaptsToTheCurve) {
    // 400 columns give 401 samples. The bound below is a whole-number division, 401/15 = 26, plus
    // 2 for the ends, so at most 28 points may be kept.
    const SamplingFrame frame{{-1, 1, -1, 1}, 400, 400};
    // A straight line: its ends and a point every sixteen columns, no more.
    EXPECT_LE(SampledFormula("#/2", frame).Pieces[0].size(), 401u / 15 + 2);
    // sin(1/x) swings faster towards zero: many more points near it than far from it.
    const SampledCurve swings = SampledFormula("sin(1/#)", {{-1, 1, -1, 1}, 401, 400});
    long near = 0;
    long far = 0;
    for (const auto& piece : swings.Pieces) {
        for (const CurvePoint& p : piece) {
            (std::fabs(p.X) < 0.1L ? near : far) += 1;
        }
    }
    // |x| < 0,1 is a ninth of the rest: five times the density there at least.
    EXPECT_GT(near * 9, 5 * far);
}

TEST(CurveSampling, AnIsolatedPointIsADot) {
    // The function has a value at x = 0 only. 400 columns from -1 to 1 put column 200 exactly
    // there; with an odd number no column would ask for 0 and the point would be missed.
    FunctionValues only([](double x) { return x == 0 ? std::optional(0.5L) : std::nullopt; });
    const SampledCurve curve = SampleCurve(only, {{-1, 1, -1, 1}, 400, 400});
    EXPECT_TRUE(curve.Pieces.empty());
    ASSERT_EQ(curve.Dots.size(), 1u);
    EXPECT_EQ(curve.Dots[0].X, 0);
    EXPECT_EQ(curve.Dots[0].Y, 0.5L);
}

TEST(CurveSampling, FourWorkersGiveWhatOneGives) {
    // The width is more than three times ShareColumns, so there is enough to divide between
    // workers, and the result has to match across the places where it is divided.
    const SamplingFrame frame{{-7, 9, -30, 40}, 3 * ShareColumns + 17, 900};
    std::vector<CurveValuesMaker> makers;
    const char* formulas[] = {"1/#", "tan(#)", "sqr(#)*5", "#^2/20-40", "sin(1/#)", "lns(#)"};
    for (const char* formula : formulas) {
        makers.push_back(FormulaMaker(formula));
    }
    DrawingWorkers four(4);
    DrawingWorkers one(1);
    const auto parallel = SampleCurves(makers, frame, four);
    const auto serial = SampleCurves(makers, frame, one);
    // A cancelled sampling gives an empty result, so both are checked before they are
    // dereferenced.
    ASSERT_TRUE(parallel && serial);
    for (std::size_t n = 0; n < makers.size(); ++n) {
        const SampledCurve& alone = (*serial)[n];
        const SampledCurve& shared = (*parallel)[n];
        // The sizes must agree before the loops index both curves with the same numbers, so a
        // difference stops the test here.
        ASSERT_EQ(alone.Pieces.size(), shared.Pieces.size()) << formulas[n];
        for (std::size_t p = 0; p < alone.Pieces.size(); ++p) {
            ASSERT_EQ(alone.Pieces[p].size(), shared.Pieces[p].size()) << formulas[n];
            for (std::size_t k = 0; k < alone.Pieces[p].size(); ++k) {
                // Compared exactly, not within a tolerance: the number of workers may not change
                // even the last digit of a point.
                EXPECT_EQ(alone.Pieces[p][k].X, shared.Pieces[p][k].X);
                EXPECT_EQ(alone.Pieces[p][k].Y, shared.Pieces[p][k].Y);
            }
        }
        EXPECT_EQ(alone.Dots.size(), shared.Dots.size()) << formulas[n];
    }
    // The flag is already set when sampling starts, so the call has to give no result. The call
    // after it passes no flag and uses the same workers, which shows that a cancelled drawing
    // leaves nothing behind to stop them.
    const std::atomic<bool> cancelled{true};
    EXPECT_FALSE(SampleCurves(makers, frame, four, &cancelled));
    EXPECT_TRUE(SampleCurves(makers, frame, four));  // the workers serve again
}

}  // namespace
}  // namespace tsifrant::plot
