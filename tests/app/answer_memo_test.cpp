// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>

#include "answer_memo.h"

using namespace tsifrant;

namespace {

// The pieces of a scan's answer from -1000 on, a point every 0,0001, as the solver page hands
// them over: a batch at a time.
QString Pieces(int first, int count) {
    QString pieces;
    for (int k = first; k < first + count; ++k) {
        pieces +=
            QStringLiteral("  -%1,%2").arg(1000 - k / 10000).arg(k % 10000, 4, 10, QChar('0'));
    }
    return pieces;
}

}  // namespace

class AnswerMemoTest : public QObject {
    Q_OBJECT

  private slots:
    // A 4 MB answer is held as paragraphs of at most the limit, each broken after the blanks
    // that start a piece, and reads and copies as the one line it is; the note under it keeps
    // its line.
    void aLongAnswerIsHeldInParagraphsAndReadWhole() {
        AnswerMemo memo;
        QString answer;
        for (int batch = 0; batch < 110; ++batch) {
            const QString pieces = Pieces(batch * 3500, 3500);
            memo.AppendAnswer(pieces);
            answer += pieces;
        }
        QVERIFY(answer.size() > 4'000'000);
        QCOMPARE(memo.Answer(), answer);
        QVERIFY(memo.document()->blockCount() > 60);
        for (QTextBlock block = memo.document()->firstBlock(); block.isValid();
             block = block.next()) {
            QVERIFY(block.length() - 1 <= AnswerMemo::ParagraphLimit + 2);
            QVERIFY(block.text().startsWith(QLatin1Char('-')) || block.blockNumber() == 0);
            QVERIFY(block.text().endsWith(QStringLiteral("  ")) || !block.next().isValid());
        }
        memo.AppendLine(QStringLiteral("Ответ длиннее 4 МБ"));
        QCOMPARE(memo.Answer(), answer + QStringLiteral("\nОтвет длиннее 4 МБ"));

        memo.selectAll();
        memo.copy();
        QCOMPARE(QApplication::clipboard()->text(), memo.Answer());
        // A selection across a break of the memo's own copies no line end: four characters
        // before it and five after.
        QTextCursor across(memo.document()->firstBlock().next());
        across.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, 5);
        across.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 10);
        memo.setTextCursor(across);
        memo.copy();
        QCOMPARE(QApplication::clipboard()->text(),
                 answer.mid(memo.document()->firstBlock().length() - 1 - 4, 9));
    }

    // An answer within the limit is one paragraph, as the memo always held it; a cleared memo
    // starts again.
    void aShortAnswerIsOneParagraph() {
        AnswerMemo memo;
        memo.AppendAnswer(QStringLiteral("  -2"));
        memo.AppendAnswer(QStringLiteral("  2"));
        QCOMPARE(memo.toPlainText(), QStringLiteral("  -2  2"));
        QCOMPARE(memo.document()->blockCount(), 1);
        memo.clear();
        memo.AppendAnswer(QStringLiteral("  [-1000 , 5(Max))"));
        QCOMPARE(memo.Answer(), QStringLiteral("  [-1000 , 5(Max))"));
    }

    // A piece longer than the limit (a run between two long numbers would be one) stays whole.
    void aPieceLongerThanTheLimitStaysWhole() {
        AnswerMemo memo;
        const QString longPiece = QStringLiteral("  ") + QString(AnswerMemo::ParagraphLimit, '7');
        memo.AppendAnswer(QStringLiteral("  1") + longPiece + QStringLiteral("  2"));
        QCOMPARE(memo.Answer(), QStringLiteral("  1") + longPiece + QStringLiteral("  2"));
        QCOMPARE(memo.document()->findBlockByNumber(1).text(), longPiece.mid(2) + "  ");
    }
};

QTEST_MAIN(AnswerMemoTest)
#include "answer_memo_test.moc"
