// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tsifrant {

// The processors this process may run on (taskset, a container's share), at least 1: the
// workers a long piece of work starts, one a processor, so that none waits for another's turn.
unsigned UsableCores();

}  // namespace tsifrant
