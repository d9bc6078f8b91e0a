// SPDX-License-Identifier: GPL-3.0-or-later
#include "expression_page.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "control_names.h"
#include "control_naming.h"
#include "designed_palette.h"
#include "expression.h"
#include "file_messages.h"
#include "file_save_lock.h"
#include "function_creation.h"
#include "guarded_handler.h"
#include "history_file.h"
#include "history_window.h"
#include "list_group.h"
#include "long_text_field.h"
#include "lower_case_validator.h"

namespace tsifrant {

namespace {

// Lays out the expression page and carries text between its controls, the engine and the history.
// The keypad and the function lists append to the expression field, while the last answer and the
// history window insert at its caret or selection. Solving reads the field, shows the result, then
// records the solve in memory and, once a history file is set, merges the unsaved solves into that
// file under a lock. Up and Down reach the history through the event filter, not through the
// field's own key handling.
const QColor Silver(192, 192, 192);

// A solve waits this long for another window's history save; the history waits, the solve not.
constexpr int HistorySaveWaitMs = 1000;

// Bare names without a bracket: InsertFunctionName takes a line's text as it is and adds the "(",
// so "sin" enters the expression as "sin(".
const QStringList BuiltInFunctions = {
    QStringLiteral("abs"),    QStringLiteral("int"),    QStringLiteral("sqr"),
    QStringLiteral("spi"),    QStringLiteral("exp"),    QStringLiteral("log"),
    QStringLiteral("logbi"),  QStringLiteral("lns"),    QStringLiteral("sin"),
    QStringLiteral("cos"),    QStringLiteral("tan"),    QStringLiteral("arcsin"),
    QStringLiteral("arccos"), QStringLiteral("arctan"),
};

// The fixed lines of the functions memo; the user's functions follow them.
const QStringList StandardFunctionLines = {
    QStringLiteral("Стандартные функции"),
    QStringLiteral("abs ( )     Модуль числа"),
    QStringLiteral("int ( )       Округлить число"),
    QStringLiteral("sqr ( )       Квадратный корень"),
    QStringLiteral("spi ( )         Пи в степени"),
    QStringLiteral("exp ( )       е в степени"),
    QStringLiteral("log ( )       Десятичный логарифм"),
    QStringLiteral("logbi ( )    Логарифм по основанию 2"),
    QStringLiteral("lns ( )         Натуральный логарифм"),
    QStringLiteral("sin ( )       Синус числа"),
    QStringLiteral("cos ( )      Косинус числа"),
    QStringLiteral("tan ( )      Тангенс числа"),
    QStringLiteral("arcsin ( )   Арксинус числа"),
    QStringLiteral("arccos ( )  Арккосинус числа"),
    QStringLiteral("arctan ( )   Арктангенс числа"),
    QStringLiteral("Не стандартные функции"),
};

// Changes only the window role in a copy of the widget's palette. The fill must be switched on as
// well, since a child widget otherwise lets its parent's background show through.
void SetBackground(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

}  // namespace

// The two columns share spare width 3 to 2, so of 1000 spare pixels the expression side gets about
// 600. The lists and the memo exist once the constructor returns, which AddFunctionViews relies
// on.
ExpressionPage::ExpressionPage(EngineContext& engine, MessageSink& messages, QWidget* parent)
    : QWidget(parent), engine_(engine), messages_(messages) {
    auto* right = new QVBoxLayout;
    right->addWidget(CreateSettings());
    right->addWidget(CreateStandardFunctions(), 1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(CreateExpressionGroup(), 3);
    layout->addLayout(right, 2);

    // Kept among the page's controls but never shown: user function bodies are evaluated
    // inside the engine's own call.
    HideFromAssistiveTechnology(*Named(new QPushButton(QStringLiteral("Button39"), this),
                                       QStringLiteral("Button39"), QStringLiteral("Button39")));
}

QWidget* ExpressionPage::CreateExpressionGroup() {
    auto* group =
        NewControl<QGroupBox>(QStringLiteral("GroupBox3"), QStringLiteral("Решение выражений"));
    SetBackground(*group, Silver);

    expressionEdit_ = Named(new QLineEdit(QStringLiteral("1+1")), controls::ExpressionEdit,
                            QStringLiteral("Пример"), QStringLiteral("Сюда вводится пример"));
    MakeLowerCase(*expressionEdit_);
    expressionEdit_->installEventFilter(this);
    AllowLongText(*expressionEdit_);
    auto* solve = NewControl<QPushButton>(controls::SolveExpressionButton, QStringLiteral("Решить"),
                                          QStringLiteral("Решить пример"));
    connect(solve, &QPushButton::clicked, this, &ExpressionPage::SolveExpression);
    connect(expressionEdit_, &QLineEdit::returnPressed, solve, &QPushButton::click);

    auto* answerLabel = NewControl<QLabel>(QStringLiteral("Label1"), QStringLiteral("Ответ:"));
    answerEdit_ = Named(new QLineEdit(QStringLiteral("?")), controls::AnswerEdit,
                        QStringLiteral("Ответ:"), QStringLiteral("Ответ примера"));
    MakeLowerCase(*answerEdit_);
    answerLabel->setBuddy(answerEdit_);
    copyAnswerAction_ = new QAction(QStringLiteral("Копировать ответ"), this);
    copyAnswerAction_->setObjectName(QStringLiteral("copyAnswerAction"));
    copyAnswerAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copyAnswerAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copyAnswerAction_, &QAction::triggered, this, &ExpressionPage::CopyAnswer);
    addAction(copyAnswerAction_);
    insertAnswerAction_ = new QAction(QStringLiteral("Вставить последний ответ"), this);
    insertAnswerAction_->setObjectName(QStringLiteral("insertAnswerAction"));
    insertAnswerAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), QKeySequence(Qt::ALT | Qt::Key_Period)});
    insertAnswerAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(insertAnswerAction_, &QAction::triggered, this, &ExpressionPage::InsertLastAnswer);
    addAction(insertAnswerAction_);
    answerEdit_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(answerEdit_, &QLineEdit::customContextMenuRequested, this,
            &ExpressionPage::ShowAnswerMenu);
    auto* label3 = NewControl<QLabel>(QStringLiteral("Label3"), QStringLiteral("Label3"));

    auto* expressionRow = new QHBoxLayout;
    expressionRow->addWidget(expressionEdit_, 1);
    expressionRow->addWidget(solve);
    auto* answerRow = new QHBoxLayout;
    answerRow->addWidget(answerLabel);
    answerRow->addWidget(answerEdit_, 1);
    auto* toolsRow = new QHBoxLayout;
    toolsRow->addWidget(CreateKeypad());
    toolsRow->addWidget(CreateBuiltInList(), 1);
    toolsRow->addWidget(CreateCreatedList(), 1);

    auto* layout = new QVBoxLayout(group);
    layout->addLayout(expressionRow);
    layout->addLayout(answerRow);
    layout->addWidget(label3);
    layout->addLayout(toolsRow, 1);
    return group;
}

// Builds the keys from a table by row and column. A key with appended text is connected in the
// loop; the two without it are found by name afterwards and connected to their own handlers.
QWidget* ExpressionPage::CreateKeypad() {
    auto* group =
        NewControl<QGroupBox>(QStringLiteral("GroupBox10"), QStringLiteral("Кнопки управления"));
    struct Key {
        const char* name;
        QString caption;
        QString appended;  // empty for "Cl" and "BS", which have handlers of their own
    };
    // Five rows of four; the fourth row reads 3, 2, 1. The comma key writes a point, which
    // the engine's preparation turns into the decimal comma.
    const Key keys[5][4] = {
        {{"Button42", "(", "("},
         {"Button40", ")", ")"},
         {controls::ClearKey, "Cl", {}},
         {controls::BackspaceKey, "BS", {}}},
        {{"Button29", "7", "7"},
         {"Button27", "8", "8"},
         {"Button20", "9", "9"},
         {"Button16", "^", "^"}},
        {{"Button15", "4", "4"},
         {"Button14", "5", "5"},
         {"Button17", "6", "6"},
         {"Button28", "*", "*"}},
        {{"Button26", "3", "3"},
         {"Button21", "2", "2"},
         {"Button22", "1", "1"},
         {"Button19", "/", "/"}},
        {{"Button25", ",", "."},
         {"Button24", "0", "0"},
         {"Button23", "-", "-"},
         {"Button18", "+", "+"}},
    };
    // Giving the grid its group as parent makes each added button a child of the group, which the
    // findChild calls below depend on.
    auto* grid = new QGridLayout(group);
    grid->setSpacing(2);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 4; ++column) {
            const Key& key = keys[row][column];
            auto* button = NewControl<QPushButton>(key.name, key.caption);
            button->setFixedSize(25, 25);
            // The keypad writes into the expression and must leave the keyboard focus where it is.
            button->setFocusPolicy(Qt::NoFocus);
            grid->addWidget(button, row, column);
            if (!key.appended.isEmpty()) {
                // The table is local and gone once this method returns, so the click handler
                // captures its own copy of the text, not a reference to the key.
                const QString appended = key.appended;
                connect(button, &QPushButton::clicked, this,
                        [this, appended] { AppendToExpression(appended); });
            }
        }
    }
    // The result is dereferenced at once, so the table must keep a key with this name; the lookups
    // below likewise need their names to match the table.
    auto* open = group->findChild<QPushButton*>(QStringLiteral("Button42"));
    SetEnabledColour(*open, QPalette::ButtonText, Qt::red);
    connect(group->findChild<QPushButton*>(controls::ClearKey), &QPushButton::clicked, this,
            &ExpressionPage::ClearExpression);
    connect(group->findChild<QPushButton*>(controls::BackspaceKey), &QPushButton::clicked, this,
            &ExpressionPage::DeleteLastCharacter);
    return group;
}

QWidget* ExpressionPage::CreateBuiltInList() {
    // The call sets builtInList_ through its last argument, so the list can be used only after it.
    auto* group = NewListGroup(QStringLiteral("GroupBox18"), QStringLiteral("Основные функции"),
                               controls::BuiltInList, builtInList_);
    builtInList_->addItems(BuiltInFunctions);
    connect(builtInList_, &QListWidget::itemDoubleClicked, this,
            &ExpressionPage::InsertFunctionName);
    builtInList_->installEventFilter(this);
    return group;
}

QWidget* ExpressionPage::CreateCreatedList() {
    auto* group = NewListGroup(QStringLiteral("GroupBox19"), QStringLiteral("Созданные функции"),
                               controls::CreatedList, createdList_);
    // Later additions take their sorted place by themselves, so a row number here says nothing
    // about the order in which functions were added.
    createdList_->setSortingEnabled(true);
    connect(createdList_, &QListWidget::itemDoubleClicked, this,
            &ExpressionPage::InsertFunctionName);
    connect(createdList_, &QListWidget::itemClicked, this, &ExpressionPage::ShowFunctionComment);
    createdList_->installEventFilter(this);
    auto* remove =
        NewControl<QPushButton>(controls::DeleteFunctionButton, QStringLiteral("Удалить"));
    SetEnabledColour(*remove, QPalette::ButtonText, Qt::red);
    connect(remove, &QPushButton::clicked, this, &ExpressionPage::DeleteSelectedFunction);
    // The button joins the layout that NewListGroup gave the group, after the list already in it.
    group->layout()->addWidget(remove);
    return group;
}

QWidget* ExpressionPage::CreateSettings() {
    const QString hint = QStringLiteral("Настройки вычисления тригономертических функций");
    auto* group =
        NewControl<QGroupBox>(QStringLiteral("GroupBox9"), QStringLiteral("Настройки"), hint);
    angleMode_ = NewAngleModeChoice(QStringLiteral("RadioButton1"), QStringLiteral("RadioButton2"),
                                    [this](AngleUnit mode) { emit AngleModeClicked(mode); });
    // Beside the angle mode, the menu's «Обработка иррационального числа» where it is seen.
    fractionMode_ = NewControl<QCheckBox>(
        QStringLiteral("fractionModeCheck"), QStringLiteral("Дроби и корни"),
        QStringLiteral("Показывать ответ дробью или корнем, например 1/3 или 2sqr(3)/5"));
    connect(fractionMode_, &QCheckBox::clicked, this, &ExpressionPage::FractionModeClicked);
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(angleMode_.degrees);
    layout->addWidget(angleMode_.radians);
    layout->addWidget(fractionMode_);
    return group;
}

QWidget* ExpressionPage::CreateStandardFunctions() {
    auto* group = NewListGroup(QStringLiteral("GroupBox20"), QStringLiteral("Стандартные функции"),
                               controls::FunctionsMemo, functionsMemo_);
    SetBackground(*group, Silver);
    // Read-only stops the user's editing but not the program's, so AddFunctionViews can still
    // append lines.
    functionsMemo_->setReadOnly(true);
    ShowWholeLines(*functionsMemo_);
    functionsMemo_->setPlainText(StandardFunctionLines.join(QLatin1Char('\n')));
    return group;
}

void ExpressionPage::ShowFractionMode(bool on) {
    const QSignalBlocker quiet(fractionMode_);
    fractionMode_->setChecked(on);
}

// The list sorts the name into place while the memo appends the line after its fixed ones, so the
// two views may show the functions in different orders.
void ExpressionPage::AddFunctionViews(const QString& name, const QString& standardLine) {
    createdList_->addItem(name);
    functionsMemo_->appendPlainText(standardLine);
}

void ExpressionPage::KeepHistoryIn(const QString& path) {
    historyFile_.emplace(QFile::encodeName(path).toStdString());
    history_.Replace(historyFile_->Load());
    if (historyFile_->LoadTrimmed()) {
        messages_.ShowMessage(HistoryTrimmedMessage(path));
    }
}

void ExpressionPage::SolveExpression() {
    const std::string typed = expressionEdit_->text().toStdString();
    LastAnswer last = lastAnswerValue_;
    last.TakesLeadingOperator = solvedBefore_ && typedInPlace_;
    solvedBefore_ = true;
    typedInPlace_ = false;
    // The history keeps the expression as it was taken: «*3» as «ans*3».
    const QString expression = QString::fromStdString(TakenExpression(typed, last));
    QString answer;
    // Emptied first, so that no answer of the expression before stands beside this one, not even
    // while a box tells this one's fault.
    answerEdit_->clear();
    RunGuarded(messages_, [&] {
        const SolvedExpression solved = tsifrant::SolveExpression(engine_, typed, last);
        answerEdit_->setText(QString::fromStdString(solved.Shown));
        // A refusal's message is no answer to keep.
        if (!solved.IsRefused()) {
            answer = answerEdit_->text();
            lastAnswer_ = answer;
            lastAnswerValue_.Value = solved.Value.Text();
        }
    });
    RememberSolve(expression, answer);
}

void ExpressionPage::RememberSolve(const QString& expression, const QString& answer) {
    // The local time with its offset, so that the file reads the same in any time zone.
    const QDateTime now = QDateTime::currentDateTime();
    // A plain local time is written in ISO form without its offset; converting it to a fixed
    // offset first makes the offset part of the text, as in "+03:00".
    const HistoryEntry entry{
        .Expression = expression.toStdString(),
        .Answer = answer.toStdString(),
        .Time = now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate).toStdString()};
    // An entry the history turns down, such as an empty expression, must not reach the file
    // either. Those accepted are appended in solving order, which keeps unsavedHistory_ oldest
    // first.
    if (!history_.Add(entry)) {
        return;
    }
    unsavedHistory_.push_back(entry);
    SaveHistory();
}

// The history is a convenience: when its file cannot be written, the solve goes on as usual,
// the unsaved solves wait for the next save, and the user hears of it once.
void ExpressionPage::SaveHistory() {
    if (!historyFile_) {
        return;
    }
    try {
        const FileSaveLock lock(historyFile_->Path(), HistorySaveWaitMs);
        history_.Replace(historyFile_->Save(unsavedHistory_, history_.OldestFirst()));
        unsavedHistory_.clear();
        if (historyFile_->LeftOutLong() > 0 && !historyLongTold_) {
            historyLongTold_ = true;
            messages_.ShowMessage(HistoryLongMessage());
        }
    } catch (const FileError& failure) {
        if (!historyFailureTold_) {
            historyFailureTold_ = true;
            messages_.ShowMessage(
                FileFaultMessage(failure.Fault()) +
                QStringLiteral(".\rИстория решений не сохраняется; прежний файл истории не "
                               "тронут."));
        }
    }
}

void ExpressionPage::ShowHistory() {
    if (historyWindow_ == nullptr) {
        historyWindow_ = new HistoryWindow(this);
        connect(historyWindow_, &HistoryWindow::ExpressionChosen, this,
                [this](const QString& text) {
                    typedInPlace_ = false;
                    expressionEdit_->selectAll();
                    InsertIntoExpression(text);
                });
        connect(historyWindow_, &HistoryWindow::AnswerChosen, this,
                &ExpressionPage::InsertIntoExpression);
    }
    historyWindow_->ShowEntries(history_.NewestFirst());
    historyWindow_->show();
    historyWindow_->raise();
    historyWindow_->activateWindow();
}

void ExpressionPage::InsertIntoExpression(const QString& text) {
    // The call may come from the history window, and the field receives keys only once its own
    // window is active.
    window()->activateWindow();
    expressionEdit_->setFocus(Qt::OtherFocusReason);
    // Moving the caret away and back closes the field's undo step of what was typed before, so
    // that Ctrl+Z takes back just this insertion.
    const int start = expressionEdit_->hasSelectedText() ? expressionEdit_->selectionStart()
                                                         : expressionEdit_->cursorPosition();
    // Place and length are read before the caret moves, because moving it drops the selection. In
    // "12+3" with "12" selected, start 0 and length 2 are restored and the insertion replaces
    // "12"; with length 0 only the caret goes back.
    const int length = expressionEdit_->selectionLength();
    expressionEdit_->home(false);
    expressionEdit_->end(false);
    expressionEdit_->setSelection(start, length);
    expressionEdit_->insert(text);
}

void ExpressionPage::InsertLastAnswer() {
    // Empty until the first solve that was not refused; the shortcut then does nothing, not even
    // moving the focus.
    if (!lastAnswer_.isEmpty()) {
        InsertIntoExpression(lastAnswer_);
    }
}

void ExpressionPage::WalkHistory(bool towardsOlder) {
    const std::string field = expressionEdit_->text().toStdString();
    const auto shown = towardsOlder ? history_.Older(field) : history_.Newer(field);
    if (shown) {
        // In place of the whole text as one step of Ctrl+Z, so that what was typed comes back.
        MoveCaretToEnd();
        expressionEdit_->selectAll();
        expressionEdit_->insert(QString::fromStdString(*shown));
    }
}

void ExpressionPage::CopyAnswer() {
    QGuiApplication::clipboard()->setText(answerEdit_->text());
}

void ExpressionPage::ShowAnswerMenu(QPoint point) {
    // The caller owns this menu, and popup returns at once, so the menu deletes itself on closing.
    // The copy action belongs to the page and outlives it.
    QMenu* menu = answerEdit_->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    menu->addAction(copyAnswerAction_);
    menu->popup(answerEdit_->mapToGlobal(point));
}

// Keypad keys, "BS" and the lists edit the field as typing does, so Ctrl+Z takes each back.
// They work at the end of the text, wherever the caret is; moving the caret there from the
// start closes the field's previous undo step, so each press is a step of its own.
void ExpressionPage::MoveCaretToEnd() {
    expressionEdit_->home(false);
    expressionEdit_->end(false);
}

void ExpressionPage::AppendToExpression(const QString& text) {
    typedInPlace_ = typedInPlace_ || expressionEdit_->text().isEmpty();
    MoveCaretToEnd();
    expressionEdit_->insert(text);
}

void ExpressionPage::ClearExpression() {
    // Unlike setText, this counts as an edit, so Ctrl+Z brings the text back.
    expressionEdit_->clear();
}

void ExpressionPage::DeleteLastCharacter() {
    // Moving the caret also drops any selection, so just one character goes: "12+3" becomes "12+"
    // even when "12" was selected. An empty field stays empty.
    MoveCaretToEnd();
    expressionEdit_->backspace();
}

void ExpressionPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Typing goes straight into the expression whenever the page is shown, and replaces it;
    // the keypad and the lists still append to it.
    expressionEdit_->selectAll();
    expressionEdit_->setFocus(Qt::OtherFocusReason);
}

bool ExpressionPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* press = static_cast<QKeyEvent*>(event);
    const int key = press->key();
    if (watched == expressionEdit_ && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        typedInPlace_ = false;
        WalkHistory(key == Qt::Key_Up);
        return true;
    }
    if (watched == expressionEdit_ && !press->text().isEmpty() && press->text().front().isPrint() &&
        expressionEdit_->selectedText().size() == expressionEdit_->text().size()) {
        typedInPlace_ = true;
    }
    // Enter or Space on a line of a function list inserts it as a double click does.
    auto* list = qobject_cast<QListWidget*>(watched);
    if ((list == builtInList_ || list == createdList_) &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        if (QListWidgetItem* item = list->currentItem()) {
            item->setSelected(true);
            InsertFunctionName(item);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ExpressionPage::InsertFunctionName(const QListWidgetItem* item) {
    AppendToExpression(item->text() + QLatin1Char('('));
    // Typing goes on after the name, the argument then the closing bracket, as steps of Ctrl+Z
    // apart from the insertion.
    MoveCaretToEnd();
    // This focus reason leaves the caret at the end. Arriving as if by Tab would select the whole
    // text, and the next key typed would replace it.
    expressionEdit_->setFocus(Qt::OtherFocusReason);
}

void ExpressionPage::ShowFunctionComment(const QListWidgetItem* item) {
    const auto index = FindOperator(engine_.Functions, item->text().toStdString());
    if (index) {
        // The comment, and under it the arguments a call accepts.
        const OperatorEntry& entry = engine_.Functions.Entries[*index];
        const QString description = QString::fromStdString(entry.Comment) + QLatin1Char('\n') +
                                    QString::fromStdString(ArgumentRangeText(entry));
        createdList_->setToolTip(description);
        createdList_->setAccessibleDescription(description);
    }
}

void ExpressionPage::DeleteSelectedFunction() {
    const QList<QListWidgetItem*> selected = createdList_->selectedItems();
    // The engine is asked first, and the line goes only if it deleted the function; otherwise the
    // list still shows it. Deleting the item also takes it out of the list.
    if (!selected.isEmpty() &&
        DeleteOperator(engine_.Functions, selected.front()->text().toStdString())) {
        delete selected.front();
        // The list would make the next line current and selected; a second click must find
        // nothing to delete.
        createdList_->selectionModel()->clear();
    }
}

}  // namespace tsifrant
