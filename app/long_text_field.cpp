// SPDX-License-Identifier: GPL-3.0-or-later
#include "long_text_field.h"

#include <QLineEdit>
#include <limits>

namespace tsifrant {

// Raises the field's length limit to the largest int, so nothing typed is cut.
void AllowLongText(QLineEdit& edit) {
    edit.setMaxLength(std::numeric_limits<int>::max());
}

}  // namespace tsifrant
