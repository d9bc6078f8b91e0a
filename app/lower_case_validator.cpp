// SPDX-License-Identifier: GPL-3.0-or-later
#include "lower_case_validator.h"

#include <QLineEdit>
#include <algorithm>

namespace tsifrant {

namespace {

// Cleans an edit field's text in place, dropping pasted breaks and lowering the rest; validate
// accepts whatever remains, so it corrects input but never refuses it.
bool IsPastedBreak(QChar c) {
    return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
           c == QChar::Nbsp || c == QChar(0x202F) || c == QChar(0x2007);
}

}  // namespace

QValidator::State LowerCaseValidator::validate(QString& input, int& position) const {
    // Only breaks before the caret move it: "A", tab, "B" with the caret at 3 becomes "ab" with
    // the caret at 2.
    const qsizetype before =
        std::count_if(input.cbegin(), input.cbegin() + std::min<qsizetype>(position, input.size()),
                      IsPastedBreak);
    if (before > 0 || std::any_of(input.cbegin(), input.cend(), IsPastedBreak)) {
        input.removeIf(IsPastedBreak);
        position -= static_cast<int>(before);
    }
    input = input.toLower();
    // A few letters grow or shrink when lowered; the caret must stay inside the text.
    position = std::min(position, static_cast<int>(input.size()));
    return Acceptable;
}

void MakeLowerCase(QLineEdit& edit) {
    edit.setValidator(new LowerCaseValidator(&edit));
    // Setting the same text again runs it through the new validator.
    edit.setText(edit.text());
}

}  // namespace tsifrant
