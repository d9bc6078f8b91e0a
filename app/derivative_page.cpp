// SPDX-License-Identifier: GPL-3.0-or-later
#include "derivative_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "control_names.h"
#include "control_naming.h"
#include "derivative.h"
#include "guarded_handler.h"
#include "long_text_field.h"

namespace tsifrant {

// The engine and the message sink are kept as references, so both must outlive the page. The
// controls are made without a parent and get their owner when the layouts take them in.
DerivativePage::DerivativePage(EngineContext& engine, MessageSink& messages, QWidget* parent)
    : QWidget(parent), engine_(engine), messages_(messages) {
    const QString caption = QStringLiteral("Вычисление производной");
    auto* group = NewControl<QGroupBox>(QStringLiteral("GroupBox17"), caption);

    const QString formula = QStringLiteral("Значение функции:");
    const QString point = QStringLiteral("Значение неизвестной:");
    const QString answer = QStringLiteral("Ответ:");
    formulaEdit_ =
        Named(new QLineEdit(QStringLiteral("#")), controls::DerivativeFormulaEdit, formula);
    pointEdit_ = Named(new QLineEdit(QStringLiteral("0")), QStringLiteral("Edit25"), point);
    answerEdit_ = Named(new QLineEdit(QStringLiteral("1")), controls::DerivativeAnswerEdit, answer);
    AllowLongText(*formulaEdit_);
    auto* solve =
        NewControl<QPushButton>(controls::SolveDerivativeButton, QStringLiteral("Решить"));
    // The answer is worked out on this click alone; editing the formula or the point leaves the
    // old answer standing.
    connect(solve, &QPushButton::clicked, this, &DerivativePage::SolveDerivative);

    auto* layout = new QGridLayout(group);
    layout->addWidget(NewControl<QLabel>(QStringLiteral("Label31"), formula), 0, 0);
    layout->addWidget(formulaEdit_, 0, 1);
    layout->addWidget(NewControl<QLabel>(QStringLiteral("Label32"), point), 1, 0);
    layout->addWidget(pointEdit_, 1, 1);
    layout->addWidget(solve, 2, 1);
    layout->addWidget(NewControl<QLabel>(QStringLiteral("Label33"), answer), 3, 0);
    layout->addWidget(answerEdit_, 3, 1);
    layout->setColumnStretch(1, 1);

    auto* page = new QVBoxLayout(this);
    page->addWidget(group);
    // Takes up the spare height, so the group stays at the top of the page.
    page->addStretch(1);
}

// Both fields are read as text at the moment of the click and handed over unparsed, so
// DerivativeAtPoint has to deal with whatever was typed. If it throws, setText is not reached and
// the answer field keeps its earlier content.
void DerivativePage::SolveDerivative() {
    RunGuarded(messages_, [this] {
        const std::string answer = DerivativeAtPoint(engine_, formulaEdit_->text().toStdString(),
                                                     pointEdit_->text().toStdString());
        answerEdit_->setText(QString::fromStdString(answer));
    });
}

}  // namespace tsifrant
