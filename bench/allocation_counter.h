// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tsifrant::bench {

// Heap allocations made by this process so far (every operator new).
long Allocations();

}  // namespace tsifrant::bench
