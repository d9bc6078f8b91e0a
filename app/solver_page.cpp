// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver_page.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "answer_lines.h"
#include "answer_memo.h"
#include "control_names.h"
#include "control_naming.h"
#include "enter_presses_button.h"
#include "equation_solver.h"
#include "guarded_handler.h"
#include "inequality_solver.h"
#include "long_text_field.h"
#include "lower_case_validator.h"
#include "number_text.h"
#include "scan_grid.h"
#include "scan_refinement.h"
#include "scan_refusal.h"

namespace tsifrant {

namespace {

// How often a running scan lets the window serve its events and refreshes the labels, and how
// often at least it brings the answer memo up to date.
constexpr qint64 EventIntervalMs = 20;
// This is both the first spacing and the floor. The memo is considered only when events have just
// been served, so its refreshes fall on the first such moment after the interval has passed.
constexpr qint64 MemoIntervalMs = 200;
// How far apart a running scan reads the clock, and the most points between two readings.
constexpr qint64 ClockSpacingNs = 1000000;
// The cap of 65536 points takes effect once a point costs less than about 15 ns, since 1000000 /
// 65536 is roughly 15.
constexpr qint64 MaxPointsPerClock = 1 << 16;
// Captions of the progress labels, read out with their values.
const QString VariantCountCaption = QStringLiteral("Всего вариантов:");
const QString RemainingCaption = QStringLiteral("Осталось расчитать:");
const QString CoursePointCaption = QStringLiteral("Ход расчёта:");

// The answer is one line, and showing more of it costs more the longer it grows; refreshes
// spaced by this many times their own cost keep the scan near its own pace.
constexpr qint64 MemoCostFactor = 10;

// The most of an answer the memo shows.
constexpr std::size_t MemoLimit = 4 * 1024 * 1024;

std::string Utf8(const QLineEdit* edit) {
    return edit->text().toStdString();
}

// A label that shows a value, 0 at start, after the caption label.
QLabel* NewValueLabel(const QString& name, const QString& caption) {
    // The label is made without a parent; the layout it is added to hands it over to the group
    // box.
    auto* label = new QLabel;
    label->setObjectName(name);
    ShowLabelValue(*label, caption, QStringLiteral("0"));
    return label;
}

// The radio buttons of one group of presets, named in the order of names, the
// preset captioned start selected; choosing one runs chosen with it. The caller lays them out.
template <typename Preset, std::size_t Count, typename Chosen>
std::array<QRadioButton*, Count> NewPresetRadios(const Preset (&presets)[Count],
                                                 const char* const (&names)[Count],
                                                 std::string_view start, Chosen chosen) {
    std::array<QRadioButton*, Count> radios{};
    for (std::size_t n = 0; n < Count; ++n) {
        const Preset& preset = presets[n];
        const QString caption = QString::fromUtf8(preset.Caption);
        radios[n] = Named(new QRadioButton(caption), QString::fromLatin1(names[n]), caption);
        // The button is checked before its handler is connected, so building the page does not run
        // chosen. The preset named by start must therefore agree with what the settings hold
        // already, as nothing copies it into them.
        radios[n]->setChecked(preset.Caption == start);
        // The handler keeps a reference into presets, not a copy, so the array has to outlive the
        // buttons. The callable chosen is copied into each handler.
        OnChecked(radios[n], [&preset, chosen] { chosen(preset); });
    }
    return radios;
}

}  // namespace

// One running scan: the page's progress step while it runs, and on every exit, however the
// scan ends, the latest labels and answer shown and the controls enabled again.
class SolverPage::ScanSession : public WorkProgress {
  public:
    // Puts the page into its scanning state before the first point is asked. The flag scanning_ is
    // set before the signal goes out, so a slot of ScanningChanged that looks at the page sees the
    // scan as running.
    ScanSession(SolverPage& page, bool relationButtonsToo)
        : page_(page), relationButtonsToo_(relationButtonsToo) {
        page_.scanning_ = true;
        SetControlsEnabled(false);
        emit page_.ScanningChanged(true);
        page_.answerMemo_->clear();
        page_.answer_.Clear();
        page_.cutNoteShown_ = false;
        page_.answerMemo_->setPlaceholderText(QString());
        page_.refined_.list->clear();
        page_.refined_.state->clear();
        // This is the offset into the answer's text up to which the memo shows it, so it must
        // return to 0 together with answer_.Clear(); a stale offset would lie past the end of the
        // new, shorter text.
        page_.shownAnswerSize_ = 0;
        sinceEvents_.start();
        sinceMemo_.start();
    }

    // Runs on an exception as well. The session lives inside the function given to RunGuarded, so
    // the controls are enabled and scanning_ is false before the exception leaves that function.
    // On the normal path it runs after the refinement, which therefore also works with the
    // controls disabled.
    ~ScanSession() override {
        ShowLabels();
        page_.ShowNewAnswer();
        SetControlsEnabled(true);
        page_.scanning_ = false;
        emit page_.ScanningChanged(false);
    }

    // A copy would end the scan a second time: its destructor would enable the controls and emit
    // ScanningChanged(false) while the scan may still be running.
    ScanSession(const ScanSession&) = delete;
    ScanSession& operator=(const ScanSession&) = delete;

    // True when the stop button ended the scan.
    bool Stopped() const { return latch_.Stopped(); }
    // Shows the latest labels and answer, before what follows the scan.
    void ShowScanned() {
        ShowLabels();
        page_.ShowNewAnswer();
    }

    // The stop button stays enabled between scans, so a press made then must not stop the next
    // scan at its first point.
    void Started() override { page_.stopRequest_ = false; }

    // Only the window's events set the stop request, and they run here: the flag read at every
    // point is current, while the clock is read only every so many points.
    ProgressAnswer Proceed() override {
        if (--pointsToClock_ <= 0) {
            ServeEventsWhenDue();
        }
        // The exchange takes the request and clears it in one step. The refinement that follows
        // reads the same page flag, so a stop spent on the scan does not end the refinement too;
        // the latch is what remembers it for Stopped().
        return latch_.Answer(std::exchange(page_.stopRequest_, false));
    }

    // Only stores the numbers and marks the labels as out of date. Making the text is left to
    // ShowLabels, so a report at every point costs little. A report without a next point shows 0.
    void Report(const ProgressReport& report) override {
        nextPoint_ = report.NextPoint.value_or(0);
        remaining_ = report.Remaining;
        progressShown_ = false;
    }

  private:
    // Spaces the clock's readings about ClockSpacingNs apart whatever a point costs: the count
    // of points between them follows the points' latest pace, growing at most twofold.
    void ServeEventsWhenDue() {
        // Both readings are nanoseconds since sinceEvents_ was last restarted, so their difference
        // is the cost of the latest batch of points. It is raised to at least 1 because it is a
        // divisor.
        const qint64 now = sinceEvents_.nsecsElapsed();
        const qint64 spent = std::max<qint64>(1, now - lastClockNs_);
        // For example, 100 points that took 250000 ns ask for 100 * 1000000 / 250000 = 400, but
        // the twofold limit gives 200. If they took 4000000 ns the count drops to 25 at once, so a
        // sudden run of slow points is answered without delay. The lower bound of 1 keeps the
        // count from sticking at 0, and the product stays far within 64 bits because the count
        // never passes 65536.
        pointsPerClock_ = std::clamp<qint64>(pointsPerClock_ * ClockSpacingNs / spent, 1,
                                             std::min(2 * pointsPerClock_, MaxPointsPerClock));
        pointsToClock_ = pointsPerClock_;
        lastClockNs_ = now;
        if (now >= EventIntervalMs * 1000000) {
            ShowLabels();
            // The labels are set just before, so that this call can paint them. Handlers of the
            // window run inside the scan here, among them a press of the stop button, whose
            // request Proceed reads as soon as this method returns.
            QCoreApplication::processEvents();
            if (sinceMemo_.elapsed() >= memoIntervalMs_) {
                QElapsedTimer cost;
                cost.start();
                page_.ShowNewAnswer();
                // A refresh that took 50 ms puts the next one at least 500 ms away; one that took
                // 20 ms or less leaves the floor of 200 ms. The interval is counted from the end
                // of the refresh, as the timer is restarted after it.
                memoIntervalMs_ = std::max(MemoIntervalMs, MemoCostFactor * cost.elapsed());
                sinceMemo_.restart();
            }
            // The timer restarts after the events and the memo are served, so their time is not
            // charged to the points. The last reading must go back to 0 with it, because it is
            // measured on this same timer.
            sinceEvents_.restart();
            lastClockNs_ = 0;
        }
    }

    void ShowLabels() {
        // Nothing was reported since the labels were last set, so the destructor and ShowScanned
        // can call this freely without rewriting the same text.
        if (progressShown_) {
            return;
        }
        ShowLabelValue(*page_.progress_.nextPoint, CoursePointCaption,
                       QString::fromStdString(ToNumberText(nextPoint_)));
        ShowLabelValue(*page_.progress_.remaining, RemainingCaption,
                       QString::fromStdString(ToNumberText(static_cast<long double>(remaining_))));
        progressShown_ = true;
    }

    // The stop button is left out, as it must work during the scan. The fields of the two sides
    // stay enabled as well, which is why SolveEquation and SolveInequality copy their texts before
    // they start.
    void SetControlsEnabled(bool enabled) {
        for (QGroupBox* group : page_.settingGroups_) {
            group->setEnabled(enabled);
        }
        page_.equation_.solve->setEnabled(enabled);
        page_.inequality_.solve->setEnabled(enabled);
        // Only an inequality scan locks the relation buttons, so the sign on the page keeps
        // matching the question being answered. During an equation scan another relation may be
        // chosen for later.
        if (relationButtonsToo_) {
            for (QPushButton* button : page_.inequality_.relations) {
                button->setEnabled(enabled);
            }
        }
    }

    SolverPage& page_;
    bool relationButtonsToo_;
    QElapsedTimer sinceEvents_;
    QElapsedTimer sinceMemo_;
    qint64 memoIntervalMs_ = MemoIntervalMs;
    qint64 lastClockNs_ = 0;
    qint64 pointsPerClock_ = 1;
    // Starting at 1 makes the first call of Proceed read the clock, which gives the pacing its
    // first measurement.
    qint64 pointsToClock_ = 1;
    double nextPoint_ = 0;
    std::int64_t remaining_ = 0;
    // True at first, so the labels keep what they showed until the first report arrives.
    bool progressShown_ = true;
    StopLatch latch_;
};

// The refinement after a scan: the window stays live, the stop button ends it, and the state
// label shows how far it is once it takes longer than a moment.
class SolverPage::RefinementSession : public WorkProgress {
  public:
    explicit RefinementSession(SolverPage& page) : page_(page) {}

    // Serves the window's events at every call, without the scan's pacing by the clock. The events
    // come before the flag is read, so a stop pressed just now counts in this same answer.
    ProgressAnswer Proceed() override {
        QCoreApplication::processEvents();
        return latch_.Answer(std::exchange(page_.stopRequest_, false));
    }

    void Report(const ProgressReport& report) override {
        // The total is put together from the two counts: 3 done and 7 remaining show as 3 of 10.
        // The text is painted when Proceed next serves the events.
        page_.refined_.state->setText(QStringLiteral("Уточнение: %1 из %2")
                                          .arg(report.Done)
                                          .arg(report.Done + report.Remaining));
    }

    bool Stopped() const { return latch_.Stopped(); }

  private:
    SolverPage& page_;
    StopLatch latch_;
};

// Builds the groups, lays them out, and only then tunes their margins and shows the first count.
// The steps depend on each other: the groups become children of the page when its layout takes
// them, and the count needs its label.
SolverPage::SolverPage(EngineContext& engine, MessageSink& messages, QWidget* parent)
    : QWidget(parent), engine_(engine), messages_(messages), answer_(MemoLimit) {
    auto* left = new QVBoxLayout;
    left->addWidget(CreateEquationGroup());
    left->addWidget(CreateInequalityGroup());
    // The refined roots stand beside the answer, which keeps its own group whole.
    auto* answers = new QHBoxLayout;
    answers->setSpacing(4);
    answers->addWidget(CreateAnswerGroup(), 1);
    answers->addWidget(CreateRefinedGroup(), 1);
    left->addLayout(answers, 1);
    left->addWidget(CreateProgressGroup());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    left->setSpacing(4);
    layout->addLayout(left, 3);
    layout->addWidget(CreateSettingsGroup(), 2);
    // Close rows, so that every group keeps its fields whole in the page's height under a
    // window manager's title bar.
    for (const QGroupBox* group : findChildren<QGroupBox*>()) {
        // findChildren also reaches the groups nested in the settings. Every group must have a
        // layout of its own by now, since the pointer is used without a check.
        group->layout()->setContentsMargins(4, 4, 4, 4);
        group->layout()->setSpacing(2);
    }

    // Has to be called here because the presets selected at start did not run their handlers, so
    // the label still shows 0.
    UpdateVariantCount();
}

QWidget* SolverPage::CreateEquationGroup() {
    auto* group = NewControl<QGroupBox>(QStringLiteral("GroupBox6"), QStringLiteral("Уравнения"));
    equation_.left = Named(new QLineEdit(QStringLiteral("#^2")), controls::EquationLeft,
                           QStringLiteral("Левая часть уравнения"));
    equation_.right = Named(new QLineEdit(QStringLiteral("-1")), controls::EquationRight,
                            QStringLiteral("Правая часть уравнения"));
    for (QLineEdit* side : {equation_.left, equation_.right}) {
        MakeLowerCase(*side);
        AllowLongText(*side);
    }
    equation_.solve =
        NewControl<QPushButton>(controls::SolveEquationButton, QStringLiteral("Решить"));
    connect(equation_.solve, &QPushButton::clicked, this, &SolverPage::SolveEquation);
    // The button must exist before this call, which ties Enter in either field to it.
    EnterPressesButton({equation_.left, equation_.right}, equation_.solve);

    auto* layout = new QHBoxLayout(group);
    layout->addWidget(equation_.left, 1);
    layout->addWidget(NewControl<QLabel>(QStringLiteral("Label4"), QStringLiteral("=")));
    layout->addWidget(equation_.right, 1);
    layout->addWidget(equation_.solve);
    return group;
}

QWidget* SolverPage::CreateInequalityGroup() {
    auto* group =
        NewControl<QGroupBox>(QStringLiteral("GroupBox16"), QStringLiteral("Неравенства"));
    inequality_.left = Named(new QLineEdit(QStringLiteral("#")), controls::InequalityLeft,
                             QStringLiteral("Левая часть неравенства"));
    inequality_.right = Named(new QLineEdit(QStringLiteral("0")), controls::InequalityRight,
                              QStringLiteral("Правая часть неравенства"));
    for (QLineEdit* side : {inequality_.left, inequality_.right}) {
        MakeLowerCase(*side);
        AllowLongText(*side);
    }
    // This first sign is not set through ChooseRelation, so it must agree with the value relation_
    // starts with.
    inequality_.relationSign = NewControl<QLabel>(controls::RelationSignLabel, QStringLiteral(">"));
    inequality_.solve =
        NewControl<QPushButton>(controls::SolveInequalityButton, QStringLiteral("Сравнить"));
    connect(inequality_.solve, &QPushButton::clicked, this, &SolverPage::SolveInequality);
    EnterPressesButton({inequality_.left, inequality_.right}, inequality_.solve);

    auto* sides = new QHBoxLayout;
    sides->addWidget(inequality_.left, 1);
    sides->addWidget(inequality_.relationSign);
    sides->addWidget(inequality_.right, 1);
    sides->addWidget(inequality_.solve);
    auto* relations = new QHBoxLayout;
    const RelationCode codes[] = {RelationCode::Greater, RelationCode::Less,
                                  RelationCode::GreaterOrEqual, RelationCode::LessOrEqual};
    // The codes, the object names and the stored buttons are matched by index, so a relation added
    // or moved in one of the three must be changed in the others.
    for (int n = 0; n < 4; ++n) {
        const QString sign = QString::fromUtf8(RelationSign(codes[n]));
        inequality_.relations[n] = Named(new QPushButton(sign), controls::RelationButtons[n], sign);
        // The code is captured by value, since the array codes is gone when this method returns.
        connect(inequality_.relations[n], &QPushButton::clicked, this,
                [this, code = codes[n]] { ChooseRelation(code); });
        relations->addWidget(inequality_.relations[n]);
    }
    relations->addStretch(1);

    auto* layout = new QVBoxLayout(group);
    layout->addLayout(sides);
    layout->addLayout(relations);
    return group;
}

QWidget* SolverPage::CreateAnswerGroup() {
    auto* group = NewControl<QGroupBox>(QStringLiteral("GroupBox7"), QStringLiteral("Ответ:"));
    answerMemo_ = Named(new AnswerMemo, controls::ScanAnswerMemo, QStringLiteral("Ответ:"));
    // The answers are read and copied, not typed; Tab moves on, so no one is held in the memo.
    answerMemo_->setReadOnly(true);
    // Must come after setReadOnly, which sets the interaction flags itself and would leave out
    // selection by keyboard.
    answerMemo_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    answerMemo_->setTabChangesFocus(true);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(answerMemo_);
    return group;
}

QWidget* SolverPage::CreateProgressGroup() {
    auto* group = NewControl<QGroupBox>(QStringLiteral("GroupBox15"), QStringLiteral("Расчёт"));
    progress_.variantCount = NewValueLabel(controls::VariantCountLabel, VariantCountCaption);
    progress_.remaining = NewValueLabel(controls::RemainingLabel, RemainingCaption);
    progress_.nextPoint = NewValueLabel(controls::NextPointLabel, CoursePointCaption);
    auto* stop = NewControl<QPushButton>(controls::StopButton, QStringLiteral("Остановить расчёт"));
    connect(stop, &QPushButton::clicked, this, &SolverPage::RequestStop);

    auto* layout = new QGridLayout(group);
    layout->addWidget(NewControl<QLabel>(QStringLiteral("Label5"), VariantCountCaption), 0, 0);
    layout->addWidget(progress_.variantCount, 0, 1);
    layout->addWidget(NewControl<QLabel>(QStringLiteral("Label7"), RemainingCaption), 1, 0);
    layout->addWidget(progress_.remaining, 1, 1);
    layout->addWidget(NewControl<QLabel>(QStringLiteral("Label8"), CoursePointCaption), 2, 0);
    layout->addWidget(progress_.nextPoint, 2, 1);
    // The stop button spans the three rows of labels in a column of its own.
    layout->addWidget(stop, 0, 2, 3, 1);
    layout->setColumnStretch(1, 1);
    return group;
}

QWidget* SolverPage::CreateRefinedGroup() {
    const QString caption = QStringLiteral("Корни");
    refined_.group = NewControl<QGroupBox>(QStringLiteral("RefinedGroup"), caption);
    refined_.list = Named(new QListWidget, QStringLiteral("RefinedList"), caption,
                          QStringLiteral("Корни, уточнённые до 15 знаков после расчёта; "
                                         "Ctrl+C копирует выделенные строки"));
    refined_.list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // As tall as the answer beside it, which decides the height.
    refined_.list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    auto* copy = new QAction(QStringLiteral("Копировать"), refined_.list);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut works only while the list has the focus, so Ctrl+C in the answer memo or in a
    // field keeps its own meaning.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &SolverPage::CopyRefinedLines);
    refined_.list->addAction(copy);
    refined_.list->setContextMenuPolicy(Qt::ActionsContextMenu);
    refined_.state = new QLabel;
    refined_.state->setObjectName(QStringLiteral("RefinementStateLabel"));
    auto* layout = new QVBoxLayout(refined_.group);
    layout->addWidget(refined_.list, 1);
    layout->addWidget(refined_.state);
    return refined_.group;
}

QWidget* SolverPage::CreateSettingsGroup() {
    auto* group =
        NewControl<QGroupBox>(QStringLiteral("GroupBox8"), QStringLiteral("Настройки расчёта"));
    // A scan disables these four groups through this array, so a new group of settings belongs in
    // it too. The index is not the place on the page: group 1, the angle mode, goes below the
    // other three.
    settingGroups_[0] = CreateIntervalGroup();
    settingGroups_[1] = CreateAngleGroup();
    settingGroups_[2] = CreateStepGroup();
    settingGroups_[3] = CreateRoundingGroup();
    auto* layout = new QGridLayout(group);
    // Interval, step and rounding side by side: stacked, they would not fit the page's height.
    layout->addWidget(settingGroups_[0], 0, 0);
    layout->addWidget(settingGroups_[2], 0, 1);
    layout->addWidget(settingGroups_[3], 0, 2);
    layout->addWidget(settingGroups_[1], 1, 0, 1, 3);
    layout->setRowStretch(2, 1);
    return group;
}

QGroupBox* SolverPage::CreateIntervalGroup() {
    auto* group = NewControl<QGroupBox>(controls::IntervalGroup, QStringLiteral("Промежуток"));
    auto* layout = new QGridLayout(group);
    int row = 0;
    for (QRadioButton* radio : NewPresetRadios(IntervalPresets, controls::IntervalPresetRadios,
                                               "-100...100", [this](const IntervalPreset& preset) {
                                                   settings_.ScanMin = preset.ScanMin;
                                                   settings_.ScanMax = preset.ScanMax;
                                                   // Both ends are written before the count is taken;
                                                   // otherwise it would mix the new minimum with the
                                                   // old maximum.
                                                   UpdateVariantCount();
                                               })) {
        layout->addWidget(radio, row++, 0, 1, 2);
    }
    typed_.intervalFrom = Named(new QLineEdit(QStringLiteral("-100")), controls::IntervalFromEdit,
                                QStringLiteral("От"), QStringLiteral("Минимум интервала"));
    typed_.intervalTo = Named(new QLineEdit(QStringLiteral("100")), controls::IntervalToEdit,
                              QStringLiteral("до"), QStringLiteral("Максимум интервала"));
    auto* apply = NewControl<QPushButton>(controls::IntervalApply, QStringLiteral("Задать"));
    connect(apply, &QPushButton::clicked, this, &SolverPage::ApplyTypedInterval);
    // The typed fields start at row 6, which leaves rows 0 to 5 for the presets. A seventh preset
    // would land on the same row as this label.
    layout->addWidget(NewControl<QLabel>(QStringLiteral("Label35"), QStringLiteral("От")), 6, 0);
    layout->addWidget(typed_.intervalFrom, 6, 1);
    layout->addWidget(NewControl<QLabel>(QStringLiteral("Label36"), QStringLiteral("до")), 7, 0);
    layout->addWidget(typed_.intervalTo, 7, 1);
    layout->addWidget(apply, 8, 0, 1, 2);
    return group;
}

QGroupBox* SolverPage::CreateStepGroup() {
    auto* group = NewControl<QGroupBox>(controls::StepGroup, QStringLiteral("Цена деления"));
    auto* layout = new QVBoxLayout(group);
    for (QRadioButton* radio : NewPresetRadios(StepPresets, controls::StepPresetRadios, "1",
                                               [this](const StepPreset& preset) {
                                                   settings_.ScanStep = preset.ScanStep;
                                                   UpdateVariantCount();
                                               })) {
        layout->addWidget(radio);
    }
    typed_.step = Named(new QLineEdit(QStringLiteral("1")), controls::StepEdit,
                        QStringLiteral("Цена деления"), QStringLiteral("Задать цену деления"));
    auto* apply = NewControl<QPushButton>(controls::StepApply, QStringLiteral("Задать"));
    connect(apply, &QPushButton::clicked, this, &SolverPage::ApplyTypedStep);
    layout->addWidget(typed_.step);
    layout->addWidget(apply);
    return group;
}

QGroupBox* SolverPage::CreateRoundingGroup() {
    auto* group = NewControl<QGroupBox>(controls::RoundingGroup, QStringLiteral("Округление до"));
    auto* layout = new QVBoxLayout(group);
    for (QRadioButton* radio : NewPresetRadios(RoundingPresets, controls::RoundingPresetRadios,
                                               "без", [this](const RoundingPreset& preset) {
                                                   settings_.RoundingFactor = preset.RoundingFactor;
                                                   UpdateVariantCount();
                                               })) {
        layout->addWidget(radio);
    }
    const QString places = QStringLiteral("Количество нулей");
    typed_.places = Named(new QLineEdit(QStringLiteral("1")), controls::PlacesEdit, places,
                          QStringLiteral("Задайте количество нулей после запятой"));
    auto* apply = NewControl<QPushButton>(controls::PlacesApply, QStringLiteral("Задать"));
    connect(apply, &QPushButton::clicked, this, &SolverPage::ApplyTypedPlaces);
    layout->addWidget(NewControl<QLabel>(QStringLiteral("Label34"), places));
    layout->addWidget(typed_.places);
    layout->addWidget(apply);
    return group;
}

QGroupBox* SolverPage::CreateAngleGroup() {
    auto* group = NewControl<QGroupBox>(controls::AngleModeGroup, QStringLiteral("Настойки"));
    // The page does not change the engine's mode itself; it only passes the choice on as a signal.
    // NewAngleModeChoice selects degrees before it connects the handlers, so no signal is sent
    // while the page is being built.
    angleMode_ =
        NewAngleModeChoice(QStringLiteral("RadioButton21"), QStringLiteral("RadioButton20"),
                           [this](AngleUnit mode) { emit AngleModeClicked(mode); });
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(angleMode_.radians);
    layout->addWidget(angleMode_.degrees);
    layout->addStretch(1);
    return group;
}

// Guarded on its own because the constructor and the preset buttons call it outside any guard. The
// count is worked out before the label is touched, so a failure leaves the previous number
// standing.
void SolverPage::UpdateVariantCount() {
    RunGuarded(messages_, [this] {
        ShowLabelValue(*progress_.variantCount, VariantCountCaption,
                       QString::number(VariantCount(settings_)));
    });
}

void SolverPage::ApplyTypedInterval() {
    RunGuarded(messages_, [this] {
        // The namespace is spelled out because the member of the same name hides the free
        // function. If the typed text makes it throw, the count is not refreshed.
        tsifrant::ApplyTypedInterval(settings_, Utf8(typed_.intervalFrom), Utf8(typed_.intervalTo));
        UpdateVariantCount();
    });
}

void SolverPage::ApplyTypedStep() {
    RunGuarded(messages_, [this] {
        tsifrant::ApplyTypedStep(settings_, Utf8(typed_.step));
        UpdateVariantCount();
    });
}

void SolverPage::ApplyTypedPlaces() {
    RunGuarded(messages_, [this] {
        // A false result means too many places were asked for: the user gets the message and the
        // count stays as it was.
        if (!tsifrant::ApplyTypedPlaces(settings_, Utf8(typed_.places))) {
            messages_.ShowMessage(QString::fromUtf8(TooManyPlacesMessage));
            return;
        }
        UpdateVariantCount();
    });
}

void SolverPage::ChooseRelation(RelationCode relation) {
    relation_ = relation;
    inequality_.relationSign->setText(QString::fromUtf8(RelationSign(relation)));
}

// Copies the two sides and the settings first, since events served during the scan may change the
// fields. The refinement uses the same copies, so it works on the question that was scanned. The
// scan fills candidates and the refinement reads them; capturing locals by reference works because
// RunScan calls both functions before it returns.
void SolverPage::SolveEquation() {
    const std::string left = Utf8(equation_.left);
    const std::string right = Utf8(equation_.right);
    const ScanSettings settings = settings_;
    RootCandidates candidates;
    RunScan(
        SolverScan::Equation, false,
        [&](WorkProgress& progress, const AnswerSink& answer) {
            tsifrant::SolveEquation(
                engine_, left, right, settings, progress,
                [&answer](double x) { answer(MatchPiece(x)); }, &candidates);
        },
        [&](WorkProgress& progress) {
            RefinedList refined;
            for (const Root& root :
                 RefineEquationRoots(engine_, left, right, candidates, progress)) {
                refined.lines << QString::fromStdString(RootLine(root));
            }
            // The number of candidates that were not kept for refinement; RunScan tells it to the
            // user under the list.
            refined.left = candidates.Left();
            return refined;
        });
}

// Follows the same two steps as SolveEquation, with the relation copied too. Here ends gathers
// what the refinement needs, while kept holds the runs themselves, so that each line can show the
// run as found beside its refined ends.
void SolverPage::SolveInequality() {
    const std::string left = Utf8(inequality_.left);
    const std::string right = Utf8(inequality_.right);
    const RelationCode relation = relation_;
    const ScanSettings settings = settings_;
    RunEnds ends;
    // The runs whose ends are refined, as the scan found them.
    std::vector<FoundRun> kept;
    RunScan(
        SolverScan::Inequality, true,
        [&](WorkProgress& progress, const AnswerSink& answer) {
            tsifrant::SolveInequality(
                engine_, left, right, relation, settings, progress,
                [&](const FoundRun& run) {
                    // Runs past the limit still reach the answer; they are only left out of the
                    // list. The place in kept must match the place in the result of Refine,
                    // because the two are paired by index below.
                    if (kept.size() < RefinedPlacesLimit) {
                        kept.push_back(run);
                    }
                    answer(RunPiece(run));
                },
                &ends);
        },
        [&](WorkProgress& progress) {
            const std::vector<RefinedRun> refined =
                ends.Refine(engine_, left, right, relation, progress);
            RefinedList lines;
            // Bounded by both sizes, since the refinement may give back fewer runs than were kept,
            // for example when it is stopped.
            for (std::size_t n = 0; n < kept.size() && n < refined.size(); ++n) {
                lines.lines << QString::fromStdString(RunLine(kept[n], refined[n]));
            }
            lines.left = ends.Left();
            return lines;
        });
}

// The common path of both solvers: refuse or start, run scan into answer_, show what it found,
// then run refine and fill the list beside the answer. The two functions are called one after the
// other on the window's own thread, and the page stays live only through the events the sessions
// serve.
void SolverPage::RunScan(SolverScan kind, bool relationButtonsToo, const Scan& scan,
                         const Refine& refine) {
    // The solve buttons and their actions are disabled during a scan; a request that comes
    // all the same must not start a scan inside the running one.
    if (scanning_) {
        return;
    }
    if (const std::optional<std::string> refusal = ScanRefusal(settings_)) {
        // No answer of the scan before stands under the question just refused.
        ClearScanResults();
        messages_.ShowMessage(QString::fromStdString(*refusal));
        return;
    }
    RunGuarded(messages_, [&] {
        // Declared first so that it is destroyed last: the cut note is added before the session
        // shows the final state and enables the controls.
        ScanSession session(*this, relationButtonsToo);
        // Covers a scan that ends by an exception, whose answer so far still gets its note. After
        // a normal scan the direct call below has shown it already, and this one does nothing.
        const auto showCutNote = qScopeGuard([&] { ShowCutNote(kind); });
        scan(session, [this](std::string_view piece) { answer_.Add(piece); });
        // The memo itself stays empty; the note is shown greyed in its place.
        if (answer_.Text().empty() && answer_.Left() == 0) {
            answerMemo_->setPlaceholderText(
                QString::fromStdString(NothingFoundNote(kind, session.Stopped())));
        }
        session.ShowScanned();
        ShowCutNote(kind);
        const QString caption =
            kind == SolverScan::Equation ? QStringLiteral("Корни") : QStringLiteral("Промежутки");
        refined_.group->setTitle(caption);
        refined_.list->setAccessibleName(caption);
        // The scan's session is still alive here, so the controls stay disabled and a new scan is
        // refused until the refinement is over. It runs even when the scan was stopped, on the
        // places found up to then.
        RefinementSession refinement(*this);
        const RefinedList refined = refine(refinement);
        refined_.list->addItems(refined.lines);
        // A placeholder here means that no point of the grid matched. If the refinement found
        // something all the same, the note that nothing was found would contradict the list, so
        // another one takes its place.
        if (!answerMemo_->placeholderText().isEmpty() && !refined.lines.isEmpty()) {
            answerMemo_->setPlaceholderText(
                QString::fromStdString(NoGridPointNote(session.Stopped())));
        }
        QString state = refinement.Stopped() ? QStringLiteral("Уточнение остановлено") : QString();
        // The two remarks can stand together, joined by a full stop. When neither applies the
        // state is empty, and setting it wipes the last progress text of the refinement.
        if (refined.left > 0) {
            state += (state.isEmpty() ? QString() : QStringLiteral(". ")) +
                     QStringLiteral("Уточнены первые %1; не уточнено: %2")
                         .arg(RefinedPlacesLimit)
                         .arg(refined.left);
        }
        refined_.state->setText(state);
    });
}

// Clears what the start of a session clears in the answer and the list, and also sets the progress
// labels to 0, as no scan follows that would report new values.
void SolverPage::ClearScanResults() {
    answerMemo_->clear();
    answerMemo_->setPlaceholderText(QString());
    answer_.Clear();
    shownAnswerSize_ = 0;
    refined_.list->clear();
    refined_.state->clear();
    ShowLabelValue(*progress_.nextPoint, CoursePointCaption, QStringLiteral("0"));
    ShowLabelValue(*progress_.remaining, RemainingCaption, QStringLiteral("0"));
}

void SolverPage::CopyRefinedLines() {
    QStringList lines;
    // Walks the rows from top to bottom because selectedItems() promises no such order. With rows
    // 1 and 3 of five selected, those two are copied in that order; with nothing selected, all
    // five are.
    for (int row = 0; row < refined_.list->count(); ++row) {
        const QListWidgetItem* item = refined_.list->item(row);
        if (item->isSelected() || refined_.list->selectedItems().isEmpty()) {
            lines << item->text();
        }
    }
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void SolverPage::ShowNewAnswer() {
    const std::string& answer = answer_.Text();
    if (answer.size() == shownAnswerSize_) {
        return;
    }
    // Appends only the part not shown yet: with 500 bytes shown of 740, the last 240 are added.
    // This relies on the text only growing between clearings; an offset past its end would make
    // substr throw.
    answerMemo_->AppendAnswer(QString::fromStdString(answer.substr(shownAnswerSize_)));
    shownAnswerSize_ = answer.size();
}

void SolverPage::ShowCutNote(SolverScan kind) {
    if (answer_.Left() == 0 || cutNoteShown_) {
        return;
    }
    // Set before the note is written and reset when the next session starts, so an answer gets the
    // note once although RunScan asks for it twice.
    cutNoteShown_ = true;
    // The rest of the kept answer has to go in first, since the note is appended below whatever
    // the memo holds at that moment.
    ShowNewAnswer();
    answerMemo_->AppendLine(QString::fromStdString(CutAnswerNote(kind, MemoLimit, answer_.Left())));
}

}  // namespace tsifrant
