// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_box_sink.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "application_setup.h"

namespace tsifrant {

namespace {

// Messages separate their lines with a carriage return alone; the box breaks lines only at
// line feeds.
QString AsLines(QString text) {
    // Pairs go first: were lone carriage returns replaced before them, "a\r\nb" would become
    // "a\n\nb" and gain an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void ShowBox(QMessageBox::Icon icon, const QString& text) {
    // The active window becomes the parent, so the modal box stands over the window in use; with
    // none active it has no parent.
    QMessageBox box(icon, ApplicationTitle(), AsLines(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

}  // namespace

void MessageBoxSink::ShowMessage(const QString& text) {
    ShowBox(QMessageBox::Information, text);
}

void MessageBoxSink::ShowError(const QString& text) {
    ShowBox(QMessageBox::Critical, text);
}

bool MessageBoxSink::Confirm(const QString& question) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), AsLines(question),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    // Captions set here do not depend on a Qt translation being loaded.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box.setDefaultButton(QMessageBox::No);
    // Escape also answers No, the one button with a rejecting role, and so gives false.
    return box.exec() == QMessageBox::Yes;
}

}  // namespace tsifrant
