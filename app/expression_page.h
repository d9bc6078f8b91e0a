// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <optional>
#include <vector>
#include "engine_context.h"
#include "expression.h"

#include "expression_history.h"
#include "history_file.h"
#include "message_sink.h"
#include "radio_choice.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;

namespace tsifrant {

// The page "Примеры" (TabSheet1): the expression and its answer, the keypad, the lists of
// built-in and created functions, the angle-mode choice and the memo of functions.
class ExpressionPage : public QWidget {
    Q_OBJECT
  public:
    ExpressionPage(EngineContext& engine, MessageSink& messages, QWidget* parent = nullptr);

    // Shows the angle mode on the page's "Градусы" / "Радианы" pair.
    void ShowAngleMode(AngleUnit mode) { angleMode_.Show(mode); }
    // Shows on the check box «Дроби и корни» whether answers come as fractions and radicals.
    void ShowFractionMode(bool on);
    // Lists a user function: its name in the list of created functions (which keeps itself
    // sorted) and its line in the functions memo.
    void AddFunctionViews(const QString& name, const QString& standardLine);
    // Takes the expressions solved before from the history file, and keeps each solved
    // expression there from now on, with its answer and time.
    void KeepHistoryIn(const QString& path);
    // The history list: Enter there puts the chosen expression into the field, Shift+Enter its
    // answer (Ctrl+H, "История решений").
    void ShowHistory();

  public slots:
    void SolveExpression();  // "Решить", Action6, Ctrl+R
    void AppendToExpression(const QString& text);

    void CopyAnswer();  // "Копировать ответ", Ctrl+Shift+C
    // "Вставить последний ответ", Ctrl+Shift+V or Alt+.: the latest answer at the caret.
    void InsertLastAnswer();

  public:
    // The page's own commands with their keys, for the main menu.
    QAction* CopyAnswerAction() const { return copyAnswerAction_; }
    QAction* InsertAnswerAction() const { return insertAnswerAction_; }

  signals:
    // "Градусы" (RadioButton1) or "Радианы" (RadioButton2) was chosen; the main window runs the
    // angle-mode handler it shares with the solver page.
    void AngleModeClicked(AngleUnit mode);
    // «Дроби и корни» was switched; the main window runs the handler it shares with the menu.
    void FractionModeClicked(bool on);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* CreateExpressionGroup();
    QWidget* CreateKeypad();
    QWidget* CreateBuiltInList();
    QWidget* CreateCreatedList();
    QWidget* CreateSettings();
    QWidget* CreateStandardFunctions();

    void ClearExpression();      // "Cl"
    void DeleteLastCharacter();  // "BS"
    // A double click (or Enter) on a line of either function list: the name and "(" join the
    // expression.
    void InsertFunctionName(const QListWidgetItem* item);
    // A click on a created function: its comment becomes the list's hint.
    void ShowFunctionComment(const QListWidgetItem* item);
    void DeleteSelectedFunction();  // "Удалить" under the created functions
    void MoveCaretToEnd();
    void RememberSolve(const QString& expression, const QString& answer);
    void SaveHistory();
    // Puts a text in place of the field's selection, or at its caret, as one step of Ctrl+Z,
    // and gives the field the focus.
    void InsertIntoExpression(const QString& text);
    void WalkHistory(bool towardsOlder);
    void ShowAnswerMenu(QPoint point);

    EngineContext& engine_;
    MessageSink& messages_;
    QLineEdit* expressionEdit_ = nullptr;
    QLineEdit* answerEdit_ = nullptr;
    QListWidget* builtInList_ = nullptr;
    QListWidget* createdList_ = nullptr;
    AngleModeChoice angleMode_;
    QCheckBox* fractionMode_ = nullptr;
    QPlainTextEdit* functionsMemo_ = nullptr;
    QAction* copyAnswerAction_ = nullptr;
    QAction* insertAnswerAction_ = nullptr;
    QString lastAnswer_;          // the latest answer that was no fault's message
    LastAnswer lastAnswerValue_;  // its number text, which «ans» stands for
    bool solvedBefore_ = false;
    // Whether what the field holds was typed in place of its text, or into it empty, since the
    // last solve: then a leading operator takes the last answer.
    bool typedInPlace_ = false;
    ExpressionHistory history_;
    std::optional<HistoryFile> historyFile_;
    // Solves not yet in the history file, oldest first.
    std::vector<HistoryEntry> unsavedHistory_;
    bool historyFailureTold_ = false;
    bool historyLongTold_ = false;
    class HistoryWindow* historyWindow_ = nullptr;
};

}  // namespace tsifrant
