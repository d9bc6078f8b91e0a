// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QValidator>

class QLineEdit;

namespace tsifrant {

// Turns every letter of an edit field into lower case, Cyrillic ones too, whether the user
// types or pastes it or the program writes it. Tabs, line ends and no-break spaces, which a
// text copied from a table or a document brings along, are taken out as the engine takes out
// blanks.
class LowerCaseValidator : public QValidator {
    Q_OBJECT
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

// Gives the field a LowerCaseValidator and lower-cases the text it already holds.
void MakeLowerCase(QLineEdit& edit);

}  // namespace tsifrant
