#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "derivative_page.h"
#include "engine_context.h"
#include "message_sink.h"
#include "recording_sink.h"
#include "solver_page.h"

using namespace tsifrant;

namespace {

// The controls that a running scan disables.
const char* const ScanLockedControls[] = {"GroupBox11", "GroupBox12", "GroupBox13",
                                          "GroupBox14", "Button13",   "Button30"};

}  // namespace

class SolverPageTest : public QObject {
    Q_OBJECT

  private:
    template <typename Widget>
    Widget* Child(QWidget& page, const char* name) {
        auto* widget = page.findChild<Widget*>(QString::fromLatin1(name));
        if (widget == nullptr) {
            qFatal("no control %s", name);
        }
        return widget;
    }

    QString Text(QWidget& page, const char* label) { return Child<QLabel>(page, label)->text(); }

    void Type(QWidget& page, const char* edit, const QString& text) {
        Child<QLineEdit>(page, edit)->setText(text);
    }

    void Click(QWidget& page, const char* button) { Child<QAbstractButton>(page, button)->click(); }

    // Starts the scan of solve_button over -1000...1000 at 0.0001 (20000003 points) and presses
    // the stop button while it runs. Returns which controls were enabled during the scan.
    QMap<QString, bool> StopLongScan(SolverPage& page, const char* solve_button) {
        Click(page, "RadioButton7");
        Click(page, "RadioButton18");
        QMap<QString, bool> enabled;
        QTimer::singleShot(100, &page, [&] {
            for (const char* name : ScanLockedControls) {
                enabled[name] = Child<QWidget>(page, name)->isEnabled();
            }
            enabled["Button31"] = Child<QWidget>(page, "Button31")->isEnabled();
            enabled["scanning"] = page.IsScanning();
            Click(page, "Button44");
        });
        Click(page, solve_button);
        return enabled;
    }

    void ExpectIdle(SolverPage& page) {
        QVERIFY(!page.IsScanning());
        for (const char* name : ScanLockedControls) {
            QVERIFY2(Child<QWidget>(page, name)->isEnabled(), name);
        }
        QVERIFY(Child<QWidget>(page, "Button31")->isEnabled());
    }

  private slots:
    void StopEndsAnEquationScanAndKeepsItsAnswer() {
        EngineContext engine;
        RecordingSink sink;
        SolverPage page(engine, sink);
        QSignalSpy scanning(&page, &SolverPage::ScanningChanged);
        Type(page, "Edit4", "#");
        Type(page, "Edit5", "#");

        const QMap<QString, bool> during = StopLongScan(page, "Button13");

        QVERIFY(during["scanning"]);
        for (const char* name : ScanLockedControls) {
            QVERIFY2(!during[name], name);
        }
        QVERIFY(during["Button31"]);
        ExpectIdle(page);
        QCOMPARE(scanning.count(), 2);
        QCOMPARE(scanning[0][0].toBool(), true);
        QCOMPARE(scanning[1][0].toBool(), false);
        QVERIFY(sink.errors.isEmpty());

        // Every point matched, so the memo lists the points evaluated; the labels show the
        // values they got after the point before the last.
        const QStringList points =
            Child<QPlainTextEdit>(page, "Memo2")->toPlainText().split("  ", Qt::SkipEmptyParts);
        QVERIFY(points.size() > 2);
        QVERIFY(points.size() < 20000003);
        QCOMPARE(points[0], QString("-1000"));
        QCOMPARE(points[1], QString("-999,9999"));
        QCOMPARE(Text(page, "Label6"), QString("20000001"));
        QCOMPARE(Text(page, "Label29"), points.last());
        QCOMPARE(Text(page, "Label30"), QString::number(20000004 - points.size()));
    }

    void StopEndsAnInequalityScanWithTheOpenRun() {
        EngineContext engine;
        RecordingSink sink;
        SolverPage page(engine, sink);
        Type(page, "Edit7", "-2000");

        const QMap<QString, bool> during = StopLongScan(page, "Button30");

        QVERIFY(!during["Button31"]);
        ExpectIdle(page);
        const QString memo = Child<QPlainTextEdit>(page, "Memo2")->toPlainText();
        QCOMPARE(memo, "  [-1000 , " + Text(page, "Label29") + "(Max))");
    }

    void StopPressedWhileIdleDoesNotCutTheNextScan() {
        EngineContext engine;
        RecordingSink sink;
        SolverPage page(engine, sink);
        Click(page, "Button44");
        Type(page, "Edit5", "4");
        Click(page, "Button13");
        QCOMPARE(Child<QPlainTextEdit>(page, "Memo2")->toPlainText(), QString("  -2  2"));
        QCOMPARE(Text(page, "Label29"), QString("103"));
        QCOMPARE(Text(page, "Label30"), QString("0"));
    }

    void RelationButtonsChooseTheRelation() {
        EngineContext engine;
        RecordingSink sink;
        SolverPage page(engine, sink);
        Click(page, "Button34");
        QCOMPARE(Text(page, "Label9"), QString("<="));
        Type(page, "Edit6", "#^2");
        Type(page, "Edit7", "4");
        Click(page, "Button30");
        QCOMPARE(Child<QPlainTextEdit>(page, "Memo2")->toPlainText(), QString("  [-2 , 2]"));
    }

    void BadTypedSettingsChangeNothing() {
        EngineContext engine;
        RecordingSink sink;
        SolverPage page(engine, sink);
        Type(page, "Edit10", "0.5");
        Click(page, "Button35");
        QCOMPARE(sink.errors, QStringList{"'0.5' is not a valid floating point value"});
        QCOMPARE(Text(page, "Label6"), QString("201"));

        Type(page, "Edit26", "10");
        Click(page, "Button48");
        QCOMPARE(sink.messages.size(), 1);
        QCOMPARE(sink.errors.size(), 1);

        // Step 1 and no rounding still hold: 2.0 is no match as text.
        Type(page, "Edit4", "#");
        Type(page, "Edit5", "2.0");
        Click(page, "Button13");
        QCOMPARE(Child<QPlainTextEdit>(page, "Memo2")->toPlainText(), QString());
        QCOMPARE(Text(page, "Label29"), QString("103"));
    }

    void TypedSettingsApply() {
        EngineContext engine;
        RecordingSink sink;
        SolverPage page(engine, sink);
        Type(page, "Edit8", "-0,25");
        Type(page, "Edit9", "0,25");
        Click(page, "Button36");
        Type(page, "Edit10", "0,5");
        Click(page, "Button35");
        QCOMPARE(Text(page, "Label6"), QString("1"));
        Type(page, "Edit26", "0");
        Click(page, "Button48");
        Type(page, "Edit4", "#");
        Type(page, "Edit5", "0.4");
        Click(page, "Button13");
        QCOMPARE(Child<QPlainTextEdit>(page, "Memo2")->toPlainText(), QString("  -0,25  0,25"));
        QVERIFY(sink.errors.isEmpty());
        QVERIFY(sink.messages.isEmpty());
    }

    void FormulaFieldsAreLowerCase() {
        EngineContext engine;
        RecordingSink sink;
        SolverPage page(engine, sink);
        Type(page, "Edit4", "SIN(#)+Ж");
        QCOMPARE(Child<QLineEdit>(page, "Edit4")->text(), QString("sin(#)+ж"));
    }

    // A step that the scan's grid rounds to no movement would hold the scan at one point for
    // ever: it is refused before the scan starts, naming the smallest step that moves.
    void StepThatCannotMoveIsRefused() {
        EngineContext engine;
        RecordingSink sink;
        SolverPage page(engine, sink);
        QSignalSpy scanning(&page, &SolverPage::ScanningChanged);
        Type(page, "Edit8", "0");
        Type(page, "Edit9", "1");
        Click(page, "Button36");
        Type(page, "Edit10", "1E-12");
        Click(page, "Button35");
        for (const char* solve : {"Button13", "Button30"}) {
            sink.messages.clear();
            Click(page, solve);
            QCOMPARE(sink.messages,
                     QStringList{"Цена деления 1E-12 слишком мала: расчёт стоит на месте. "
                                 "Наименьшая цена деления, при которой расчёт идёт: 6E-12"});
            QCOMPARE(scanning.count(), 0);
        }
        QVERIFY(sink.errors.isEmpty());
    }

    void DerivativePageAnswers() {
        EngineContext engine;
        RecordingSink sink;
        DerivativePage page(engine, sink);
        Type(page, "Edit23", "5");
        Click(page, "BitBtn1");
        QCOMPARE(Child<QLineEdit>(page, "Edit24")->text(), QString("0"));
        Type(page, "Edit23", "lns(#)");
        Click(page, "BitBtn1");
        QCOMPARE(Child<QLineEdit>(page, "Edit24")->text(),
                 QString("В данной точки производной не существует"));
    }
};

QTEST_MAIN(SolverPageTest)
#include "solver_page_test.moc"
