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

#include "control_naming.h"
#include "enter_presses_button.h"
#include "guarded_handler.h"
#include "long_text_field.h"
#include "lower_case_validator.h"
#include "operator_creation.h"
#include "radio_choice.h"

namespace tsifrant {

FunctionPage::FunctionPage(EngineContext& engine, MessageSink& messages, QWidget* parent)
    : QWidget(parent), engine_(engine), messages_(messages) {
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(CreateDefinitionGroup(), 1);
    layout->addWidget(CreateCreatedGroup(), 1);
}

QWidget* FunctionPage::CreateDefinitionGroup() {
    auto* group = Named(new QGroupBox(QStringLiteral("Создание функции")),
                        QStringLiteral("GroupBox17"), QStringLiteral("Создание функции"));
    auto* form = new QFormLayout(group);

    // One field with its label; the label names the field for assistive technology too.
    const auto addField = [form](const char* labelName, const QString& caption,
                                 const char* editName, const QString& text,
                                 const QString& hint = {}) {
        auto* label = Named(new QLabel(caption), labelName, caption);
        auto* edit = Named(new QLineEdit(text), editName, caption, hint);
        label->setBuddy(edit);
        form->addRow(label, edit);
        return edit;
    };
    Edit13_ = addField(
        "Label23", QStringLiteral("Обозначение функции:"), "Edit13", QStringLiteral("slog"),
        QStringLiteral("Введите имя новай функции, используя только латинские буквы"));
    MakeLowerCase(*Edit13_);
    Edit14_ =
        addField("Label24", QStringLiteral("Формула вычисления:"), "Edit14", QStringLiteral("1+#"));
    MakeLowerCase(*Edit14_);
    AllowLongText(*Edit14_);
    Edit22_ = addField("Label28", QStringLiteral("Коментарий:"), "Edit22",
                       QStringLiteral("Прибавление к неизвестному один"));

    auto* interval = Named(new QRadioButton(QStringLiteral("Интервал")),
                           QStringLiteral("RadioButton24"), QStringLiteral("Интервал"));
    auto* twoSpans = Named(new QRadioButton(QStringLiteral("Два промежутка")),
                           QStringLiteral("RadioButton25"), QStringLiteral("Два промежутка"));
    OnChecked(interval, [this] { RadioButton24Click(); });
    OnChecked(twoSpans, [this] { RadioButton25Click(); });
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(interval);
    kinds->addWidget(twoSpans);
    form->addRow(kinds);
    // Its text changes with the choice and names it for assistive technology as well.
    Label27_ = new QLabel;
    Label27_->setObjectName(QStringLiteral("Label27"));
    form->addRow(Label27_);

    Edit15_ = addField("Label25", QStringLiteral("Первый предел"), "Edit15", QStringLiteral("0"));
    Edit16_ = addField("Label26", QStringLiteral("Второй предел"), "Edit16", QStringLiteral("0"));

    Button38_ = Named(new QPushButton(QStringLiteral("Создать")), QStringLiteral("Button38"),
                      QStringLiteral("Создать"));
    Button38_->setEnabled(false);
    connect(Button38_, &QPushButton::clicked, this, &FunctionPage::Button38Click);
    EnterPressesButton({Edit13_, Edit14_, Edit22_, Edit15_, Edit16_}, Button38_);
    form->addRow(Button38_);
    return group;
}

QWidget* FunctionPage::CreateCreatedGroup() {
    auto* group = Named(new QGroupBox(QStringLiteral("Созданные функции")),
                        QStringLiteral("GroupBox21"), QStringLiteral("Созданные функции"));
    Memo3_ =
        Named(new QPlainTextEdit, QStringLiteral("Memo3"), QStringLiteral("Созданные функции"));
    Memo3_->setReadOnly(true);
    Memo3_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo3_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(Memo3_);
    return group;
}

void FunctionPage::AddCreatedLine(const QString& line) {
    Memo3_->appendPlainText(line);
}

void FunctionPage::RadioButton24Click() {
    Label27_->setText(QStringLiteral("[первый предел , второй предел]"));
    ChosenRangeKind = Interval;
    Button38_->setEnabled(true);
}

void FunctionPage::RadioButton25Click() {
    Label27_->setText(QStringLiteral("( - , первый предел ]U[второй предел , +)"));
    Button38_->setEnabled(true);
    ChosenRangeKind = TwoSpans;
}

void FunctionPage::Button38Click() {
    if (ChosenRangeKind == 0) {
        return;
    }
    RunGuarded(messages_, [this] {
        const std::string name = Edit13_->text().toStdString();
        const std::string formula = Edit14_->text().toStdString();
        const std::string comment = Edit22_->text().toStdString();
        const std::string lower = Edit15_->text().toStdString();
        const std::string upper = Edit16_->text().toStdString();
        const CreationResult result = CreateOperator(
            engine_.Operators, {name, formula, comment, lower, upper, ChosenRangeKind});
        if (!result.Index) {
            messages_.ShowMessage(QString::fromStdString(result.Refusal));
            return;
        }
        emit OperatorCreated(QString::fromStdString(result.Lines.ListBox3Item),
                             QString::fromStdString(result.Lines.Memo5Line));
        AddCreatedLine(QString::fromStdString(result.Lines.Memo3Line));
    });
}

}  // namespace tsifrant
