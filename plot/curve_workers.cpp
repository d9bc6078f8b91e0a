// SPDX-License-Identifier: GPL-3.0-or-later
#include "curve_workers.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace tsifrant::plot {

// Cuts each curve into shares of columns, which the workers take by drawing job numbers from one
// shared counter. Each result lands in the slot of its job number, so shares are joined in column
// order whichever finished first. One empty slot makes the whole result empty.
std::optional<std::vector<SampledCurve>> SampleCurves(const std::vector<CurveValuesMaker>& curves,
                                                      const SamplingFrame& frame,
                                                      DrawingWorkers& workers,
                                                      const std::atomic<bool>* cancelled) {
    // 600 columns give 600 / 256 + 1 = 3 shares: 0 to 256, 256 to 512 and 512 to 600. With 512
    // columns the third holds column 512 alone.
    const int sharesPerCurve = frame.Columns / ShareColumns + 1;
    const std::size_t jobs = curves.size() * static_cast<std::size_t>(sharesPerCurve);
    using Share = std::vector<std::vector<CurvePoint>>;
    std::vector<std::optional<Share>> done(jobs);
    std::atomic<std::size_t> next{0};
    const auto work = [&](int) {
        std::vector<std::unique_ptr<CurveValues>> own(curves.size());
        for (std::size_t job = next++; job < jobs; job = next++) {
            const std::size_t curve = job / static_cast<std::size_t>(sharesPerCurve);
            const int share = static_cast<int>(job % static_cast<std::size_t>(sharesPerCurve));
            // Made at the worker's first share of this curve and kept for later ones, so no two
            // workers use the same object.
            if (!own[curve]) {
                own[curve] = curves[curve]();
            }
            const int first = share * ShareColumns;
            // The last column is also the next share's first, which is how JoinShares recognises a
            // piece that continues.
            const int last = std::min(frame.Columns, first + ShareColumns);
            done[job] = SampleShare(*own[curve], frame, first, last, cancelled);
        }
    };
    workers.Run(work);
    std::vector<SampledCurve> sampled;
    for (std::size_t curve = 0; curve < curves.size(); ++curve) {
        std::vector<Share> shares;
        for (int share = 0; share < sharesPerCurve; ++share) {
            std::optional<Share>& one = done[curve * static_cast<std::size_t>(sharesPerCurve) +
                                             static_cast<std::size_t>(share)];
            if (!one) {
                return std::nullopt;
            }
            shares.push_back(std::move(*one));
        }
        sampled.push_back(JoinShares(std::move(shares)));
    }
    return sampled;
}

}  // namespace tsifrant::plot
