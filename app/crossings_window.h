// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tsifrant {

// Where graphs of the list meet the x axis or each other, refined to fifteen digits, or the
// first graph's extrema, or the area between it and the x axis or the second graph: the choice
// of what is sought, two choices of graph (the second may be the x axis), the area's two x
// values, the button that searches, the listing and the x range searched. The graph page fills
// it and runs the search.
class CrossingsWindow : public QDialog {
    Q_OBJECT
  public:
    enum class Sought { Crossings, Extrema, Area };

    explicit CrossingsWindow(QWidget* parent = nullptr);

    Sought WhatIsSought() const;
    void Seek(Sought sought);
    // The area's x values as typed; both empty for the regions between crossings.
    QString AreaFrom() const;
    QString AreaTo() const;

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
    // Enables the controls that what is sought uses.
    void FollowSought();

    QComboBox* sought_ = nullptr;
    QComboBox* first_ = nullptr;
    QComboBox* second_ = nullptr;
    QLineEdit* areaFrom_ = nullptr;
    QLineEdit* areaTo_ = nullptr;
    QPushButton* search_ = nullptr;
    QListWidget* listing_ = nullptr;
    QLabel* range_ = nullptr;
};

}  // namespace tsifrant
