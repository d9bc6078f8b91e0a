// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "operator_table.h"

namespace tsifrant {

// The unit in which the trigonometric functions take and give angles.
enum class AngleUnit : std::int32_t { Degrees = 1, Radians = 2 };
using enum AngleUnit;

// The window-wide settings and user functions the engine reads, and the counts its call limits
// keep. The main window owns one; every caller of the engine passes it by reference.
struct EngineContext {
    AngleUnit AngleMode = Degrees;
    bool IrrationalProcessing = false;
    OperatorTable Functions;

    // Guards against user functions that call themselves or fan out without end.
    int CallDepth = 0;
    long CallsInEvaluation = 0;
};

}  // namespace tsifrant
