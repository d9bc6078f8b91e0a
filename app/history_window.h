// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <deque>

#include "expression_history.h"

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace tsifrant {

// The list of solved expressions with their answers and times, newest first, with a search
// field that narrows it as the user types. Enter (or a double click) gives the expression back,
// Shift+Enter or Ctrl+Enter the answer; Escape closes.
class HistoryWindow : public QDialog {
    Q_OBJECT
  public:
    explicit HistoryWindow(QWidget* parent = nullptr);

    // Lists the entries, newest first, and keeps the search as typed.
    void ShowEntries(const std::deque<HistoryEntry>& newestFirst);

  signals:
    void ExpressionChosen(const QString& expression);
    void AnswerChosen(const QString& answer);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ApplySearch();
    void Choose(const QTreeWidgetItem* item, bool answer);

    QLineEdit* search_ = nullptr;
    QTreeWidget* list_ = nullptr;
};

}  // namespace tsifrant
