// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine_context.h"
#include "plot_state.h"
#include "raster.h"
#include "trace.h"
#include "work_progress.h"

namespace tsifrant::plot {

inline constexpr ColourValue Red = 0x0000FF;

// Stands in for the window: runs its events at every question, answers Stop from question
// stopAt on, and keeps the last gauge reported.
class WindowProgress : public WorkProgress {
  public:
    ProgressAnswer Proceed() override {
        ++questions;
        if (events) {
            events();
        }
        return stopAt && questions >= *stopAt ? ProgressAnswer::Stop : ProgressAnswer::GoOn;
    }
    void Report(const ProgressReport& report) override { gauge = static_cast<int>(report.Done); }

    std::function<void()> events;
    std::optional<int> stopAt;
    int questions = 0;
    int gauge = 0;
};

// A plot state at its start values with a session that records the messages shown.
class PlotFixture : public ::testing::Test {
  protected:
    EngineContext engine;
    PlotState state;
    std::vector<std::string> messages;
    WindowProgress window;
    PlotSession session{engine, state, {}, [this](const std::string& m) { messages.push_back(m); }};

    // Lets events run at every question of the session's commands.
    void RunEvents(std::function<void()> events) {
        window.events = std::move(events);
        session.Progress = &window;
    }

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
