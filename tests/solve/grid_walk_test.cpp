// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_walk.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

#include "equation_solver.h"
#include "faults.h"
#include "inequality_solver.h"
#include "number_text.h"
#include "recording_progress.h"
#include "rounding.h"
#include "scan_grid.h"
#include "scan_texts.h"
#include "side_value.h"

namespace tsifrant {
namespace {

// The scans as they ran one point after the other on the calling thread, through the engine's
// text at every point: what the threaded scans must give, byte for byte.
double ReferenceWalk(const ScanSettings& settings, WorkProgress& progress,
                     const std::function<void(double x)>& visit) {
    progress.Started();
    double x = settings.ScanMin;
    const std::int64_t count = VariantCount(settings);
    for (std::int64_t k = 0; k < count; ++k) {
        visit(x);
        // The question comes after the visit and before the report, so on a stop the point just
        // visited is in the answer but not in the reported count, and its x is returned as the
        // end.
        if (progress.Proceed() == ProgressAnswer::Stop) {
            return x;
        }
        // The next point is formed only while one is still to be visited, because forming it can
        // fail. The last report therefore repeats the last point: three points report 1 done and 2
        // left, then 2 and 1, then 3 and 0.
        if (k + 1 < count) {
            x = NextPoint(x, settings.ScanStep);
        }
        progress.Report({k + 1, count - 1 - k, x});
    }
    return x;
}

// Appends each matching x as soon as it is found, so an exception in the middle of the walk leaves
// the roots before it in the answer.
void ReferenceEquation(EngineContext& engine, const std::string& left, const std::string& right,
                       const ScanSettings& settings, WorkProgress& progress, std::string& answer) {
    answer.clear();
    ReferenceWalk(settings, progress, [&](double x) {
        const std::string unknown = BracketedNumberText(x);
        const Outcome l = EvaluateSide(engine, left, unknown);
        // A refused left side ends the point before the right side is evaluated, so no fault of
        // the right side can arise there.
        if (l.IsRefused()) {
            return;
        }
        const Outcome r = EvaluateSide(engine, right, unknown);
        if (!r.IsRefused() && SidesMatch(l.Text(), r.Text(), settings.RoundingFactor)) {
            answer += "  " + ToNumberText(x);
        }
    });
}

// Turns the verdicts at the points into runs: start holds the first x of the open run and is empty
// between runs. A refused side counts as not holding, so it closes a run just as a false
// comparison does.
void ReferenceInequality(EngineContext& engine, const std::string& left, const std::string& right,
                         const ScanSettings& settings, WorkProgress& progress,
                         std::string& answer) {
    answer.clear();
    std::optional<double> start;
    const double end = ReferenceWalk(settings, progress, [&](double x) {
        const std::string unknown = BracketedNumberText(x);
        bool holds = false;
        const Outcome l = EvaluateSide(engine, left, unknown);
        if (!l.IsRefused()) {
            const Outcome r = EvaluateSide(engine, right, unknown);
            if (!r.IsRefused()) {
                // The right text is converted before the left one; where both conversions would
                // fail, the right one's failure is the one that gets out.
                const double rv = NarrowToDouble(ReadNumber(r.Text()));
                holds = NarrowToDouble(ReadNumber(l.Text())) > rv;
            }
        }
        if (holds && !start) {
            start = x;
        } else if (!holds && start) {
            // The end is worked out from the failing point, not remembered from the point before
            // it: with step 0,01 a run that first fails at -2 is written up to -2,01. A run of a
            // single point has the same number at both ends.
            const long double last = static_cast<long double>(x) - settings.ScanStep;
            answer += "  [" + ToNumberText(*start) + " , " + ToNumberText(last) + "]";
            start.reset();
        }
    });
    // Reached after a full walk and after a stop, with end the last point visited. An exception
    // skips it, so the open run is then lost while the closed ones stay.
    if (start) {
        answer += "  [" + ToNumberText(*start) + " , " + ToNumberText(end) + "(Max))";
    }
}

// Everything a scan leaves behind.
struct Seen {
    std::string answer;
    std::string failure;
    std::int64_t done = 0;
    std::string next_point;
    std::string remaining;
    bool stopped = false;

    // Compares the stopped flag too, which is why the test evens it out between the two runs
    // first.
    bool operator==(const Seen&) const = default;
    friend void PrintTo(const Seen& seen, std::ostream* out) {
        *out << "answer of " << seen.answer.size() << " characters, failure «" << seen.failure
             << "», " << seen.done << " done, next " << seen.next_point << ", remaining "
             << seen.remaining << (seen.stopped ? ", stopped" : "");
    }
};

// Gives the scan an engine and a progress of its own, so that nothing one run leaves in them can
// reach the run it is compared with.
template <typename Scan>
Seen RunScan(Scan scan, std::optional<int> stopAfter) {
    EngineContext engine;
    OperatorEntry& f = engine.Functions.Entries[0];
    f.Name = "f";
    f.Formula = "#*#";
    f.RangeKind = Interval;
    f.LowerLimit = -30;
    f.UpperLimit = 30;
    RecordingProgress progress(stopAfter);
    Seen seen;
    // A fault is part of the result: its text is kept, and the answer and progress up to it are
    // still collected below.
    try {
        scan(engine, progress, seen.answer);
    } catch (const std::exception& failure) {
        seen.failure = failure.what();
    }
    seen.done = progress.done;
    // False without a limit, and also when the scan ends before reaching it; the reference then
    // runs without a limit as well.
    seen.stopped = stopAfter && progress.points >= *stopAfter;
    seen.next_point = progress.next_point;
    seen.remaining = progress.remaining;
    return seen;
}

struct WalkCase {
    const char* left;
    const char* right;
    ScanSettings settings;
};

// Scans of many shares of points, with faults, refusals, user functions and stops at points
// deep inside the scan.
const WalkCase Cases[] = {
    {"#^2", "4", {-100, 100, 0.01, 0}},
    {"#^2", "4", {-100, 100, 0.001, 100}},
    {"sin(#)^2+cos(#)", "1", {-100, 100, 0.01, 1000}},
    {"log(#)", "1", {-50, 50, 0.01, 10}},      // refused with a message at half the points
    {"1/(#-30)", "0,1", {-50, 50, 0.01, 10}},  // one point divides by the text "0"
    {"f(#)", "100", {-40, 40, 0.01, 1}},       // a user function, refused beyond ±30
    {"#^2", "1", {0, 4e9, 1e5, 1}},            // rounding fails from about 3,04E9 on
    {"10^(#/10)", "1", {-50, 5000, 0.5, 0}},   // overflows at 3083
    {"#*1E-5", "abc", {-50, 50, 0.1, 1}},      // the right side is no number
    {"log(#)", "1E30", {-50, 50, 0.01, 1}},    // the right side cannot be rounded
    {"#", "#", {9.22e7, 9.3e7, 1, 0}},         // forming the next point fails
};

// The walk stops at the end of a share: the reference, one question a point, is stopped at the
// same point, after the question that follows it.
std::optional<int> SameStop(const Seen& walked) {
    // ReferenceWalk asks before it reports, so its question number done + 1 comes when done points
    // are reported. With 4095 done the limit is 4096: the reference visits its 4096th point and
    // stops there, unreported.
    return walked.stopped ? std::optional<int>(static_cast<int>(walked.done) + 1) : std::nullopt;
}

TEST(GridWalk, ThreadedScansGiveWhatOneThreadGives) {
    for (const WalkCase& c : Cases) {
        // These limits count shares for the threaded scan, so 5 falls deep inside the long scans
        // and is never reached by the short ones.
        for (const std::optional<int> stop : {std::optional<int>{}, std::optional<int>{1},
                                              std::optional<int>{2}, std::optional<int>{5}}) {
            const std::string left = c.left;
            const std::string right = c.right;
            const ScanSettings settings = c.settings;
            auto equation = [&](EngineContext& e, WorkProgress& p, std::string& a) {
                SolveEquation(e, left, right, settings, p, a);
            };
            auto reference_equation = [&](EngineContext& e, WorkProgress& p, std::string& a) {
                ReferenceEquation(e, left, right, settings, p, a);
            };
            // The threaded scan has to run first, since its count of points done decides where the
            // reference stops.
            const Seen walkedEquation = RunScan(equation, stop);
            Seen referenceEquation = RunScan(reference_equation, SameStop(walkedEquation));
            referenceEquation.stopped = walkedEquation.stopped;
            EXPECT_EQ(walkedEquation, referenceEquation)
                << left << " = " << right << " stop " << stop.value_or(0);
            // The relation is fixed to Greater because ReferenceInequality has that comparison
            // built in.
            auto inequality = [&](EngineContext& e, WorkProgress& p, std::string& a) {
                SolveInequality(e, left, right, RelationCode::Greater, settings, p, a);
            };
            auto reference_inequality = [&](EngineContext& e, WorkProgress& p, std::string& a) {
                ReferenceInequality(e, left, right, settings, p, a);
            };
            const Seen walkedInequality = RunScan(inequality, stop);
            Seen referenceInequality = RunScan(reference_inequality, SameStop(walkedInequality));
            referenceInequality.stopped = walkedInequality.stopped;
            EXPECT_EQ(walkedInequality, referenceInequality)
                << left << " > " << right << " stop " << stop.value_or(0);
        }
    }
}

}  // namespace
}  // namespace tsifrant
