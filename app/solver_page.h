#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "engine_context.h"
#include "message_sink.h"
#include "relation.h"
#include "scan_progress.h"
#include "scan_settings.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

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
    class ScanSession;
    using Scan = std::function<void(ScanProgress& progress, std::string& answer)>;

    QWidget* CreateEquationGroup();
    QWidget* CreateInequalityGroup();
    QWidget* CreateAnswerGroup();
    QWidget* CreateProgressGroup();
    QWidget* CreateSettingsGroup();
    QGroupBox* CreateIntervalGroup();
    QGroupBox* CreateStepGroup();
    QGroupBox* CreateRoundingGroup();
    QGroupBox* CreateAngleGroup();

    // Writes the variant count into Label6; a failure leaves the label's old text.
    void UpdateVariantCount();
    void Button36Click();
    void Button35Click();
    void Button48Click();
    // Button31Click to Button34Click.
    void ChooseRelation(RelationCode relation);
    // Runs one scan with the setting groups and both solve buttons disabled; with
    // relation_buttons_too the relation buttons as well.
    void RunScan(bool relation_buttons_too, const Scan& scan);
    // Appends to Memo2 what the running scan added to the answer since the last call.
    void ShowNewAnswer();

    EngineContext& engine_;
    MessageSink& messages_;
    ScanSettings settings_;
    RelationCode relation_ = RelationCode::Greater;
    bool stopRequest_ = false;  // set by "Остановить расчёт", taken by the running scan
    bool scanning_ = false;
    std::string answer_;               // the running scan's answer, shown in Memo2
    std::size_t shownAnswerSize_ = 0;  // how much of answer_ Memo2 already shows

    QLineEdit* Edit4_ = nullptr;
    QLineEdit* Edit5_ = nullptr;
    QLineEdit* Edit6_ = nullptr;
    QLineEdit* Edit7_ = nullptr;
    QLineEdit* Edit8_ = nullptr;
    QLineEdit* Edit9_ = nullptr;
    QLineEdit* Edit10_ = nullptr;
    QLineEdit* Edit26_ = nullptr;
    QLabel* Label6_ = nullptr;
    QLabel* Label9_ = nullptr;
    QLabel* Label29_ = nullptr;
    QLabel* Label30_ = nullptr;
    QPlainTextEdit* Memo2_ = nullptr;
    QPushButton* Button13_ = nullptr;
    QPushButton* Button30_ = nullptr;
    QPushButton* RelationButtons_[4] = {};  // Button31 to Button34
    QGroupBox* SettingGroups_[4] = {};      // GroupBox11, GroupBox14, GroupBox12, GroupBox13
    QRadioButton* RadioButton20_ = nullptr;
    QRadioButton* RadioButton21_ = nullptr;
};

}  // namespace tsifrant
