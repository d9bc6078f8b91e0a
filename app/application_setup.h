// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QApplication;
class QStyle;

namespace tsifrant {

// The application's title, the caption of its message boxes. The windows keep their own
// titles ("Цифрант", "Информация") and nothing is added to them.
QString ApplicationTitle();

// The program's name and version, as --version tells them; no display is needed.
void SetApplicationNameAndVersion();

// Sets up the running application before its windows are made: its name and version, its
// desktop entry's name, its icon, Qt's own texts (dialogs, standard buttons, the edit fields'
// menu) in Russian whatever the user's locale, and under a dark widget style the toolkit's
// own style, which draws the windows in their designed light colours.
void SetUpApplication(QApplication& application);

// Whether a widget style draws in dark colours of its own, whatever a widget's palette says.
bool IsDarkStyle(const QStyle& style);

}  // namespace tsifrant
