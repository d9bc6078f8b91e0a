// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <string>

#include "engine_context.h"
#include "memo_writer.h"
#include "message_sink.h"
#include "nothing_found.h"
#include "radio_choice.h"
#include "refinement_workers.h"
#include "relation.h"
#include "scan_job.h"
#include "scan_settings.h"
#include "work_progress.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tsifrant {

class AnswerMemo;

// The page "Уравнения и неравенства" (TabSheet3): scan settings, the equation and inequality
// scans with their progress and stop button.
class SolverPage : public QWidget {
    Q_OBJECT
  public:
    SolverPage(EngineContext& engine, MessageSink& messages, QWidget* parent = nullptr);

    bool IsScanning() const { return scanning_; }
    // Shows the angle mode on this page's pair of radio buttons (RadioButton21 / RadioButton20).
    void ShowAngleMode(AngleUnit mode) { angleMode_.Show(mode); }

  public slots:
    void SolveEquation();                        // Button13, Action7, F4
    void SolveInequality();                      // Button30, Action8, F5
    void RequestStop() { stopRequest_ = true; }  // Button44

  signals:
    // RadioButton21 "Градусы" (Degrees) or RadioButton20 "Радианы" (Radians) was clicked; the
    // main window runs the shared angle-mode handler.
    void AngleModeClicked(AngleUnit mode);
    // A scan started (true) or ended however it ended (false).
    void ScanningChanged(bool scanning);

  private:
    class ScanSession;
    class RefinementSession;
    QWidget* CreateEquationGroup();
    QWidget* CreateInequalityGroup();
    QWidget* CreateAnswerGroup();
    QWidget* CreateProgressGroup();
    QWidget* CreateRefinedGroup();
    QWidget* CreateSettingsGroup();
    QGroupBox* CreateIntervalGroup();
    QGroupBox* CreateStepGroup();
    QGroupBox* CreateRoundingGroup();
    QGroupBox* CreateAngleGroup();
    // Writes the variant count into its label; a failure leaves the label's old text.
    void UpdateVariantCount();
    // "Задать" under the interval, the step and the rounding: the typed setting applies.
    void ApplyTypedInterval();
    void ApplyTypedStep();
    void ApplyTypedPlaces();
    // The four relation buttons ">", "<", ">=", "<=".
    void ChooseRelation(RelationCode relation);
    // Runs one scan with the setting groups and both solve buttons disabled; with
    // relationButtonsToo the relation buttons as well. An empty answer gets its note. Then,
    // with the controls still disabled, refines what the scan covered into the list beside.
    void RunScan(const ScanJob& job, bool relationButtonsToo);
    // Once the scan is over, before its refinement: the latest labels and answer, an empty
    // answer's note or a cut answer's, and the list's caption.
    void ShowScanned(SolverScan kind, ScanSession& session);
    // Empties the answer memo, the list of refined roots and the progress labels.
    void ClearScanResults();
    // Ctrl+C in the list of refined roots: its selected lines, or all of them.
    void CopyRefinedLines();
    // Appends to the answer memo what the running scan added to the answer since the last call.
    void ShowNewAnswer();
    // After a scan whose answer passed the memo's limit: a line under it that says so.
    // Once a scan, also when a fault ends it.
    void ShowCutNote(SolverScan kind);

    EngineContext& engine_;
    MessageSink& messages_;
    ScanSettings settings_;
    RelationCode relation_ = RelationCode::Greater;
    bool stopRequest_ = false;  // set by "Остановить расчёт", taken by the running scan
    bool scanning_ = false;
    // The running scan's answer, shown in answerMemo_: its start, up to a few megabytes, so that
    // a scan with any number of matches keeps the window's memory bounded.
    MemoWriter answer_;
    bool cutNoteShown_ = false;
    std::size_t shownAnswerSize_ = 0;  // how much of answer_ answerMemo_ already shows

    struct {
        QLineEdit* left = nullptr;
        QLineEdit* right = nullptr;
        QPushButton* solve = nullptr;
    } equation_;
    struct {
        QLineEdit* left = nullptr;
        QLineEdit* right = nullptr;
        QLabel* relationSign = nullptr;
        QPushButton* solve = nullptr;
        QPushButton* relations[4] = {};  // Button31 to Button34
    } inequality_;
    struct {  // the fields beside the presets, each with its "Задать"
        QLineEdit* intervalFrom = nullptr;
        QLineEdit* intervalTo = nullptr;
        QLineEdit* step = nullptr;
        QLineEdit* places = nullptr;
    } typed_;
    struct {  // the value labels of "Расчёт"
        QLabel* variantCount = nullptr;
        QLabel* remaining = nullptr;
        QLabel* nextPoint = nullptr;
    } progress_;
    AnswerMemo* answerMemo_ = nullptr;
    struct {  // the roots (or run ends) refined after the scan, beside the answer
        QGroupBox* group = nullptr;
        QListWidget* list = nullptr;
        QLabel* state = nullptr;
    } refined_;
    QGroupBox* settingGroups_[4] = {};  // GroupBox11, GroupBox14, GroupBox12, GroupBox13
    AngleModeChoice angleMode_;
};

}  // namespace tsifrant
