// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "marks.h"
#include "operator_table.h"

namespace tsifrant {

// The unit in which the trigonometric functions take and give angles.
enum class AngleUnit : std::int32_t { Degrees = 1, Radians = 2 };
using enum AngleUnit;

// The window-wide values the engine reads and writes. The main window owns one; every caller
// of the engine passes it by reference.
struct EngineContext {
    std::string ErrorText = IdleErrorText;  // message of the latest fault the engine detected
    AngleUnit AngleMode = Degrees;
    bool IrrationalProcessing = false;
    OperatorTable Functions;
    std::string FunctionBodyText;    // the user function body being evaluated
    std::string FunctionBodyResult;  // value of the last evaluated body, or ErrorMark

    // Guards against user functions that call themselves or fan out without end.
    int CallDepth = 0;
    long CallsInEvaluation = 0;
};

}  // namespace tsifrant
