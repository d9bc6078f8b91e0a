// SPDX-License-Identifier: GPL-3.0-or-later
#include "lower_case_validator.h"

#include <QLineEdit>
#include <algorithm>

namespace tsifrant {

QValidator::State LowerCaseValidator::validate(QString& input, int& position) const {
    input = input.toLower();
    // A few letters grow or shrink when lowered; the caret must stay inside the text.
    position = std::min(position, static_cast<int>(input.size()));
    return Acceptable;
}

void MakeLowerCase(QLineEdit& edit) {
    edit.setValidator(new LowerCaseValidator(&edit));
    edit.setText(edit.text());
}

}  // namespace tsifrant
