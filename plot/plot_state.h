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
#include "work_progress.h"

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
// window's progress (asked between the columns of a trace, shown the gauge) and way to show a
// simple message. Either may be empty: then the work runs to its end, and messages are not
// shown. A Stop answered ends the command where it stands (the window answers so when it
// closes); the commands leave the state whole however they end.
struct PlotSession {
    EngineContext& Engine;
    PlotState& State;
    WorkProgress* Progress;
    std::function<void(const std::string&)> ShowMessage;

    void Show(std::string_view message) const;
    ProgressAnswer Proceed() const;
};

// Number of filled slots, into GraphCount.
void CountGraphs(PlotState& state);
// Adds to the gauge, which stops at 100, and reports it.
void AddToGauge(const PlotSession& session, int amount);
// Sets the gauge to 0 and reports it.
void ResetGauge(const PlotSession& session);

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
    explicit GaugeReset(const PlotSession& session) : session_(session) { ResetGauge(session_); }
    ~GaugeReset() { ResetGauge(session_); }
    GaugeReset(const GaugeReset&) = delete;
    GaugeReset& operator=(const GaugeReset&) = delete;

  private:
    const PlotSession& session_;
};

}  // namespace tsifrant::plot
