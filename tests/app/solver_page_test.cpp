// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "answer_memo.h"
#include "control_names.h"
#include "derivative_page.h"
#include "engine_context.h"
#include "message_sink.h"
#include "recording_sink.h"
#include "solver_page.h"

using namespace tsifrant;
using namespace tsifrant::controls;

namespace {

// The controls that a running scan disables.
const char* const ScanLockedControls[] = {IntervalGroup,       StepGroup,
                                          RoundingGroup,       AngleModeGroup,
                                          SolveEquationButton, SolveInequalityButton};

}  // namespace

// Drives the solver and derivative pages the way a user would: finds controls by name, types into
// them, clicks buttons and compares the resulting labels, memo, list and recorded messages. Each
// test builds its own engine, sink and page, so settings made by one test do not reach the next. A
// click runs the whole scan before it returns, so answers are read straight after it; only
// stopping a scan needs a timer that fires from inside it. Refusals and input errors are read from
// the recording sink, and the start and end of a scan from the page's ScanningChanged signal.
class SolverPageTest : public QObject {
    Q_OBJECT

  private:
    // Searches the page's whole child tree by object name and type. A wrong name or a mismatched
    // type ends the whole run through qFatal, so callers use the result without a null check.
    template <typename Widget>
    Widget* Child(QWidget& page, const char* name) {
        auto* widget = page.findChild<Widget*>(QString::fromLatin1(name));
        if (widget == nullptr) {
            qFatal("no control %s", name);
        }
        return widget;
    }

    QString Text(QWidget& page, const char* label) { return Child<QLabel>(page, label)->text(); }

    // Replaces the whole text, as setText does, and emits textChanged but not textEdited.
    // Interval, step and places typed this way still need their apply button clicked.
    void Type(QWidget& page, const char* edit, const QString& text) {
        Child<QLineEdit>(page, edit)->setText(text);
    }

    // QAbstractButton covers push buttons and radio buttons alike. click() does nothing on a
    // disabled button, so a locked control ignores it without failing the test.
    void Click(QWidget& page, const char* button) { Child<QAbstractButton>(page, button)->click(); }

    // Sets the interval 0 ... 1 and the given step with their "Задать" buttons.
    void SetUnitIntervalAndStep(QWidget& page, const char* step) {
        Type(page, "Edit8", "0");
        Type(page, "Edit9", "1");
        Click(page, "Button36");
        Type(page, "Edit10", step);
        Click(page, "Button35");
    }

    // Starts the scan of solveButton over -1000...1000 at 0.0001 (20000001 points) and presses
    // the stop button the first time the scan lets the window's events run, however fast the
    // machine's cores end it. Returns which controls were enabled during the scan.
    QMap<QString, bool> StopLongScan(SolverPage& page, const char* solveButton) {
        Click(page, WidestIntervalRadio);
        Click(page, FinestStepRadio);
        QMap<QString, bool> enabled;
        // Queued before the click below, because that click returns only when the scan is over.
        // The lambda holds enabled by reference, so it has to run while this function is still
        // waiting in that click, which it does once the scan processes events.
        QTimer::singleShot(0, &page, [&] {
            for (const char* name : ScanLockedControls) {
                enabled[name] = Child<QWidget>(page, name)->isEnabled();
            }
            // Kept out of the locked list because the answer depends on the scan: it stays enabled
            // during an equation scan and is disabled during an inequality scan.
            enabled[GreaterButton] = Child<QWidget>(page, GreaterButton)->isEnabled();
            enabled["scanning"] = page.IsScanning();
            // Pressed last, so the states above are sampled while the scan is still running.
            Click(page, StopButton);
        });
        Click(page, solveButton);
        return enabled;
    }

    // A failed QVERIFY here returns only from this helper. The failure is recorded, but the
    // calling test goes on to its next line.
    void ExpectIdle(SolverPage& page) {
        QVERIFY(!page.IsScanning());
        for (const char* name : ScanLockedControls) {
            QVERIFY2(Child<QWidget>(page, name)->isEnabled(), name);
        }
        QVERIFY(Child<QWidget>(page, GreaterButton)->isEnabled());
    }

  private slots:
    // With # on both sides every point is a solution, so the length of the answer tells how many
    // points were evaluated before the stop.
    void StopEndsAnEquationScanAndKeepsItsAnswer() {
        EngineContext engine;
        RecordingSink sink;
        SolverPage page(engine, sink);
        QSignalSpy scanning(&page, &SolverPage::ScanningChanged);
        Type(page, EquationLeft, "#");
        Type(page, EquationRight, "#");

        const QMap<QString, bool> during = StopLongScan(page, SolveEquationButton);

        QVERIFY(during["scanning"]);
        for (const char* name : ScanLockedControls) {
            QVERIFY2(!during[name], name);
        }
        QVERIFY(during[GreaterButton]);
        ExpectIdle(page);
        // One signal with true at the start and one with false at the end; a stop must not
        // announce the end twice.
        QCOMPARE(scanning.count(), 2);
        QCOMPARE(scanning[0][0].toBool(), true);
        QCOMPARE(scanning[1][0].toBool(), false);
        QVERIFY(sink.errors.isEmpty());

        // Every point matched, so the memo lists the points evaluated, or their start with a
        // note of how many it leaves out once they pass 4 MB; the labels show the values they
        // got after the point before the last.
        QString memo = Child<AnswerMemo>(page, ScanAnswerMemo)->Answer();
        qint64 left = 0;
        const qsizetype note = memo.indexOf(QString::fromUtf8("\nОтвет длиннее 4 МБ"));
        if (note >= 0) {
            // The count is the text after the last space. toLongLong gives 0 for anything that is
            // not a number, which the next check catches.
            left = memo.mid(memo.lastIndexOf(' ') + 1).toLongLong();
            QVERIFY(left > 0);
            // Cuts the note off so that its words are not split and counted as points.
            memo.truncate(note);
        }
        // Each point is preceded by two spaces, so the split yields an empty first part, which is
        // skipped.
        const QStringList points = memo.split("  ", Qt::SkipEmptyParts);
        const qint64 evaluated = points.size() + left;
        QVERIFY(points.size() > 2);
        // Fewer points than the full grid proves that the stop cut the scan short.
        QVERIFY(evaluated < 20000001);
        QCOMPARE(points[0], QString("-1000"));
        QCOMPARE(points[1], QString("-999,9999"));
        QCOMPARE(Text(page, VariantCountLabel), QString("20000001"));
        if (left == 0) {
            QCOMPARE(Text(page, NextPointLabel), points.last());
        } else {
            const double last = Text(page, NextPointLabel).replace(',', '.').toDouble();
            // Turns the value back into its index on the grid: -999,9999 gives 1, which fits 2
            // evaluated points. Rounding absorbs the floating point error of the division.
            QCOMPARE(qRound64((last + 1000) / 0.0001), evaluated - 1);
        }
        // The label lags by one point: after 3 evaluated points it is expected to show 19999999,
        // although 19999998 are left.
        QCOMPARE(Text(page, RemainingLabel), QString::number(20000002 - evaluated));
    }

    // Every point from -1000 up exceeds -2000, so the run is still open when the stop arrives and
    // has to be closed at the point reached.
    void StopEndsAnInequalityScanWithTheOpenRun() {
        EngineContext engine;
        RecordingSink sink;
        SolverPage page(engine, sink);
        Type(page, InequalityRight, "-2000");

        const QMap<QString, bool> during = StopLongScan(page, SolveInequalityButton);

        QVERIFY(!during[GreaterButton]);
        ExpectIdle(page);
        const QString memo = Child<QPlainTextEdit>(page, ScanAnswerMemo)->toPlainText();
        // Where the scan stops depends on the machine's speed, so the expected end is taken from
        // the label instead of a fixed number.
        QCOMPARE(memo, "  [-1000 , " + Text(page, NextPointLabel) + "(Max))");
    }

    // A stop pressed with no scan running must leave no pending request behind. The next scan
    // reaching 100 with 0 remaining shows that it ran to its end.
    void StopPressedWhileIdleDoesNotCutTheNextScan() {
        EngineContext engine;
        RecordingSink sink;
        SolverPage page(engine, sink);
        Click(page, StopButton);
        Type(page, EquationRight, "4");
        Click(page, SolveEquationButton);
        QCOMPARE(Child<QPlainTextEdit>(page, ScanAnswerMemo)->toPlainText(), QString("  -2  2"));
        QCOMPARE(Text(page, NextPointLabel), QString("100"));
        QCOMPARE(Text(page, RemainingLabel), QString("0"));
    }

    // The memo stays empty when nothing is found, and its greyed note says why until the next
    // scan starts.
    void EmptyAnswerShowsWhatItMeans() {
        EngineContext engine;
        RecordingSink sink;
        SolverPage page(engine, sink);
        auto* memo = Child<QPlainTextEdit>(page, ScanAnswerMemo);
        QCOMPARE(memo->placeholderText(), QString());

        Click(page, SolveEquationButton);
        QCOMPARE(memo->toPlainText(), QString());
        QCOMPARE(memo->placeholderText(), QString("Совпадений не найдено"));

        // A touch between two grid points: no point matches, yet «Корни» holds the root.
        Type(page, EquationLeft, "(#-0,5)^2");
        // On the grid of step 1 the left side is 0,25 at both 0 and 1, so it equals 0 only between
        // them, at 0,5.
        Type(page, EquationRight, "0");
        Click(page, SolveEquationButton);
        QCOMPARE(memo->toPlainText(), QString());
        QCOMPARE(memo->placeholderText(), QString("Точек сетки не найдено — см. «Корни»"));
        auto* list = Child<QListWidget>(page, "RefinedList");
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QString("0,5  касание"));

        Type(page, InequalityRight, "1000");
        Click(page, SolveInequalityButton);
        QCOMPARE(memo->toPlainText(), QString());
        QCOMPARE(memo->placeholderText(), QString("Промежутков не найдено"));

        Type(page, EquationLeft, "#");
        // The value lies outside -1000...1000, so nothing can match however far the scan gets, and
        // the note must also say that it was stopped.
        Type(page, EquationRight, "-2000");
        StopLongScan(page, SolveEquationButton);
        QCOMPARE(memo->toPlainText(), QString());
        QCOMPARE(memo->placeholderText(), QString("Совпадений не найдено. Расчёт остановлен"));

        Type(page, InequalityRight, "2000");
        StopLongScan(page, SolveInequalityButton);
        QCOMPARE(memo->placeholderText(), QString("Промежутков не найдено. Расчёт остановлен"));

        // StopLongScan leaves the widest interval and the finest step selected, so other choices
        // are made before a scan that has to run to its end.
        Click(page, "RadioButton6");
        Click(page, "RadioButton13");
        Type(page, EquationRight, "4");
        Click(page, SolveEquationButton);
        QCOMPARE(memo->toPlainText(), QString("  4"));
        // Once something is found, the note of the earlier empty answer has to be gone.
        QCOMPARE(memo->placeholderText(), QString());
        QVERIFY(sink.errors.isEmpty());
    }

    // Stands among the slots, but Qt Test runs only slots without arguments as tests, so this one
    // is just called by them.
    QStringList RefinedLines(SolverPage& page) {
        QStringList lines;
        auto* list = Child<QListWidget>(page, "RefinedList");
        for (int row = 0; row < list->count(); ++row) {
            lines << list->item(row)->text();
        }
        return lines;
    }

    // Beside the unchanged answer, the list shows every root refined to fifteen digits, or the
    // runs with their refined ends; its lines can be copied.
    void RefinedRootsStandBesideTheAnswer() {
        EngineContext engine;
        // In radians sin(#) passes 0,5 within -4...4, which the inequality below relies on; the
        // same interval in degrees would give no run.
        engine.AngleMode = Radians;
        RecordingSink sink;
        SolverPage page(engine, sink);
        Type(page, IntervalFromEdit, "-2");
        Type(page, IntervalToEdit, "5");
        Click(page, IntervalApply);
        // The sides meet at 2 and 4, which are grid points, and once between -1 and 0, where 2^# -
        // #^2 goes from -0,5 to 1. Only the list can show that third root.
        Type(page, EquationLeft, "2^#");
        Type(page, EquationRight, "#^2");
        Click(page, SolveEquationButton);
        QCOMPARE(Child<QPlainTextEdit>(page, ScanAnswerMemo)->toPlainText(), QString("  2  4"));
        QCOMPARE(RefinedLines(page), (QStringList{"-0,766664695962123", "2", "4"}));
        auto* list = Child<QListWidget>(page, "RefinedList");
        QCOMPARE(Child<QGroupBox>(page, "RefinedGroup")->title(), QString("Корни"));
        QCOMPARE(list->accessibleName(), QString("Корни"));
        QVERIFY(list->focusPolicy() & Qt::TabFocus);

        page.show();
        // Keyboard focus, and with it the copy shortcut, needs an active window.
        QVERIFY(QTest::qWaitForWindowActive(&page));
        // Rows 0 and 2 are selected and row 1 is not, so the copied text must hold just the chosen
        // lines, joined by a line break.
        list->item(0)->setSelected(true);
        list->item(2)->setSelected(true);
        list->setFocus();
        QTest::keySequence(list, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QString("-0,766664695962123\n4"));

        Type(page, IntervalFromEdit, "-4");
        Type(page, IntervalToEdit, "4");
        Click(page, IntervalApply);
        Type(page, InequalityLeft, "sin(#)");
        Type(page, InequalityRight, "0,5");
        // Of the grid points only -4, 1 and 2 have a sine above 0,5, hence a run of one point and
        // a run of two. The refined run keeps a closed end at -4 because the interval itself ends
        // there and the relation holds.
        Click(page, SolveInequalityButton);
        QCOMPARE(Child<QPlainTextEdit>(page, ScanAnswerMemo)->toPlainText(),
                 QString("  [-4 , -4]  [1 , 2]"));
        // ">" does not hold where both sides are equal: the refined ends are open.
        QCOMPARE(RefinedLines(page), (QStringList{"[-4 , -3,66519142918809)",
                                                  "(0,523598775598299 , 2,61799387799149)"}));
        QCOMPARE(list->accessibleName(), QString("Промежутки"));
        QVERIFY(sink.errors.isEmpty());
    }

    // A stopped scan refines the points it covered: here a root between its first points.
    void StoppedScanRefinesWhatItCovered() {
        EngineContext engine;
        RecordingSink sink;
        SolverPage page(engine, sink);
        Type(page, EquationLeft, "#");
        // Lies halfway between the first two points, -1000 and -999,9999, so even a scan stopped
        // early has covered it.
        Type(page, EquationRight, "-999,99995");
        StopLongScan(page, SolveEquationButton);
        auto* memo = Child<QPlainTextEdit>(page, ScanAnswerMemo);
        QCOMPARE(memo->toPlainText(), QString());
        QCOMPARE(memo->placeholderText(),
                 QString("Точек сетки не найдено — см. «Корни». Расчёт остановлен"));
        QCOMPARE(RefinedLines(page), QStringList{"-999,99995"});
        QVERIFY(sink.errors.isEmpty());
    }

    void RelationButtonsChooseTheRelation() {
        EngineContext engine;
        RecordingSink sink;
        SolverPage page(engine, sink);
        // With <= the points -2 and 2, where #^2 equals 4, belong to the run.
        Click(page, LessOrEqualButton);
        QCOMPARE(Text(page, RelationSignLabel), QString("<="));
        Type(page, InequalityLeft, "#^2");
        Type(page, InequalityRight, "4");
        Click(page, SolveInequalityButton);
        QCOMPARE(Child<QPlainTextEdit>(page, ScanAnswerMemo)->toPlainText(), QString("  [-2 , 2]"));
    }

    void BadTypedSettingsChangeNothing() {
        EngineContext engine;
        RecordingSink sink;
        SolverPage page(engine, sink);
        // The settings field takes a decimal comma, so a point is an input error. The count stays
        // at 201, the points of -100...100 with step 1.
        Type(page, StepEdit, "0.5");
        Click(page, StepApply);
        QCOMPARE(sink.errors, QStringList{"'0.5' is not a valid floating point value"});
        QCOMPARE(Text(page, VariantCountLabel), QString("201"));

        Type(page, PlacesEdit, "10");
        Click(page, PlacesApply);
        // Ten places is a readable number that is refused, so it arrives as a message while the
        // error count stays at 1.
        QCOMPARE(sink.messages.size(), 1);
        QCOMPARE(sink.errors.size(), 1);

        // Step 1 and no rounding still hold: 2.0 is no match as text.
        Type(page, EquationLeft, "#");
        Type(page, EquationRight, "2.0");
        Click(page, SolveEquationButton);
        QCOMPARE(Child<QPlainTextEdit>(page, ScanAnswerMemo)->toPlainText(), QString());
        // Shows that the scan did run to its end, so the empty memo is a real answer and not a
        // refusal.
        QCOMPARE(Text(page, NextPointLabel), QString("100"));
    }

    void TypedSettingsApply() {
        EngineContext engine;
        RecordingSink sink;
        SolverPage page(engine, sink);
        Type(page, IntervalFromEdit, "-0,25");
        Type(page, IntervalToEdit, "0,25");
        Click(page, IntervalApply);
        Type(page, StepEdit, "0,5");
        Click(page, StepApply);
        // -0,25 and 0,25: both lie in the interval.
        QCOMPARE(Text(page, VariantCountLabel), QString("2"));
        // With no decimal places, -0,25, 0,25 and 0.4 all round to 0, so both points match. The
        // memo still lists the points unrounded.
        Type(page, PlacesEdit, "0");
        Click(page, PlacesApply);
        Type(page, EquationLeft, "#");
        Type(page, EquationRight, "0.4");
        Click(page, SolveEquationButton);
        QCOMPARE(Child<QPlainTextEdit>(page, ScanAnswerMemo)->toPlainText(),
                 QString("  -0,25  0,25"));
        QVERIFY(sink.errors.isEmpty());
        QVERIFY(sink.messages.isEmpty());
    }

    void FormulaFieldsAreLowerCase() {
        EngineContext engine;
        RecordingSink sink;
        SolverPage page(engine, sink);
        // The field changes the text as it is set, Cyrillic letters included.
        Type(page, EquationLeft, "SIN(#)+Ж");
        QCOMPARE(Child<QLineEdit>(page, EquationLeft)->text(), QString("sin(#)+ж"));
    }

    // A step that the scan's grid rounds to no movement would hold the scan at one point for
    // ever: it is refused before the scan starts, naming the smallest step that moves.
    void StepThatCannotMoveIsRefused() {
        EngineContext engine;
        RecordingSink sink;
        SolverPage page(engine, sink);
        QSignalSpy scanning(&page, &SolverPage::ScanningChanged);
        SetUnitIntervalAndStep(page, "1E-12");
        for (const char* solve : {"Button13", "Button30"}) {
            // Cleared on each pass so that the comparison sees exactly one message per button.
            sink.messages.clear();
            Click(page, solve);
            QCOMPARE(sink.messages,
                     QStringList{"Цена деления 1E-12 слишком мала: расчёт стоит на месте. "
                                 "Наименьшая цена деления, при которой расчёт идёт: 6E-12"});
            QCOMPARE(scanning.count(), 0);
        }
        QVERIFY(sink.errors.isEmpty());
    }

    // A scan of more points than its grid index counts would run for days: it is refused too.
    void ScanOfTooManyPointsIsRefused() {
        EngineContext engine;
        RecordingSink sink;
        SolverPage page(engine, sink);
        // A normal scan comes first so that there is an answer for the refusal to clear.
        Type(page, EquationRight, "4");
        Click(page, "Button13");
        QCOMPARE(Child<QPlainTextEdit>(page, ScanAnswerMemo)->toPlainText(), QString("  -2  2"));
        // Created after the first scan, so that scan's own signals are not counted.
        QSignalSpy scanning(&page, &SolverPage::ScanningChanged);
        // 1 / 1E-11 + 1 gives 100000000001 points. The suggested 5E-10 gives 2000000001, which
        // fits, while 4E-10 would give 2500000001, which does not.
        SetUnitIntervalAndStep(page, "1E-11");
        Click(page, "Button13");
        QCOMPARE(sink.messages,
                 QStringList{"Цена деления 1E-11 слишком мала: точек расчёта 100000000001, а их "
                             "может быть не больше 2147483647. Наименьшая цена деления, при "
                             "которой их не больше: 5E-10"});
        QCOMPARE(scanning.count(), 0);
        // The answer of the scan before is gone with its roots and counters.
        QCOMPARE(Child<QPlainTextEdit>(page, ScanAnswerMemo)->toPlainText(), QString());
        QCOMPARE(Child<QListWidget>(page, "RefinedList")->count(), 0);
        QCOMPARE(Text(page, NextPointLabel), QString("0"));
        QCOMPARE(Text(page, RemainingLabel), QString("0"));
    }

    // A constant has derivative 0. When there is no derivative at the point, the answer field
    // itself carries the sentence saying so.
    void DerivativePageAnswers() {
        EngineContext engine;
        RecordingSink sink;
        DerivativePage page(engine, sink);
        Type(page, DerivativeFormulaEdit, "5");
        Click(page, SolveDerivativeButton);
        QCOMPARE(Child<QLineEdit>(page, DerivativeAnswerEdit)->text(), QString("0"));
        Type(page, DerivativeFormulaEdit, "lns(#)");
        Click(page, SolveDerivativeButton);
        QCOMPARE(Child<QLineEdit>(page, DerivativeAnswerEdit)->text(),
                 QString("В данной точки производной не существует"));
    }
};

// Creates the QApplication that widgets need and runs the test slots. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(SolverPageTest)
#include "solver_page_test.moc"
