// SPDX-License-Identifier: GPL-3.0-or-later
#include "function_page.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "control_names.h"
#include "control_naming.h"
#include "enter_presses_button.h"
#include "function_creation.h"
#include "function_trial.h"
#include "guarded_handler.h"
#include "list_group.h"
#include "long_text_field.h"
#include "lower_case_validator.h"
#include "radio_choice.h"

namespace tsifrant {

// Lets the user define a function and lists the functions made. The fields feed CreateFunction,
// which is held back, by the disabled button and by its own test, until ChooseRangeKind has stored
// a range kind. The function is built and tried in a copy of the engine; on success one table
// entry goes into the shared engine, FunctionCreated is emitted and the memo gets a line. The
// engine and the message sink are held by reference, so both must outlive the page.
FunctionPage::FunctionPage(EngineContext& engine, MessageSink& messages, QWidget* parent)
    : QWidget(parent), engine_(engine), messages_(messages) {
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(CreateDefinitionGroup(), 1);
    layout->addWidget(CreateCreatedGroup(), 1);
}

// Fills fields_, rangeShape_ and createButton_, which the handlers later use without a null test.
// The form layout gives the widgets their parent, so Qt deletes them with the group.
QWidget* FunctionPage::CreateDefinitionGroup() {
    auto* group =
        NewControl<QGroupBox>(QStringLiteral("GroupBox17"), QStringLiteral("Создание функции"));
    auto* form = new QFormLayout(group);

    // One field with its label; the label names the field for assistive technology too.
    const auto addField = [form](const char* labelName, const QString& caption,
                                 const char* editName, const QString& text,
                                 const QString& hint = {}) {
        auto* label = NewControl<QLabel>(labelName, caption);
        auto* edit = Named(new QLineEdit(text), editName, caption, hint);
        label->setBuddy(edit);
        form->addRow(label, edit);
        return edit;
    };
    fields_.name =
        addField("Label23", QStringLiteral("Обозначение функции:"), controls::FunctionNameEdit,
                 QStringLiteral("slog"),
                 QStringLiteral("Введите имя новай функции, используя только латинские буквы"));
    MakeLowerCase(*fields_.name);
    fields_.formula = addField("Label24", QStringLiteral("Формула вычисления:"),
                               controls::FunctionFormulaEdit, QStringLiteral("1+#"));
    MakeLowerCase(*fields_.formula);
    AllowLongText(*fields_.formula);
    fields_.comment =
        addField("Label28", QStringLiteral("Коментарий:"), controls::FunctionCommentEdit,
                 QStringLiteral("Прибавление к неизвестному один"));

    auto* interval =
        NewControl<QRadioButton>(controls::IntervalKindRadio, QStringLiteral("Интервал"));
    auto* twoSpans =
        NewControl<QRadioButton>(controls::TwoSpansKindRadio, QStringLiteral("Два промежутка"));
    // No kind is preselected here, so the user has to make the choice that enables the button.
    OnChecked(interval, [this] {
        ChooseRangeKind(Interval, QStringLiteral("[первый предел , второй предел]"));
    });
    OnChecked(twoSpans, [this] {
        ChooseRangeKind(TwoSpans, QStringLiteral("( - , первый предел ]U[второй предел , +)"));
    });
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(interval);
    kinds->addWidget(twoSpans);
    form->addRow(kinds);
    // Its text changes with the choice and names it for assistive technology as well.
    rangeShape_ = new QLabel;
    rangeShape_->setObjectName(controls::RangeShapeLabel);
    form->addRow(rangeShape_);

    fields_.firstLimit = addField("Label25", QStringLiteral("Первый предел"),
                                  controls::FirstLimitEdit, QStringLiteral("0"));
    fields_.secondLimit = addField("Label26", QStringLiteral("Второй предел"),
                                   controls::SecondLimitEdit, QStringLiteral("0"));

    createButton_ =
        NewControl<QPushButton>(controls::CreateFunctionButton, QStringLiteral("Создать"));
    // The first call of ChooseRangeKind enables it, and nothing on the page disables it again.
    createButton_->setEnabled(false);
    connect(createButton_, &QPushButton::clicked, this, &FunctionPage::CreateFunction);
    // Takes the field pointers by value, so it has to come after the last addField call.
    EnterPressesButton(
        {fields_.name, fields_.formula, fields_.comment, fields_.firstLimit, fields_.secondLimit},
        createButton_);
    form->addRow(createButton_);
    return group;
}

// NewListGroup sets createdMemo_ through its last argument; before this call the memo does not
// exist.
QWidget* FunctionPage::CreateCreatedGroup() {
    auto* group = NewListGroup(QStringLiteral("GroupBox21"), QStringLiteral("Созданные функции"),
                               controls::CreatedFunctionsMemo, createdMemo_);
    createdMemo_->setReadOnly(true);
    ShowWholeLines(*createdMemo_);
    return group;
}

namespace {

// All three values go in through one arg call, so a "%2" typed in the formula is not taken for a
// place to fill.
QString UnevaluatedBodyQuestion(const OperatorEntry& made, const FunctionTrial& trial) {
    QStringList points;
    for (const std::string& point : trial.Points) {
        points << QString::fromStdString(point);
    }
    return QStringLiteral(
               "Формулу «%1» не удалось вычислить ни в одной из проверенных точек (%2): вызов "
               "функции «%3» даст ошибку.\rСоздать функцию всё равно?")
        .arg(QString::fromStdString(made.Formula), points.join(QStringLiteral("; ")),
             QString::fromStdString(made.Name));
}

}  // namespace

void FunctionPage::AddCreatedLine(const QString& line) {
    createdMemo_->appendPlainText(line);
}

// The text and the kind change together, so the label shows the shape of the kind that
// CreateFunction will use.
void FunctionPage::ChooseRangeKind(ArgumentRange kind, const QString& shape) {
    rangeShape_->setText(shape);
    chosenRangeKind_ = kind;
    createButton_->setEnabled(true);
}

void FunctionPage::CreateFunction() {
    // This slot can be reached without the button, so disabling the button is not enough. The
    // value-initialised kind stands for "not chosen yet", which requires that no real kind has the
    // value zero.
    if (chosenRangeKind_ == ArgumentRange{}) {
        return;
    }
    RunGuarded(messages_, [this] {
        // The limits are passed on as typed text, like the rest; reading them is left to
        // CreateOperator.
        const std::string name = fields_.name->text().toStdString();
        const std::string formula = fields_.formula->text().toStdString();
        const std::string comment = fields_.comment->text().toStdString();
        const std::string lower = fields_.firstLimit->text().toStdString();
        const std::string upper = fields_.secondLimit->text().toStdString();
        // Made in a copy of the table first: a body that gives no value where it was tried is
        // told before the function is kept, and the user may still keep it.
        EngineContext trialEngine = engine_;
        const CreationResult result = CreateOperator(
            trialEngine.Functions, {name, formula, comment, lower, upper, chosenRangeKind_});
        // Without an index the refusal text is shown. The shared engine is still untouched, since
        // the work was done in the copy.
        if (!result.Index) {
            messages_.ShowMessage(QString::fromStdString(result.Refusal));
            return;
        }
        // Refers into trialEngine, so the copy has to live until the entry has been stored below.
        const OperatorEntry& made = trialEngine.Functions.Entries[*result.Index];
        const FunctionTrial trial = TryFunction(trialEngine, made);
        // The question comes up only if no tried point gave a value. Declining drops the copy and
        // the new function with it.
        if (!trial.Evaluated && !messages_.Confirm(UnevaluatedBodyQuestion(made, trial))) {
            return;
        }
        // Just this entry is carried over, so anything else the trial changed in the copy is lost.
        // The index comes from the copy's table and must mean the same place in this one.
        engine_.Functions.Entries[*result.Index] = made;
        // Emitted after the entry is stored, so a receiver already finds the function in the
        // engine.
        emit FunctionCreated(QString::fromStdString(result.Lines.NameItem),
                             QString::fromStdString(result.Lines.DescriptionLine));
        AddCreatedLine(QString::fromStdString(result.Lines.DefinitionLine));
    });
}

}  // namespace tsifrant
