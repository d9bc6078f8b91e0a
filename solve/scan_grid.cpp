// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_grid.h"

#include "checked_arithmetic.h"

namespace tsifrant {

// Widens the rounded quotients by one index each way, with checked arithmetic: 0 to 1 by 0.1 gives
// −1 and 11.
ScanGrid MakeScanGrid(const ScanSettings& settings) {
    const std::int64_t first =
        CheckedSubtract(RoundedQuotient(settings.ScanMin, settings.ScanStep), 1);
    return {first, CheckedAdd(RoundedQuotient(settings.ScanMax, settings.ScanStep), 1)};
}

}  // namespace tsifrant
