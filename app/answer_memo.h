// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>

namespace tsifrant {

// The solver page's answer memo: read only, appended to piece by piece while a scan runs, up to
// the few megabytes it shows. A text laid out as one paragraph costs some fifty times its size
// (each character's glyph is kept), so a long answer is held as paragraphs of at most
// ParagraphLimit characters, each broken after the blanks that start a piece. Those breaks are the
// memo's own, no part of the answer: Answer() and a copy leave them out. An answer within the limit
// is one paragraph, as before.
class AnswerMemo : public QPlainTextEdit {
    Q_OBJECT
  public:
    static constexpr int ParagraphLimit = 64 * 1024;

    explicit AnswerMemo(QWidget* parent = nullptr);

    // Appends pieces of the answer: each two blanks and a point, or two blanks and a run.
    void AppendAnswer(const QString& pieces);
    // Appends a line of its own under the answer.
    void AppendLine(const QString& line);
    // The text shown, without the memo's own breaks.
    QString Answer() const;

  protected:
    QMimeData* createMimeDataFromSelection() const override;

  private:
    // The memo's text between two document positions, without its own breaks.
    QString TextBetween(int start, int end) const;
};

}  // namespace tsifrant
