// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;
class QUrl;

namespace tsifrant {

// The program's manual in a window of its own: the list of its pages, the page with back and
// forward, and a search within the page. The pages travel inside the program.
class ManualWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ManualWindow(QWidget* parent = nullptr);

    // Shows the window at a page of the manual, given by its file name ("graphs.html").
    void ShowPage(const QString& page);
    // The file name of the page shown.
    QString ShownPage() const;

    // Finds the search field's text in the page after the current find, from the top again
    // when the end is reached. Returns false when the page does not hold it.
    bool FindNext();

  private:
    void PageChanged(const QUrl& source);

    QListWidget* contents_ = nullptr;
    QTextBrowser* page_ = nullptr;
    QLineEdit* findField_ = nullptr;
    QLabel* findState_ = nullptr;
};

}  // namespace tsifrant
