// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tsifrant {

// Where graphs of the list meet the x axis or each other, refined to fifteen digits: two
// choices of graph (the second may be the x axis), the button that searches, the listing and
// the x range searched. The graph page fills it and runs the search.
class CrossingsWindow : public QDialog {
    Q_OBJECT
  public:
    explicit CrossingsWindow(QWidget* parent = nullptr);

    // The graph list's lines 1 to 12, a free slot's line empty. Choices of lines that still
    // hold a graph are kept.
    void ShowGraphs(const QStringList& lines);
    // Chooses the graph on the first line and the second line, 0 for the x axis; a line
    // without a graph is not chosen.
    void Choose(int firstLine, int secondLine);
    // The chosen list lines: 0 for no graph, and for the x axis as the second choice.
    int FirstLine() const;
    int SecondLine() const;

    void ShowListing(const QStringList& lines, const QString& range);

  signals:
    void SearchRequested();

  private:
    void CopyLines();

    QComboBox* first_ = nullptr;
    QComboBox* second_ = nullptr;
    QPushButton* search_ = nullptr;
    QListWidget* listing_ = nullptr;
    QLabel* range_ = nullptr;
};

}  // namespace tsifrant
