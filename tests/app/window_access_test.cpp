// SPDX-License-Identifier: GPL-3.0-or-later
// The window as users of the keyboard and of assistive technology meet it: the page keys, the
// radio buttons and list lines set through the accessibility interface, the names read out,
// the titles, and Qt's own texts in Russian.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "application_setup.h"
#include "control_names.h"
#include "expression_page.h"
#include "graph_page.h"
#include "main_window.h"
#include "message_box_sink.h"
#include "recording_sink.h"
#include "solver_page.h"
#include "test_data_folder.h"
#include "window_test.h"

using namespace tsifrant;
using namespace tsifrant::controls;

namespace {

// Qt's accessibility cache owns the interface, so callers use the pointer but must not delete it.
// A missing interface ends the run through qFatal, because this function returns a value and
// QVERIFY would leave it with a bare return. Callers can therefore use the result without a null
// check.
QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
    if (found == nullptr) {
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    }
    return found;
}

// What a screen reader does to tick a radio button.
void ToggleThroughAccessibility(QWidget* control) {
    QAccessibleActionInterface* actions = Accessible(control)->actionInterface();
    // A failing QVERIFY leaves this helper, not the test that called it. The failure is recorded
    // and the caller goes on.
    QVERIFY(actions != nullptr);
    // doAction reports nothing back, so an action the control does not offer has to be caught
    // here, before it is asked for.
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
}

// The two routes by which a list line can be selected from outside: the row selection of the
// list's table interface, and the toggle action of the line's own cell. A list may support one and
// not the other, so tests run through both.
enum class AccessibleSelection { TableRow, CellAction };

// Selects a list line as assistive technology does, without making it the current line.
void SelectThroughAccessibility(QListWidget* list, int row, AccessibleSelection how) {
    // A list view presents itself to accessibility as a table, which is why rows and cells are
    // asked for here.
    QAccessibleTableInterface* table = Accessible(list)->tableInterface();
    QVERIFY(table != nullptr);
    if (how == AccessibleSelection::TableRow) {
        QVERIFY(table->selectRow(row));
        return;
    }
    // The list has a single column, so the line's cell is always in column 0.
    QAccessibleInterface* cell = table->cellAt(row, 0);
    QVERIFY(cell != nullptr && cell->actionInterface() != nullptr);
    cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

// Every accessible object under root, with its name, and whether it is shown to the user.
void CollectAccessible(QAccessibleInterface* root, QList<QAccessibleInterface*>& found) {
    // Walks depth first and adds the children, not the root itself. Objects already in the list
    // are neither added again nor entered, so a tree that leads back to itself ends, and a second
    // walk with the same list adds just what the first one missed.
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (child != nullptr && !found.contains(child)) {
            found << child;
            CollectAccessible(child, found);
        }
    }
}

}  // namespace

// Lets the enum be a column of a QTest data table and be read back with QFETCH. The macro has to
// stand at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(AccessibleSelection)

class WindowAccessTest : public WindowTest {
    Q_OBJECT

  private:
    // The caller owns the window, which ends with the test function. It reports into the member
    // sink, which outlives it.
    std::unique_ptr<MainWindow> Start() { return StartWindow(sink); }

    // Works without showing the expression page, since setText() and click() need no visible
    // widget, as a simulated mouse would. The answer is read straight after the click, so solving
    // has to be finished when click() returns.
    QString Solve(const MainWindow& window, const QString& expression) {
        Find<QLineEdit>(window, ExpressionEdit)->setText(expression);
        Find<QPushButton>(window, SolveExpressionButton)->click();
        return Find<QLineEdit>(window, AnswerEdit)->text();
    }

    // Chooses the interval kind and gives a name, leaving the limits as the window starts them.
    // With those, a new function gives 1 at 0, which the deletion test relies on.
    void CreateFunction(const MainWindow& window, const QString& name) {
        Find<QRadioButton>(window, IntervalKindRadio)->click();
        Find<QLineEdit>(window, FunctionNameEdit)->setText(name);
        Find<QPushButton>(window, CreateFunctionButton)->click();
    }

    // Shared by the tests of this class, so init() empties it before each one.
    RecordingSink sink;

  private slots:
    void init() {
        // QTest calls init() before each test function and each data row. Functions or history
        // saved by the run before would otherwise be loaded by the next window and upset the
        // counts of list lines.
        RemoveDataFolder();
        // Errors told in an earlier run must not be taken for errors of this one.
        sink = RecordingSink();
    }

    void deletionLeavesNoLineSelected() {
        const auto window = Start();
        for (const char* name : {"alpha", "beta", "gamma"}) {
            CreateFunction(*window, QString::fromLatin1(name));
        }
        // Real mouse clicks follow, and these need the list and the button laid out and shown.
        ShowPage(*window, ExpressionTab);
        auto* created = Find<QListWidget>(*window, CreatedList);
        auto* remove = Find<QPushButton>(*window, DeleteFunctionButton);
        // The rectangle of an item is given in the coordinates of the viewport, so the click has
        // to go there and not to the list itself.
        QTest::mouseClick(created->viewport(), Qt::LeftButton, {},
                          created->visualItemRect(created->item(0)).center());
        // A second click, or the second half of a double click, finds nothing to delete.
        QTest::mouseClick(remove, Qt::LeftButton);
        // The first click removed alpha. Had the selection then moved on to beta, this click would
        // delete it too and leave one line instead of two.
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(created->count(), 2);
        QCOMPARE(created->item(0)->text(), QStringLiteral("beta"));
        QVERIFY(created->selectedItems().isEmpty());
        // The current line is kept apart from the selection, so an empty selection alone would not
        // show that it is gone as well.
        QCOMPARE(created->currentRow(), -1);
        // The functions behind the deleted one must still be found by name and calculated.
        QCOMPARE(Solve(*window, QStringLiteral("beta(0)")), QStringLiteral("1"));
    }

    void pageKeysPassOverTheHiddenPage_data() {
        // Key and modifiers travel as plain integers and are cast back to Qt's types when the key
        // is pressed.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier);
        // Qt reports Tab with Shift held as Key_Backtab, so that key is sent together with both
        // modifiers.
        QTest::newRow("Ctrl+Shift+Tab")
            << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+PgDn") << int(Qt::Key_PageDown) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << int(Qt::ControlModifier);
        // Zero modifiers also tell the test to send the key to the tab bar, because an arrow in an
        // edit field would move the text cursor instead of the page.
        QTest::newRow("Right on the tab bar") << int(Qt::Key_Right) << 0;
        QTest::newRow("Left on the tab bar") << int(Qt::Key_Left) << 0;
    }

    void pageKeysPassOverTheHiddenPage() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const auto window = Start();
        auto* pages = Find<QTabWidget>(*window, "PageControl1");
        const QWidget* hidden = Find<QWidget>(*window, DerivativeTab);
        const bool onTabBar = modifiers == 0;
        for (int start = 0; start < pages->count(); ++start) {
            // Making the hidden page current by hand would itself break what is tested, so it
            // cannot be a starting point.
            if (pages->widget(start) == hidden) {
                continue;
            }
            pages->setCurrentIndex(start);
            // One page is passed over, so as many presses as there are pages are enough to go
            // right round from any start and across the hidden page's place.
            for (int press = 0; press < pages->count(); ++press) {
                // The keys come to the tab bar, or to an edit field of the page shown.
                QWidget* target = pages->tabBar();
                if (!onTabBar) {
                    // Looked up again for each press, since the press before may have changed the
                    // page. The result is used unchecked, so a page reached here needs at least
                    // one edit field.
                    target = pages->currentWidget()->findChild<QLineEdit*>();
                }
                target->setFocus();
                QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
                QVERIFY2(
                    pages->currentWidget() != hidden,
                    qPrintable(QStringLiteral("from page %1, press %2").arg(start).arg(press)));
                QVERIFY(window->frameGeometry().height() != 350);
            }
        }
    }

    void radioButtonsApplyHoweverTheyAreChecked_data() {
        QTest::addColumn<bool>("throughAccessibility");
        QTest::newRow("an action of assistive technology") << true;
        QTest::newRow("the program") << false;
    }

    void radioButtonsApplyHoweverTheyAreChecked() {
        QFETCH(bool, throughAccessibility);
        const auto window = Start();
        // Ticks one button by the route of the current data row. The checks inside leave just this
        // lambda when they fail.
        const auto check = [&](const char* name) {
            auto* radio = Find<QRadioButton>(*window, name);
            if (throughAccessibility) {
                ToggleThroughAccessibility(radio);
            } else {
                // setChecked() emits toggled() but not clicked(), so a page that listened for
                // clicks alone would miss this change.
                radio->setChecked(true);
            }
            QVERIFY(radio->isChecked());
        };
        // The spies are made after the window has started, so they count the changes made below
        // and nothing from the start.
        QSignalSpy expressionAngle(Find<ExpressionPage>(*window, ExpressionTab),
                                   &ExpressionPage::AngleModeClicked);
        QSignalSpy solverAngle(Find<SolverPage>(*window, SolverTab), &SolverPage::AngleModeClicked);

        check("RadioButton2");  // "Радианы" on the expression page
        // The answer tells the mode: the sine of 90 is about 0.894 in radians and exactly 1 in
        // degrees.
        QCOMPARE(Solve(*window, QStringLiteral("sin(90)")), QStringLiteral("0,893996663600558"));
        // The choice made on the expression page must appear on the solver page. The same is
        // checked the other way round after the next change.
        QVERIFY(Find<QRadioButton>(*window, "RadioButton20")->isChecked());
        check("RadioButton21");  // "Градусы" on the solver page
        QCOMPARE(Solve(*window, QStringLiteral("sin(90)")), QStringLiteral("1"));
        QVERIFY(Find<QRadioButton>(*window, "RadioButton1")->isChecked());
        // One handler run per change, though each change ticks a button on both pages.
        QCOMPARE(expressionAngle.count() + solverAngle.count(), 2);

        // The scan presets: interval -1...1, step 0.5, step 1, then rounding to whole numbers,
        // under which -0,1 and 0,1 count as 0.
        const auto* variants = Find<QLabel>(*window, "Label6");
        check("RadioButton8");
        // Three variants are -1, 0 and 1.
        QCOMPARE(variants->text(), QStringLiteral("3"));
        check("RadioButton12");
        // With the half step they are -1, -0.5, 0, 0.5 and 1. Going back to step 1 leaves three
        // again.
        QCOMPARE(variants->text(), QStringLiteral("5"));
        check("RadioButton13");
        QCOMPARE(variants->text(), QStringLiteral("3"));
        // Over -1, 0 and 1 the left side gives -0.1, 0 and 0.1, so the number of solutions shows
        // whether rounding is on.
        Find<QLineEdit>(*window, "Edit4")->setText(QStringLiteral("#/10"));
        Find<QLineEdit>(*window, "Edit5")->setText(QStringLiteral("0"));
        // Solves again on each call and cuts the memo into answers. They are written with two
        // spaces before each, so "  -2  2" becomes "-2" and "2", and the empty part in front is
        // dropped.
        const auto solutions = [&] {
            Find<SolverPage>(*window, SolverTab)->SolveEquation();
            return Find<QPlainTextEdit>(*window, "Memo2")
                ->toPlainText()
                .split(QStringLiteral("  "), Qt::SkipEmptyParts);
        };
        // Without rounding 0 alone makes both sides equal.
        QCOMPARE(solutions(), QStringList{"0"});
        check("RadioButton16");
        // Kept in a variable so that both checks look at the same run of the solver.
        const QStringList rounded = solutions();
        QVERIFY(rounded.contains("-1") && rounded.contains("1"));

        check(TwoSpansKindRadio);  // "Два промежутка"
        QCOMPARE(Find<QLabel>(*window, RangeShapeLabel)->text(),
                 QStringLiteral("( - , первый предел ]U[второй предел , +)"));
        // The button starts disabled, so finding it enabled shows that the choice of a kind was
        // handled and not merely drawn.
        QVERIFY(Find<QPushButton>(*window, CreateFunctionButton)->isEnabled());

        check("RadioButton4");  // "Сетки"
        // Read from the plot's own settings, since a ticked button does not prove that the graph
        // page took the choice over.
        QCOMPARE(Find<GraphPage>(*window, GraphsTab)->Plot().View.BackgroundMode, plot::Grid);
        QVERIFY(sink.errors.isEmpty());
    }

    void accessibleSelectionIsTheSelection_data() {
        QTest::addColumn<AccessibleSelection>("how");
        QTest::newRow("the list's row selection") << AccessibleSelection::TableRow;
        QTest::newRow("the line's own action") << AccessibleSelection::CellAction;
    }

    void accessibleSelectionIsTheSelection() {
        QFETCH(AccessibleSelection, how);
        const auto window = Start();
        CreateFunction(*window, QStringLiteral("alpha"));
        CreateFunction(*window, QStringLiteral("zeta"));
        auto* created = Find<QListWidget>(*window, CreatedList);
        // The first line is current, as after the keys moved there; the second is selected.
        created->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        SelectThroughAccessibility(created, 1, how);
        // A deletion that went by the current line would remove alpha here and leave zeta.
        Find<QPushButton>(*window, DeleteFunctionButton)->click();
        QCOMPARE(created->count(), 1);
        QCOMPARE(created->item(0)->text(), QStringLiteral("alpha"));

        auto* graphs = Find<QListWidget>(*window, "ListBox1");
        auto* formula = Find<QLineEdit>(*window, "Edit1");
        for (const char* added : {"#", "#+1"}) {
            formula->setText(QString::fromLatin1(added));
            Find<QPushButton>(*window, "Button1")->click();
        }
        const QString first = graphs->item(1)->text();
        QVERIFY(!graphs->item(2)->text().isEmpty());
        graphs->setCurrentRow(1, QItemSelectionModel::NoUpdate);
        SelectThroughAccessibility(graphs, 2, how);
        Find<QPushButton>(*window, "Button7")->click();  // "Удалить"
        QCOMPARE(graphs->item(1)->text(), first);
        // A deleted graph leaves its line in place with an empty text, so the text is checked here
        // and not the count, as it was for the functions.
        QVERIFY(graphs->item(2)->text().isEmpty());
        QVERIFY(sink.errors.isEmpty());
    }

    void controlsAreNamedForAssistiveTechnology() {
        const auto window = Start();
        // Controls that show a sign or a bare number, with the name they must be read out by. The
        // last three carry their starting values, so a changed default has to be changed here too.
        const struct {
            const char* control;
            QString name;
        } named[] = {
            {"Button3", "Сдвинуть вверх"},
            {"Button4", "Сдвинуть влево"},
            {"Button5", "Сдвинуть вправо"},
            {"Button6", "Сдвинуть вниз"},
            {"SpeedButton1", "Приблизить"},
            {"SpeedButton2", "Отдалить"},
            {"Edit11", "Курсор X"},
            {"Edit12", "Курсор Y"},
            {"Edit19", "Центр X"},
            {"Edit20", "Центр Y"},
            {"Label6", "Всего вариантов: 201"},
            {"Label30", "Осталось расчитать: 0"},
            {"Label29", "Ход расчёта: 0"},
        };
        for (const auto& expected : named) {
            QCOMPARE(Accessible(Find<QWidget>(*window, expected.control))->text(QAccessible::Name),
                     expected.name);
        }
        // The value labels follow their values.
        ShowPage(*window, SolverTab);
        Find<QRadioButton>(*window, "RadioButton8")->click();
        // The name has to be set anew whenever the text changes. One set just at the start would
        // still say 201.
        QCOMPARE(Accessible(Find<QWidget>(*window, "Label6"))->text(QAccessible::Name),
                 QStringLiteral("Всего вариантов: 3"));

        // Every control a user can work has a name.
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // QAbstractButton takes in the push, radio, check and tool buttons. The progress bar
            // is not operated, but it is held to the same rule.
            const bool worked = qobject_cast<QAbstractButton*>(control) != nullptr ||
                                qobject_cast<QLineEdit*>(control) != nullptr ||
                                qobject_cast<QAbstractSlider*>(control) != nullptr ||
                                qobject_cast<QProgressBar*>(control) != nullptr ||
                                qobject_cast<QListWidget*>(control) != nullptr;
            // Controls of Qt's own making (scroll bars, the tool bar's extension button) are
            // named by Qt.
            const QString name = control->objectName();
            if (worked && !name.isEmpty() && !name.startsWith(QStringLiteral("qt_"))) {
                QVERIFY2(!Accessible(control)->text(QAccessible::Name).isEmpty(),
                         qPrintable(control->objectName()));
            }
        }
    }

    // The solver's answer memo: Tab and Shift+Tab move on, typing changes nothing, and the
    // answers can still be selected and copied from the keyboard.
    void answerMemoLetsTheKeyboardOnAndIsCopiedNotTyped() {
        const auto window = Start();
        ShowPage(*window, SolverTab);
        Find<QLineEdit>(*window, EquationLeft)->setText(QStringLiteral("#*#"));
        Find<QLineEdit>(*window, EquationRight)->setText(QStringLiteral("4"));
        // Called directly, so the answers stand in the memo when the call returns. The squares
        // equal to 4 are those of -2 and 2.
        Find<SolverPage>(*window, SolverTab)->SolveEquation();
        auto* memo = Find<QPlainTextEdit>(*window, ScanAnswerMemo);
        QCOMPARE(memo->toPlainText(), QStringLiteral("  -2  2"));
        memo->setFocus();
        // Both an inserted letter and a removed one would show in the text compared next.
        QTest::keyClicks(memo, "x");
        QTest::keyClick(memo, Qt::Key_Backspace);
        QCOMPARE(memo->toPlainText(), QStringLiteral("  -2  2"));
        // Shift with the arrows selects, as Ctrl+A does.
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        // Ctrl+Home has put the cursor at the start, and the answers are a single line, so
        // Shift+End reaches the end of the whole text.
        QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("  -2  2"));
        // Text left on the clipboard from before could otherwise pass for a successful copy.
        QApplication::clipboard()->clear();
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("  -2  2"));
        QTest::keyClick(memo, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != memo);
        // Tab has just moved the focus away, so it is put back before the other direction is
        // tried.
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != memo);
        // A Tab taken as typing would have put a tab character into the memo.
        QCOMPARE(memo->toPlainText(), QStringLiteral("  -2  2"));
    }

    // Neither the hidden page "Производная" nor the never shown "Button39" is in the tree a
    // screen reader walks, not even as an invisible entry whose actions would still work.
    void hiddenPageAndButtonAreNotExposed() {
        const auto window = Start();
        // Both still exist as widgets and can be found by name. What must leave them out is the
        // accessible tree.
        const QWidget* hidden[] = {Find<QWidget>(*window, DerivativeTab),
                                   Find<QWidget>(*window, "Button39")};
        QList<QAccessibleInterface*> all;
        CollectAccessible(Accessible(window.get()), all);
        // A second walk from the application reaches what does not hang under the main window.
        // Objects met in the first walk are not listed twice.
        CollectAccessible(Accessible(qApp), all);
        // The checks below pass on an empty list, so a walk that found next to nothing has to fail
        // here.
        QVERIFY(all.size() > 50);
        for (QAccessibleInterface* exposed : all) {
            // The entry of a tab in the tab bar has no widget behind it, so the hidden page is
            // looked for by its caption as well as by its widget.
            QVERIFY2(exposed->text(QAccessible::Name) != QStringLiteral("Производная"),
                     "the hidden page is exposed");
            // Entries such as the lines of a list have no object of their own. The cast then gives
            // null, and the widget check lets them pass.
            const auto* widget = qobject_cast<const QWidget*>(exposed->object());
            for (const QWidget* kept : hidden) {
                // The controls inside the hidden page count as hidden with it, hence the look at
                // the ancestors.
                QVERIFY2(widget == nullptr || (widget != kept && !kept->isAncestorOf(widget)),
                         qPrintable(exposed->text(QAccessible::Name)));
            }
        }
    }

    // A screen reader asks each line of a list whether it shows: a line on a page not shown
    // does not.
    void linesOfAHiddenPageAreNotShowing() {
        const auto window = Start();
        ShowPage(*window, GraphsTab);
        Find<QLineEdit>(*window, "Edit1")->setText(QStringLiteral("#"));
        Find<QAction>(*window, "Action2")->trigger();
        // Asks for the state anew on each call, because it depends on the page shown at that
        // moment.
        const auto lineShows = [&](const char* list) {
            QAccessibleInterface* line = Accessible(Find<QListWidget>(*window, list))->child(0);
            return line != nullptr && !line->state().invisible;
        };
        QVERIFY(lineShows(GraphList));
        ShowPage(*window, ExpressionTab);
        QVERIFY(lineShows(BuiltInList));
        // Both lists are checked on both pages, so a state that is stuck at shown or at hidden
        // fails one of the four checks.
        QVERIFY(!lineShows(GraphList));
        ShowPage(*window, GraphsTab);
        QVERIFY(lineShows(GraphList));
        QVERIFY(!lineShows(BuiltInList));
    }

    // The clear buttons of the search fields, and the manual as a window.
    void searchClearButtonsAndTheManualAreNamed() {
        const auto window = Start();
        QTest::keyClick(Find<QLineEdit>(*window, ExpressionEdit), Qt::Key_F1);
        auto* manual = Find<QWidget>(*window, "ManualWindow");
        QCOMPARE(Accessible(manual)->role(), QAccessible::Window);
        Find<QAction>(*window, "historyAction")->trigger();
        for (const char* field : {"manualFind", "historySearch"}) {
            auto* search = Find<QLineEdit>(*window, field);
            // The clear button of a line edit appears once there is text in it.
            search->setText(QStringLiteral("1"));
            // Qt builds the clear button as a tool button inside the field, so it is found as a
            // child.
            const QList<QToolButton*> buttons = search->findChildren<QToolButton*>();
            // With no button found the loop below would check nothing and pass.
            QVERIFY(!buttons.isEmpty());
            for (QToolButton* clear : buttons) {
                QCOMPARE(Accessible(clear)->text(QAccessible::Name), QStringLiteral("Очистить"));
            }
        }
    }

    void titlesAreTheWindowsOwn() {
        const QString testName = QCoreApplication::applicationName();
        SetUpApplication(*qApp);
        // With no display name set, the platform adds nothing to the windows' titles.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        // SetUpApplication sets up the application for the whole process. The test's own name is
        // put back before a window starts, so that whatever goes by the name finds the same one as
        // in the other tests.
        QCoreApplication::setApplicationName(testName);

        const auto window = Start();
        QCOMPARE(window->windowTitle(), QStringLiteral("Цифрант"));
        QCOMPARE(window->findChild<QDialog*>()->windowTitle(), QStringLiteral("Информация"));

        // The message boxes are captioned with the application's title.
        QString caption;
        // Must be set before the message is shown: ShowMessage returns only when the box is
        // closed, and the timer fires inside the box's own event loop.
        QTimer::singleShot(0, [&caption] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                caption = box->windowTitle();
                // Closes the box, without which the test would wait for a user. If no box was
                // active the caption stays empty and the comparison fails.
                box->accept();
            }
        });
        MessageBoxSink().ShowMessage(QStringLiteral("Максимум операторов"));
        QCOMPARE(caption, QStringLiteral("Программа Цифрант"));
    }

    void qtTextsAreRussian() {
        const QString testName = QCoreApplication::applicationName();
        SetUpApplication(*qApp);
        QCoreApplication::setApplicationName(testName);
        QLineEdit field;
        // Made after the set-up, because the texts are translated when the menu is created. The
        // caller owns the menu, hence the unique_ptr.
        const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QStringList captions;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                captions << action->text();
            }
        }
        // An empty menu would contain no English either, so a minimum of captions is asked for
        // first.
        QVERIFY(captions.size() >= 5);
        for (const char* english : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Select All"}) {
            // The captions are searched and not compared whole, since an action's text can carry
            // its shortcut too. The ampersands are those of Qt's source texts.
            QVERIFY2(!captions.join('|').contains(QString::fromLatin1(english)),
                     qPrintable(captions.join('|')));
        }
        QVERIFY(captions.join('|').contains(QStringLiteral("Копировать")));
        // Looks a text up directly in the loaded translation, so that more than the edit menu is
        // covered without opening a file dialog.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"),
                 QStringLiteral("Сохранить как"));
    }
};

QTEST_MAIN(WindowAccessTest)
#include "window_access_test.moc"
