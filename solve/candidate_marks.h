// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "grid_walk.h"

namespace tsifrant {

// The KeepAround of an equation's scan for roots, for a row of count outcomes whose values
// left unread stand against the right side's number `against`. A point may be passed over
// after the one before where neither matches and both have differences of one sign, none
// zero, as the root candidates judge; a point is kept with its neighbours where |left − right|
// may be the least of the three, all of one side (a zero neighbour counts on the positive
// one), the values left unread taken with the slack their texts may move them by.
void MarkCandidateRow(const PointOutcome* outcomes, std::size_t count, long double against,
                      bool* keeps, bool* passes);

}  // namespace tsifrant
