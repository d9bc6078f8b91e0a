#pragma once

#include <QString>

class QWidget;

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

}  // namespace tsifrant
