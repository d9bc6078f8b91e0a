// SPDX-License-Identifier: GPL-3.0-or-later
// The solver page's scan against the same scan run straight on the solver, as the command line
// runs it, in one run: the cost of the page's progress and event handling.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QString>

#include <string>

#include "engine_context.h"
#include "equation_solver.h"
#include "message_sink.h"
#include "root_candidates.h"
#include "scan_refinement.h"
#include "scan_texts.h"
#include "solver_page.h"

namespace tsifrant {

namespace {

class QuietMessages : public MessageSink {
  public:
    void ShowMessage(const QString&) override {}
    void ShowError(const QString&) override {}
    bool Confirm(const QString&) override { return false; }
};

class SilentProgress : public WorkProgress {};

// -1000...1000 at 0,0001: 20 000 003 points of «#^2» = «4».
constexpr std::int64_t Points = 20000003;

template <typename Widget>
Widget& Control(QWidget& page, const char* name) {
    auto* widget = page.findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        qFatal("no control %s", name);
    }
    return *widget;
}

// The page's "Решить" at the finest preset, with rounding "без" (0) or to 5 places.
void WindowScan(benchmark::State& state) {
    EngineContext engine;
    QuietMessages messages;
    SolverPage page(engine, messages);
    Control<QLineEdit>(page, "Edit4").setText(QStringLiteral("#^2"));
    Control<QLineEdit>(page, "Edit5").setText(QStringLiteral("4"));
    Control<QAbstractButton>(page, "RadioButton7").click();
    Control<QAbstractButton>(page, "RadioButton18").click();
    if (state.range(0) > 0) {
        Control<QLineEdit>(page, "Edit26").setText(QString::number(state.range(0)));
        Control<QAbstractButton>(page, "Button48").click();
    }
    for (auto _ : state) {
        Control<QAbstractButton>(page, "Button13").click();
    }
    state.SetItemsProcessed(state.iterations() * Points);
}

// The same scan, its root places collected and refined, with a progress that shows nothing.
void DirectScan(benchmark::State& state) {
    EngineContext engine;
    const ScanSettings settings{-1000, 1000, 0.0001, state.range(0) == 0 ? 0 : 100000};
    SilentProgress progress;
    for (auto _ : state) {
        std::string answer;
        RootCandidates candidates;
        SolveEquation(engine, "#^2", "4", settings, progress, answer, &candidates);
        benchmark::DoNotOptimize(RefineEquationRoots(engine, "#^2", "4", candidates, progress));
    }
    state.SetItemsProcessed(state.iterations() * Points);
}

}  // namespace

BENCHMARK(WindowScan)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(DirectScan)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace tsifrant

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
