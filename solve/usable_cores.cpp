// SPDX-License-Identifier: GPL-3.0-or-later
#include "usable_cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace tsifrant {

// Counts the processors in the calling thread's affinity mask, or takes the hardware count when
// the mask cannot be read; either is raised to at least 1.
unsigned UsableCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace tsifrant
