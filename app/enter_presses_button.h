// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <initializer_list>

namespace tsifrant {

// Enter in any of the fields clicks the button, which does nothing while the button is
// disabled.
inline void EnterPressesButton(std::initializer_list<QLineEdit*> fields, QAbstractButton* button) {
    for (QLineEdit* field : fields) {
        QObject::connect(field, &QLineEdit::returnPressed, button, &QAbstractButton::click);
    }
}

}  // namespace tsifrant
