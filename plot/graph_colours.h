// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <random>
#include <span>
#include <string_view>

#include "raster.h"

namespace tsifrant::plot {

struct GraphColour {
    ColourValue Value;
    std::string_view Name;
};

// The nine colours a new graph can get, in the order of the pick 1..9. None is white, so every
// pixel a graph paints can be told from the background.
inline constexpr std::array<GraphColour, 9> GraphColourTable = {{
    {0x0000FF, "Карасный"},
    {0x000000, "Чёрный"},
    {0x008000, "Зелёный"},
    {0x800000, "Тём. Синий"},
    {0x00FF00, "Салатовый"},
    {0xFF0000, "Синий"},
    {0x800080, "Пурпурный"},
    {0xFFFF00, "Голубой"},
    {0x000080, "Бардовый"},
}};

// A colour of the table that none of the taken colours is, each of those equally likely; any of
// the nine when all are taken.
ColourValue PickRandomColour(std::mt19937& random, std::span<const ColourValue> taken = {});

// The table's name of a colour; empty for a colour not in the table.
std::string_view ColourName(ColourValue colour);

}  // namespace tsifrant::plot
