#include "scan_grid.h"

#include "checked_arithmetic.h"
#include "number_text.h"
#include "rounding.h"

namespace tsifrant {

namespace {

// Every point after the first lies on this grid.
constexpr long double PointsPerUnit = 1e11L;

}  // namespace

ScanGrid MakeScanGrid(const ScanSettings& settings) {
    const std::int64_t first =
        CheckedSubtract(RoundedQuotient(settings.ScanMin, settings.ScanStep), 1);
    return {first, CheckedAdd(RoundedQuotient(settings.ScanMax, settings.ScanStep), 1)};
}

double NextPoint(double x, double step) {
    const double sum = NarrowToDouble(static_cast<long double>(x) + step);
    const std::int64_t ticks = RoundToInteger(sum * PointsPerUnit);
    return NarrowToDouble(ticks / PointsPerUnit);
}

double WalkGrid(const ScanSettings& settings, ScanProgress& progress,
                const std::function<void(double x)>& visit) {
    progress.ScanStarted();
    double x = settings.ScanMin;
    const ScanGrid grid = MakeScanGrid(settings);
    if (grid.LastIndex < grid.FirstIndex) {
        return x;
    }
    const std::int64_t pointCount = CheckedAdd(CheckedSubtract(grid.LastIndex, grid.FirstIndex), 1);
    for (std::int64_t k = 0; k < pointCount; ++k) {
        visit(x);
        if (progress.StopRequested()) {
            return x;
        }
        x = NextPoint(x, settings.ScanStep);
        const std::int64_t remaining = grid.LastIndex - (grid.FirstIndex + k);
        progress.ShowProgress(x, remaining);
    }
    return x;
}

}  // namespace tsifrant
