// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include "engine_context.h"
#include "function_file.h"
#include "message_sink.h"
#include "shell_open.h"
#include "window_place.h"
#include "window_settings.h"

class QAction;
class QKeyEvent;
class QTabWidget;

namespace tsifrant {

class DerivativePage;
class ExpressionPage;
class FunctionPage;
class GraphPage;
class ManualWindow;
class MenuKeysStyle;
class SolverPage;
class AboutWindow;
class BigGraphWindow;

// The main window "Цифрант": the tool bar on the left edge, the main menu and the five pages.
// It owns the window-wide engine state, loads the user's functions when it is made and saves
// them when it closes.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    MainWindow(MessageSink& messages, ShellOpener shellOpen, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Closes as the user would, but asks nothing: the desktop session is ending or the
    // program was told to stop. The functions are saved first; a failure is only reported.
    void CloseForSession();
    // Saves the functions now, as the session manager asks before a logout.
    void SaveForSession();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreatePages();
    void CreateActions();
    void CreateToolBar();
    void CreateMenu();
    void SetStartValues();
    void LoadFunctionsOnStart();
    bool SaveFunctionsOnClose(MessageSink& messages);

    // Each page sets the window's outer size when it is shown.
    void PageShown(int index);
    void SetOuterSize(int width, int height);
    void ApplyOuterSize();

    // "Градусы" or "Радианы" on either page: the engine's mode, shown on both pages.
    void SetAngleMode(AngleUnit mode);
    // «Дроби и корни» on the expression page or "Включена"/"Отключена" in the menu: the
    // engine's fraction mode, shown in both places.
    void SetFractionMode(bool on);
    void ShowSettings();
    // Writes the choices as they stand; a failure is told once, and the window goes on.
    void SaveSettings();
    void SetPointsPanelVisible(bool visible);  // N15, N16
    void ShowHelp();
    void OpenMenuFromKeyboard();  // F10
    // F1: the manual's page for the page shown.
    QString ManualPageOf(const QWidget* page) const;
    void ShowManualPage(const QString& page);
    void ShowBigGraph();
    void MenuClosed();
    void ScanningChanged(bool scanning);
    bool IsWindowKey(const QKeyEvent& key) const;
    // Ctrl+A, Ctrl+D and Shift+Del: the graph commands' keys that text fields and lists have a
    // meaning of their own for.
    bool IsFieldKey(const QKeyEvent& key) const;

    MessageSink& messages_;
    ShellOpener shellOpen_;
    EngineContext engine_;
    FunctionFile functionFile_;
    WindowPlace place_;
    SettingsFile settingsFile_;
    WindowSettings settings_;
    bool settingsFailureTold_ = false;
    QTabWidget* pageControl_ = nullptr;
    struct {
        ExpressionPage* expression = nullptr;
        GraphPage* graphs = nullptr;
        SolverPage* solver = nullptr;
        FunctionPage* functions = nullptr;
        DerivativePage* derivative = nullptr;  // TabSheet5, never shown
    } pages_;
    // The tool bar's commands with their keys, Action1 ... Action10 in this order.
    struct Actions {
        QAction* drawSelectedGraph = nullptr;
        QAction* addGraph = nullptr;
        QAction* drawAllGraphs = nullptr;
        QAction* deleteGraph = nullptr;
        QAction* deleteAllGraphs = nullptr;
        QAction* solveExpression = nullptr;
        QAction* solveEquation = nullptr;
        QAction* solveInequality = nullptr;
        QAction* createFunction = nullptr;
        QAction* savePicture = nullptr;
    } actions_;
    struct {
        QAction* on = nullptr;   // N18 "Включена"
        QAction* off = nullptr;  // N19 "Отключена"
    } fractionItems_;
    AboutWindow* aboutWindow_ = nullptr;
    BigGraphWindow* bigGraphWindow_ = nullptr;
    MenuKeysStyle* menuKeysStyle_ = nullptr;
    ManualWindow* manualWindow_ = nullptr;
    QSize outerSize_;
    bool closeAfterScan_ = false;
    bool closingForSession_ = false;
};

}  // namespace tsifrant
