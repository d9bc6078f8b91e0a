#pragma once

#include <QWidget>

#include "engine_context.h"
#include "message_sink.h"

namespace tsifrant {

// The page "Уравнения и неравенства" (TabSheet3): scan settings, the equation and inequality
// scans with their progress and stop button.
class SolverPage : public QWidget {
    Q_OBJECT
public:
    SolverPage(EngineContext& engine, MessageSink& messages, QWidget* parent = nullptr);

    bool IsScanning() const;
    // Shows the angle mode on this page's pair of radio buttons (RadioButton21 / RadioButton20).
    void ShowAngleMode(int mode);

public slots:
    void SolveEquation();    // Button13, Action7, F4
    void SolveInequality();  // Button30, Action8, F5
    void RequestStop();      // Button44

signals:
    // RadioButton21 "Градусы" (Degrees) or RadioButton20 "Радианы" (Radians) was clicked; the
    // main window runs the shared angle-mode handler.
    void AngleModeClicked(int mode);
    // A scan started (true) or ended however it ended (false).
    void ScanningChanged(bool scanning);

private:
    EngineContext& engine_;
    MessageSink& messages_;
};

}  // namespace tsifrant
