// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

class QMenuBar;

namespace tsifrant {

// The main menu's keyboard look: Alt alone opens the menu bar, and the underlined letters of
// its items show only while Alt is held or the menus are worked from the keyboard.
class MenuKeysStyle : public QProxyStyle {
    Q_OBJECT
  public:
    explicit MenuKeysStyle(const QMenuBar& bar);

    // Menus opened from the keyboard underline their letters until they all close.
    void SetKeyboardMenus(bool keyboard) { keyboardMenus_ = keyboard; }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override;

  private:
    const QMenuBar& bar_;
    bool keyboardMenus_ = false;
};

}  // namespace tsifrant
