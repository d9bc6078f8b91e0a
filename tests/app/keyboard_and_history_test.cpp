// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "control_names.h"
#include "graph_page.h"
#include "main_window.h"
#include "recording_sink.h"
#include "test_data_folder.h"
#include "window_test.h"

using namespace tsifrant;
using namespace tsifrant::controls;

namespace {

// Drives the main window with synthetic keys, clicks and signals and checks the texts, focus,
// clipboard and files that result. Qt Test calls init before a test or data row, which empties the
// data folder and the sink, so a test starts with no saved history or functions. Start then opens
// a window on that folder, and the test looks its controls up by object name. Tests about saved
// data open several windows in one slot and rely on the folder surviving between them, so nothing
// may remove it midway. What the windows report gathers in the shared sink, which is checked at
// the end.
QString HistoryPath() {
    return QDir(DataFolder()).filePath(QStringLiteral("history.txt"));
}

}  // namespace

// The window worked from the keyboard: focus, Enter, the main menu's keys, the expression
// history, copying the answer and undoing the keypad.
class KeyboardAndHistoryTest : public WindowTest {
    Q_OBJECT

  private:
    // Handed to the windows that Start opens. As a member it outlives them, since they are locals
    // of the test slots. A test that needs to keep two windows' reports apart gives the second one
    // a sink of its own.
    RecordingSink sink;

    // The caller owns the window, so the end of the enclosing block destroys it. Tests use inner
    // blocks this way to end one run of the program before the next one starts.
    std::unique_ptr<MainWindow> Start() { return StartWindow(sink); }

    // Types an expression into the focused expression field and solves it with Enter.
    static void EnterExpression(const MainWindow& window, const QString& expression) {
        auto* edit = Find<QLineEdit>(window, ExpressionEdit);
        // setText replaces the whole text and clears the field's undo history, so Ctrl+Z in a test
        // cannot reach back past this point.
        edit->setText(expression);
        QTest::keyClick(edit, Qt::Key_Return);
    }

  private slots:
    // Runs before each row of a data-driven test too, so a function created in one row cannot make
    // its name "taken" in the next.
    void init() {
        RemoveDataFolder();
        // A fresh sink makes the exact message counts in the tests start from zero.
        sink = RecordingSink();
    }

    void expressionFieldHasTheFocusAtStartAndWhenItsPageReturns() {
        const auto window = Start();
        auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
        QCOMPARE(QApplication::focusWidget(), expression);
        // What is typed first replaces the start text.
        QTest::keyClicks(QApplication::focusWidget(), "2*3");
        QCOMPARE(expression->text(), QStringLiteral("2*3"));
        // The focus is put into another field before coming back, and the text must return
        // selected as well as focused, so that the next typing replaces it. The page name is
        // compared through QByteArray because two plain char pointers would be compared by
        // address, not by content.
        for (const char* page : {GraphsTab, SolverTab, FunctionsTab}) {
            ShowPage(*window, page);
            Find<QLineEdit>(*window, page == QByteArray(GraphsTab) ? "Edit1" : "Edit13")
                ->setFocus();
            ShowPage(*window, ExpressionTab);
            QCOMPARE(QApplication::focusWidget(), expression);
            QCOMPARE(expression->selectedText(), QStringLiteral("2*3"));
        }
    }

    // A row gives the page to show, the fields to press Enter in and the button that must answer.
    // Where two fields belong to one command, as with "Edit19" and "Edit20", both are listed and
    // both must reach the same button.
    void enterRunsTheCommandOfItsField_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("button");
        QTest::newRow("expression: Решить") << "TabSheet1" << QStringList{"Edit2"} << "button2";
        QTest::newRow("graph formula: Чертить") << "TabSheet2" << QStringList{"Edit1"} << "Button1";
        QTest::newRow("scale: Задать масштаб")
            << "TabSheet2" << QStringList{"Edit21"} << "button47";
        QTest::newRow("centre: Задать")
            << "TabSheet2" << QStringList{"Edit19", "Edit20"} << "Button37";
        QTest::newRow("line: Построить") << "TabSheet2" << QStringList{"Edit18"} << "Button46";
        QTest::newRow("equation: Решить")
            << "TabSheet3" << QStringList{"Edit4", "Edit5"} << "Button13";
        QTest::newRow("inequality: Сравнить")
            << "TabSheet3" << QStringList{"Edit6", "Edit7"} << "Button30";
    }

    void enterRunsTheCommandOfItsField() {
        QFETCH(QString, page);
        QFETCH(QStringList, fields);
        QFETCH(QString, button);
        const auto window = Start();
        ShowPage(*window, page.toLatin1().constData());
        // The spy has to be connected before the keys are sent, as it counts only the clicks that
        // come after it.
        QSignalSpy clicks(Find<QAbstractButton>(*window, button), &QAbstractButton::clicked);
        for (const QString& field : fields) {
            auto* edit = Find<QLineEdit>(*window, field);
            edit->setFocus();
            // The main Enter key and the one on the keypad are different key codes in Qt, so both
            // are tried in the field.
            QTest::keyClick(edit, Qt::Key_Return);
            QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
        }
        // Two keys for a field: one field gives 2 clicks, the pair "Edit4" and "Edit5" gives 4. A
        // higher count would mean that one key press ran the command twice.
        QCOMPARE(clicks.count(), 2 * fields.size());
        QVERIFY(sink.errors.isEmpty());
    }

    // Formula after formula from the keyboard: the page opens in the formula field, and after
    // Enter the field keeps the focus with its text selected, so the next one replaces it.
    void graphFormulasFollowOneAnotherFromTheKeyboard() {
        const auto window = Start();
        ShowPage(*window, GraphsTab);
        auto* formula = Find<QLineEdit>(*window, "Edit1");
        QCOMPARE(QApplication::focusWidget(), formula);
        QCOMPARE(formula->selectedText(), QStringLiteral("#"));
        auto* list = Find<QListWidget>(*window, "ListBox1");
        const QString formulas[] = {QStringLiteral("#^2"), QStringLiteral("2*#")};
        for (int n = 0; n < 2; ++n) {
            // Keys go to whatever has the focus, not to the formula field by name, so the second
            // formula lands correctly only if Enter left the focus there. The selected text is
            // replaced by the typing: "#" by "#^2", then "#^2" by "2*#".
            QTest::keyClicks(QApplication::focusWidget(), formulas[n]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Row 0 of the list is taken before the first formula, so formula n stands in row n +
            // 1. The field's "#" is shown as "X": "#^2" gives "Y=X^2" followed by two spaces. The
            // spaces are part of the check, so a longer formula with the same beginning would not
            // pass.
            QVERIFY(list->item(n + 1)->text().startsWith(
                QStringLiteral("Y=") + QString(formulas[n]).replace('#', 'X') + "  "));
            QCOMPARE(QApplication::focusWidget(), formula);
            QCOMPARE(formula->selectedText(), formulas[n]);
        }
        ShowPage(*window, ExpressionTab);
        ShowPage(*window, GraphsTab);
        QCOMPARE(QApplication::focusWidget(), formula);
        QVERIFY(sink.errors.isEmpty());
    }

    void enterSolvesAndDrawsWhatTheButtonsDo() {
        const auto window = Start();
        EnterExpression(*window, QStringLiteral("2*sin(30)"));
        // The answer 1 holds only with the angle in degrees, where sin(30) is 0,5.
        QCOMPARE(Find<QLineEdit>(*window, AnswerEdit)->text(), QStringLiteral("1"));
        ShowPage(*window, GraphsTab);
        auto* formula = Find<QLineEdit>(*window, "Edit1");
        formula->setText(QStringLiteral("#^2"));
        QTest::keyClick(formula, Qt::Key_Return);
        QCOMPARE(Find<QListWidget>(*window, "ListBox1")->item(1)->text().left(5),
                 QStringLiteral("Y=X^2"));
    }

    void enterCreatesAFunctionOnlyOnceCreationIsEnabled() {
        const auto window = Start();
        ShowPage(*window, FunctionsTab);
        auto* create = Find<QAbstractButton>(*window, CreateFunctionButton);
        QSignalSpy clicks(create, &QAbstractButton::clicked);
        auto* name = Find<QLineEdit>(*window, FunctionNameEdit);
        // Enter in the name field must do nothing yet: the button is not enabled until a kind of
        // function is chosen with the radio button below.
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(clicks.count(), 0);
        Find<QRadioButton>(*window, IntervalKindRadio)->click();
        for (const char* field : {FunctionNameEdit, FunctionFormulaEdit, FunctionCommentEdit,
                                  FirstLimitEdit, SecondLimitEdit}) {
            QTest::keyClick(Find<QLineEdit>(*window, field), Qt::Key_Return);
        }
        // The spy still counts from before the radio button was chosen, so 5 is one click for each
        // of the five fields and none for the early Enter.
        QCOMPARE(clicks.count(), 5);
        // The first made "slog"; the others found the name taken.
        QCOMPARE(Find<QListWidget>(*window, CreatedList)->count(), 1);
        // Five creations with the same name: one succeeds and the other four report a message
        // each.
        QCOMPARE(sink.messages.size(), 4);
    }

    // The inserted names follow the start text "1+1" instead of replacing it, although typing into
    // the field right after the start would have replaced it.
    void enterOrSpaceOnAFunctionListLineInsertsIt() {
        const auto window = Start();
        auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
        auto* builtIns = Find<QListWidget>(*window, BuiltInList);
        builtIns->setFocus();
        builtIns->setCurrentRow(8);  // "sin"
        QTest::keyClick(builtIns, Qt::Key_Return);
        // Inserting a function moves the focus to the expression field, so the list has to take it
        // back before the next keys.
        builtIns->setFocus();
        QTest::keyClick(builtIns, Qt::Key_Down);
        QTest::keyClick(builtIns, Qt::Key_Space);
        QCOMPARE(expression->text(), QStringLiteral("1+1sin(cos("));
        QCOMPARE(builtIns->currentItem()->text(), QStringLiteral("cos"));
    }

    // Two lists by three ways of choosing a line make six rows. Both lists must behave alike,
    // whether the function is built in or made by the user.
    void insertingAFunctionGivesTheKeyboardBackToTheField_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("key");  // 0 for a double click
        for (const char* list : {BuiltInList, CreatedList}) {
            QTest::addRow("%s: double click", list) << list << 0;
            QTest::addRow("%s: Enter", list) << list << int(Qt::Key_Return);
            QTest::addRow("%s: Space", list) << list << int(Qt::Key_Space);
        }
    }

    void insertingAFunctionGivesTheKeyboardBackToTheField() {
        QFETCH(QString, list);
        QFETCH(int, key);
        const auto window = Start();
        ShowPage(*window, FunctionsTab);
        Find<QRadioButton>(*window, IntervalKindRadio)->click();
        // Without this the list of created functions would be empty and its row 0, used below,
        // would not exist.
        Find<QAbstractButton>(*window, CreateFunctionButton)->click();  // "slog"
        ShowPage(*window, ExpressionTab);
        auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
        expression->setText(QStringLiteral("2*"));
        auto* functions = Find<QListWidget>(*window, list);
        functions->setFocus();
        functions->setCurrentRow(0);
        if (key == 0) {
            // The signal is emitted directly, so no mouse position within the list has to be
            // worked out.
            emit functions->itemDoubleClicked(functions->item(0));
        } else {
            QTest::keyClick(functions, Qt::Key(key));
        }
        const QString inserted = QStringLiteral("2*") + functions->item(0)->text() + "(";
        QCOMPARE(expression->text(), inserted);
        QCOMPARE(QApplication::focusWidget(), expression);
        // Typed into the focused widget without naming it, which shows that the call can be
        // finished at once: "2*slog(" becomes "2*slog(1)" for the created function.
        QTest::keyClicks(QApplication::focusWidget(), "1)");
        QCOMPARE(expression->text(), inserted + "1)");
        // The two typed characters form one undo step and the inserted function another, so the
        // first Ctrl+Z leaves the name with its bracket and the second leaves "2*".
        QTest::keyClick(expression, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(expression->text(), inserted);
        QTest::keyClick(expression, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(expression->text(), QStringLiteral("2*"));
    }

    void f10AndAltOpenTheMenuWhoseItemsCarryKeyLetters() {
        const auto window = Start();
        QMenuBar* bar = window->menuBar();
        // The captions in the order of a walk that takes an item first and then its submenu, so a
        // menu's title stands just before its contents. "Справка" appears twice because the menu
        // and an item in it share the caption. A new or moved menu item has to be entered here at
        // the same place.
        const QStringList captions = {"Файл",
                                      "Сохранить график",
                                      "Копировать рисунок",
                                      "Выход",
                                      "Пример",
                                      "Решить выражение",
                                      "Копировать ответ",
                                      "Вставить последний ответ",
                                      "Настройки",
                                      "Панель точек",
                                      "Отображена",
                                      "Не отображена",
                                      "Обработка иррационального числа",
                                      "Включена",
                                      "Отключена",
                                      "История решений",
                                      "Уточнённые пересечения…",
                                      "Большой график",
                                      "Справка",
                                      "Справка",
                                      "Обратная связь",
                                      "О программе"};
        QStringList shown;
        // A std::function and not a plain auto lambda, because the lambda calls itself by this
        // name to go down into submenus.
        const std::function<void(const QList<QAction*>&)> collect = [&](const auto& actions) {
            for (const QAction* action : actions) {
                if (action->isSeparator()) {
                    continue;
                }
                // An ampersand in a caption marks the letter that serves as its key. Exactly one
                // is required, then it is removed so that the captions can be compared as the user
                // reads them.
                QCOMPARE(action->text().count(QLatin1Char('&')), 1);
                shown << QString(action->text()).remove(QLatin1Char('&'));
                if (action->menu() != nullptr) {
                    collect(action->menu()->actions());
                }
            }
        };
        collect(bar->actions());
        QCOMPARE(shown, captions);

        // Asks the style with the menu bar as the widget, so the answer can change as the bar
        // gains and loses the keyboard. The letters are not underlined while the user works in a
        // field.
        const auto underlined = [&] {
            return bar->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, bar) != 0;
        };
        QVERIFY(!underlined());
        // Alt alone puts the menu bar under the keyboard, its letters underlined; Escape gives
        // the keyboard back to the field.
        auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
        QTest::keyClick(expression, Qt::Key_Alt, Qt::AltModifier);
        QCOMPARE(bar->activeAction(), Find<QMenu>(*window, "N1")->menuAction());
        QVERIFY(bar->hasFocus());
        QVERIFY(underlined());
        QTest::keyClick(bar, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), expression);
        QVERIFY(!underlined());

        // F10 must do more than make the first menu active: the menu also opens. The check waits
        // for that, since it may take a turn of the event loop, and waits again for the underlines
        // to go after closing.
        QTest::keyClick(expression, Qt::Key_F10);
        QCOMPARE(bar->activeAction(), Find<QMenu>(*window, "N1")->menuAction());
        QTRY_VERIFY(Find<QMenu>(*window, "N1")->isVisible());
        QVERIFY(underlined());
        Find<QMenu>(*window, "N1")->close();
        QTRY_VERIFY(!underlined());
        QVERIFY(sink.errors.isEmpty());
    }

    // Every menu item whose command has a key shows it; the key still runs the window's action
    // once, and the tool bar's tips name the keys.
    void menusAndToolTipsShowTheKeys() {
        const auto window = Start();
        const struct {
            const char* item;
            QKeySequence key;
        } shown[] = {
            {"N4", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"N21", QKeySequence(Qt::Key_F1)},
            {"solveExpressionItem", QKeySequence(Qt::CTRL | Qt::Key_R)},
            {"copyAnswerItem", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
            {"insertAnswerItem", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
            {"N7", QKeySequence(Qt::CTRL | Qt::Key_A)},
            {"N10", QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        };
        for (const auto& expected : shown) {
            QCOMPARE(Find<QAction>(*window, expected.item)->shortcut(), expected.key);
        }
        QCOMPARE(Find<QAction>(*window, "Action6")->toolTip(),
                 QStringLiteral("Решить выражение (Ctrl+R)"));
        QCOMPARE(Find<QAction>(*window, "Action5")->toolTip(),
                 QStringLiteral("Удалить все графики (Shift+Del)"));

        auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
        // The menu item shows Ctrl+R as well. In Qt a key held by two active actions of one window
        // is ambiguous and triggers neither, so a count of one shows that the two do not compete
        // for it.
        QSignalSpy solve(Find<QAction>(*window, "Action6"), &QAction::triggered);
        QTest::keyClick(expression, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(solve.count(), 1);
        QCOMPARE(Find<QLineEdit>(*window, AnswerEdit)->text(), QStringLiteral("2"));
        expression->setText(QStringLiteral("2*"));
        expression->end(false);
        // Inserts the 2 just solved from "1+1", giving "2*2". The menu item below then solves that
        // from the graph page, and the 4 proves that it took the text of the expression field.
        Find<QAction>(*window, "insertAnswerItem")->trigger();
        QCOMPARE(expression->text(), QStringLiteral("2*2"));
        // The menu's items run the page's commands from any page, and show it.
        ShowPage(*window, GraphsTab);
        Find<QAction>(*window, "solveExpressionItem")->trigger();
        QCOMPARE(Find<QTabWidget>(*window, "PageControl1")->currentWidget(),
                 Find<QWidget>(*window, ExpressionTab));
        QCOMPARE(Find<QLineEdit>(*window, AnswerEdit)->text(), QStringLiteral("4"));
        QVERIFY(sink.errors.isEmpty());
    }

    // A sum copied from a table or a document brings tabs, line ends and no-break spaces.
    void pastedTabsLineEndsAndNoBreakSpacesAreTakenOut() {
        const auto window = Start();
        auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
        expression->clear();
        QApplication::clipboard()->setText(QStringLiteral("1 +\t2\r\n+3\u00a0000\n"));
        QTest::keyClick(expression, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(expression->text(), QStringLiteral("1 +2+3000"));
        QTest::keyClicks(expression, "*2");
        QCOMPARE(expression->text(), QStringLiteral("1 +2+3000*2"));
        QTest::keyClick(expression, Qt::Key_Return);
        QCOMPARE(Find<QLineEdit>(*window, AnswerEdit)->text(), QStringLiteral("6003"));
        // The graph formula takes them out as well.
        auto* formula = Find<QLineEdit>(*window, "Edit1");
        // Set by code and not pasted, so the formula field has to drop the tab whichever way the
        // text arrives.
        formula->setText(QStringLiteral("#\t^2"));
        QCOMPARE(formula->text(), QStringLiteral("#^2"));
    }

    void upAndDownWalkTheSolvedExpressionsKeptBetweenRuns() {
        {
            const auto window = Start();
            auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
            // 2*2 is solved twice but kept once, at its newest place, so the history from oldest
            // to newest is 1+1, 3*3, 2*2.
            for (const char* solved : {"1+1", "2*2", "3*3", "2*2"}) {
                EnterExpression(*window, QString::fromLatin1(solved));
            }
            // Unsolved text that the walk must give back. Up stops at the oldest entry and stays
            // there, and Down past the newest returns "4-" and stays on it.
            expression->setText(QStringLiteral("4-"));
            const auto key = [&](Qt::Key pressed) {
                QTest::keyClick(expression, pressed);
                return expression->text();
            };
            QCOMPARE(key(Qt::Key_Up), QStringLiteral("2*2"));
            QCOMPARE(key(Qt::Key_Up), QStringLiteral("3*3"));
            QCOMPARE(key(Qt::Key_Up), QStringLiteral("1+1"));
            QCOMPARE(key(Qt::Key_Up), QStringLiteral("1+1"));
            QCOMPARE(key(Qt::Key_Down), QStringLiteral("3*3"));
            QCOMPARE(key(Qt::Key_Down), QStringLiteral("2*2"));
            QCOMPARE(key(Qt::Key_Down), QStringLiteral("4-"));
            QCOMPARE(key(Qt::Key_Down), QStringLiteral("4-"));
            // Ctrl+R records the expression as Enter does.
            expression->setText(QStringLiteral("5+5"));
            Find<QAction>(*window, "Action6")->trigger();
            // The window is closed, and then destroyed with the block, before the test reads the
            // file and opens the next window.
            QVERIFY(window->close());
        }
        // Each expression on a line of its own, as before, its answer and time on the next.
        QFile file(HistoryPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Four entries of two lines each make 8, and the split adds an empty piece after the last
        // line end. Expressions therefore stand at the even indexes 0, 2, 4 and 6.
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[0], QByteArray("1+1"));
        // The carriage return in front tells an answer line from an expression line. Only the
        // first two characters of the time are compared, as the rest depends on when the test
        // runs.
        QVERIFY(lines[1].startsWith("\r2\t20"));
        QCOMPARE(QList<QByteArray>({lines[2], lines[4], lines[6]}),
                 QList<QByteArray>({"3*3", "2*2", "5+5"}));
        file.close();

        const auto window = Start();
        auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
        QTest::keyClick(expression, Qt::Key_Up);
        QCOMPARE(expression->text(), QStringLiteral("5+5"));
    }

    // Solve 1+1, 2+2, 3+3, walk up, type 9*9: the walk starts again from the newest, Down
    // brings 9*9 back, and every recall is one step of Ctrl+Z.
    void upAndDownKeepWhatWasTypedAsShellsDo() {
        const auto window = Start();
        auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
        for (const char* solved : {"1+1", "2+2", "3+3"}) {
            EnterExpression(*window, QString::fromLatin1(solved));
        }
        const auto key = [&](Qt::Key pressed, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(expression, pressed, modifiers);
            return expression->text();
        };
        // The field shows 3+3 just solved: the first Up passes over it.
        QCOMPARE(key(Qt::Key_Up), QStringLiteral("2+2"));
        QCOMPARE(key(Qt::Key_Up), QStringLiteral("1+1"));
        QCOMPARE(key(Qt::Key_Up), QStringLiteral("1+1"));
        // Typing must replace the recalled 1+1; without the selection 9*9 would be added to it.
        // The edit also ends the walk, so the next Up begins at 3+3 again and not at the oldest
        // entry.
        expression->selectAll();
        QTest::keyClicks(expression, "9*9");
        QCOMPARE(key(Qt::Key_Up), QStringLiteral("3+3"));
        QCOMPARE(key(Qt::Key_Up), QStringLiteral("2+2"));
        QCOMPARE(key(Qt::Key_Down), QStringLiteral("3+3"));
        QCOMPARE(key(Qt::Key_Down), QStringLiteral("9*9"));
        QCOMPARE(key(Qt::Key_Up), QStringLiteral("3+3"));
        // A recall replaces the whole text as a single undo step, so one Ctrl+Z goes from 3+3
        // straight back to 9*9.
        QCOMPARE(key(Qt::Key_Z, Qt::ControlModifier), QStringLiteral("9*9"));
    }

    // Three runs on one data folder: the first creates a function, the second finds a damaged
    // history and the third cannot write one. The function has to be there in the later two.
    void damagedOrUnwritableHistoryLeavesTheFunctionsAlone() {
        {
            const auto window = Start();
            ShowPage(*window, FunctionsTab);
            Find<QRadioButton>(*window, IntervalKindRadio)->click();
            Find<QAbstractButton>(*window, CreateFunctionButton)->click();
            QVERIFY(window->close());
        }
        QFile history(HistoryPath());
        QVERIFY(history.open(QIODevice::WriteOnly));
        // The bytes 0xFF and 0xFE cannot occur in UTF-8, so the second line is not valid text
        // while the first one is.
        history.write("1+1\n\xff\xfe\n");
        history.close();
        {
            const auto window = Start();
            auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
            QTest::keyClick(expression, Qt::Key_Up);
            QCOMPARE(expression->text(), QStringLiteral("1+1"));
            QCOMPARE(Find<QListWidget>(*window, CreatedList)->count(), 1);
            QVERIFY(window->close());
        }
        // A folder in the history's place: solves go on, the user hears once that the history
        // is not kept, and the functions are still saved.
        QVERIFY(history.remove());
        QVERIFY(QDir(DataFolder()).mkdir(QStringLiteral("history.txt")));
        const auto window = Start();
        EnterExpression(*window, QStringLiteral("2+3"));
        EnterExpression(*window, QStringLiteral("2+4"));
        QCOMPARE(Find<QLineEdit>(*window, AnswerEdit)->text(), QStringLiteral("6"));
        QCOMPARE(Find<QListWidget>(*window, CreatedList)->count(), 1);
        QVERIFY(window->close());
        QVERIFY(sink.errors.isEmpty());
        // Two solves and a close meet the same obstacle, yet one message is reported. The sink is
        // not reset between the three windows, so the count also covers the run with the damaged
        // file.
        QCOMPARE(sink.messages.size(), 1);
        QVERIFY2(sink.messages[0].startsWith(
                     QStringLiteral("Не удалось сохранить файл «%1» (").arg(HistoryPath())) &&
                     sink.messages[0].contains(QStringLiteral("это папка")),
                 qPrintable(sink.messages[0]));
        QVERIFY(QFileInfo(TestFunctionFile()).size() > 0);
    }

    // Ctrl+H or the menu item opens the list of solved expressions with their answers, newest
    // first; typing narrows it, Enter puts the expression into the field, Shift+Enter the answer.
    void historyListFindsAndGivesBackExpressionsAndAnswers() {
        const auto window = Start();
        // 2/0 has no answer, and its entry is kept with an empty one: the list shows "2/0 = ".
        for (const char* solved : {"1/3", "2*sin(30)", "2/0", "7*6"}) {
            EnterExpression(*window, QString::fromLatin1(solved));
        }
        auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
        ShowPage(*window, GraphsTab);
        QTest::keyClick(Find<QLineEdit>(*window, "Edit1"), Qt::Key_H, Qt::ControlModifier);
        auto* list = Find<QTreeWidget>(*window, "historyList");
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(Find<QTabWidget>(*window, "PageControl1")->currentWidget(),
                 Find<QWidget>(*window, ExpressionTab));
        // The search hides rows without removing them, so hidden ones have to be skipped to get
        // what the user sees.
        const auto shown = [&] {
            QStringList rows;
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                if (!list->topLevelItem(row)->isHidden()) {
                    rows << list->topLevelItem(row)->text(0) + " = " +
                                list->topLevelItem(row)->text(1);
                }
            }
            return rows;
        };
        QCOMPARE(shown(),
                 QStringList({"7*6 = 42", "2/0 = ", "2*sin(30) = 1", "1/3 = 0,333333333333333"}));
        QVERIFY(!list->topLevelItem(0)->text(2).isEmpty());
        auto* search = Find<QLineEdit>(*window, "historySearch");
        QTRY_COMPARE(QApplication::focusWidget(), search);
        // The digit is found in "2*sin(30)" and in "1/3", so those two rows stay. Down, pressed in
        // the search field, moves from the first match to the second, and Enter therefore gives
        // 1/3.
        QTest::keyClicks(search, "3");
        QCOMPARE(shown(), QStringList({"2*sin(30) = 1", "1/3 = 0,333333333333333"}));
        QTest::keyClick(search, Qt::Key_Down);
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(expression->text(), QStringLiteral("1/3"));
        QTRY_COMPARE(QApplication::focusWidget(), expression);

        expression->setText(QStringLiteral("1+"));
        Find<QAction>(*window, "historyAction")->trigger();
        QTRY_VERIFY(list->isVisible());
        // The search text outlasts the closing of the list, so the first match is again
        // "2*sin(30)" with the answer 1. Shift+Enter puts that answer after "1+" and leaves the
        // text already there, where plain Enter replaced the field's content.
        QCOMPARE(search->text(), QStringLiteral("3"));
        QTest::keyClick(search, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(expression->text(), QStringLiteral("1+1"));
        QTest::keyClick(expression, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(expression->text(), QStringLiteral("1+"));
        // Escape closes the list and changes nothing.
        Find<QAction>(*window, "historyAction")->trigger();
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(search, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(expression->text(), QStringLiteral("1+"));
        QVERIFY(sink.errors.isEmpty());
    }

    // Two windows on one data folder: each adds its solves to what the other has saved.
    void twoWindowsKeepEachOthersHistory() {
        const auto first = Start();
        RecordingSink otherSink;
        const auto second = StartWindow(otherSink);
        EnterExpression(*first, QStringLiteral("1+1"));
        EnterExpression(*second, QStringLiteral("2+2"));
        // The first window solves again after the second has saved. Writing back only its own
        // entries would lose 2+2, which the third window must find between the other two.
        EnterExpression(*first, QStringLiteral("3+3"));
        QVERIFY(first->close() && second->close());
        const auto third = Start();
        auto* expression = Find<QLineEdit>(*third, ExpressionEdit);
        QStringList walked;
        for (int step = 0; step < 3; ++step) {
            QTest::keyClick(expression, Qt::Key_Up);
            walked << expression->text();
        }
        QCOMPARE(walked, QStringList({"3+3", "2+2", "1+1"}));
    }

    // A chain of calculations: Ctrl+Shift+V or Alt+. puts the latest answer at the caret, in
    // place of a selection, and Ctrl+Z takes it back; a fault's message is no answer.
    void lastAnswerGoesInAtTheCaretInOneUndoableStep() {
        const auto window = Start();
        auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
        EnterExpression(*window, QStringLiteral("1/4"));
        // The failed division must not displace the 0,25 of the solve before it as the latest
        // answer.
        EnterExpression(*window, QStringLiteral("2/0"));
        expression->clear();
        QTest::keyClicks(expression, "(2*)");
        // Moves the caret in front of the closing bracket, to position 3. The four characters of
        // "0,25" then leave it at 7, right after the inserted answer.
        QTest::keyClick(expression, Qt::Key_Left);
        QTest::keyClick(expression, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(expression->text(), QStringLiteral("(2*0,25)"));
        QCOMPARE(expression->cursorPosition(), 7);
        QTest::keyClick(expression, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(expression->text(), QStringLiteral("(2*)"));
        QTest::keyClick(expression, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(expression->text(), QString());
        QTest::keyClicks(expression, "1+9");
        // Selects the 9, one character from position 2, which the answer has to replace: "1+9"
        // becomes "1+0,25".
        expression->setSelection(2, 1);
        QTest::keyClick(expression, Qt::Key_Period, Qt::AltModifier);
        QCOMPARE(expression->text(), QStringLiteral("1+0,25"));
        QTest::keyClick(expression, Qt::Key_Return);
        QCOMPARE(Find<QLineEdit>(*window, AnswerEdit)->text(), QStringLiteral("1,25"));
    }

    void answerIsSelectableAndCopiedFromTheMenuOrCtrlShiftC() {
        const auto window = Start();
        EnterExpression(*window, QStringLiteral("1/3"));
        auto* answer = Find<QLineEdit>(*window, AnswerEdit);
        answer->selectAll();
        QCOMPARE(answer->selectedText(), QStringLiteral("0,333333333333333"));

        // Cleared so that text left from an earlier copy cannot satisfy the check.
        QApplication::clipboard()->clear();
        // Sent to the function list to show that the shortcut works without the focus in the
        // answer field.
        QTest::keyClick(Find<QListWidget>(*window, BuiltInList), Qt::Key_C,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("0,333333333333333"));

        QApplication::clipboard()->clear();
        // Asks for the context menu as a right click would. The menu has to open without blocking,
        // because the lines that find it, use it and close it run only after this signal returns.
        emit answer->customContextMenuRequested(QPoint(4, 4));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QAction* copy = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Копировать ответ")) {
                copy = action;
            }
        }
        QVERIFY(copy != nullptr);
        copy->trigger();
        menu->close();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("0,333333333333333"));
    }

    // A typed exponent reads as a number, and a copied answer goes on in the next calculation.
    void exponentsTypedOrPastedBackAreNumbers() {
        const auto window = Start();
        auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
        auto* answer = Find<QLineEdit>(*window, AnswerEdit);
        expression->clear();
        QTest::keyClicks(expression, QStringLiteral("1E3/4"));
        QTest::keyClick(expression, Qt::Key_Return);
        QCOMPARE(answer->text(), QStringLiteral("250"));

        EnterExpression(*window, QStringLiteral("2^100"));
        QCOMPARE(answer->text(), QStringLiteral("1,26765060022823e30"));
        QTest::keyClick(expression, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        expression->clear();
        QTest::keyClick(expression, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(expression, QStringLiteral("/3"));
        QTest::keyClick(expression, Qt::Key_Return);
        // The pasted text holds the answer rounded to 15 significant digits, and a third of it
        // ends in ...076077 when rounded again. A third of the exact 2^100 would end in ...076076,
        // so the expected value shows that the text itself was read back as the number.
        QCOMPARE(answer->text(), QStringLiteral("4,22550200076077e29"));
    }

    // Ctrl+Shift+C copies the picture while the graph page is shown and the answer on the
    // expression page; "Файл" → "Копировать рисунок" copies the picture from any page.
    void ctrlShiftCCopiesWhatThePageShows() {
        const auto window = Start();
        EnterExpression(*window, QStringLiteral("2*3"));
        ShowPage(*window, GraphsTab);
        auto* formula = Find<QLineEdit>(*window, "Edit1");
        QTest::keyClicks(formula, QStringLiteral("#^2/20"));
        QTest::keyClick(formula, Qt::Key_Return);
        const QImage picture = window->findChild<GraphPage*>()->Plot().Picture.Image();

        QApplication::clipboard()->clear();
        QTest::keyClick(formula, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        // Images of different formats compare as unequal, and the clipboard may hand the picture
        // back in another one, so it is converted before the comparison.
        QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), picture);

        ShowPage(*window, ExpressionTab);
        QApplication::clipboard()->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("6"));

        QAction* copyPicture = nullptr;
        for (QAction* action : Find<QMenu>(*window, "N1")->actions()) {
            // The caption carries an ampersand for its key letter, which is removed before the
            // comparison.
            if (action->text().remove('&') == QStringLiteral("Копировать рисунок")) {
                copyPicture = action;
            }
        }
        QVERIFY(copyPicture != nullptr);
        QApplication::clipboard()->clear();
        // The expression page is still shown here, where Ctrl+Shift+C has just copied the answer,
        // so the menu item has to reach the picture without its page.
        copyPicture->trigger();
        QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), picture);
        QVERIFY(sink.errors.isEmpty());
    }

    void keypadBackspaceAndListInsertionsAreUndoneOneByOne() {
        const auto window = Start();
        auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
        const auto press = [&](const char* name) { Find<QAbstractButton>(*window, name)->click(); };
        // The keypad adds at the end even with the caret in front: "1+1" becomes "1+11", then
        // "1+11+", and the backspace key takes the plus away again.
        expression->setCursorPosition(0);
        press("Button22");    // "1"
        press("Button18");    // "+"
        press(BackspaceKey);  // "BS"
        auto* builtIns = Find<QListWidget>(*window, BuiltInList);
        emit builtIns->itemDoubleClicked(builtIns->item(0));  // "abs"
        QCOMPARE(expression->text(), QStringLiteral("1+11abs("));
        // Undo goes back through the function, the backspace, the plus and the 1. The backspace is
        // a step of its own, which is why "1+11+" comes up once more on the way.
        const QStringList undone = {"1+11", "1+11+", "1+11", "1+1"};
        for (const QString& expected : undone) {
            QTest::keyClick(expression, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(expression->text(), expected);
        }
        // Redo puts back just the last step undone, the 1, and gives the text that the clear key
        // then removes in a single step.
        QTest::keyClick(expression, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(expression->text(), QStringLiteral("1+11"));
        press(ClearKey);  // "Cl"
        QCOMPARE(expression->text(), QString());
        QTest::keyClick(expression, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(expression->text(), QStringLiteral("1+11"));
    }
};

// Creates the application object that widgets need before the tests run. Private slots are run as
// tests, apart from init and those ending in _data, which supply the rows for the slot of the same
// name.
QTEST_MAIN(KeyboardAndHistoryTest)
#include "keyboard_and_history_test.moc"
