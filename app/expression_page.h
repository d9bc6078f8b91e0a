#pragma once

#include <QWidget>

#include "engine_context.h"
#include "expression_history.h"
#include "message_sink.h"

class QAction;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QRadioButton;

namespace tsifrant {

// The page "Примеры" (TabSheet1): the expression and its answer, the keypad, the lists of
// built-in and created functions, the angle-mode choice and the memo of functions.
class ExpressionPage : public QWidget {
    Q_OBJECT
  public:
    ExpressionPage(EngineContext& engine, MessageSink& messages, QWidget* parent = nullptr);

    // Shows the angle mode on RadioButton1 "Градусы" / RadioButton2 "Радианы".
    void ShowAngleMode(int mode);
    // Lists a user function: its name in ListBox3 (which keeps itself sorted) and its line in
    // Memo5.
    void AddFunctionViews(const QString& name, const QString& standardLine);
    // Takes the expressions solved before from the history file, and keeps each solved
    // expression there from now on.
    void KeepHistoryIn(const QString& path);

  public slots:
    void Button2Click();  // "Решить", Action6, Ctrl+R
    void AppendToExpression(const QString& text);

    void CopyAnswer();  // "Копировать ответ", Ctrl+Shift+C

  signals:
    // RadioButton1 (Degrees) or RadioButton2 (Radians) was clicked; the main window runs the
    // angle-mode handler it shares with the solver page.
    void AngleModeClicked(int mode);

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

    void Button41Click();
    void Button43Click();
    // ListBox2DblClick and ListBox3DblClick: the double-clicked name and "(" join the
    // expression.
    void ListDblClick(const QListWidgetItem* item);
    void ListBox3Click(const QListWidgetItem* item);
    void Button45Click();
    void MoveCaretToEnd();
    void RememberExpression(const QString& expression);
    void WalkHistory(bool towardsOlder);
    void ShowAnswerMenu(QPoint point);

    EngineContext& engine_;
    MessageSink& messages_;
    QLineEdit* Edit2_ = nullptr;
    QLineEdit* Edit17_ = nullptr;
    QListWidget* ListBox2_ = nullptr;
    QListWidget* ListBox3_ = nullptr;
    QRadioButton* RadioButton1_ = nullptr;
    QRadioButton* RadioButton2_ = nullptr;
    QPlainTextEdit* Memo5_ = nullptr;
    QAction* copyAnswerAction_ = nullptr;
    ExpressionHistory history_;
    QString historyPath_;
};

}  // namespace tsifrant
