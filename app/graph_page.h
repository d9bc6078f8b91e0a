// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include "drawing_log.h"
#include "engine_context.h"
#include "message_sink.h"
#include "navigation.h"
#include "picture_export.h"
#include "plot_state.h"
#include "work_progress.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QSlider;

namespace tsifrant {

class CrossingsWindow;
class GraphPicture;

// The page "Графики" (TabSheet2): the plot picture, the graph list, navigation, the points
// panel and the picture export. Its plot commands report their progress to it and ask it
// whether to go on.
class GraphPage : public QWidget, private WorkProgress {
    Q_OBJECT
  public:
    GraphPage(EngineContext& engine, MessageSink& messages, QWidget* parent = nullptr);

    bool IsPointsPanelVisible() const { return pointsPanelVisible_; }
    // Outer window width this page wants: 1000 with the points panel, 854 without it.
    int WindowWidth() const;

    // The name to save the picture under, an empty one cancelling, and the format of the
    // dialog's chosen filter, which a name without a known ending is saved in.
    struct SaveChoice {
        QString Name;
        plot::PictureFormat Filter = plot::PictureFormat::Bitmap;
    };
    // Asks for the name; the page asks with the save dialog unless another chooser is set.
    using SaveNameChooser = std::function<SaveChoice(QWidget* parent)>;
    void SetSaveNameChooser(SaveNameChooser chooser) { chooseSaveName_ = std::move(chooser); }

    // "Копировать рисунок", Ctrl+Shift+C while the page has the focus; the window's menu
    // shows it too.
    QAction* CopyPictureAction() const { return copyPictureAction_; }

    // "Уточнённые пересечения…", Ctrl+I while the page has the focus; the window's menu and
    // the points panel's listing show it too.
    QAction* CrossingsAction() const { return crossingsAction_; }

    const plot::PlotState& Plot() const { return plot_; }

    // Ends every running trace, redraw and crossing search at its next event check; what they
    // drew stays. The window asks for it when it closes.
    void StopPlotting();

  signals:
    // The list, a graph or the picture changed: whatever shows the list shows it again.
    void GraphsChanged();
    // A double click on the picture: «Большой график» is asked for.
    void BigGraphRequested();

  public slots:
    void AddGraph();                           // Button1, Action2, F2
    void DrawSelectedGraph();                  // Button8, Action1, F3
    void DrawAllGraphs();                      // Button9, Action3, Ctrl+A
    void DeleteSelectedGraph();                // Button7, Action4, Ctrl+D
    void DeleteAllGraphs();                    // Button10, Action5, Shift+Del
    void SavePicture();                        // N4, Action10, Ctrl+S
    void CopyPicture();                        // Ctrl+Shift+C
    void SetPointsPanelVisible(bool visible);  // N15 / N16
    // Opens the refined crossings for the selected graph and the x axis.
    void ShowCrossingsWindow();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    class PlotControlsOff;

    QWidget* CreateBuildGroup();
    QWidget* CreatePointsGroup();
    QWidget* CreateGraphGroup();
    QWidget* CreateSettingsGroup();

    // Runs one handler: a failure shows the error box; the list, gauge and picture are shown
    // as the handler left them, however it ended.
    template <typename Handler>
    void Run(Handler&& handler);
    void SetPlotControlsEnabled(bool enabled);
    // A line in the gauge under the picture about the last graph added (none: the gauge's
    // own percentage); the next command takes it away.
    void ShowDrawingNote(const QString& note);
    void ShowPlot();
    ProgressAnswer Proceed() override;
    void Report(const ProgressReport& report) override;
    int SelectedLine() const;

    void ScaleMoved(int position);
    // A closer or a wider view: the scale one track bar position down or up, redrawn; nothing
    // at either end of the track bar.
    void ZoomIn();
    void ZoomOut();
    void MoveScale(int positions);
    void ZoomByWheel(int notches);
    void Pan(plot::PanDirection direction);
    void PicturePressed(QPoint pixel);
    void PointerMoved(QPoint pixel);
    void ShowGraphHint();
    void ShowPoints(const std::vector<std::string>& lines);
    void ShowPointsMenu(QPoint point);
    // Runs what the crossings window seeks: crossings, extrema or areas.
    void SearchChosen();
    void RefineChosenCrossings();
    void ListChosenExtrema();
    void ListChosenAreas();
    // Shows a listing in the crossings window with the picture's x range under it.
    void ShowSearchListing(const std::vector<std::string>& listing);
    void FocusFormula();

    EngineContext& engine_;
    MessageSink& messages_;
    plot::PlotState plot_;
    plot::DrawingLog pictureLog_;  // the picture's drawing, for its SVG copy
    plot::PlotSession session_;
    SaveNameChooser chooseSaveName_;
    bool pointsPanelVisible_ = false;
    int controlsOff_ = 0;
    int running_ = 0;             // handlers of the page running now, nested ones included
    bool stopRequested_ = false;  // StopPlotting came while they run
    QElapsedTimer sinceEvents_;   // pending events run at a bounded rate during a trace

    QGroupBox* buildGroup_ = nullptr;
    QGroupBox* graphGroup_ = nullptr;
    QGroupBox* pointsGroup_ = nullptr;
    QSlider* scaleSlider_ = nullptr;
    QLineEdit* scaleEdit_ = nullptr;
    QListWidget* graphList_ = nullptr;
    QMenu* graphMenu_ = nullptr;
    QAction* graphInfoItem_ = nullptr;
    QAction* copyPictureAction_ = nullptr;
    QAction* crossingsAction_ = nullptr;
    CrossingsWindow* crossingsWindow_ = nullptr;
    QLineEdit* formulaEdit_ = nullptr;
    QPlainTextEdit* pointsMemo_ = nullptr;
    GraphPicture* picture_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QLineEdit* panStepEdit_ = nullptr;
    QLineEdit* lineXEdit_ = nullptr;
    struct XYFields {
        QLineEdit* x = nullptr;
        QLineEdit* y = nullptr;
    } cursor_, centre_;  // the pointer's value and the picture's centre
};

}  // namespace tsifrant
