// SPDX-License-Identifier: GPL-3.0-or-later
#include "control_naming.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include "designed_palette.h"

namespace tsifrant {

// Sets the texts by which tests, tool tips and screen readers know a control, and takes controls
// that are never shown out of a screen reader's reach. Naming a field comes before naming its
// clear button, because the button's description quotes the field's accessible name as it is at
// that moment. An empty hint leaves an earlier tool tip and description in place.
void NameControl(QWidget& control, const QString& name, const QString& caption,
                 const QString& hint) {
    control.setObjectName(name);
    control.setAccessibleName(caption);
    if (!hint.isEmpty()) {
        control.setToolTip(hint);
        control.setAccessibleDescription(hint);
    }
}

// The label shows the value alone, while its accessible name carries both parts. Changing the text
// directly would leave the old value in that name, so each new value has to come through here.
void ShowLabelValue(QLabel& label, const QString& caption, const QString& value) {
    label.setText(value);
    label.setAccessibleName(caption + QLatin1Char(' ') + value);
}

// The window flag keeps the control from being shown along with its parent, yet the parent still
// owns it and can find it by object name.
void HideFromAssistiveTechnology(QWidget& control) {
    control.setWindowFlag(Qt::Window);
    // As a window it takes no colours from the page; it keeps the design all the same.
    control.setPalette(DesignedPalette());
    control.hide();
}

void NameClearButton(QLineEdit& field) {
    const QString caption = QStringLiteral("Очистить");
    // The clear button is a tool button inside the field, so it exists only after
    // setClearButtonEnabled; before that the loop finds nothing. Another tool button in the field
    // would get the same name.
    for (QToolButton* button : field.findChildren<QToolButton*>()) {
        button->setAccessibleName(caption);
        // A field whose accessible name is «От» gives «Очистить поле «От»».
        button->setAccessibleDescription(
            QStringLiteral("Очистить поле «%1»").arg(field.accessibleName()));
        button->setToolTip(caption);
    }
}

}  // namespace tsifrant
