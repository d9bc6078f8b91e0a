// SPDX-License-Identifier: GPL-3.0-or-later
#include "root_refinement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "differential_pairs.h"
#include "equation_matcher.h"
#include "equation_solver.h"
#include "grid_walk.h"
#include "inequality_matcher.h"
#include "inequality_solver.h"
#include "number_text.h"
#include "recording_progress.h"
#include "scan_grid.h"
#include "scan_refinement.h"
#include "scan_texts.h"
#include "side_value.h"

namespace tsifrant {
namespace {

// A refinement that runs to its end, or is stopped at its first question.
class QuietRefinement : public WorkProgress {
  public:
    // Only Proceed is answered here. Waiting and Report stay those of WorkProgress, so the flag
    // takes effect only when the refinement asks to go on.
    explicit QuietRefinement(bool stop = false) : stop_(stop) {}
    ProgressAnswer Proceed() override {
        return stop_ ? ProgressAnswer::Stop : ProgressAnswer::GoOn;
    }

  private:
    bool stop_;
};

// A case that names no factor gets 0, which is then both the scan's RoundingFactor and the one
// SidesMatch is given in the reference scan.
ScanSettings Settings(double scanMin, double scanMax, double step, std::int32_t factor = 0) {
    return ScanSettings{scanMin, scanMax, step, factor};
}

// The refined roots of left = right on the engine as the solver page shows them: number text,
// and "touch" after a touching root.
std::vector<std::string> RootsOn(EngineContext engine, const char* left, const char* right,
                                 const ScanSettings& settings,
                                 std::optional<int> stopAfter = std::nullopt) {
    // stopAfter reaches the scan alone. The refinement below has a progress of its own that never
    // stops, so whatever a stopped scan had gathered is still refined to the end.
    RecordingProgress progress(stopAfter);
    std::string answer;
    RootCandidates candidates;
    // The engine came in by value, so nothing done to it here reaches the caller's. The candidates
    // are filled as a by-product of the scan, and the answer text is needed for the call but not
    // looked at.
    SolveEquation(engine, left, right, settings, progress, answer, &candidates);
    QuietRefinement quiet;
    std::vector<std::string> texts;
    for (const Root& root : RefineEquationRoots(engine, left, right, candidates, quiet)) {
        // The kind is part of the text, so a crossing reported as a touch, or the reverse, fails
        // the comparison just as a wrong digit does.
        texts.push_back(ToNumberText(root.x) + (root.kind == RootKind::Touch ? " touch" : ""));
    }
    return texts;
}

// Each call starts from a new engine with only the angle unit set. A test that needs user
// functions has to prepare its own engine and call RootsOn.
std::vector<std::string> Roots(const char* left, const char* right, const ScanSettings& settings,
                               AngleUnit mode = Radians,
                               std::optional<int> stopAfter = std::nullopt) {
    EngineContext engine;
    engine.AngleMode = mode;
    return RootsOn(engine, left, right, settings, stopAfter);
}

using Texts = std::vector<std::string>;

// The test body does not read behaviour; it tells the reader what the row stands for.
struct RootCase {
    const char* behaviour;
    const char* left;
    const char* right;
    ScanSettings settings;
    // Compared as a whole vector, so number, order and kind of the roots all count. The texts
    // stand in ascending order, with a decimal comma.
    Texts roots;
};

// The instantiated cases run as the suite ClosedForms/EquationRootsTest. The plain TESTs further
// down that use the name EquationRootsTest therefore form a separate suite and do not derive from
// this class.
class EquationRootsTest : public testing::TestWithParam<RootCase> {};

// For #^2 = 2 at step 0.3 the difference is -0.56 at 1.2 and 0.25 at 1.5, so the root lies between
// them. It is 1.41421356237310 to fifteen digits, and the text drops the last zero:
// "1,4142135623731".
TEST_P(EquationRootsTest, FindsEveryRootToFifteenDigits) {
    const RootCase& c = GetParam();
    EXPECT_EQ(Roots(c.left, c.right, c.settings), c.roots);
}

INSTANTIATE_TEST_SUITE_P(
    ClosedForms, EquationRootsTest,
    testing::Values(
        RootCase{"the square root of two", "#^2", "2", Settings(0, 5, 0.3), {"1,4142135623731"}},
        RootCase{"π/6 from the sine", "sin(#)", "0,5", Settings(0, 1, 0.1), {"0,523598775598299"}},
        RootCase{"2^x = x^2 at step 1, two roots on grid points",
                 "2^#",
                 "#^2",
                 Settings(-2, 5, 1),
                 {"-0,766664695962123", "2", "4"}},
        RootCase{"2^x = x^2 between the grid points",
                 "2^#",
                 "#^2",
                 Settings(-2, 5, 0.3),
                 {"-0,766664695962123", "2", "4"}},
        RootCase{"2^x = x^2 with a fine step and rounding",
                 "2^#",
                 "#^2",
                 Settings(-2, 5, 0.001, 1000),
                 {"-0,766664695962123", "2", "4"}},
        RootCase{"the fixed point of the cosine",
                 "cos(#)",
                 "#",
                 Settings(-1, 1, 0.07),
                 {"0,739085133215161"}},
        RootCase{"a root at the interval's lower end", "#", "1,5", Settings(1.5, 3, 0.25), {"1,5"}},
        RootCase{"a root at the upper end", "#^2", "9", Settings(0, 3, 0.5), {"3"}},
        RootCase{"a root at zero", "sin(#)", "0", Settings(-1, 1, 0.3), {"0"}},
        RootCase{"a small root", "#", "1E-20", Settings(-1, 1, 0.3), {"1E-20"}},
        RootCase{"poles of the tangent are no roots",
                 "tan(#)",
                 "#",
                 Settings(4, 8, 0.01),
                 {"4,49340945790906", "7,72525183693771"}},
        RootCase{
            "a pole at zero on a grid that misses it", "1/#", "0", Settings(-1.05, 1, 0.1), {}},
        RootCase{"a pole at zero on a grid point", "1/#", "0", Settings(-1, 1, 0.5), {}},
        RootCase{"a jump is no root", "int(#)", "0,5", Settings(-2, 3, 0.3), {}},
        RootCase{"a touch on a grid point", "(#-1)^2", "0", Settings(-2, 3, 1), {"1 touch"}},
        RootCase{"a touch between matching points",
                 "(#-1)^2",
                 "0",
                 Settings(-1, 3, 0.03, 100),
                 {"1 touch"}},
        RootCase{"a touch of the sine",
                 "sin(#)^2",
                 "0",
                 Settings(3, 3.3, 0.07, 100),
                 {"3,14159265358979 touch"}},
        RootCase{
            "a near miss of matching points", "#^2", "-0,0001", Settings(-1, 1, 0.001, 100), {}},
        RootCase{"two close roots between matching points",
                 "#^2",
                 "1E-6",
                 Settings(-0.105, 0.105, 0.01, 100),
                 {"-0,001", "0,001"}},
        RootCase{"an identity has no isolated root", "#", "#", Settings(-2, 2, 1), {}},
        RootCase{"a double root between grid points",
                 "(#-0,5)^2",
                 "0",
                 Settings(-10, 10, 1),
                 {"0,5 touch"}},
        RootCase{"a double root between grid points, rounded",
                 "(#-0,5)^2",
                 "0",
                 Settings(-10, 10, 1, 100),
                 {"0,5 touch"}},
        RootCase{"a kink touching zero between grid points",
                 "abs(#-0,3)",
                 "0",
                 Settings(-10, 10, 1),
                 {"0,3 touch"}},
        RootCase{"kinks of the sine touching zero",
                 "abs(sin(#))",
                 "0",
                 Settings(-4, 4, 1),
                 {"-3,14159265358979 touch", "0 touch", "3,14159265358979 touch"}},
        RootCase{"a kink touching zero at 0 between grid points",
                 "abs(sin(#))",
                 "0",
                 Settings(-0.5, 0.5, 0.3),
                 {"0 touch"}},
        RootCase{"a kink off zero is no touch", "abs(#-0,3)+1E-10", "0", Settings(-10, 10, 1), {}},
        RootCase{"a minimum off zero is no touch", "(#-0,5)^2", "-0,01", Settings(-10, 10, 1), {}},
        RootCase{"a crossing through a few zeros is the number nearest the root, not their edge "
                 "-0,92586785694224",
                 "#^2/20-40",
                 "50*sin(#)",
                 Settings(-1, 0, 0.5),
                 {"-0,925867856942238"}},
        RootCase{"a flat stretch gives its simplest number",
                 "1/#",
                 "sqr(#)",
                 Settings(-10, 10, 1),
                 {"1"}},
        RootCase{"a double root flat to fifteen digits is a touch",
                 "#^2",
                 "2*#-1",
                 Settings(-10, 10, 1),
                 {"1 touch"}}));

// Around 2π the left side differs from 1 by about half the square of the distance. At 1E-8 that is
// 5E-17, lost in fifteen digits, so a whole stretch of numbers solves the equation for the engine.
// Its simplest number, 6,2831853, is expected rather than 6,28318530717959.
TEST(EquationRootsTest, TouchesBetweenGridPointsBesideTheCrossings) {
    // sin² + cos − 1 = cos·(1 − cos): crossings at π/2 + kπ, double roots at 2kπ.
    EXPECT_EQ(Roots("sin(#)^2+cos(#)", "1", Settings(-10, 10, 1), Radians),
              (Texts{"-7,85398163397448", "-6,2831853 touch", "-4,71238898038469",
                     "-1,5707963267949", "0 touch", "1,5707963267949", "4,71238898038469",
                     "6,2831853 touch", "7,85398163397448"}));
}

// The refined roots of a scan fed every grid point through the engine's text, one point after
// the other: what the scan that leaves out points of one sign must give.
std::vector<Root> RootsOfEveryPoint(EngineContext& engine, const char* left, const char* right,
                                    const ScanSettings& settings) {
    // This reference uses one engine, no workers and no blocks. Its points come from VariantCount
    // and NextPoint, so it can be compared with the solver only as long as the solver walks the
    // same grid.
    RootCandidates candidates;
    double x = settings.ScanMin;
    const std::int64_t count = VariantCount(settings);
    for (std::int64_t k = 0; k < count; ++k) {
        const std::string unknown = BracketedNumberText(x);
        const Outcome l = EvaluateSide(engine, left, unknown);
        // A refused left side stands for the whole point: the right side is not evaluated, and the
        // check below keeps Text() from being read on a refusal.
        const Outcome r = l.IsRefused() ? l : EvaluateSide(engine, right, unknown);
        std::optional<long double> difference;
        bool match = false;
        if (!r.IsRefused()) {
            // The difference is taken between the numbers read back from the two texts, so it
            // carries the rounding of the engine's output and not that of a finer computation.
            const long double d = ReadNumber(l.Text()) - ReadNumber(r.Text());
            // An infinite or undefined difference is handed on as none. The match is decided
            // separately from the texts, so such a point may still count as matching.
            difference = std::isfinite(d) ? std::optional(d) : std::nullopt;
            match = SidesMatch(l.Text(), r.Text(), settings.RoundingFactor);
        }
        // Refused points are added too, without a difference and without a match, so the
        // candidates are told of every grid point, also those where the formula has no value.
        candidates.Add(x, difference, match);
        // No step is taken after the last point, so x never goes past the end of the grid.
        if (k + 1 < count) {
            x = NextPoint(x, settings.ScanStep);
        }
    }
    // Candidates fed by hand must be finished by hand before they are refined. Where SolveEquation
    // fills them, the tests make no such call.
    candidates.Finish();
    QuietRefinement quiet;
    return RefineEquationRoots(engine, left, right, candidates, quiet);
}

// In (#^2-4)^2 = 0,000001 the roots near 2 lie where #^2 is 4 ± 0,001, about 0.0005 apart and so
// closer together than the step of 0.001. A scan that passed over the points around 2 too eagerly
// would lose both.
TEST(EquationRootsTest, LeavingOutPointsOfOneSignKeepsEveryRoot) {
    struct Case {
        const char* left;
        const char* right;
        ScanSettings settings;
    };
    // Many shares of points, with touches and near misses between the grid points.
    const Case cases[] = {
        {"sin(#)^2+cos(#)", "1", Settings(-100, 100, 0.01)},
        {"sin(#*7)+1", "0", Settings(-30, 30, 0.003)},
        {"(#^2-4)^2", "0,000001", Settings(-10, 10, 0.001)},
        {"abs(sin(#))", "0", Settings(-50, 50, 0.007, 1000)},
        {"#^2/20-40", "50*sin(#)", Settings(-100, 100, 0.01)},
    };
    // At -100 to 100 by 0.01 there are 20001 points, about ten shares of 2048, so roots near the
    // seams between shares are compared as well.
    for (const Case& c : cases) {
        EngineContext engine;
        engine.AngleMode = Radians;
        RecordingProgress progress;
        std::string answer;
        RootCandidates candidates;
        SolveEquation(engine, c.left, c.right, c.settings, progress, answer, &candidates);
        QuietRefinement quiet;
        const std::vector<Root> scanned =
            RefineEquationRoots(engine, c.left, c.right, candidates, quiet);
        const std::vector<Root> reference = RootsOfEveryPoint(engine, c.left, c.right, c.settings);
        // It has to be an ASSERT: with fewer reference roots the loop below would read past the
        // end of that vector.
        ASSERT_EQ(scanned.size(), reference.size()) << c.left;
        for (std::size_t n = 0; n < scanned.size(); ++n) {
            // The numbers themselves are compared, not their texts, so a difference below the
            // fifteenth digit would show too.
            EXPECT_EQ(scanned[n].x, reference[n].x) << c.left << " root " << n;
            EXPECT_EQ(scanned[n].kind, reference[n].kind) << c.left << " root " << n;
        }
        // The number of roots goes to the test report under the left side's text. A case that
        // found none would compare nothing and still pass, and the 0 there would tell.
        RecordProperty(c.left, std::to_string(scanned.size()));
    }
}

TEST(SimplestBetweenTest, FewestDigitsNearestTheMiddle) {
    struct Case {
        long double first, last, simplest;
    };
    // The second row has equal ends and gives that number back. The third spans zero, which wins
    // over any other number. In the last, -3.1415 is itself an end and the only number of four
    // decimals in reach, so the ends count as part of the stretch.
    const Case cases[] = {
        {0.999999999999999L, 1.00000000000001L, 1},
        {1.0000000047889L, 1.0000000047889L, 1.0000000047889L},
        {-0.25L, 0.5L, 0},
        {6.28318528L, 6.28318533L, 6.2831853L},
        {-3.14159L, -3.1415L, -3.1415L},
    };
    for (const Case& c : cases) {
        // The expected literal goes through FifteenDigits as well, because the comparison is exact
        // and the literal as the compiler reads it need not be the same long double.
        EXPECT_EQ(SimplestBetween(c.first, c.last), FifteenDigits(c.simplest))
            << static_cast<double>(c.first);
    }
}

TEST(EquationRootsTest, AgreesWithPolynomialsOfKnownRoots) {
    // The seed is fixed, so a failure comes back on the next run. Another standard library may
    // still draw other roots, since uniform_int_distribution does not promise the same numbers
    // everywhere.
    std::mt19937 random(20240521);
    // Roots from -9 to 9 stay well inside the scan from -10 to 10.
    std::uniform_int_distribution<int> hundredths(-900, 900);
    for (int n = 0; n < 40; ++n) {
        // Three roots of two decimals, more than two steps apart so that the grid brackets
        // each, written as a product that the engine multiplies out.
        std::vector<int> roots = {hundredths(random), hundredths(random), hundredths(random)};
        // Sorting serves twice: the gaps below are between neighbours, and the expected texts come
        // out in ascending order.
        std::sort(roots.begin(), roots.end());
        // 75 hundredths is just over two steps of 0.37, which make 0.74. Equal draws have a gap of
        // 0 and are left out as well, so fewer than 40 polynomials are compared.
        if (roots[1] - roots[0] < 75 || roots[2] - roots[1] < 75) {
            continue;
        }
        std::string formula;
        Texts expected;
        for (const int root : roots) {
            const std::string text = ToNumberText(root / 100.0L);
            // The inner brackets keep a negative root readable: -250 becomes the factor
            // "(#-(-2,5))" and not "(#--2,5)".
            formula += (formula.empty() ? "" : "*") + std::string("(#-(") + text + "))";
            expected.push_back(text);
        }
        SCOPED_TRACE(formula);
        EXPECT_EQ(Roots(formula.c_str(), "0", Settings(-10, 10, 0.37)), expected);
    }
}

TEST(EquationRootsTest, AStoppedScanRefinesWhatItCovered) {
    // Stopped after its first share of 2048 points from -3: -3 to 2044 are covered, so the
    // root 3000 is not reached.
    EXPECT_EQ(Roots("(#+2,5)*(#-1,5)*(#-3000)", "0", Settings(-3, 5000, 1), Radians, 1),
              (Texts{"-2,5", "1,5"}));
}

TEST(EquationRootsTest, AStoppedRefinementGivesNothingMore) {
    EngineContext engine;
    RecordingProgress progress;
    std::string answer;
    RootCandidates candidates;
    engine.AngleMode = Radians;
    // Enough roots that the workers cannot refine them all before the first stop answer.
    SolveEquation(engine, "sin(100*#)", "0", Settings(-1000, 1000, 0.01), progress, answer,
                  &candidates);
    // Only the refinement is stopped. The scan above ran with a progress that never stops, so the
    // candidates are complete.
    QuietRefinement stop(true);
    const std::vector<Root> roots =
        RefineEquationRoots(engine, "sin(100*#)", "0", candidates, stop);
    // How many roots are done before the stop is noticed depends on the threads, so only "fewer
    // than all" can be asked. sin(100*#) has a zero every 0.0314, some 63,000 over the interval,
    // which leaves the workers plenty undone.
    EXPECT_LT(roots.size(), candidates.Count());
}

TEST(EquationRootsTest, DegreesFollowTheEngine) {
    // The grid has 28 and 35 but not 30, so the root comes from the refinement. In radians it
    // would be 0,5235..., so a refinement that lost the engine's angle unit would fail here.
    EXPECT_EQ(Roots("sin(#)", "0,5", Settings(0, 90, 7), Degrees), Texts{"30"});
}

// Crossings at which the engine's sides, each step rounded to fifteen digits, are alike to
// their last digit over a unit or two of x: each root is still the number of fifteen digits
// nearest the true one (every root below checked to 40 digits). Those the engine's values
// alone placed a unit or two off are named.
TEST(EquationRootsTest, CrossingsAreTheNumbersNearestTheTrueRoots) {
    // The unit belongs to the row because the same equation stands here twice, once in radians and
    // once in degrees, with quite different roots.
    const struct {
        const char* behaviour;
        const char* left;
        const char* right;
        ScanSettings settings;
        AngleUnit mode;
        Texts roots;
    } cases[] = {
        {"28 crossings in radians, -42,4252869507378 and -0,925867856942239 before",
         "#^2/20-40",
         "50*sin(#)",
         Settings(-100, 100, 1),
         Radians,
         {"-42,4252869507377", "-42,2279293201898", "-37,0860492151953",  "-34,9961861832347",
          "-31,2391239908592", "-28,2737381513224", "-25,2936653856225",  "-21,6536593077913",
          "-19,2916490339265", "-15,0989964533796", "-13,2410842046943",  "-8,61254637437417",
          "-7,12998337617157", "-2,2224852349829",  "-0,925867856942238", "4,04213058584439",
          "5,40307879396043",  "10,1946848641043",  "11,8459875975373",   "16,2727066004066",
          "18,3686380407182",  "22,2987422127313",  "24,9545278422564",   "28,2748658438458",
          "31,6169055304986",  "34,180343774995",   "38,444078305124",    "39,9235277496436"}},
        {"in degrees, a lone zero of the engine's a unit off, 37,5410376180541 before",
         "#^2/20-40",
         "50*sin(#)",
         Settings(-100, 100, 1),
         Degrees,
         {"-21,0108405459573", "37,541037618054"}},
        {"in degrees, ±65,2411071090073 before",
         "#^2/3000-1",
         "cos(#)",
         Settings(-3000, 3000, 1),
         Degrees,
         {"-65,2411071090072", "65,2411071090072"}},
        {"in degrees, ±96,2787783294562 before",
         "#/300",
         "sin(#)*cos(#*3)",
         Settings(-1000, 1000, 1),
         Degrees,
         {"-136,29577396517", "-96,2787783294563", "-26,1970973287507", "0", "26,1970973287507",
          "96,2787783294563", "136,29577396517"}},
        {"two units off, -912,109067092235 before",
         "sin(#*3)",
         "0",
         Settings(-912.2, -912, 0.01),
         Radians,
         {"-912,109067092237"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        EXPECT_EQ(Roots(c.left, c.right, c.settings, c.mode), c.roots);
    }
}

// A user function's body is computed finely where the formula's call of it is compiled; a
// body left to the engine («+50*sin(#)» with its "+" at the start) keeps the root the
// engine's values place, a unit off the true -0,925867856942238.
TEST(EquationRootsTest, AUserFunctionLeftToTheEngineKeepsTheEnginesRoot) {
    EngineContext engine;
    engine.AngleMode = Radians;
    // The two bodies differ in the leading "+" alone, so a difference between the roots below can
    // come only from how the body is computed. The bounds of ±1e300 lie far outside the scan.
    differential::DefineFunction(engine.Functions, 0, {"w", "50*sin(#)", Interval, -1e300, 1e300});
    differential::DefineFunction(engine.Functions, 1, {"v", "+50*sin(#)", Interval, -1e300, 1e300});
    EXPECT_EQ(RootsOn(engine, "#^2/20-40", "w(#)", Settings(-1, 0, 0.5)),
              Texts{"-0,925867856942238"});
    // The last digit 9 is expected on purpose. Should bodies with a leading "+" come to be
    // computed finely too, this becomes the same text as above.
    EXPECT_EQ(RootsOn(engine, "#^2/20-40", "v(#)", Settings(-1, 0, 0.5)),
              Texts{"-0,925867856942239"});
}

// The refined ends of an inequality's runs, "-" where an end is the scan's own.
std::vector<std::string> RunEnds(const char* left, RelationCode relation, const char* right,
                                 const ScanSettings& settings) {
    EngineContext engine;
    engine.AngleMode = Radians;
    RecordingProgress progress;
    std::string answer;
    // The qualified name is needed: inside this unnamed namespace plain RunEnds means the function
    // being defined, which hides the type.
    tsifrant::RunEnds ends;
    // The relation comes after both sides here and in Refine, though the helper takes it between
    // them.
    SolveInequality(engine, left, right, relation, settings, progress, answer, &ends);
    QuietRefinement quiet;
    std::vector<std::string> texts;
    for (const RefinedRun& run : ends.Refine(engine, left, right, relation, quiet)) {
        // Each run gives exactly two texts, start and then end, so the expected lists are read in
        // pairs.
        for (const std::optional<long double>& end : {run.start, run.end}) {
            texts.push_back(end ? ToNumberText(*end) : "-");
        }
    }
    return texts;
}

// sin(-4) is 0.757, already above a half, so the first run starts with the scan and shows "-". It
// ends at -7π/6, and the second run goes from π/6 to 5π/6. Both steps must give the same ends.
TEST(InequalityEndsTest, EachEndInsideTheScanIsWhereTheRelationChanges) {
    struct Case {
        const char* behaviour;
        const char* left;
        RelationCode relation;
        const char* right;
        ScanSettings settings;
        Texts ends;
    };
    // An end need not be a point where the sides are equal. 1/# > 0 changes at the pole, between
    // the points -0.05 and 0.05, and gives 0, though the equation 1/# = 0 has no root there.
    // sqr(#-2) starts to have a value at 2, between 1.8 and 2.1, and its run begins there.
    const Case cases[] = {
        {"the sine above a half",
         "sin(#)",
         RelationCode::Greater,
         "0,5",
         Settings(-4, 4, 1),
         {"-", "-3,66519142918809", "0,523598775598299", "2,61799387799149"}},
        {"the same at a finer step",
         "sin(#)",
         RelationCode::Greater,
         "0,5",
         Settings(-4, 4, 0.01),
         {"-", "-3,66519142918809", "0,523598775598299", "2,61799387799149"}},
        {"a run open at the end",
         "#",
         RelationCode::GreaterOrEqual,
         "0,3",
         Settings(-1, 1, 0.25),
         {"0,3", "-"}},
        {"an end on a grid point",
         "#^2",
         RelationCode::LessOrEqual,
         "4",
         Settings(-3, 3, 1),
         {"-2", "2"}},
        {"a pole at zero", "1/#", RelationCode::Greater, "0", Settings(-1.05, 1, 0.1), {"0", "-"}},
        {"the edge of a domain",
         "sqr(#-2)",
         RelationCode::GreaterOrEqual,
         "0",
         Settings(0, 3, 0.3),
         {"2", "-"}},
        {"a crossing's end on the number nearest the true root, as the equation's root",
         "#^2/20-40",
         RelationCode::Less,
         "50*sin(#)",
         Settings(-1, 1, 0.5),
         {"-0,925867856942238", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        EXPECT_EQ(RunEnds(c.left, c.relation, c.right, c.settings), c.ends);
    }
}

// The neighbour where the fine values are nearer zero wins, step by step; a tie, no fine
// values or a neighbour without one keep the number.
TEST(RefinementCoreTest, FineValuesChooseAmongNeighbours) {
    // The root is captured by value, because the function returned lives on in the table after
    // this call has ended.
    const auto line = [](long double root) -> FineFunctionOfX {
        return [root](long double x) { return std::optional(x - root); };
    };
    // At 2.5 and above the value is 1E-14, below it -1E-14. Both neighbours are then exactly as
    // near zero as the number itself, and only a strictly nearer one may replace it.
    const FineFunctionOfX tie = [](long double x) {
        return std::optional(x < 2.5L ? -1e-14L : 1e-14L);
    };
    // At 2.5 the value is -0.5 and below it is further from zero. Only the neighbour above could
    // be better, and it has no value.
    const FineFunctionOfX noneAbove = [](long double x) -> std::optional<long double> {
        return x > 2.5L ? std::nullopt : std::optional(x - 3);
    };
    // Near 2.5 a unit is 1E-14, so 2.5000000000000071 is nearer to 2,50000000000001 than to 2,5.
    // Below 1 it is 1E-15, so 0,999999999999999 can be reached from 1. A root at 2.6 is far out of
    // reach, and the walk ends after eight units at 2,50000000000008.
    const struct {
        const char* behaviour;
        FineFunctionOfX fine;
        long double x;
        const char* nearest;
    } cases[] = {
        {"one unit up", line(2.5000000000000071L), 2.5L, "2,50000000000001"},
        {"three units", line(-0.92586785694223824514L), -0.925867856942241L, "-0,925867856942238"},
        {"below a power of ten the units are finer", line(0.9999999999999991L), 1,
         "0,999999999999999"},
        {"no further than eight units", line(2.6L), 2.5L, "2,50000000000008"},
        {"a tie keeps the number", tie, 2.5L, "2,5"},
        {"no fine values keep it", FineFunctionOfX{}, 2.5L, "2,5"},
        {"nor does a neighbour without one", noneAbove, 2.5L, "2,5"},
        {"zero stays", line(1e-30L), 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        // The start is rounded first, since the steps go from one number of fifteen digits to the
        // next.
        EXPECT_EQ(ToNumberText(NearestByFine(c.fine, FifteenDigits(c.x))), c.nearest);
    }
}

TEST(RefinementCoreTest, ReachesNeighbouringNumbersOfFifteenDigits) {
    // The generic function of x the graph page hands over: no engine at all.
    StopFlag stop{false};
    // Rounding x makes the function constant between neighbouring numbers of fifteen digits, so
    // narrowing the bracket further than that can tell nothing more.
    const FunctionOfX f = [](long double x) -> std::optional<long double> {
        const long double y = FifteenDigits(x);
        return y * y * y - 2;
    };
    // Each end is given with its value, and these must agree with f: 1 - 2 = -1 and 8 - 2 = 6, of
    // opposite signs around the cube root of 2.
    const std::optional<long double> root = RefineCrossing(f, {1, -1}, {2, 6}, stop);
    ASSERT_TRUE(root);
    EXPECT_EQ(ToNumberText(*root), ToNumberText(std::cbrt(2.0L)));
    // With the flag raised, the same bracket gives no number at all, not a half-narrowed one.
    stop = true;
    EXPECT_FALSE(RefineCrossing(f, {1, -1}, {2, 6}, stop));
}

}  // namespace
}  // namespace tsifrant

namespace tsifrant {
namespace {

// Every point handed to the candidates and ends with its own test's difference, one thread:
// what the scans, which pass over points and leave values unread in blocks, must refine alike.
template <typename Matcher, typename Collect>
void CollectEveryPoint(const Matcher& matcher, const ScanSettings& settings, Collect collect) {
    EngineContext engine;
    engine.AngleMode = Radians;
    WorkProgress quiet;
    // The point test must use the engine it is handed, not the one above. The empty BlockTest
    // leaves the walk no way to settle points by blocks, so each gets its difference from AtPoint.
    WalkGrid(
        engine, settings, quiet,
        [&](EngineContext& worker, double x) { return matcher.AtPoint(worker, x); }, BlockTest(),
        [&](double x, const PointOutcome& outcome) { collect(x, outcome); });
}

// One string for the whole list, kinds included, lets a single comparison cover number, order and
// kind of the roots.
std::string RootTexts(const std::vector<Root>& roots) {
    std::string texts;
    for (const Root& root : roots) {
        texts += ToNumberText(root.x) + (root.kind == RootKind::Touch ? " touch " : " ");
    }
    return texts;
}

// "-" keeps the place of an end that is the scan's own, so a missing start cannot be mistaken for
// a missing end.
std::string RunTexts(const std::vector<RefinedRun>& runs) {
    std::string texts;
    for (const RefinedRun& run : runs) {
        texts += (run.start ? ToNumberText(*run.start) : "-") + " " +
                 (run.end ? ToNumberText(*run.end) : "-") + " ";
    }
    return texts;
}

TEST(PassedOverPoints, RefineAsEveryPointWould) {
    // In the row with 0,12345 the neighbouring points 0.123 and 0.124 have differences of about
    // 2E-7 and 3E-7, both positive. Only the dip between them tells of the touch, so a scan may
    // not pass over them merely because the sign stays the same.
    const struct {
        const char* left;
        const char* right;
        ScanSettings settings;
    } cases[] = {
        {"sin(#*3)", "0", {-300, 300, 0.001, 0}},
        {"sin(#*3)", "0,5", {-300, 300, 0.001, 0}},
        {"#^2/1000-#/3", "1", {-1000, 1000, 0.01, 100}},
        {"(#-1)^2*(#+2)", "0", {-10, 10, 0.0001, 1000}},
        {"tan(#)", "1", {-50, 50, 0.001, 0}},
        {"1/(#-3)", "0,25", {-20, 20, 0.0005, 10}},
        {"(#-0,12345)^2+1", "1", {-1, 1, 0.001, 0}},  // a touch between grid points
        {"(#-0,12345)^2+1", "1", {-1, 1, 0.001, 100000}},
    };
    QuietRefinement quiet;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " = " + c.right);
        EngineContext engine;
        engine.AngleMode = Radians;
        RecordingProgress progress;
        std::string answer;
        RootCandidates scanned;
        SolveEquation(engine, c.left, c.right, c.settings, progress, answer, &scanned);
        const EquationMatcher equation(engine, c.left, c.right, c.settings.RoundingFactor, true);
        RootCandidates every;
        CollectEveryPoint(equation, c.settings, [&](double x, const PointOutcome& outcome) {
            every.Add(x, outcome.difference, outcome.holds);
        });
        // Needed before refining, as the points were added by hand. The run ends further down are
        // refined without such a call.
        every.Finish();
        // Both lists are refined by the same function with the same engine, so a difference can
        // come only from what the two scans collected.
        EXPECT_EQ(RootTexts(RefineEquationRoots(engine, c.left, c.right, scanned, quiet)),
                  RootTexts(RefineEquationRoots(engine, c.left, c.right, every, quiet)));

        // The same sides are now read as left > right. An inequality keeps the ends of runs
        // instead of places of roots, so passing over points is checked for it separately.
        tsifrant::RunEnds scannedEnds;
        SolveInequality(engine, c.left, c.right, RelationCode::Greater, c.settings, progress,
                        answer, &scannedEnds);
        const InequalityMatcher inequality(engine, c.left, c.right, RelationCode::Greater, true);
        tsifrant::RunEnds everyEnds;
        CollectEveryPoint(inequality, c.settings, [&](double x, const PointOutcome& outcome) {
            everyEnds.Add(x, outcome.difference, outcome.holds);
        });
        EXPECT_EQ(
            RunTexts(scannedEnds.Refine(engine, c.left, c.right, RelationCode::Greater, quiet)),
            RunTexts(everyEnds.Refine(engine, c.left, c.right, RelationCode::Greater, quiet)));
    }
}

}  // namespace
}  // namespace tsifrant
