// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLabel;
class QWidget;

class QLineEdit;

namespace tsifrant {

// Gives a control the name of its kind and number, its caption or label as accessible name,
// and its hint (if any) as tool tip and accessible description.
void NameControl(QWidget& control, const QString& name, const QString& caption,
                 const QString& hint = {});

// NameControl for a control just made; returns it.
template <typename Control>
Control* Named(Control* control, const QString& name, const QString& caption,
               const QString& hint = {}) {
    NameControl(*control, name, caption, hint);
    return control;
}

// A control of that kind made with its caption, named as NameControl names it.
template <typename Control>
Control* NewControl(const QString& name, const QString& caption, const QString& hint = {}) {
    return Named(new Control(caption), name, caption, hint);
}

// Shows a value in a label that has no caption of its own; assistive technology reads the
// caption with the value ("Всего вариантов: 201").
void ShowLabelValue(QLabel& label, const QString& caption, const QString& value);

// A control that is made but never shown: hidden, and a window of its own, which the
// accessibility tree of its parent does not list, so that no screen reader reaches its actions.
void HideFromAssistiveTechnology(QWidget& control);

// Names the clear button of a field with setClearButtonEnabled, which the toolkit leaves
// without a name for screen readers: «Очистить» with the field's name.
void NameClearButton(QLineEdit& field);

}  // namespace tsifrant
