// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace tsifrant {

// A label that acts as a button or a link: it reports clicks and the mouse entering and
// leaving it. Once given a role it is reached with Tab, pressed with Space or Enter, marked
// while it has the keyboard focus, and told to assistive technology as a button or a link
// that can be pressed.
class ClickableLabel : public QLabel {
    Q_OBJECT
  public:
    enum class Role { Picture, Button, Link };

    using QLabel::QLabel;

    void ActAs(Role role);
    Role ActsAs() const { return role_; }

  signals:
    void Clicked();
    void Entered();
    void Left();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    Role role_ = Role::Picture;
};

}  // namespace tsifrant
