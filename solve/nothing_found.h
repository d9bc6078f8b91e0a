// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tsifrant {

// The two scans of the solver page.
enum class SolverScan { Equation, Inequality };

// What an empty answer stands for, shown beside it rather than in it: no point matched (or no
// run held), and whether the stop button ended the scan before its last point.
std::string NothingFoundNote(SolverScan kind, bool stopped);

// What an empty answer of an equation stands for when the refinement found roots between the
// grid points all the same: no grid point matched, and the roots are in the list «Корни».
std::string NoGridPointNote(bool stopped);

}  // namespace tsifrant
