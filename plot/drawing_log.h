// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QRect>

namespace tsifrant::plot {

// The drawing of a picture as its steps, in order, for a vector copy of it: a picture keeps
// one when asked (Raster::SetLog), and clearing the picture clears its log.
struct DrawingLog {
    enum class Kind {
        Line,   // from (X0, Y0) up to (X1, Y1), the end not painted
        Dot,    // the pixel (X0, Y0)
        Label,  // black Text on an opaque white Box
    };
    struct Step {
        Kind What;
        std::int64_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
        std::uint32_t Colour = 0;  // a ColourValue
        QRect Box;
        std::string Text;
    };

    std::vector<Step> Steps;
};

}  // namespace tsifrant::plot
