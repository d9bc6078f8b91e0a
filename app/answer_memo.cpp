// SPDX-License-Identifier: GPL-3.0-or-later
#include "answer_memo.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

namespace tsifrant {

namespace {

// A paragraph that goes on the line of the one before: its break is the memo's own.
constexpr int Continued = 1;
constexpr int OwnLine = 0;

const QString PieceStart = QStringLiteral("  ");

QTextCursor EndOf(QTextDocument* document) {
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    return end;
}

}  // namespace

AnswerMemo::AnswerMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // Nothing is typed here, so nothing is to be undone; an undo record of every append would
    // be one more copy of the answer.
    setUndoRedoEnabled(false);
}

void AnswerMemo::AppendAnswer(const QString& pieces) {
    QTextCursor end = EndOf(document());
    qsizetype from = 0;
    while (from < pieces.size()) {
        // A block's length counts its paragraph separator.
        const qsizetype room = ParagraphLimit - (end.block().length() - 1);
        if (pieces.size() - from <= room) {
            end.insertText(pieces.mid(from));
            return;
        }
        qsizetype cut = pieces.lastIndexOf(PieceStart, from + std::max<qsizetype>(room, 0));
        if (cut < from || (cut == from && end.block().length() == 1)) {
            // The first piece alone passes the limit: it ends where the next one starts.
            cut = pieces.indexOf(PieceStart, from + 1);
            if (cut < 0) {
                end.insertText(pieces.mid(from));
                return;
            }
        }
        // The break follows the piece's blanks, so that they end the line before, unseen, as
        // at a wrap.
        cut += PieceStart.size();
        end.insertText(pieces.mid(from, cut - from));
        end.insertBlock();
        end.block().setUserState(Continued);
        from = cut;
    }
}

void AnswerMemo::AppendLine(const QString& line) {
    QTextCursor end = EndOf(document());
    end.insertBlock();
    end.block().setUserState(OwnLine);
    end.insertText(line);
}

QString AnswerMemo::Answer() const {
    return TextBetween(0, EndOf(document()).position());
}

QString AnswerMemo::TextBetween(int start, int end) const {
    QString text;
    for (QTextBlock block = document()->findBlock(start);
         block.isValid() && block.position() <= end; block = block.next()) {
        if (block.position() > start) {
            text += block.userState() == Continued ? QString() : QStringLiteral("\n");
        }
        const int from = std::max(start - block.position(), 0);
        const int to = std::min(end - block.position(), block.length() - 1);
        text += block.text().mid(from, to - from);
    }
    return text;
}

QMimeData* AnswerMemo::createMimeDataFromSelection() const {
    const QTextCursor selection = textCursor();
    auto* data = new QMimeData;
    data->setText(TextBetween(selection.selectionStart(), selection.selectionEnd()));
    return data;
}

}  // namespace tsifrant
