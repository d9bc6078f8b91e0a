// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "control_names.h"
#include "main_window.h"
#include "recording_sink.h"
#include "window_test.h"

using namespace tsifrant;
using namespace tsifrant::controls;

// The expression page goes on from its last answer: «ans» stands for it, and an expression
// typed in place of the one solved that begins with an operator takes it as its left operand.
class LastAnswerTest : public WindowTest {
    Q_OBJECT

  private:
    RecordingSink sink;

    // Selects the whole field as Ctrl+A does, types text over it and solves with Enter.
    static QString TypeOverAndSolve(const MainWindow& window, const char* text) {
        auto* expression = Find<QLineEdit>(window, ExpressionEdit);
        QTest::keyClick(expression, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(expression, text);
        QTest::keyClick(expression, Qt::Key_Return);
        return Find<QLineEdit>(window, AnswerEdit)->text();
    }

  private slots:
    void init() {
        RemoveDataFolder();
        sink = RecordingSink();
    }

    void chainedStepsTakeTheLastAnswer() {
        const auto window = StartWindow(sink);
        auto* expression = Find<QLineEdit>(*window, ExpressionEdit);
        // Before any solve a leading operator is what it always was.
        QCOMPARE(TypeOverAndSolve(*window, "-2+6"), QStringLiteral("4"));
        QCOMPARE(TypeOverAndSolve(*window, "*3"), QStringLiteral("12"));
        QCOMPARE(TypeOverAndSolve(*window, "^2"), QStringLiteral("144"));
        QCOMPARE(TypeOverAndSolve(*window, "-44"), QStringLiteral("100"));
        QCOMPARE(TypeOverAndSolve(*window, "ans/4+pi*0"), QStringLiteral("25"));
        // Typed onto the end of the text solved, an operator continues that text.
        QTest::keyClick(expression, Qt::Key_End);
        QTest::keyClicks(expression, "*2");
        QTest::keyClick(expression, Qt::Key_Return);
        QCOMPARE(expression->text(), QStringLiteral("ans/4+pi*0*2"));
        QCOMPARE(Find<QLineEdit>(*window, AnswerEdit)->text(), QStringLiteral("6,25"));
        // A refused solve keeps the answer before it.
        QCOMPARE(TypeOverAndSolve(*window, "/0"), QStringLiteral("нельзя делить на ноль"));
        QCOMPARE(TypeOverAndSolve(*window, "+1"), QStringLiteral("7,25"));
        // The history keeps each step as it was taken, so a step called back means the same.
        QStringList walked;
        for (int k = 0; k < 8; ++k) {
            QTest::keyClick(expression, Qt::Key_Up);
            walked << expression->text();
        }
        QVERIFY2(walked.contains(QStringLiteral("ans*3")), qPrintable(walked.join(' ')));
        QVERIFY2(walked.contains(QStringLiteral("ans-44")), qPrintable(walked.join(' ')));
        QVERIFY(sink.errors.isEmpty());
    }

    // «ans» is the value, not the fraction or radical shown for it.
    void theAnswerIsTheValueBeforeItsFractionForm() {
        const auto window = StartWindow(sink);
        Find<QCheckBox>(*window, "fractionModeCheck")->click();
        QCOMPARE(TypeOverAndSolve(*window, "sqr(12)/5"), QStringLiteral("2sqr(3)/5"));
        const QString taken = TypeOverAndSolve(*window, "*5");
        QCOMPARE(TypeOverAndSolve(*window, "0,69282032302755*5"), taken);
        QVERIFY(sink.errors.isEmpty());
    }

    // With no answer yet, a leading minus before a number is its sign, whatever was solved.
    void aLeadingMinusIsASignUntilThereIsAnAnswer() {
        const auto window = StartWindow(sink);
        QCOMPARE(TypeOverAndSolve(*window, "1/0"), QStringLiteral("нельзя делить на ноль"));
        QCOMPARE(TypeOverAndSolve(*window, "-5"), QStringLiteral("-5"));
        QCOMPARE(TypeOverAndSolve(*window, "-5"), QStringLiteral("-10"));
    }
};

QTEST_MAIN(LastAnswerTest)
#include "last_answer_test.moc"
