// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_keys_style.h"

#include <QGuiApplication>
#include <QMenuBar>

namespace tsifrant {

// Answers two hints itself and leaves the others to the base style. The menu bar is held by
// reference, so it must outlive the style.
MenuKeysStyle::MenuKeysStyle(const QMenuBar& bar) : bar_(bar) {}

int MenuKeysStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returned) const {
    switch (hint) {
        case SH_MenuBar_AltKeyNavigation:
            return 1;
        case SH_UnderlineShortcut:
            // Alt is read from the keyboard at each query, with no key event stored.
            return keyboardMenus_ || bar_.hasFocus() ||
                   QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
        default:
            return QProxyStyle::styleHint(hint, option, widget, returned);
    }
}

}  // namespace tsifrant
