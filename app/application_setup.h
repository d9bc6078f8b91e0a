// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QApplication;

namespace tsifrant {

// The application's title, the caption of its message boxes. The windows keep their own
// titles ("Цифрант", "Информация") and nothing is added to them.
QString ApplicationTitle();

// The program's name and version, as --version tells them; no display is needed.
void SetApplicationNameAndVersion();

// Sets up the running application before its windows are made: its name and version, its
// desktop entry's name, its icon, and Qt's own texts (dialogs, standard buttons, the edit
// fields' menu) in Russian whatever the user's locale.
void SetUpApplication(QApplication& application);

}  // namespace tsifrant
