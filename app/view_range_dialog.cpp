// SPDX-License-Identifier: GPL-3.0-or-later
#include "view_range_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <string>

#include "control_naming.h"
#include "number_text.h"

namespace tsifrant {

namespace {

// Turns every point into a comma before ReadNumber sees the text, so "1.5" and "1,5" give the same
// number. A std::exception thrown by ReadNumber becomes an empty optional, which lets TypedView
// test all four fields the same way.
std::optional<long double> ReadField(const QLineEdit& field) {
    std::string text = field.text().trimmed().toStdString();
    for (char& character : text) {
        if (character == '.') {
            character = ',';
        }
    }
    try {
        return ReadNumber(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString Text(long double value) {
    return QString::fromStdString(ToNumberText(value));
}

}  // namespace

// Each field starts with its bound from the given view, written by Text, so the user can change
// one bound and keep the others. The widgets are made without a parent: the layout installed on
// the dialog adopts them, and the dialog then deletes them.
ViewRangeDialog::ViewRangeDialog(const plot::SmoothView& view, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("viewRangeDialog"));
    setWindowTitle(QStringLiteral("Диапазоны"));
    auto* form = new QFormLayout;
    const auto field = [form](const char* name, const QString& caption, long double value) {
        auto* edit = Named(new QLineEdit(Text(value)), QString::fromLatin1(name), caption,
                           QStringLiteral("Число с запятой или точкой"));
        form->addRow(caption, edit);
        return edit;
    };
    xFrom_ = field("xFromEdit", QStringLiteral("x от"), view.XFrom);
    xTo_ = field("xToEdit", QStringLiteral("x до"), view.XTo);
    yFrom_ = field("yFromEdit", QStringLiteral("y от"), view.YFrom);
    yTo_ = field("yToEdit", QStringLiteral("y до"), view.YTo);
    problem_ = new QLabel;
    problem_->setObjectName(QStringLiteral("rangeProblemLabel"));
    problem_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Применить"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    // accept is virtual, so this connection reaches the override below, and the button marked Ok
    // goes through its check before the dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
}

// Reads the fields afresh on each call, so the result follows the text as it stands now. It is
// empty when one field is no number or when IsUsable refuses the four together.
std::optional<plot::SmoothView> ViewRangeDialog::TypedView() const {
    const auto xFrom = ReadField(*xFrom_);
    const auto xTo = ReadField(*xTo_);
    const auto yFrom = ReadField(*yFrom_);
    const auto yTo = ReadField(*yTo_);
    if (!xFrom || !xTo || !yFrom || !yTo) {
        return std::nullopt;
    }
    // The order matters: the initializer fills the view by position, both x bounds first and then
    // both y bounds.
    const plot::SmoothView view{*xFrom, *xTo, *yFrom, *yTo};
    return plot::IsUsable(view) ? std::optional(view) : std::nullopt;
}

// Returning without QDialog::accept keeps the dialog open with the typed text intact, so a caller
// that sees it accepted can expect TypedView to hold a value.
void ViewRangeDialog::accept() {
    if (!TypedView()) {
        problem_->setText(QStringLiteral(
            "Введите четыре числа: «от» меньше «до», диапазон не уже 10^-12 своих значений."));
        problem_->setAccessibleName(problem_->text());
        return;
    }
    QDialog::accept();
}

}  // namespace tsifrant
