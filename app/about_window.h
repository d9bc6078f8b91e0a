// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "shell_open.h"

class QFrame;

namespace tsifrant {

class ClickableLabel;

enum class AboutPanel { Program, Feedback };

// The About window "Информация": the program panel, the feedback panel with the links, and
// three labels that act as buttons. Made once, hidden, and shown modally on demand.
class AboutWindow : public QDialog {
    Q_OBJECT
  public:
    explicit AboutWindow(ShellOpener shellOpen, QWidget* parent = nullptr);

    // Shows the chosen panel, hides the other, and shows the window modally; returns when
    // the window closes.
    void ShowAboutWindow(AboutPanel panel);

    // The licence the program is given under, the program panel's hint.
    static QString LicenceNotice();
    // The same in two lines, as the program panel shows it.
    static QString ShortLicenceNotice();

    // The web site's address as the window shows it, and as it is opened.
    static QString ShownSiteAddress();
    static QString SiteAddress();
    static QString MailAddress();
    static QString SupportAddress();

  private:
    void CreateButtonLabels();
    void CreateProgramPanel();
    void CreateFeedbackPanel();
    void ShowPanel(AboutPanel panel);
    ClickableLabel* AddLink(QWidget* panel, const QString& name, const QString& text,
                            const QString& family, int top);

    ShellOpener shellOpen_;
    QFrame* programPanel_;
    QFrame* feedbackPanel_;
};

}  // namespace tsifrant
