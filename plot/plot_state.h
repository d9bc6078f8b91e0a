// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "engine_context.h"
#include "graph_list.h"
#include "plot_view.h"
#include "raster.h"

namespace tsifrant::plot {

// The window-wide state of the graph page.
struct PlotState {
    PlotView View;
    Raster Picture;  // the picture on screen
    GraphList Graphs;
    ColourValue CurrentPenColour = Black;  // colour of the graph being traced
    std::uint8_t GraphCount = 0;           // graphs of the running redraw: paces the gauge
    int Gauge = 0;                         // progress 0..100
    bool AddingGraph = false;              // an AddGraph is running
    std::mt19937 Random{std::random_device{}()};
};

// What a plot command works on: the engine's window-wide values, the plot state, and the
// window's ways to let pending events run during a trace and to show a simple message. Either
// may be empty: then no events run, and messages are not shown. LetEventsRun may throw to end
// the command where it stands (the window does so when it closes), so the commands leave the
// state whole however they end.
struct PlotSession {
    EngineContext& Engine;
    PlotState& State;
    std::function<void()> LetEventsRun;
    std::function<void(const std::string&)> ShowMessage;

    void Show(std::string_view message) const;
};

// Number of filled slots, into GraphCount.
void CountGraphs(PlotState& state);
// Adds to the gauge, which stops at 100.
void AddToGauge(PlotState& state, int amount);

// Holds AngleMode at a value for its lifetime and puts the kept mode back however the scope
// ends.
class AngleModeOverride {
  public:
    AngleModeOverride(EngineContext& engine, AngleUnit mode)
        : engine_(engine), kept_(engine.AngleMode) {
        engine_.AngleMode = mode;
    }
    ~AngleModeOverride() { engine_.AngleMode = kept_; }
    AngleModeOverride(const AngleModeOverride&) = delete;
    AngleModeOverride& operator=(const AngleModeOverride&) = delete;

  private:
    EngineContext& engine_;
    AngleUnit kept_;
};

// Sets the gauge to 0 now and again however the scope ends.
class GaugeReset {
  public:
    explicit GaugeReset(PlotState& state) : state_(state) { state_.Gauge = 0; }
    ~GaugeReset() { state_.Gauge = 0; }
    GaugeReset(const GaugeReset&) = delete;
    GaugeReset& operator=(const GaugeReset&) = delete;

  private:
    PlotState& state_;
};

}  // namespace tsifrant::plot
