// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <memory>

#include "about_window.h"
#include "control_names.h"
#include "graph_page.h"
#include "main_window.h"
#include "message_sink.h"
#include "recording_sink.h"
#include "solver_page.h"
#include "test_data_folder.h"
#include "window_test.h"

using namespace tsifrant;
using namespace tsifrant::controls;

namespace {

// Splits the memo's whole text at line feeds. An empty memo gives a list holding one empty string,
// not an empty list, so a size of 1 proves nothing by itself; the tests here also compare the
// line's text.
QStringList Lines(const QPlainTextEdit* memo) {
    return memo->toPlainText().split(QLatin1Char('\n'));
}

}  // namespace

// Drives the real main window through its child widgets, which are found by object name, and reads
// the results back from fields, lists and the recording sink. Windows are local to a test, while
// the sink and the list of opened targets belong to the test object and so outlive them. What a
// test leaves in the data folder is what its next window starts from, and several tests use this
// by closing one window and starting another.
class MainWindowTest : public WindowTest {
    Q_OBJECT

  private:
    // A window as the program starts it, shown and active, with its messages and opened
    // targets recorded.
    std::unique_ptr<MainWindow> Start() {
        // The opener appends to the list instead of launching anything, so a test can compare the
        // exact targets and their order. Capturing this is sound because the windows are destroyed
        // before the test object is.
        return StartWindow(sink, [this](const QUrl& url) { opened << url; });
    }

    // Fills in the name and limits and presses the create button, going through the same controls
    // as a user. The formula and comment fields are left as they stand, so a test that needs
    // others must set them before the call. The interval kind is picked on each call, which
    // overrides a two-spans choice made earlier; a test of the other kind has to press the button
    // itself.
    void CreateFunction(const MainWindow& window, const QString& name, const QString& lower,
                        const QString& upper) {
        // The page must be in front before its controls are clicked, since the mouse events go to
        // real positions on shown widgets.
        ShowPage(window, FunctionsTab);
        // The kind comes before the button: startState shows the button disabled while neither
        // kind is chosen, and a disabled button would ignore the click.
        ClickRadio(Find<QRadioButton>(window, IntervalKindRadio));
        Find<QLineEdit>(window, FunctionNameEdit)->setText(name);
        Find<QLineEdit>(window, FirstLimitEdit)->setText(lower);
        Find<QLineEdit>(window, SecondLimitEdit)->setText(upper);
        QTest::mouseClick(Find<QPushButton>(window, CreateFunctionButton), Qt::LeftButton);
    }

    // A radio button answers clicks on its mark and caption, not on the rest of its row.
    static void ClickRadio(QRadioButton* radio) {
        // Without a position QTest clicks the middle of the widget, which on a wide row with a
        // short caption is blank. Eight pixels from the left edge at half the height lands on the
        // mark.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
    }

    // Replaces the expression, presses the solve button and returns what the answer field then
    // holds. That may be a value, a refusal in words such as the one for division by zero, or an
    // empty string when the failure went to the sink as an error. A test of a failure therefore
    // has to look at both the returned text and the sink.
    QString Solve(const MainWindow& window, const QString& expression) {
        ShowPage(window, ExpressionTab);
        Find<QLineEdit>(window, ExpressionEdit)->setText(expression);
        QTest::mouseClick(Find<QPushButton>(window, SolveExpressionButton), Qt::LeftButton);
        return Find<QLineEdit>(window, AnswerEdit)->text();
    }

    // One sink serves the windows made by Start, so its lists add up over several windows in one
    // test. Tests that expect an exact count clear the lists first or allow for the earlier
    // entries. Its confirmed flag is the answer given to questions, and the tests rely on it being
    // "no" until they set it.
    RecordingSink sink;
    QList<QUrl> opened;

  private slots:
    // Qt Test runs this before each test function and again before each data row. Removing the
    // folder keeps functions and settings saved by one test from showing up in the next, and the
    // new sink also takes back a "yes" answer left by an earlier test.
    void init() {
        RemoveDataFolder();
        sink = RecordingSink();
        opened.clear();
    }

    void startState() {
        const auto window = Start();
        QCOMPARE(window->windowTitle(), QStringLiteral("Цифрант"));
        // Position and size are those of the frame, title bar included, and not of the client
        // area. The place holds for the first window on a data folder; later ones are shifted, as
        // secondWindowOpensOffsetFromTheFirst checks.
        QCOMPARE(window->frameGeometry().topLeft(), QPoint(135, 66));
        QCOMPARE(window->frameGeometry().size(), QSize(1000, 526));

        const auto* pages = Find<QTabWidget>(*window, "PageControl1");
        const QStringList names = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"};
        const QStringList captions = {"Примеры", "Графики", "Уравнения и неравенства",
                                      "Создание компонента"};
        QCOMPARE(pages->count(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(pages->widget(i)->objectName(), names[i]);
            QCOMPARE(pages->tabText(i), captions[i]);
        }
        QCOMPARE(pages->currentIndex(), 0);
        // "Производная" is made with the window, without a tab, and never shown.
        QVERIFY(Find<QWidget>(*window, DerivativeTab)->isHidden());

        // Pairs of object name and starting text. Other tests lean on these values: a function
        // made without touching the formula field has the body "1+#", so called with 0 it gives 1.
        const struct {
            const char* name;
            QString text;
        } fields[] = {
            {"Edit2", "1+1"},
            {"Edit17", "?"},
            {"Edit13", "slog"},
            {"Edit14", "1+#"},
            {"Edit15", "0"},
            {"Edit16", "0"},
            {"Edit22", "Прибавление к неизвестному один"},
        };
        for (const auto& field : fields) {
            QCOMPARE(Find<QLineEdit>(*window, field.name)->text(), field.text);
        }
        QCOMPARE(Find<QLabel>(*window, "Label3")->text(), QStringLiteral("Label3"));
        // A null QString compares equal to an empty one, so this asks for a blank label. It gets
        // its text once a kind of range is chosen.
        QCOMPARE(Find<QLabel>(*window, RangeShapeLabel)->text(), QString());
        QVERIFY(!Find<QPushButton>(*window, CreateFunctionButton)->isEnabled());
        QVERIFY(Find<QRadioButton>(*window, "RadioButton1")->isChecked());
        QVERIFY(!Find<QRadioButton>(*window, IntervalKindRadio)->isChecked());
        QVERIFY(!Find<QRadioButton>(*window, TwoSpansKindRadio)->isChecked());
        QVERIFY(Find<QAction>(*window, "N16")->isChecked());
        QVERIFY(Find<QAction>(*window, "N19")->isChecked());
        QCOMPARE(Find<QGroupBox>(*window, "GroupBox9")->toolTip(),
                 QStringLiteral("Настройки вычисления тригономертических функций"));

        // findChildren searches the whole subtree, so the count covers push buttons at any depth
        // in the group. NoFocus is what lets a key be pressed while the caret stays in the
        // expression field.
        const auto keys = Find<QGroupBox>(*window, "GroupBox10")->findChildren<QPushButton*>();
        QCOMPARE(keys.size(), 20);
        for (const QPushButton* key : keys) {
            QCOMPARE(key->size(), QSize(25, 25));
            QCOMPARE(key->focusPolicy(), Qt::NoFocus);
        }
        QVERIFY(Find<QPushButton>(*window, "Button39")->isHidden());

        const auto* builtIns = Find<QListWidget>(*window, BuiltInList);
        QCOMPARE(builtIns->count(), 14);
        QCOMPARE(builtIns->item(0)->text(), QStringLiteral("abs"));
        QCOMPARE(builtIns->item(13)->text(), QStringLiteral("arctan"));
        const QStringList memo = Lines(Find<QPlainTextEdit>(*window, FunctionsMemo));
        // The size is checked first because a failed QCOMPARE leaves the test, which keeps
        // memo[15] from reading past the end. The count fits one line at the top, one for each of
        // the 14 built-ins and the closing heading: 1 + 14 + 1 = 16.
        QCOMPARE(memo.size(), 16);
        QCOMPARE(memo[1], QStringLiteral("abs ( )     Модуль числа"));
        QCOMPARE(memo[15], QStringLiteral("Не стандартные функции"));
        QVERIFY(Find<QListWidget>(*window, CreatedList)->count() == 0);
        QVERIFY(Find<QPlainTextEdit>(*window, CreatedFunctionsMemo)->toPlainText().isEmpty());
        QVERIFY(sink.errors.isEmpty());
    }

    void toolBarAndKeys() {
        const auto window = Start();
        auto* bar = Find<QToolBar>(*window, "ActionToolBar1");
        QCOMPARE(bar->width(), 66);
        QCOMPARE(window->toolBarArea(bar), Qt::LeftToolBarArea);
        // Flattens the bar into one string, with "|" for a separator, so that order and grouping
        // are compared together. Bar entries whose names do not begin with "Action" are left out
        // and may change without failing this comparison.
        QStringList order;
        for (const QAction* action : bar->actions()) {
            if (action->isSeparator()) {
                order << QStringLiteral("|");
            } else if (action->objectName().startsWith("Action")) {
                order << action->objectName();
            }
        }
        // The joined string says nothing of position, so the gap above the first button is checked
        // separately: it must begin at least 40 pixels down the bar.
        QVERIFY(bar->widgetForAction(Find<QAction>(*window, "Action10"))->y() >= 40);
        QCOMPARE(order.join(' '), QStringLiteral("| Action10 | Action6 | Action2 Action1 Action3 "
                                                 "Action4 Action5 | Action7 Action8"));
        // Shortcut and status tip for each action. The empty entries for Action9 are expectations
        // too: it must have neither a key nor a hint.
        const struct {
            const char* name;
            QKeySequence key;
            QString hint;
        } actions[] = {
            {"Action1", Qt::Key_F3, "Чертить выделеный график"},
            {"Action2", Qt::Key_F2, "Добавить новый график"},
            {"Action3", Qt::CTRL | Qt::Key_A, "Чертить все графики"},
            {"Action4", Qt::CTRL | Qt::Key_D, "Удалить график"},
            {"Action5", Qt::SHIFT | Qt::Key_Delete, "Удалить все графики"},
            {"Action6", Qt::CTRL | Qt::Key_R, "Решить выражение"},
            {"Action7", Qt::Key_F4, "Решить уравнение"},
            {"Action8", Qt::Key_F5, "Решить неравенство"},
            {"Action9", QKeySequence(), QString()},
            {"Action10", Qt::CTRL | Qt::Key_S, "Сохранить изображение"},
        };
        for (const auto& expected : actions) {
            const auto* action = Find<QAction>(*window, expected.name);
            QCOMPARE(action->shortcut(), expected.key);
            QCOMPARE(action->statusTip(), expected.hint);
        }
    }

    // Heights are those of the window frame. There is no width column because three pages share
    // 1000 and the graph page works out its own, which the test asks it for.
    void pageSizes_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("height");
        QTest::newRow("expressions") << "TabSheet1" << 526;
        QTest::newRow("graphs, width from the points panel") << "TabSheet2" << 674;
        QTest::newRow("equations") << "TabSheet3" << 559;
        QTest::newRow("functions") << "TabSheet4" << 482;
    }

    void pageSizes() {
        QFETCH(QString, page);
        QFETCH(int, height);
        const auto window = Start();
        auto* pages = Find<QTabWidget>(*window, "PageControl1");
        // Coming from the graph page shows that each page sets the width itself.
        pages->setCurrentWidget(Find<QWidget>(*window, GraphsTab));
        // Read while the graph page is in front, before the switch to the page under test. For the
        // graph row the next switch changes nothing, and the window must simply still have this
        // width.
        const int graphWidth = Find<GraphPage>(*window, GraphsTab)->WindowWidth();
        pages->setCurrentWidget(pages->findChild<QWidget*>(page));
        int width = 1000;
        if (page == "TabSheet2") {
            width = graphWidth;
        }
        QCOMPARE(window->frameGeometry().size(), QSize(width, height));
    }

    // The menu commands are triggered with the expression page still in front, so the window takes
    // the graph page's width but keeps the expression page's height of 526. WindowWidth is asked
    // again after each command because it depends on which panel is chosen.
    void pointsPanelMenuSetsTheWidth() {
        const auto window = Start();
        auto* graphs = Find<GraphPage>(*window, GraphsTab);
        Find<QAction>(*window, "N15")->trigger();
        QCOMPARE(window->frameGeometry().width(), graphs->WindowWidth());
        QCOMPARE(window->frameGeometry().height(), 526);
        Find<QAction>(*window, "N16")->trigger();
        QVERIFY(Find<QAction>(*window, "N16")->isChecked());
        QCOMPARE(window->frameGeometry().width(), graphs->WindowWidth());
    }

    // The key goes to the window and not to the expression field, with the graph page in front, so
    // the shortcut has to work for the window as a whole. Two different failures in a row show
    // that the second message replaces the first instead of staying behind it or being added to
    // it.
    void ctrlRSolvesFromAnyPageAndResetsTheMessage() {
        const auto window = Start();
        Find<QTabWidget>(*window, "PageControl1")->setCurrentIndex(1);
        auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
        const auto* answer = Find<QLineEdit>(*window, AnswerEdit);
        expression->setText(QStringLiteral("2/0"));
        QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(answer->text(), QStringLiteral("нельзя делить на ноль"));
        expression->setText(QStringLiteral("2+"));
        QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(answer->text(), QStringLiteral("обнаружена ошибка"));
    }

    // Each row is a failure that goes to the sink as an error, unlike division by zero, whose text
    // appears in the answer field. 10^400 is beyond the largest double, about 1.8 × 10^308. The
    // Cyrillic row checks that the message quotes the whole letter, which takes two bytes in
    // UTF-8.
    void failureShowsTheErrorAndEmptiesTheAnswer_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("error");
        QTest::newRow("a text that is no number") << "abc"
                                                  << "'abc' is not a valid floating point value";
        QTest::newRow("an overflow") << "10^400"
                                     << "Floating point overflow";
        QTest::newRow("a Cyrillic letter, one character like a Latin one")
            << "1+ж"
            << "'ж' is not a valid floating point value";
    }

    // The box tells the fault, and the answer of the expression before no longer stands beside
    // the new one.
    void failureShowsTheErrorAndEmptiesTheAnswer() {
        QFETCH(QString, expression);
        QFETCH(QString, error);
        const auto window = Start();
        // Puts a real answer in the field first. Without it the empty result below would also pass
        // if the failing solve left the field alone. Comparing with a one-element list then also
        // rules out a second error.
        QCOMPARE(Solve(*window, QStringLiteral("5*5")), QStringLiteral("25"));
        QCOMPARE(Solve(*window, expression), QString());
        QCOMPARE(sink.errors, QStringList{error});
    }

    void irrationalProcessingFromTheMenu() {
        const auto window = Start();
        QCOMPARE(Solve(*window, QStringLiteral("1/3")), QStringLiteral("0,333333333333333"));
        // N18 turns the fraction form on and N19 turns it off. The same expression is solved in
        // each state, so only the mode can account for the change between the decimal and "1/3".
        Find<QAction>(*window, "N18")->trigger();
        QCOMPARE(Solve(*window, QStringLiteral("1/3")), QStringLiteral("1/3"));
        Find<QAction>(*window, "N19")->trigger();
        QCOMPARE(Solve(*window, QStringLiteral("1/3")), QStringLiteral("0,333333333333333"));
    }

    // The blocks end the first window before the second starts, so the second can know the modes
    // only from what the first one left behind. The toggling in the first block finishes with
    // fractions on and RadioButton2 chosen, both different from the start state, so a window that
    // ignored the saved settings would fail.
    void angleAndFractionModesAreKeptBetweenRuns() {
        {
            const auto window = Start();
            auto* fractions = Find<QCheckBox>(*window, "fractionModeCheck");
            QCOMPARE(fractions->text(), QStringLiteral("Дроби и корни"));
            QVERIFY(!fractions->isChecked());
            fractions->click();
            QVERIFY(Find<QAction>(*window, "N18")->isChecked());
            QCOMPARE(Solve(*window, QStringLiteral("1/3")), QStringLiteral("1/3"));
            // The menu and the check box show one mode.
            Find<QAction>(*window, "N19")->trigger();
            QVERIFY(!fractions->isChecked());
            Find<QAction>(*window, "N18")->trigger();
            QVERIFY(fractions->isChecked());
            ClickRadio(Find<QRadioButton>(*window, "RadioButton2"));
            QVERIFY(window->close());
        }
        {
            const auto window = Start();
            QVERIFY(Find<QCheckBox>(*window, "fractionModeCheck")->isChecked());
            QVERIFY(Find<QAction>(*window, "N18")->isChecked());
            QVERIFY(Find<QRadioButton>(*window, "RadioButton2")->isChecked());
            QVERIFY(Find<QRadioButton>(*window, "RadioButton20")->isChecked());
            // Here 90 is taken as radians: sin(90 rad) is about 0.894, where degrees would give 1.
            // The value stays decimal although the fraction mode is on, while 1/3 in the next
            // check is shown as a fraction.
            QCOMPARE(Solve(*window, QStringLiteral("sin(90)")),
                     QStringLiteral("0,893996663600558"));
            QCOMPARE(Solve(*window, QStringLiteral("1/3")), QStringLiteral("1/3"));
            QVERIFY(window->close());
        }
        QVERIFY(sink.errors.isEmpty());
    }

    // A damaged settings file gives the designed start; one that cannot be read (here a folder)
    // is said so, and the window starts all the same.
    void unreadableSettingsGiveTheDesignedStart() {
        const QString path = QDir(DataFolder()).filePath(QStringLiteral("settings.txt"));
        // QFile does not create missing folders, so the data folder has to exist before the
        // settings file can be opened for writing.
        QDir().mkpath(DataFolder());
        {
            // The inner block closes the file, and so flushes it, before the window starts.
            // Otherwise the window might read an empty file in place of the damaged one.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("angle=\xff\nfractions=maybe\n\0\n");
        }
        {
            const auto window = Start();
            QVERIFY(Find<QRadioButton>(*window, "RadioButton1")->isChecked());
            QVERIFY(!Find<QCheckBox>(*window, "fractionModeCheck")->isChecked());
            QVERIFY(sink.errors.isEmpty());
            QVERIFY(window->close());
        }
        QVERIFY(QFile::remove(path));
        // A folder under the file's name makes the path exist while every attempt to read or write
        // it as a file fails. The plain file has to be removed first, because mkpath cannot make a
        // folder where a file stands.
        QVERIFY(QDir().mkpath(path));
        const auto window = Start();
        QVERIFY(Find<QRadioButton>(*window, "RadioButton1")->isChecked());
        // The failed read is an error and the failed writes below are a message, so the two are
        // counted in different lists. The damaged file before this added nothing to either, which
        // is why exactly one error is expected here.
        QCOMPARE(sink.errors.size(), 1);
        QVERIFY(sink.errors.front().contains(QStringLiteral("settings.txt")));
        // A choice that cannot be kept is told once; the mode changes all the same.
        ClickRadio(Find<QRadioButton>(*window, "RadioButton2"));
        // Three choices, each of which would have to be written, must give one message between
        // them. The last leaves RadioButton2 on, and the radian value of sin(90) below proves that
        // the mode itself changed.
        ClickRadio(Find<QRadioButton>(*window, "RadioButton1"));
        ClickRadio(Find<QRadioButton>(*window, "RadioButton2"));
        QCOMPARE(sink.messages.size(), 1);
        QCOMPARE(Solve(*window, QStringLiteral("sin(90)")), QStringLiteral("0,893996663600558"));
        QVERIFY(window->close());
        QDir(path).removeRecursively();
    }

    void angleModeChoice() {
        const auto window = Start();
        // Shows the starting mode first: in degrees sin(90) is exactly 1. The radian value
        // afterwards then has to come from the click.
        QCOMPARE(Solve(*window, QStringLiteral("sin(90)")), QStringLiteral("1"));
        ClickRadio(Find<QRadioButton>(*window, "RadioButton2"));
        QCOMPARE(Solve(*window, QStringLiteral("sin(90)")), QStringLiteral("0,893996663600558"));
    }

    void keypadAndListsAppendWithoutTakingTheFocus() {
        const auto window = Start();
        auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
        expression->setFocus();
        const auto press = [&](const char* name) {
            QTest::mouseClick(Find<QPushButton>(*window, name), Qt::LeftButton);
        };
        press(ClearKey);
        // Backspace on the field just emptied must do nothing, rather than fail for want of a last
        // character.
        press(BackspaceKey);
        QCOMPARE(expression->text(), QString());
        // Five keys give the five characters of "1.5*2" in the order pressed. The focus check that
        // follows fails if any one of the clicks took the focus from the expression field.
        for (const char* key : {"Button22", "Button25", "Button14", "Button28", "Button21"}) {
            press(key);
        }
        QCOMPARE(expression->text(), QStringLiteral("1.5*2"));
        QCOMPARE(QApplication::focusWidget(), expression);
        press(SolveExpressionButton);
        QCOMPARE(Find<QLineEdit>(*window, AnswerEdit)->text(), QStringLiteral("3"));
        press(BackspaceKey);
        QCOMPARE(expression->text(), QStringLiteral("1.5*"));
        // The key must remove one whole letter. Cutting a single byte of the UTF-8 form would
        // leave half of "ё" behind.
        expression->setText(QStringLiteral("1+жё"));
        press(BackspaceKey);
        QCOMPARE(expression->text(), QStringLiteral("1+ж"));

        expression->setText(QStringLiteral("0,5"));
        auto* builtIns = Find<QListWidget>(*window, BuiltInList);
        const QListWidgetItem* arcsin = builtIns->findItems("arcsin", Qt::MatchExactly).front();
        // visualItemRect gives a position relative to the viewport, and for a row scrolled out of
        // sight it lies outside the visible part. Scrolling first makes the centre a point that a
        // click can reach.
        builtIns->scrollToItem(arcsin);
        const QPoint centre = builtIns->visualItemRect(arcsin).center();
        // A double click is a click, then a second press that the platform reports as double.
        QTest::mouseClick(builtIns->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(builtIns->viewport(), Qt::LeftButton, {}, centre);
        // The name is added once with its opening bracket, after the text already there. A first
        // click that also inserted would give "arcsin(arcsin(", and a double click that replaced
        // the text would lose "0,5".
        QCOMPARE(expression->text(), QStringLiteral("0,5arcsin("));
    }

    void editFieldsTurnTextToLowerCase() {
        const auto window = Start();
        auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
        expression->clear();
        QTest::keyClicks(expression, QStringLiteral("SIN("));
        // The test keyboard knows Latin keys only; a Cyrillic letter comes as the key's text.
        QKeyEvent cyrillic(QEvent::KeyPress, Qt::Key_unknown, Qt::ShiftModifier,
                           QStringLiteral("Ж"));
        // sendEvent delivers the event before it returns, so the event can live on the stack. It
        // carries the capital letter as text, which the field must turn into its small form just
        // as it does for Latin letters.
        QApplication::sendEvent(expression, &cyrillic);
        QTest::keyClick(expression, Qt::Key_ParenRight, Qt::ShiftModifier, ')');
        QCOMPARE(expression->text(), QStringLiteral("sin(ж)"));
        // This goes through setText and not the keyboard, so the conversion has to cover text set
        // by the program as well as typed text.
        Find<QLineEdit>(*window, FunctionNameEdit)->setText(QStringLiteral("ЁлкаX"));
        QCOMPARE(Find<QLineEdit>(*window, FunctionNameEdit)->text(), QStringLiteral("ёлкаx"));
        // The comment keeps its capitals.
        Find<QLineEdit>(*window, FunctionCommentEdit)->setText(QStringLiteral("Ёлка"));
        QCOMPARE(Find<QLineEdit>(*window, FunctionCommentEdit)->text(), QStringLiteral("Ёлка"));
    }

    void windowKeysReachTheActionsFromAnEditField() {
        const auto window = Start();
        auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
        expression->setFocus();
        // With nothing selected, the Backspace at the end removes one character, "1+1" to "1+". A
        // selection would be deleted whole and hide whether the key behaved normally.
        expression->deselect();
        QSignalSpy solve(Find<QAction>(*window, "Action6"), &QAction::triggered);
        QSignalSpy draw(Find<QAction>(*window, "Action1"), &QAction::triggered);
        QTest::keyClick(expression, Qt::Key_R, Qt::ControlModifier);
        QTest::keyClick(expression, Qt::Key_F3);
        QCOMPARE(solve.count(), 1);
        QCOMPARE(draw.count(), 1);
        // An unchanged text shows that Ctrl+R and F3 were taken as commands and left no trace in
        // the field, while the two spies show that each fired exactly once.
        QCOMPARE(expression->text(), QStringLiteral("1+1"));
        // Other keys still reach the field.
        QTest::keyClick(expression, Qt::Key_Backspace);
        QCOMPARE(expression->text(), QStringLiteral("1+"));
    }

    // Ctrl+A, Shift+Del and Ctrl+D mean what they mean in a text field or a list; only
    // elsewhere, and on the graph list, are they the graph commands.
    void textKeysInAFieldEditTheFieldNotTheGraphs() {
        // Questions are answered "yes", so a graph command that ran by mistake would go all the
        // way through instead of stopping at its confirmation.
        sink.confirmed = true;
        const auto window = Start();
        ShowPage(*window, GraphsTab);
        auto* formula = Find<QLineEdit>(*window, "Edit1");
        formula->setText(QStringLiteral("#"));
        // Adds one graph so that the graph commands have something to act on, both for the keys
        // that must not reach them and for those sent to the list at the end. The spies are made
        // after this, so they start from zero.
        Find<QAction>(*window, "Action2")->trigger();
        ShowPage(*window, ExpressionTab);
        QSignalSpy drawAll(Find<QAction>(*window, "Action3"), &QAction::triggered);
        QSignalSpy deleteOne(Find<QAction>(*window, "Action4"), &QAction::triggered);
        QSignalSpy deleteAll(Find<QAction>(*window, "Action5"), &QAction::triggered);
        auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
        expression->setText(QStringLiteral("2*sin(30)"));
        expression->deselect();
        QTest::keyClick(expression, Qt::Key_A, Qt::ControlModifier);
        // Typing after Ctrl+A replaces the selection, so "2*sin(30)" becomes exactly "1e5*2". If
        // the key had gone to the graph command instead, the new characters would have been added
        // to the old text.
        QTest::keyClicks(expression, "1e5*2");
        QCOMPARE(expression->text(), QStringLiteral("1e5*2"));
        QTest::keyClick(expression, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(expression, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(expression->text(), QString());
        // Shift+Delete is the text field's cut: the field is empty and its text is on the
        // clipboard. Checking the clipboard tells a cut from a plain deletion.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1e5*2"));
        QTest::keyClick(expression, Qt::Key_D, Qt::ControlModifier);
        auto* builtIns = Find<QListWidget>(*window, BuiltInList);
        builtIns->setFocus();
        QTest::keyClick(builtIns, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(builtIns, Qt::Key_D, Qt::ControlModifier);
        // Counts cannot be negative, so a sum of zero means that none of the three commands ran,
        // either from the text field or from the list of built-ins.
        QCOMPARE(drawAll.count() + deleteOne.count() + deleteAll.count(), 0);
        QVERIFY(sink.questions.isEmpty());

        // On the graph page, away from its text fields, the keys run the graph commands.
        ShowPage(*window, GraphsTab);
        auto* graphs = Find<QListWidget>(*window, GraphList);
        graphs->setFocus();
        QTest::keyClick(graphs, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(drawAll.count(), 1);
        QTest::keyClick(graphs, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(deleteAll.count(), 1);
        QCOMPARE(sink.questions, QStringList{QStringLiteral("Удалить все графики?")});
        QVERIFY(sink.errors.isEmpty());
    }

    // Each row is tried after "slog" has been made. The message column holds a refusal told as a
    // message, the error column a failure told as an error, and an empty string means that nothing
    // may be told of that kind. In the last row the point of "1,5." comes back as a comma in the
    // error, because the limit's decimal points are turned into commas before it is read as a
    // number.
    void functionCreation_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("error");
        QTest::newRow("a name already made") << "slog"
                                             << "0"
                                             << "0"
                                             << "Оператор с данным именем существует"
                                             << "";
        QTest::newRow("an empty name") << ""
                                       << "0"
                                       << "0"
                                       << "Оператор с данным именем существует"
                                       << "";
        QTest::newRow("limits in the wrong order") << "f"
                                                   << "5"
                                                   << "1"
                                                   << "Нижний предел должен быть\rменьше верхнего"
                                                   << "";
        QTest::newRow("a name with a character other than a Latin letter")
            << "f☃"
            << "0"
            << "1"
            << "Имя функции пишется только строчными латинскими буквами (a–z): иначе её не вызвать"
            << "";
        QTest::newRow("a built-in's name")
            << "sin"
            << "0"
            << "1"
            << "Имя «sin» уже занято встроенной функцией или числом: функцию с ним не вызвать"
            << "";
        QTest::newRow("a limit that is no number") << "f"
                                                   << "1,5."
                                                   << "2"
                                                   << ""
                                                   << "'1,5,' is not a valid floating point value";
    }

    void functionCreation() {
        QFETCH(QString, name);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QString, message);
        QFETCH(QString, error);
        const auto window = Start();
        // Makes the function that the rows are measured against and shows that the plain path
        // works. Its limits are both 0, so equal limits are accepted; the "wrong order" row needs
        // a lower limit above the upper one.
        CreateFunction(*window, QStringLiteral("slog"), QStringLiteral("0"), QStringLiteral("0"));
        QVERIFY(sink.messages.isEmpty());
        QCOMPARE(Find<QLabel>(*window, RangeShapeLabel)->text(),
                 QStringLiteral("[первый предел , второй предел]"));
        auto* created = Find<QListWidget>(*window, CreatedList);
        QCOMPARE(created->count(), 1);
        QCOMPARE(Lines(Find<QPlainTextEdit>(*window, FunctionsMemo)).back(),
                 QStringLiteral("slog    Прибавление к неизвестному один"));
        QCOMPARE(Lines(Find<QPlainTextEdit>(*window, CreatedFunctionsMemo)).back(),
                 QStringLiteral("slog   1+#   Прибавление к неизвестному один"));
        // The body is "1+#" with 0 put in for "#", giving 1. The call also shows that 0 belongs to
        // the range when both limits are 0.
        QCOMPARE(Solve(*window, QStringLiteral("slog(0)")), QStringLiteral("1"));

        CreateFunction(*window, name, lower, upper);
        QCOMPARE(sink.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(sink.errors, error.isEmpty() ? QStringList() : QStringList{error});
        // Whatever the row tried, the list and the memo still hold just "slog": a refused creation
        // must leave nothing half done in either.
        QCOMPARE(created->count(), 1);
        QCOMPARE(Lines(Find<QPlainTextEdit>(*window, CreatedFunctionsMemo)).size(), 1);
    }

    // A body that gives no value at any point tried is told before the function is kept; a
    // limit takes a decimal point.
    void bodyThatGivesNoValueIsToldBeforeTheFunctionIsMade() {
        const auto window = Start();
        auto* created = Find<QListWidget>(*window, CreatedList);
        // The formula ends in an operator with nothing after it, so it fails whatever number
        // stands for "#". The question names the points tried: 0 and the two limits.
        Find<QLineEdit>(*window, FunctionFormulaEdit)->setText(QStringLiteral("#^2+"));
        CreateFunction(*window, QStringLiteral("f"), QStringLiteral("-10"), QStringLiteral("10"));
        QCOMPARE(sink.questions,
                 QStringList{QStringLiteral(
                     "Формулу «#^2+» не удалось вычислить ни в одной из проверенных точек "
                     "(0; -10; 10): вызов функции «f» даст ошибку.\rСоздать функцию всё равно?")});
        // The question was answered "no", the sink's default. The function must be missing from
        // the list and unknown to the solver as well, which the next call checks.
        QCOMPARE(created->count(), 0);
        QCOMPARE(Solve(*window, QStringLiteral("f(1)")),
                 QStringLiteral("замечин неизвестный оператор"));
        // "Да" keeps it as it is.
        sink.confirmed = true;
        CreateFunction(*window, QStringLiteral("f"), QStringLiteral("-10"), QStringLiteral("10"));
        QCOMPARE(created->count(), 1);
        // Once confirmed, the function exists but its body still cannot be worked out. The call
        // therefore changes from an unknown operator in the answer field to an empty answer and
        // one error in the sink.
        QCOMPARE(Solve(*window, QStringLiteral("f(1)")), QString());
        QCOMPARE(sink.errors.size(), 1);

        // Clears what the broken formula left, so that the checks below speak for "half" alone.
        // The sink would still say "yes", but this time no question may be asked at all.
        sink.errors.clear();
        sink.questions.clear();
        Find<QLineEdit>(*window, FunctionFormulaEdit)->setText(QStringLiteral("#*2"));
        CreateFunction(*window, QStringLiteral("half"), QStringLiteral("-0.5"),
                       QStringLiteral("0.5"));
        QVERIFY(sink.questions.isEmpty());
        QCOMPARE(created->count(), 2);
        // 0.5 is the upper limit itself and is accepted: 0.5 * 2 = 1. The call with 1 is outside
        // the range, and its refusal goes to the answer field with the limits written with commas,
        // leaving the sink empty.
        QCOMPARE(Solve(*window, QStringLiteral("half(0.5)")), QStringLiteral("1"));
        // A refused call says what the function takes.
        QCOMPARE(Solve(*window, QStringLiteral("half(1)")),
                 QStringLiteral("half: аргумент от -0,5 до 0,5"));
        QVERIFY(sink.messages.isEmpty());
        QVERIFY(sink.errors.isEmpty());
    }

    void createdListIsSortedShowsCommentsAndDeletes() {
        const auto window = Start();
        auto* created = Find<QListWidget>(*window, CreatedList);
        auto* remove = Find<QPushButton>(*window, DeleteFunctionButton);
        // The comment field is read when a function is made, so it is set before the creation it
        // belongs to. The text then stays in the field for later functions until it is changed.
        Find<QLineEdit>(*window, FunctionCommentEdit)->setText(QStringLiteral("вторая"));
        CreateFunction(*window, QStringLiteral("zeta"), QStringLiteral("0"), QStringLiteral("1"));
        Find<QLineEdit>(*window, FunctionCommentEdit)->setText(QStringLiteral("первая"));
        ShowPage(*window, FunctionsTab);
        ClickRadio(Find<QRadioButton>(*window, TwoSpansKindRadio));
        QCOMPARE(Find<QLabel>(*window, RangeShapeLabel)->text(),
                 QStringLiteral("( - , первый предел ]U[второй предел , +)"));
        // The button is pressed directly because CreateFunction would switch back to the interval
        // kind. The name left in the field is still "zeta", and a different kind of range does not
        // make it acceptable.
        QTest::mouseClick(Find<QPushButton>(*window, CreateFunctionButton), Qt::LeftButton);
        QCOMPARE(created->count(), 1);  // "zeta" again: refused
        CreateFunction(*window, QStringLiteral("alpha"), QStringLiteral("0"), QStringLiteral("1"));
        // "alpha" was made second but stands first, so the list is kept in order of name and not
        // of creation.
        QCOMPARE(created->item(0)->text(), QStringLiteral("alpha"));
        QCOMPARE(created->item(1)->text(), QStringLiteral("zeta"));

        ShowPage(*window, ExpressionTab);
        QTest::mouseClick(remove, Qt::LeftButton);  // nothing selected: nothing happens
        QCOMPARE(created->count(), 2);
        QTest::mouseClick(created->viewport(), Qt::LeftButton, {},
                          created->visualItemRect(created->item(1)).center());
        // Selecting a row puts that function's comment and its range into the list's tool tip, and
        // the same text is given to assistive technology. The comment is that of "zeta", made
        // first, and not the one now in the comment field.
        QCOMPARE(created->toolTip(), QStringLiteral("вторая\nаргумент от 0 до 1"));
        QCOMPARE(created->accessibleDescription(), created->toolTip());
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(created->count(), 1);
        QCOMPARE(created->item(0)->text(), QStringLiteral("alpha"));
        QCOMPARE(Solve(*window, QStringLiteral("alpha(0)")), QStringLiteral("1"));
        // The freed name can be made again at once.
        CreateFunction(*window, QStringLiteral("zeta"), QStringLiteral("0"), QStringLiteral("1"));
        QCOMPARE(created->count(), 2);
    }

    void functionsAreSavedAtCloseAndLoadedAtStart() {
        {
            const auto window = Start();
            CreateFunction(*window, QStringLiteral("slog"), QStringLiteral("0"),
                           QStringLiteral("1"));
            // The functions are written as the window closes, so close returning true means that
            // the save went through. The sink's errors are joined into the failure text because
            // they carry the reason if it did not.
            QVERIFY2(window->close(), qPrintable(sink.errors.join('\n')));
        }
        QVERIFY(QFile::exists(TestFunctionFile()));
        const auto window = Start();
        QCOMPARE(Find<QListWidget>(*window, CreatedList)->item(0)->text(), QStringLiteral("slog"));
        // A loaded function stands in this memo with two spaces after its name, while one made in
        // the running window has four, as functionCreation expects. The two paths write their
        // lines differently, so a change to one does not carry over to the other.
        QCOMPARE(Lines(Find<QPlainTextEdit>(*window, FunctionsMemo)).back(),
                 QStringLiteral("slog  Прибавление к неизвестному один"));
        // Compares the whole memo and not just its last line, so a blank first line or an entry
        // listed twice after loading would fail.
        QCOMPARE(Lines(Find<QPlainTextEdit>(*window, CreatedFunctionsMemo)),
                 QStringList{QStringLiteral("slog   1+#   Прибавление к неизвестному один")});
        QCOMPARE(Solve(*window, QStringLiteral("slog(1)")), QStringLiteral("2"));
        QVERIFY(sink.errors.isEmpty());
    }

    void failedLoadOpensTheWindowAndFailedSaveKeepsItOpen() {
        // A folder where the file belongs can be neither read nor replaced.
        QVERIFY(QDir().mkpath(TestFunctionFile()));
        const auto window = Start();
        QCOMPARE(sink.errors.size(), 1);
        QVERIFY(window->isVisible());
        // The save fails and the sink answers "no" to closing without it, so the window stays.
        // Once the folder is out of the way, the same window saves and closes.
        QVERIFY(!window->close());
        QCOMPARE(sink.errors.size(), 2);
        QVERIFY(window->isVisible());
        QVERIFY(QDir(TestFunctionFile()).removeRecursively());
        QVERIFY(window->close());
    }

    // Messages about the user's files are Russian: they name the file, the step and the system's
    // reason in words, and tell a lock that is no window's from another window saving.
    void fileMessagesNameTheFileAndTheReasonInRussian() {
        const QString file = TestFunctionFile();
        QVERIFY(QDir().mkpath(file));
        {
            const auto window = Start();
            QCOMPARE(
                sink.errors,
                QStringList{QStringLiteral("Не удалось открыть файл «%1»: это папка").arg(file)});
            sink.confirmed = true;
            // Closing succeeds although the save failed, because the question about closing
            // without saving is answered "yes". The error list then holds the failed load and the
            // failed save, hence the look at the last entry.
            QVERIFY(window->close());
            QCOMPARE(sink.errors.last(),
                     QStringLiteral("Не удалось сохранить файл «%1» (замена «%1.new»): это папка")
                         .arg(file));
        }
        QVERIFY(QDir(file).removeRecursively());
        sink = RecordingSink();
        sink.confirmed = true;

        // A folder in the lock's place is told at once; a lock that another live window holds
        // is told after the wait.
        QVERIFY(QDir().mkpath(file + ".lock"));
        {
            const auto window = Start();
            // No function was made in this window, yet closing still tries to save. The list has
            // exactly one error, so starting up was not troubled by the blocked lock.
            QVERIFY(window->close());
            QCOMPARE(sink.errors,
                     QStringList{QStringLiteral("Не удалось сохранить файл «%1» (блокировка "
                                                "«%1.lock»): на месте файла блокировки папка; "
                                                "удалите её")
                                     .arg(file)});
        }
        QVERIFY(QDir(file + ".lock").removeRecursively());
        sink.errors.clear();
        QLockFile other(file + ".lock");
        // A wait of 0 tries once and returns at once. This object then holds the lock in place of
        // another window, so the save in the block below has to give up. Unlike the folder case,
        // the message must blame another window and not ask for anything to be deleted.
        QVERIFY(other.tryLock(0));
        {
            const auto window = Start();
            QVERIFY(window->close());
            QCOMPARE(sink.errors,
                     QStringList{QStringLiteral("Не удалось сохранить файл «%1» (блокировка "
                                                "«%1.lock»): его сейчас сохраняет другое окно "
                                                "программы")
                                     .arg(file)});
        }
        other.unlock();
    }

    // A second window on the same data folder opens a step down and to the right, not on top of
    // the first; the first place is free again once its window has closed.
    void secondWindowOpensOffsetFromTheFirst() {
        const auto first = Start();
        QCOMPARE(first->frameGeometry().topLeft(), QPoint(135, 66));
        // The further windows report to a sink of their own, and second is not const so that it
        // can be destroyed in the middle of the test.
        RecordingSink otherSink;
        auto second = StartWindow(otherSink);
        QCOMPARE(second->frameGeometry().topLeft(), QPoint(135 + 32, 66 + 32));
        const auto third = StartWindow(otherSink);
        QCOMPARE(third->frameGeometry().topLeft(), QPoint(135 + 64, 66 + 64));
        QVERIFY(second->close());
        // Closes and also destroys the second window while the first and third stay open. The
        // fourth must take the gap at 135 + 32 = 167 and 66 + 32 = 98, so the place comes from
        // which positions are free and not from how many windows were ever opened.
        second.reset();
        const auto fourth = StartWindow(otherSink);
        QCOMPARE(fourth->frameGeometry().topLeft(), QPoint(135 + 32, 66 + 32));
    }

    // A save that fails does not trap the window: after the error the user may close it all
    // the same.
    void failedSaveCanStillClose() {
        QVERIFY(QDir().mkpath(TestFunctionFile()));
        const auto window = Start();
        // Drops the error from the failed load at start, so the counts below belong to the
        // attempts to close.
        sink.errors.clear();
        QVERIFY(!window->close());
        QCOMPARE(sink.errors.size(), 1);
        QCOMPARE(sink.questions, QStringList{"Закрыть без сохранения?"});
        QVERIFY(window->isVisible());
        sink.confirmed = true;
        QVERIFY(window->close());
        // The second attempt to close tries the save again and reports it again before it asks, so
        // there is one error for each attempt. Answering "yes" does not skip the save.
        QCOMPARE(sink.errors.size(), 2);
        QVERIFY(!window->isVisible());
    }

    // Two windows on one data folder: each saves its own creations and deletions onto the file
    // as the other left it, and a name made in both is kept once and told.
    void twoWindowsKeepEachOthersFunctions() {
        {
            // Leaves a file with "old" in it, so that both windows below load the same function
            // and one of them can delete it.
            const auto first = Start();
            CreateFunction(*first, QStringLiteral("old"), QStringLiteral("0"), QStringLiteral("1"));
            QVERIFY(first->close());
        }
        const auto a = Start();
        const auto b = Start();
        CreateFunction(*a, QStringLiteral("funa"), QStringLiteral("0"), QStringLiteral("1"));
        CreateFunction(*a, QStringLiteral("same"), QStringLiteral("0"), QStringLiteral("1"));
        CreateFunction(*b, QStringLiteral("funb"), QStringLiteral("0"), QStringLiteral("1"));
        // Same name but a wider range than in the other window, 0 to 2 against 0 to 1. That
        // difference shows at the end whose function the file kept.
        CreateFunction(*b, QStringLiteral("same"), QStringLiteral("0"), QStringLiteral("2"));
        ShowPage(*b, ExpressionTab);
        auto* listed = Find<QListWidget>(*b, CreatedList);
        listed->setCurrentItem(listed->findItems(QStringLiteral("old"), Qt::MatchExactly).front());
        QTest::mouseClick(Find<QPushButton>(*b, DeleteFunctionButton), Qt::LeftButton);
        // The order of closing matters. The first window writes its functions and finds no clash;
        // the second then meets "same" already in the file, keeps its own and tells the user.
        QVERIFY(a->close());
        QVERIFY(sink.messages.isEmpty());
        QVERIFY(b->close());
        QCOMPARE(sink.messages,
                 QStringList{"Функция «same» создана и в другом окне программы; в файле "
                             "сохранена функция этого окна."});

        const auto reopened = Start();
        QStringList names;
        for (int row = 0; row < Find<QListWidget>(*reopened, CreatedList)->count(); ++row) {
            names << Find<QListWidget>(*reopened, CreatedList)->item(row)->text();
        }
        // "funa" survives the second save, "funb" is added, "same" appears once, and "old" is gone
        // although the first window wrote its file without deleting it.
        QCOMPARE(names, (QStringList{"funa", "funb", "same"}));
        // 2 lies within 0 to 2 but outside 0 to 1, so an answer of 1 + 2 = 3 is possible only with
        // the second window's function.
        QCOMPARE(Solve(*reopened, QStringLiteral("same(2)")), QStringLiteral("3"));
        QVERIFY(sink.errors.isEmpty());
    }

    // Fields of expressions and formulas take texts longer than a line edit's usual 32 767
    // characters whole, pasted or set.
    void longPastedExpressionIsNotCut() {
        const auto window = Start();
        for (const char* field :
             {"Edit1", "Edit2", "Edit4", "Edit5", "Edit6", "Edit7", "Edit14", "Edit23"}) {
            QVERIFY2(Find<QLineEdit>(*window, field)->maxLength() >= 1'000'000, field);
        }
        QString ones = QStringLiteral("1");
        // Adds 49,999 times "+1" to the first "1": 50,000 ones in 99,999 characters, about three
        // times the usual limit. The sum equals the number of ones, so a text cut anywhere would
        // give a smaller answer or an error.
        for (int k = 1; k < 50'000; ++k) {
            ones += QStringLiteral("+1");
        }
        QApplication::clipboard()->setText(ones);
        auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
        expression->clear();
        // Pasting goes through the field's own insertion, which obeys maxLength. The sizes are
        // compared before solving so that a cut text is told apart from a fault in the solving.
        expression->paste();
        QCOMPARE(expression->text().size(), ones.size());
        QTest::mouseClick(Find<QPushButton>(*window, SolveExpressionButton), Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>(*window, AnswerEdit)->text(), QStringLiteral("50000"));
    }

    // Closing the window while a graph is traced ends the trace at its next event check: the
    // rest of the curve is never drawn, and the close does not wait for it.
    void closeStopsARunningTrace() {
        const auto window = Start();
        ShowPage(*window, GraphsTab);
        auto* graphs = Find<GraphPage>(*window, GraphsTab);
        // Each added term is worth 0, so the curve is still that of "#", but every point costs
        // 2,000 more roots and products. This makes the trace long enough to be interrupted
        // without changing where its line would run.
        QString slow = QStringLiteral("#");
        for (int k = 0; k < 2000; ++k) {
            slow += QStringLiteral("+0*sqr(4)");
        }
        Find<QLineEdit>(*window, "Edit1")->setText(slow);
        bool closed = false;
        // The timer cannot fire until events are processed, and the click below does not return
        // until the trace ends. It can therefore run only inside the trace's event check, and
        // closed is already true when click returns only if the trace let it in.
        QTimer::singleShot(0, window.get(), [&] { closed = window->close(); });
        Find<QPushButton>(*window, "Button1")->click();
        QVERIFY(closed);
        QVERIFY(!window->isVisible());
        // "#" at the start view runs from the lower left to the upper right corner.
        const QRgb pen = plot::ToRgb(graphs->Plot().Graphs.Slots[0].PenColour);
        // Pixel (399, 1) lies by the upper right corner, where the finished line would end, so the
        // pen's colour there would mean that the trace ran to its end. Reading the page after
        // closing works because close hides the window and the pointer still owns it.
        QVERIFY(graphs->Plot().Picture.Pixel(399, 1) != pen);
        QVERIFY(sink.errors.isEmpty());
    }

    void helpOpensTheFileBesideTheProgram() {
        const auto window = Start();
        // With no help file beside the program the command does nothing at all: no target is
        // opened and nothing is told.
        Find<QAction>(*window, "N21")->trigger();
        QVERIFY(opened.isEmpty());
        QVERIFY(sink.messages.isEmpty() && sink.errors.isEmpty());

        QFile help(QDir(QCoreApplication::applicationDirPath()).filePath("help.chm"));
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        Find<QAction>(*window, "N21")->trigger();
        // The file is removed before the comparison, because a failed QCOMPARE leaves the test and
        // would leave the file beside the program, spoiling the first half of the next run. The
        // file name stays known to the object after the removal.
        help.remove();
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(help.fileName())});
    }

    void longNamesAreCutBeforeTheyAreListed() {
        const QChar letter(u'a');
        const auto window = Start();
        CreateFunction(*window, QString(300, letter), "0", "1");
        auto* created = Find<QListWidget>(*window, CreatedList);
        QCOMPARE(created->item(0)->text(), QString(255, letter));
        // The same 300 letters are cut to the same 255 before the check for an existing name, so
        // the second creation is refused. Checking the uncut name would have let a duplicate into
        // the list.
        CreateFunction(*window, QString(300, letter), "0", "1");
        QCOMPARE(sink.messages, QStringList{"Оператор с данным именем существует"});
        ShowPage(*window, ExpressionTab);
        created->setCurrentRow(0);
        QTest::mouseClick(Find<QPushButton>(*window, DeleteFunctionButton), Qt::LeftButton);
        QCOMPARE(created->count(), 0);
    }

    void equationKeysWaitWhileAScanRuns() {
        const auto window = Start();
        auto* solver = Find<SolverPage>(*window, SolverTab);
        // The signal is sent by hand, so no scan has to run. What is tested is the window's side:
        // both equation actions are switched off while a scan lasts and on again when it ends.
        emit solver->ScanningChanged(true);
        QVERIFY(!Find<QAction>(*window, "Action7")->isEnabled());
        QVERIFY(!Find<QAction>(*window, "Action8")->isEnabled());
        emit solver->ScanningChanged(false);
        QVERIFY(Find<QAction>(*window, "Action7")->isEnabled());
        QVERIFY(Find<QAction>(*window, "Action8")->isEnabled());
    }

    void aboutWindowPanelsAndLinks() {
        const auto window = Start();
        // The window is made together with the main window as its child, and stays hidden until a
        // menu command asks for it.
        auto* about = window->findChild<AboutWindow*>();
        QVERIFY(about != nullptr && !about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("Информация"));
        QCOMPARE(about->size(), QSize(279, 358));
        const auto* banner = about->findChild<QLabel*>("Image1");
        QCOMPARE(banner->pixmap().size(), QSize(275, 106));
        QCOMPARE(banner->toolTip(), "Goto " + AboutWindow::ShownSiteAddress());
        const auto* program = about->findChild<QWidget*>("Panel1");
        const auto* feedback = about->findChild<QWidget*>("Panel2");
        QCOMPARE(Find<QLabel>(*about, "Label7")->text(), QStringLiteral(TSIFRANT_VERSION));
        // The licence shows as the program panel's hint, over each of its lines.
        QVERIFY(program->toolTip().contains("GNU General Public License версии 3"));

        // Each menu command opens its panel whatever showed last; "Закрыть" ends the showing.
        const auto showFeedbackPanel = [&](const char* command, const char* clickedInside) {
            bool feedbackShown = false;
            QTimer::singleShot(0, about, [&] {
                feedbackShown = feedback->isVisible() && !program->isVisible();
                if (clickedInside != nullptr) {
                    QTest::mouseClick(about->findChild<QLabel*>(clickedInside), Qt::LeftButton);
                }
                QTest::mouseClick(about->findChild<QLabel*>("Label3"), Qt::LeftButton);
            });
            Find<QAction>(*window, command)->trigger();
            return feedbackShown;
        };
        QVERIFY(!showFeedbackPanel("N3", "Label2"));
        QVERIFY(!about->isVisible());
        // isVisible would be false here for any child, because the window itself is hidden.
        // isVisibleTo asks whether the panel would show if the window did, which tells which panel
        // was left in front: the click on Label2 had switched to feedback.
        QVERIFY(feedback->isVisibleTo(about));
        // Feedback was showing last, yet the same command opens the program panel again. The next
        // call is the reverse case: it opens feedback and then leaves the program panel in front
        // through Label1.
        QVERIFY(!showFeedbackPanel("N3", nullptr));
        QVERIFY(showFeedbackPanel("N22", "Label1"));
        QVERIFY(program->isVisibleTo(about));

        // Shown directly and not by a menu command, so the call returns at once and the labels can
        // be clicked in turn. Label2 then brings up the feedback panel for the links that follow.
        about->show();
        QTest::mouseClick(about->findChild<QLabel*>("Label2"), Qt::LeftButton);
        for (const char* link : {"Image1", "Label15", "Label17", "Label22"}) {
            QTest::mouseClick(about->findChild<QLabel*>(link), Qt::LeftButton);
        }
        about->hide();
        const QString site = AboutWindow::SiteAddress();
        QVERIFY(site.startsWith("http://"));
        // The targets are compared in the order of the clicks: the banner and the first address
        // both open the site, then come the mail address and the support page.
        QCOMPARE(opened,
                 (QList<QUrl>{QUrl(site), QUrl(site), QUrl("mailto:" + AboutWindow::MailAddress()),
                              QUrl(site + "/Information.cgi?type=support")}));
        QCOMPARE(about->findChild<QLabel*>("Label15")->text(), AboutWindow::ShownSiteAddress());
        QVERIFY(AboutWindow::ShownSiteAddress().startsWith("http:\\\\"));
    }

    // The bottom labels are buttons and the addresses links for the keyboard and for assistive
    // technology alike, and the licence is there to read.
    void aboutWindowWorksFromTheKeyboardAndAScreenReader() {
        // The window is built on its own here, with just an opener, so these checks need no main
        // window and show() does not hold up the test.
        AboutWindow about([this](const QUrl& url) { opened << url; });
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const auto* licence = Find<QLabel>(about, "licenceText");
        QVERIFY(licence->isVisible());
        QVERIFY(licence->text().contains(QStringLiteral("GNU General Public License версии 3")));

        auto* feedback = Find<QWidget>(about, "Panel2");
        auto* feedbackButton = Find<QLabel>(about, "Label2");
        QCOMPARE(feedbackButton->focusPolicy(), Qt::StrongFocus);
        feedbackButton->setFocus();
        // Space works a button and Return works a link. The labels have to handle these keys
        // themselves, since a plain QLabel does nothing with them.
        QTest::keyClick(feedbackButton, Qt::Key_Space);
        QVERIFY(feedback->isVisible());
        auto* mail = Find<QLabel>(about, "Label17");
        mail->setFocus();
        QTest::keyClick(mail, Qt::Key_Return);
        QCOMPARE(opened, QList<QUrl>{QUrl("mailto:" + AboutWindow::MailAddress())});

        // What a screen reader must be told about each label: its role and a spoken name equal to
        // the text shown. Labels 1 to 3 act within the window and are buttons, while the other two
        // open addresses and are links.
        const struct {
            const char* name;
            QAccessible::Role role;
            QString caption;
        } controls[] = {
            {"Label1", QAccessible::Button, "О программе"},
            {"Label2", QAccessible::Button, "Обратная связь"},
            {"Label3", QAccessible::Button, "Закрыть"},
            {"Label15", QAccessible::Link, AboutWindow::ShownSiteAddress()},
            {"Label22", QAccessible::Link, AboutWindow::SupportAddress()},
        };
        for (const auto& control : controls) {
            // Qt keeps ownership of the interface it returns, so it is not deleted here.
            QAccessibleInterface* shown =
                QAccessible::queryAccessibleInterface(Find<QLabel>(about, control.name));
            QVERIFY(shown != nullptr);
            QCOMPARE(shown->role(), control.role);
            QCOMPARE(shown->text(QAccessible::Name), control.caption);
            QVERIFY(shown->state().focusable);
            QCOMPARE(shown->actionInterface()->actionNames(),
                     QStringList{QAccessibleActionInterface::pressAction()});
        }
        // Presses through the accessibility interface, with no mouse or key involved. Feedback was
        // in front from the Space key above, so the program panel becoming visible has to be the
        // result of this press. The press on Label3 then closes the window.
        QAccessible::queryAccessibleInterface(Find<QLabel>(about, "Label1"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(Find<QWidget>(about, "Panel1")->isVisible());
        QAccessible::queryAccessibleInterface(Find<QLabel>(about, "Label3"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!about.isVisible());
    }

    // The third label has its own hover colour, red where the first two turn purple; the colour at
    // rest is the same blue for all three and is checked in the test itself.
    void aboutButtonLabelsChangeColourUnderTheMouse_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("hover");
        QTest::newRow("О программе") << "Label1" << QColor(128, 0, 128);
        QTest::newRow("Обратная связь") << "Label2" << QColor(128, 0, 128);
        QTest::newRow("Закрыть") << "Label3" << QColor(255, 0, 0);
    }

    void aboutButtonLabelsChangeColourUnderTheMouse() {
        QFETCH(QString, label);
        QFETCH(QColor, hover);
        AboutWindow about([](const QUrl&) {});
        auto* button = about.findChild<QLabel*>(label);
        // Reads the palette anew at each call, so the three comparisons see the colour at rest,
        // under the mouse and after it has left.
        const auto background = [button] { return button->palette().color(QPalette::Window); };
        QCOMPARE(background(), QColor(0, 0, 255));
        // Enter and leave are sent as events rather than by moving the pointer, so the result does
        // not depend on where the real mouse is. sendEvent handles them before it returns, and the
        // colour can be read straight away.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(button, &enter);
        QCOMPARE(background(), hover);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        QCOMPARE(background(), QColor(0, 0, 255));
    }
};

// Supplies main with an application object and runs the private slots as tests. The class is
// declared in a source file, so its generated moc code has to be included after it.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
