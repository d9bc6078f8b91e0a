// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine_context.h"
#include "refusals.h"

namespace tsifrant {

// The fourteen built-in functions, in the order the engine tries their names.
enum class Builtin : std::uint8_t {
    Int,
    Sin,
    Cos,
    Abs,
    Log,
    Logbi,
    Lns,
    Tan,
    Arctan,
    Arcsin,
    Arccos,
    Sqr,
    Spi,
    Exp,
};

// The built-in function of that name, if one has it.
std::optional<Builtin> FindBuiltin(std::string_view name);

// Whether the engine writes the function's value as a bare number text; the others' values
// stand in brackets.
constexpr bool WritesBare(Builtin function) {
    return function == Builtin::Abs || function == Builtin::Sqr;
}

// A built-in function's value, or the refusal of its argument.
struct BuiltinValue {
    long double value = 0;
    std::optional<Refusal> refusal;
};

// The value of the function at x as the engine computes it before writing it. In degrees an
// angle is reduced exactly before it is turned into radians (degree_angles.h), and an angle
// found is given in degrees by 180/π as its number text reads. A fault throws as the engine's
// arithmetic does.
BuiltinValue CallBuiltin(Builtin function, long double x, AngleUnit angleMode);

}  // namespace tsifrant
