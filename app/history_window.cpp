// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "control_naming.h"
#include "designed_palette.h"

namespace tsifrant {

namespace {

// Fills a dialog with a searchable table of solved expressions and hands the picked text back by
// signal. ShowEntries rebuilds the rows, then ApplySearch hides those that do not match and makes
// the first shown row current, so that Enter has a target without a click. Keys pressed in the
// search field or the list pass through eventFilter, which sends Enter to Choose; a double click
// goes there directly. The enumerators are the tree's column numbers and must keep the order of
// the header labels.
enum Column { ExpressionColumn, AnswerColumn, TimeColumn };

// An empty or unreadable time gives an empty cell. A stored offset is converted to the local zone:
// 2025-03-01T14:05:09+03:00 shows as 01.03.2025 11:05 on a machine set to UTC.
QString ShownTime(const std::string& time) {
    const QDateTime when = QDateTime::fromString(QString::fromStdString(time), Qt::ISODate);
    return when.isValid() ? when.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"))
                          : QString();
}

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

HistoryWindow::HistoryWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(QStringLiteral("История решений"));
    // A window of its own takes no colours from the main window: it keeps the same design.
    setPalette(DesignedPalette());
    resize(560, 420);

    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("historySearch"));
    search_->setPlaceholderText(QStringLiteral("Поиск по выражениям и ответам"));
    search_->setAccessibleName(QStringLiteral("Поиск"));
    search_->setClearButtonEnabled(true);
    NameClearButton(*search_);
    search_->installEventFilter(this);
    connect(search_, &QLineEdit::textChanged, this, &HistoryWindow::ApplySearch);

    list_ = new QTreeWidget;
    list_->setObjectName(QStringLiteral("historyList"));
    list_->setAccessibleName(QStringLiteral("История решений"));
    list_->setHeaderLabels(
        {QStringLiteral("Выражение"), QStringLiteral("Ответ"), QStringLiteral("Время")});
    list_->setRootIsDecorated(false);
    list_->setAllColumnsShowFocus(true);
    list_->setUniformRowHeights(true);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(ExpressionColumn, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(AnswerColumn, QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(TimeColumn, QHeaderView::ResizeToContents);
    list_->installEventFilter(this);
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](const QTreeWidgetItem* item) { Choose(item, false); });

    auto* keys = new QLabel(
        QStringLiteral("Enter — вставить выражение, Shift+Enter — вставить ответ, Esc — закрыть"));
    keys->setObjectName(QStringLiteral("historyKeys"));
    keys->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search_);
    layout->addWidget(list_, 1);
    layout->addWidget(keys);
}

void HistoryWindow::ShowEntries(const std::deque<HistoryEntry>& newestFirst) {
    // This deletes the old row items, so no item pointer may be kept across a call.
    list_->clear();
    for (const HistoryEntry& entry : newestFirst) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(ExpressionColumn, QString::fromStdString(entry.Expression));
        item->setText(AnswerColumn, QString::fromStdString(entry.Answer));
        item->setText(TimeColumn, ShownTime(entry.Time));
    }
    // The search text has not changed, so no textChanged comes: the new rows must be filtered
    // here.
    ApplySearch();
    search_->setFocus(Qt::OtherFocusReason);
    // With the kept search selected, the next typed letter replaces it.
    search_->selectAll();
}

// An empty search is contained in every text, so it shows all rows. The time is not searched: "33"
// finds 1/3 by its answer 0,333333333333333, but not a row solved at 10:33.
void HistoryWindow::ApplySearch() {
    const QString wanted = search_->text().trimmed();
    QTreeWidgetItem* first = nullptr;
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list_->topLevelItem(row);
        const bool shown = item->text(ExpressionColumn).contains(wanted, Qt::CaseInsensitive) ||
                           item->text(AnswerColumn).contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && first == nullptr) {
            first = item;
        }
    }
    // With no match this clears the current row, and Enter then does nothing in Choose.
    list_->setCurrentItem(first);
}

void HistoryWindow::Choose(const QTreeWidgetItem* item, bool answer) {
    if (item == nullptr || item->isHidden()) {
        return;
    }
    const QString chosen = item->text(answer ? AnswerColumn : ExpressionColumn);
    // Closed first, so that the field it goes into takes the keyboard back.
    accept();
    if (answer) {
        emit AnswerChosen(chosen);
    } else {
        emit ExpressionChosen(chosen);
    }
}

// Returning true keeps a key from the watched widget; keys not handled here, Escape among them, go
// on their usual way.
bool HistoryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || (watched != search_ && watched != list_)) {
        return QDialog::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (IsEnter(key->key())) {
        // Testing only these two bits lets the keypad's Enter, which carries a modifier of its
        // own, still mean the expression.
        const bool answer = (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
        Choose(list_->currentItem(), answer);
        return true;
    }
    // The search field walks the list with the arrow and page keys while the user types.
    if (watched == search_ && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                               key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)) {
        // The list gets a fresh event without modifiers, while the focus stays in the search
        // field. It passes this filter again with the list as the watched object, and so falls
        // through to the list.
        QKeyEvent moved(QEvent::KeyPress, key->key(), Qt::NoModifier);
        QCoreApplication::sendEvent(list_, &moved);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tsifrant
