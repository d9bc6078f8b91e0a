// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace tsifrant {

// The light colours the windows are designed in, complete in every role and state, so that
// a desktop's dark or coloured theme changes nothing in them.
QPalette DesignedPalette();

// The designed palette with text of the given colour while enabled; disabled text stays grey.
QPalette DesignedPalette(const QColor& text);

// Gives a widget's text role a colour while it is enabled; disabled, it is drawn grey.
void SetEnabledColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour);

}  // namespace tsifrant
