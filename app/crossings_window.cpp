// SPDX-License-Identifier: GPL-3.0-or-later
#include "crossings_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "control_naming.h"
#include "designed_palette.h"

namespace tsifrant {

namespace {

const QString AxisChoice = QStringLiteral("Ось OX");

// A graph choice with its label, which a screen reader reads as its name.
QComboBox* NewChoice(const QString& name, const QString& caption, const QString& hint) {
    auto* choice = Named(new QComboBox, name, caption, hint);
    // The width comes from the minimum of 24 characters set below and not from the longest item,
    // so a long formula does not widen the window.
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice->setMinimumContentsLength(24);
    // The list drops down in a window of its own, which takes no colours from this one.
    choice->view()->setPalette(DesignedPalette());
    return choice;
}

// Puts back the choice of a list line if it still holds a graph.
void ChooseLine(QComboBox& choice, int line) {
    // The search goes by the line number stored with each item, not by its position in the list. A
    // line without an item gives -1, and the current choice then stays as it is.
    const int index = choice.findData(line);
    if (index >= 0) {
        choice.setCurrentIndex(index);
    }
}

}  // namespace

CrossingsWindow::CrossingsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CrossingsWindow"));
    setWindowTitle(QStringLiteral("Уточнённые пересечения"));
    // A window of its own takes no colours from the main window: it keeps the same design.
    setPalette(DesignedPalette());
    resize(420, 380);

    first_ = NewChoice(QStringLiteral("CrossingsFirstGraph"), QStringLiteral("График"),
                       QStringLiteral("График, пересечения которого ищутся"));
    second_ = NewChoice(QStringLiteral("CrossingsSecondGraph"), QStringLiteral("С чем"),
                        QStringLiteral("Ось OX или второй график"));
    search_ = NewControl<QPushButton>(QStringLiteral("CrossingsSearch"), QStringLiteral("Найти"),
                                      QStringLiteral("Найти пересечения в видимой части "
                                                     "графика и уточнить их до 15 знаков"));
    // Enter in the dialog starts the search.
    search_->setDefault(true);
    // The window does no searching itself: it passes the click on, and whoever receives the signal
    // reads FirstLine and SecondLine and answers through ShowListing.
    connect(search_, &QPushButton::clicked, this, &CrossingsWindow::SearchRequested);

    const QString caption = QStringLiteral("Уточнённые пересечения");
    listing_ = Named(new QListWidget, QStringLiteral("CrossingsList"), caption,
                     QStringLiteral("X и значение первого графика в точке пересечения, "
                                    "уточнённые до 15 знаков; Ctrl+C копирует выделенные строки"));
    listing_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* copy = new QAction(QStringLiteral("Копировать"), listing_);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut works just while the list itself has the focus, so it does not take Ctrl+C from
    // other widgets.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &CrossingsWindow::CopyLines);
    listing_->addAction(copy);
    // Shows the actions added to the list as its context menu, so the copy action needs no menu of
    // its own.
    listing_->setContextMenuPolicy(Qt::ActionsContextMenu);
    range_ = new QLabel;
    range_->setObjectName(QStringLiteral("CrossingsRange"));

    auto* choices = new QFormLayout;
    auto* firstLabel = new QLabel(QStringLiteral("&График:"));
    firstLabel->setBuddy(first_);
    auto* secondLabel = new QLabel(QStringLiteral("&С чем:"));
    secondLabel->setBuddy(second_);
    choices->addRow(firstLabel, first_);
    choices->addRow(secondLabel, second_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(search_);
    layout->addWidget(listing_, 1);
    layout->addWidget(range_);
    // Gives the second choice its axis entry from the start; the first stays empty until graphs
    // arrive.
    ShowGraphs({});
}

// The chosen lines are read before the lists are cleared, since clearing loses them. If a chosen
// line has no graph any more, the box stays on its first item, which it selects by itself as it is
// refilled; for the second choice that is the axis.
void CrossingsWindow::ShowGraphs(const QStringList& lines) {
    const int first = FirstLine();
    const int second = SecondLine();
    first_->clear();
    second_->clear();
    second_->addItem(AxisChoice, 0);
    // Free slots are skipped but the numbering is kept: the lines "x", "" and "x+1" give the items
    // "1: x" and "3: x+1", with 1 and 3 as their data.
    for (int n = 0; n < lines.size(); ++n) {
        if (!lines[n].isEmpty()) {
            const QString item = QStringLiteral("%1: %2").arg(n + 1).arg(lines[n]);
            first_->addItem(item, n + 1);
            second_->addItem(item, n + 1);
        }
    }
    Choose(first, second);
}

void CrossingsWindow::Choose(int firstLine, int secondLine) {
    ChooseLine(*first_, firstLine);
    ChooseLine(*second_, secondLine);
}

int CrossingsWindow::FirstLine() const {
    // With no graphs the box is empty and its index is -1, which is reported as 0.
    return first_->currentIndex() < 0 ? 0 : first_->currentData().toInt();
}

int CrossingsWindow::SecondLine() const {
    return second_->currentIndex() < 0 ? 0 : second_->currentData().toInt();
}

void CrossingsWindow::ShowListing(const QStringList& lines, const QString& range) {
    listing_->clear();
    listing_->addItems(lines);
    range_->setText(range);
    range_->setAccessibleName(range);
}

void CrossingsWindow::CopyLines() {
    QStringList lines;
    // With nothing selected the whole listing is copied.
    const bool all = listing_->selectedItems().isEmpty();
    // Goes through the rows rather than the selection, so the text follows the order on screen and
    // not the order in which lines were selected.
    for (int row = 0; row < listing_->count(); ++row) {
        const QListWidgetItem* item = listing_->item(row);
        if (all || item->isSelected()) {
            lines << item->text();
        }
    }
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

}  // namespace tsifrant
