#include "solver_page.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "control_naming.h"
#include "enter_presses_button.h"
#include "equation_solver.h"
#include "guarded_handler.h"
#include "inequality_solver.h"
#include "long_text_field.h"
#include "lower_case_validator.h"
#include "number_text.h"
#include "radio_choice.h"
#include "standing_step.h"

namespace tsifrant {

namespace {

// How often a running scan lets the window serve its events and refreshes the labels, and how
// often at least it brings the answer memo up to date.
constexpr qint64 EventIntervalMs = 20;
constexpr qint64 MemoIntervalMs = 200;
// Captions of the progress labels, read out with their values.
const QString VariantCountCaption = QStringLiteral("Всего вариантов:");
const QString RemainingCaption = QStringLiteral("Осталось расчитать:");
const QString CoursePointCaption = QStringLiteral("Ход расчёта:");

// The answer is one line, and showing more of it costs more the longer it grows; refreshes
// spaced by this many times their own cost keep the scan near its own pace.
constexpr qint64 MemoCostFactor = 10;

std::string Utf8(const QLineEdit* edit) {
    return edit->text().toStdString();
}

QLabel* NewLabel(const QString& name, const QString& caption) {
    return Named(new QLabel(caption), name, caption);
}

// A label that shows a value, 0 at start, after the caption label.
QLabel* NewValueLabel(const QString& name, const QString& caption) {
    auto* label = new QLabel;
    label->setObjectName(name);
    ShowLabelValue(*label, caption, QStringLiteral("0"));
    return label;
}

QGroupBox* NewGroup(const QString& name, const QString& caption) {
    return Named(new QGroupBox(caption), name, caption);
}

}  // namespace

// One running scan: the page's progress step while it runs, and on every exit, however the
// scan ends, the latest labels and answer shown and the controls enabled again.
class SolverPage::ScanSession : public ScanProgress {
  public:
    ScanSession(SolverPage& page, bool relation_buttons_too)
        : page_(page), relationButtonsToo_(relation_buttons_too) {
        page_.scanning_ = true;
        SetControlsEnabled(false);
        emit page_.ScanningChanged(true);
        page_.Memo2_->clear();
        page_.shownAnswerSize_ = 0;
        sinceEvents_.start();
        sinceMemo_.start();
    }

    ~ScanSession() override {
        ShowLabels();
        page_.ShowNewAnswer();
        SetControlsEnabled(true);
        page_.scanning_ = false;
        emit page_.ScanningChanged(false);
    }

    ScanSession(const ScanSession&) = delete;
    ScanSession& operator=(const ScanSession&) = delete;

    void ScanStarted() override { page_.stopRequest_ = false; }

    bool StopRequested() override {
        if (sinceEvents_.elapsed() >= EventIntervalMs) {
            ShowLabels();
            QCoreApplication::processEvents();
            if (sinceMemo_.elapsed() >= memoIntervalMs_) {
                QElapsedTimer cost;
                cost.start();
                page_.ShowNewAnswer();
                memoIntervalMs_ = std::max(MemoIntervalMs, MemoCostFactor * cost.elapsed());
                sinceMemo_.restart();
            }
            sinceEvents_.restart();
        }
        if (!page_.stopRequest_) {
            return false;
        }
        page_.stopRequest_ = false;
        return true;
    }

    void ShowProgress(double next_point, std::int64_t remaining) override {
        nextPoint_ = next_point;
        remaining_ = remaining;
        progressShown_ = false;
    }

  private:
    void ShowLabels() {
        if (progressShown_) {
            return;
        }
        ShowLabelValue(*page_.Label29_, CoursePointCaption,
                       QString::fromStdString(ToNumberText(nextPoint_)));
        ShowLabelValue(*page_.Label30_, RemainingCaption,
                       QString::fromStdString(ToNumberText(static_cast<long double>(remaining_))));
        progressShown_ = true;
    }

    void SetControlsEnabled(bool enabled) {
        for (QGroupBox* group : page_.SettingGroups_) {
            group->setEnabled(enabled);
        }
        page_.Button13_->setEnabled(enabled);
        page_.Button30_->setEnabled(enabled);
        if (relationButtonsToo_) {
            for (QPushButton* button : page_.RelationButtons_) {
                button->setEnabled(enabled);
            }
        }
    }

    SolverPage& page_;
    bool relationButtonsToo_;
    QElapsedTimer sinceEvents_;
    QElapsedTimer sinceMemo_;
    qint64 memoIntervalMs_ = MemoIntervalMs;
    double nextPoint_ = 0;
    std::int64_t remaining_ = 0;
    bool progressShown_ = true;
};

SolverPage::SolverPage(EngineContext& engine, MessageSink& messages, QWidget* parent)
    : QWidget(parent), engine_(engine), messages_(messages) {
    auto* left = new QVBoxLayout;
    left->addWidget(CreateEquationGroup());
    left->addWidget(CreateInequalityGroup());
    left->addWidget(CreateAnswerGroup(), 1);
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
        group->layout()->setContentsMargins(4, 4, 4, 4);
        group->layout()->setSpacing(2);
    }

    UpdateVariantCount();
}

QWidget* SolverPage::CreateEquationGroup() {
    auto* group = NewGroup(QStringLiteral("GroupBox6"), QStringLiteral("Уравнения"));
    Edit4_ = Named(new QLineEdit(QStringLiteral("#^2")), QStringLiteral("Edit4"),
                   QStringLiteral("Левая часть уравнения"));
    Edit5_ = Named(new QLineEdit(QStringLiteral("-1")), QStringLiteral("Edit5"),
                   QStringLiteral("Правая часть уравнения"));
    MakeLowerCase(*Edit4_);
    MakeLowerCase(*Edit5_);
    for (QLineEdit* side : {Edit4_, Edit5_}) {
        AllowLongText(*side);
    }
    Button13_ = Named(new QPushButton(QStringLiteral("Решить")), QStringLiteral("Button13"),
                      QStringLiteral("Решить"));
    connect(Button13_, &QPushButton::clicked, this, &SolverPage::SolveEquation);
    EnterPressesButton({Edit4_, Edit5_}, Button13_);

    auto* layout = new QHBoxLayout(group);
    layout->addWidget(Edit4_, 1);
    layout->addWidget(NewLabel(QStringLiteral("Label4"), QStringLiteral("=")));
    layout->addWidget(Edit5_, 1);
    layout->addWidget(Button13_);
    return group;
}

QWidget* SolverPage::CreateInequalityGroup() {
    auto* group = NewGroup(QStringLiteral("GroupBox16"), QStringLiteral("Неравенства"));
    Edit6_ = Named(new QLineEdit(QStringLiteral("#")), QStringLiteral("Edit6"),
                   QStringLiteral("Левая часть неравенства"));
    Edit7_ = Named(new QLineEdit(QStringLiteral("0")), QStringLiteral("Edit7"),
                   QStringLiteral("Правая часть неравенства"));
    MakeLowerCase(*Edit6_);
    MakeLowerCase(*Edit7_);
    for (QLineEdit* side : {Edit6_, Edit7_}) {
        AllowLongText(*side);
    }
    Label9_ = NewLabel(QStringLiteral("Label9"), QStringLiteral(">"));
    Button30_ = Named(new QPushButton(QStringLiteral("Сравнить")), QStringLiteral("Button30"),
                      QStringLiteral("Сравнить"));
    connect(Button30_, &QPushButton::clicked, this, &SolverPage::SolveInequality);
    EnterPressesButton({Edit6_, Edit7_}, Button30_);

    auto* sides = new QHBoxLayout;
    sides->addWidget(Edit6_, 1);
    sides->addWidget(Label9_);
    sides->addWidget(Edit7_, 1);
    sides->addWidget(Button30_);
    auto* relations = new QHBoxLayout;
    const RelationCode codes[] = {RelationCode::Greater, RelationCode::Less,
                                  RelationCode::GreaterOrEqual, RelationCode::LessOrEqual};
    for (int n = 0; n < 4; ++n) {
        const QString sign = QString::fromUtf8(RelationSign(codes[n]));
        RelationButtons_[n] =
            Named(new QPushButton(sign), QStringLiteral("Button%1").arg(31 + n), sign);
        connect(RelationButtons_[n], &QPushButton::clicked, this,
                [this, code = codes[n]] { ChooseRelation(code); });
        relations->addWidget(RelationButtons_[n]);
    }
    relations->addStretch(1);

    auto* layout = new QVBoxLayout(group);
    layout->addLayout(sides);
    layout->addLayout(relations);
    return group;
}

QWidget* SolverPage::CreateAnswerGroup() {
    auto* group = NewGroup(QStringLiteral("GroupBox7"), QStringLiteral("Ответ:"));
    Memo2_ = Named(new QPlainTextEdit, QStringLiteral("Memo2"), QStringLiteral("Ответ:"));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(Memo2_);
    return group;
}

QWidget* SolverPage::CreateProgressGroup() {
    auto* group = NewGroup(QStringLiteral("GroupBox15"), QStringLiteral("Расчёт"));
    const QString& total = VariantCountCaption;
    const QString& left = RemainingCaption;
    const QString& course = CoursePointCaption;
    Label6_ = NewValueLabel(QStringLiteral("Label6"), total);
    Label30_ = NewValueLabel(QStringLiteral("Label30"), left);
    Label29_ = NewValueLabel(QStringLiteral("Label29"), course);
    auto* stop = Named(new QPushButton(QStringLiteral("Остановить расчёт")),
                       QStringLiteral("Button44"), QStringLiteral("Остановить расчёт"));
    connect(stop, &QPushButton::clicked, this, &SolverPage::RequestStop);

    auto* layout = new QGridLayout(group);
    layout->addWidget(NewLabel(QStringLiteral("Label5"), total), 0, 0);
    layout->addWidget(Label6_, 0, 1);
    layout->addWidget(NewLabel(QStringLiteral("Label7"), left), 1, 0);
    layout->addWidget(Label30_, 1, 1);
    layout->addWidget(NewLabel(QStringLiteral("Label8"), course), 2, 0);
    layout->addWidget(Label29_, 2, 1);
    layout->addWidget(stop, 0, 2, 3, 1);
    layout->setColumnStretch(1, 1);
    return group;
}

QWidget* SolverPage::CreateSettingsGroup() {
    auto* group = NewGroup(QStringLiteral("GroupBox8"), QStringLiteral("Настройки расчёта"));
    SettingGroups_[0] = CreateIntervalGroup();
    SettingGroups_[1] = CreateAngleGroup();
    SettingGroups_[2] = CreateStepGroup();
    SettingGroups_[3] = CreateRoundingGroup();
    auto* layout = new QGridLayout(group);
    // Interval, step and rounding side by side: stacked, they would not fit the page's height.
    layout->addWidget(SettingGroups_[0], 0, 0);
    layout->addWidget(SettingGroups_[2], 0, 1);
    layout->addWidget(SettingGroups_[3], 0, 2);
    layout->addWidget(SettingGroups_[1], 1, 0, 1, 3);
    layout->setRowStretch(2, 1);
    return group;
}

QGroupBox* SolverPage::CreateIntervalGroup() {
    auto* group = NewGroup(QStringLiteral("GroupBox11"), QStringLiteral("Промежуток"));
    auto* layout = new QGridLayout(group);
    const int numbers[] = {7, 23, 6, 5, 22, 8};
    for (int n = 0; n < 6; ++n) {
        const IntervalPreset& preset = IntervalPresets[n];
        const QString caption = QString::fromUtf8(preset.Caption);
        auto* radio = Named(new QRadioButton(caption),
                            QStringLiteral("RadioButton%1").arg(numbers[n]), caption);
        radio->setChecked(numbers[n] == 6);
        OnChecked(radio, [this, &preset] {
            settings_.ScanMin = preset.ScanMin;
            settings_.ScanMax = preset.ScanMax;
            UpdateVariantCount();
        });
        layout->addWidget(radio, n, 0, 1, 2);
    }
    Edit8_ = Named(new QLineEdit(QStringLiteral("-100")), QStringLiteral("Edit8"),
                   QStringLiteral("От"), QStringLiteral("Минимум интервала"));
    Edit9_ = Named(new QLineEdit(QStringLiteral("100")), QStringLiteral("Edit9"),
                   QStringLiteral("до"), QStringLiteral("Максимум интервала"));
    auto* apply = Named(new QPushButton(QStringLiteral("Задать")), QStringLiteral("Button36"),
                        QStringLiteral("Задать"));
    connect(apply, &QPushButton::clicked, this, &SolverPage::Button36Click);
    layout->addWidget(NewLabel(QStringLiteral("Label35"), QStringLiteral("От")), 6, 0);
    layout->addWidget(Edit8_, 6, 1);
    layout->addWidget(NewLabel(QStringLiteral("Label36"), QStringLiteral("до")), 7, 0);
    layout->addWidget(Edit9_, 7, 1);
    layout->addWidget(apply, 8, 0, 1, 2);
    return group;
}

QGroupBox* SolverPage::CreateStepGroup() {
    auto* group = NewGroup(QStringLiteral("GroupBox12"), QStringLiteral("Цена деления"));
    auto* layout = new QVBoxLayout(group);
    const int numbers[] = {18, 9, 10, 11, 12, 13};
    for (int n = 0; n < 6; ++n) {
        const StepPreset& preset = StepPresets[n];
        const QString caption = QString::fromUtf8(preset.Caption);
        auto* radio = Named(new QRadioButton(caption),
                            QStringLiteral("RadioButton%1").arg(numbers[n]), caption);
        radio->setChecked(numbers[n] == 13);
        OnChecked(radio, [this, &preset] {
            settings_.ScanStep = preset.ScanStep;
            UpdateVariantCount();
        });
        layout->addWidget(radio);
    }
    Edit10_ = Named(new QLineEdit(QStringLiteral("1")), QStringLiteral("Edit10"),
                    QStringLiteral("Цена деления"), QStringLiteral("Задать цену деления"));
    auto* apply = Named(new QPushButton(QStringLiteral("Задать")), QStringLiteral("Button35"),
                        QStringLiteral("Задать"));
    connect(apply, &QPushButton::clicked, this, &SolverPage::Button35Click);
    layout->addWidget(Edit10_);
    layout->addWidget(apply);
    return group;
}

QGroupBox* SolverPage::CreateRoundingGroup() {
    auto* group = NewGroup(QStringLiteral("GroupBox13"), QStringLiteral("Округление до"));
    auto* layout = new QVBoxLayout(group);
    const int numbers[] = {19, 17, 14, 15, 16};
    for (int n = 0; n < 5; ++n) {
        const RoundingPreset& preset = RoundingPresets[n];
        const QString caption = QString::fromUtf8(preset.Caption);
        auto* radio = Named(new QRadioButton(caption),
                            QStringLiteral("RadioButton%1").arg(numbers[n]), caption);
        radio->setChecked(numbers[n] == 19);
        OnChecked(radio, [this, &preset] {
            settings_.RoundingFactor = preset.RoundingFactor;
            UpdateVariantCount();
        });
        layout->addWidget(radio);
    }
    const QString places = QStringLiteral("Количество нулей");
    Edit26_ = Named(new QLineEdit(QStringLiteral("1")), QStringLiteral("Edit26"), places,
                    QStringLiteral("Задайте количество нулей после запятой"));
    auto* apply = Named(new QPushButton(QStringLiteral("Задать")), QStringLiteral("Button48"),
                        QStringLiteral("Задать"));
    connect(apply, &QPushButton::clicked, this, &SolverPage::Button48Click);
    layout->addWidget(NewLabel(QStringLiteral("Label34"), places));
    layout->addWidget(Edit26_);
    layout->addWidget(apply);
    return group;
}

QGroupBox* SolverPage::CreateAngleGroup() {
    auto* group = NewGroup(QStringLiteral("GroupBox14"), QStringLiteral("Настойки"));
    RadioButton20_ = Named(new QRadioButton(QStringLiteral("Радианы")),
                           QStringLiteral("RadioButton20"), QStringLiteral("Радианы"));
    RadioButton21_ = Named(new QRadioButton(QStringLiteral("Градусы")),
                           QStringLiteral("RadioButton21"), QStringLiteral("Градусы"));
    RadioButton21_->setChecked(true);
    OnChecked(RadioButton20_, [this] { emit AngleModeClicked(Radians); });
    OnChecked(RadioButton21_, [this] { emit AngleModeClicked(Degrees); });
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(RadioButton20_);
    layout->addWidget(RadioButton21_);
    layout->addStretch(1);
    return group;
}

bool SolverPage::IsScanning() const {
    return scanning_;
}

void SolverPage::ShowAngleMode(int mode) {
    // The handler that shows the mode is running already.
    QRadioButton* shown = mode == Radians ? RadioButton20_ : RadioButton21_;
    const QSignalBlocker quiet(shown);
    shown->setChecked(true);
}

void SolverPage::UpdateVariantCount() {
    RunGuarded(messages_, [this] {
        ShowLabelValue(*Label6_, VariantCountCaption, QString::number(VariantCount(settings_)));
    });
}

void SolverPage::Button36Click() {
    RunGuarded(messages_, [this] {
        ApplyTypedInterval(settings_, Utf8(Edit8_), Utf8(Edit9_));
        UpdateVariantCount();
    });
}

void SolverPage::Button35Click() {
    RunGuarded(messages_, [this] {
        ApplyTypedStep(settings_, Utf8(Edit10_));
        UpdateVariantCount();
    });
}

void SolverPage::Button48Click() {
    RunGuarded(messages_, [this] {
        if (!ApplyTypedPlaces(settings_, Utf8(Edit26_))) {
            messages_.ShowMessage(QString::fromUtf8(TooManyPlacesMessage));
            return;
        }
        UpdateVariantCount();
    });
}

void SolverPage::ChooseRelation(RelationCode relation) {
    relation_ = relation;
    Label9_->setText(QString::fromUtf8(RelationSign(relation)));
}

void SolverPage::SolveEquation() {
    const std::string left = Utf8(Edit4_);
    const std::string right = Utf8(Edit5_);
    const ScanSettings settings = settings_;
    RunScan(false, [&](ScanProgress& progress, std::string& answer) {
        tsifrant::SolveEquation(engine_, left, right, settings, progress, answer);
    });
}

void SolverPage::SolveInequality() {
    const std::string left = Utf8(Edit6_);
    const std::string right = Utf8(Edit7_);
    const RelationCode relation = relation_;
    const ScanSettings settings = settings_;
    RunScan(true, [&](ScanProgress& progress, std::string& answer) {
        tsifrant::SolveInequality(engine_, left, right, relation, settings, progress, answer);
    });
}

void SolverPage::RequestStop() {
    stopRequest_ = true;
}

void SolverPage::RunScan(bool relation_buttons_too, const Scan& scan) {
    // The solve buttons and their actions are disabled during a scan; a request that comes
    // all the same must not start a scan inside the running one.
    if (scanning_) {
        return;
    }
    if (const std::optional<std::string> refusal = StandingStepMessage(settings_)) {
        messages_.ShowMessage(QString::fromStdString(*refusal));
        return;
    }
    RunGuarded(messages_, [&] {
        ScanSession session(*this, relation_buttons_too);
        scan(session, answer_);
    });
}

void SolverPage::ShowNewAnswer() {
    if (answer_.size() == shownAnswerSize_) {
        return;
    }
    QTextCursor end(Memo2_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString::fromStdString(answer_.substr(shownAnswerSize_)));
    shownAnswerSize_ = answer_.size();
}

}  // namespace tsifrant
