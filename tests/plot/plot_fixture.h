// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_context.h"
#include "plot_state.h"
#include "raster.h"
#include "trace.h"

namespace tsifrant::plot {

inline constexpr ColourValue Red = 0x0000FF;

// A plot state at its start values with a session that records the messages shown.
class PlotFixture : public ::testing::Test {
  protected:
    EngineContext engine;
    PlotState state;
    std::vector<std::string> messages;
    PlotSession session{engine, state, {}, [this](const std::string& m) { messages.push_back(m); }};

    // Traces one formula in red, alone, on a cleared picture; a vertical line in lineAngleMode.
    void TraceAlone(const std::string& formula, AngleUnit lineAngleMode = Degrees) {
        state.Picture.Clear();
        state.CurrentPenColour = Red;
        state.GraphCount = 1;
        TraceGraph(session, state.View, state.Picture, formula, lineAngleMode);
    }

    bool IsColour(int x, int y, ColourValue colour) const {
        return state.Picture.Pixel(x, y) == ToRgb(colour);
    }

    int CountPixels(ColourValue colour) const {
        int count = 0;
        for (int y = 0; y < Raster::Size; ++y) {
            for (int x = 0; x < Raster::Size; ++x) {
                count += IsColour(x, y, colour) ? 1 : 0;
            }
        }
        return count;
    }
};

}  // namespace tsifrant::plot
