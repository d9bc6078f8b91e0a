// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "engine_context.h"
#include "scan_settings.h"
#include "work_progress.h"

namespace tsifrant {

// What the test of one point found: whether the point is kept (a match, or the inequality
// holds there) and, when the scan looks for roots, left − right where both sides are numbers.
struct PointOutcome {
    bool holds = false;
    std::optional<long double> difference;
    // Where a block left the left side's value unread because its text could not change the
    // test: that value as computed, and difference is left empty. Its difference from the
    // right side has the true one's sign; the matcher's Settled gives the true one from the
    // text where the point is handed on.
    std::optional<long double> unread;
};

// The test of one point of a scan, run on a worker thread with that worker's own copy of the
// engine context.
using PointTest = std::function<PointOutcome(EngineContext& engine, double x)>;
using PointTake = std::function<void(double x, const PointOutcome& outcome)>;

// Most points a BlockTest is given at once.
inline constexpr std::size_t PointBlock = 64;

// The tests of up to PointBlock consecutive points at once, each outcome the one PointTest
// gives that point. Where the test of one of them would fail it may throw; the walk then tests
// those points one at a time.
using BlockTest = std::function<void(EngineContext& engine, const double* xs, std::size_t count,
                                     PointOutcome* outcomes)>;

// Whether take may pass over a point that comes right after another: taking it there would
// change nothing but which point take saw last. Such passes must chain: when b may be passed
// over after a and c after b, c may be passed over after a.
using PassOver = bool (*)(const PointOutcome& before, const PointOutcome& point);
// Marks the points of a row of count outcomes that take must see together with the points right
// before and after them, whatever passOver lets it pass over: keeps[j] for 0 < j < count − 1,
// which all come false; and in passes[k] for k < count − 1 whether take may pass over point
// k + 1 after point k, in place of passOver, which is then not asked. A whole row at once, so
// that what each point brings to the tests it is part of is found once.
using KeepAround =
    std::function<void(const PointOutcome* outcomes, std::size_t count, bool* keeps, bool* passes)>;

// Walks the grid of settings from ScanMin, testing the points on every core in shares of
// consecutive points, a block at a time where blockTest is given. On the calling thread the
// shares are merged in grid order: the points of a share are handed to take with their
// outcomes, in order, all but those passOver lets take pass over (never a share's first two or
// last two, nor those keepAround keeps with their neighbours), then whoever runs the walk is asked
// whether to stop and the progress is shown after the share's last point. Take thus sees what a
// walk one point after the other would have it see. While a share is awaited, whoever runs the walk
// is asked every 20 ms as well. A stop ends the walk at the last point merged, and the progress
// then shows that point as the current one. Returns the scan's current point at the end: the point
// after the last one visited, or after a stop the last one visited (ScanMin when none was).
//
// A failure of a test (ConversionError, ArithmeticFault) ends the walk at its point, and one
// of forming the next point after the point's stop request, each with the failure thrown on
// the calling thread; the points before it have been taken.
double WalkGrid(EngineContext& engine, const ScanSettings& settings, WorkProgress& progress,
                const PointTest& test, const BlockTest& blockTest, const PointTake& take,
                PassOver passOver = nullptr, const KeepAround& keepAround = {});

}  // namespace tsifrant
