// SPDX-License-Identifier: GPL-3.0-or-later
#include "crossings_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "control_naming.h"
#include "designed_palette.h"

namespace tsifrant {

namespace {

// Builds the dialog that asks what to seek and on which graphs, and shows the lines found. It
// computes nothing itself: the search button emits SearchRequested, the receiver reads the choices
// through the getters and hands the result to ShowListing. Graphs are identified by their line in
// the list, counted from 1 and stored as item data, with 0 for the x axis, so free lines can be
// left out without shifting the numbers.
const QString AxisChoice = QStringLiteral("Ось OX");

// A graph choice with its label, which a screen reader reads as its name.
QComboBox* NewChoice(const QString& name, const QString& caption, const QString& hint) {
    auto* choice = Named(new QComboBox, name, caption, hint);
    // The width comes from a fixed count of characters instead of the longest item, so a long
    // formula does not stretch the dialog.
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice->setMinimumContentsLength(24);
    // The list drops down in a window of its own, which takes no colours from this one.
    choice->view()->setPalette(DesignedPalette());
    return choice;
}

// Puts back the choice of a list line if it still holds a graph.
void ChooseLine(QComboBox& choice, int line) {
    // findData gives -1 for a line that is not offered, and the current choice then stays as it
    // is.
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

    sought_ = NewChoice(QStringLiteral("CrossingsSought"), QStringLiteral("Искать"),
                        QStringLiteral("Пересечения двух графиков или графика с осью OX, "
                                       "экстремумы первого графика или площадь"));
    sought_->addItem(QStringLiteral("Пересечения"), static_cast<int>(Sought::Crossings));
    sought_->addItem(QStringLiteral("Экстремумы"), static_cast<int>(Sought::Extrema));
    sought_->addItem(QStringLiteral("Площадь"), static_cast<int>(Sought::Area));
    // Connected after the items are added: the first addItem already changes the current index,
    // and FollowSought would then use second_ and the area fields before they exist. The
    // constructor therefore calls FollowSought itself at its end.
    connect(sought_, &QComboBox::currentIndexChanged, this, &CrossingsWindow::FollowSought);
    first_ = NewChoice(QStringLiteral("CrossingsFirstGraph"), QStringLiteral("График"),
                       QStringLiteral("График, пересечения которого ищутся"));
    second_ = NewChoice(QStringLiteral("CrossingsSecondGraph"), QStringLiteral("С чем"),
                        QStringLiteral("Ось OX или второй график"));
    const QString bounds = QStringLiteral(
        "; оба поля пустые: площади между соседними "
        "пересечениями в видимой части");
    areaFrom_ = Named(new QLineEdit, QStringLiteral("CrossingsAreaFrom"), QStringLiteral("От"),
                      QStringLiteral("X, от которого считается площадь") + bounds);
    areaTo_ = Named(new QLineEdit, QStringLiteral("CrossingsAreaTo"), QStringLiteral("До"),
                    QStringLiteral("X, до которого считается площадь") + bounds);
    search_ = NewControl<QPushButton>(QStringLiteral("CrossingsSearch"), QStringLiteral("Найти"),
                                      QStringLiteral("Найти пересечения или экстремумы в "
                                                     "видимой части графика и уточнить их до "
                                                     "15 знаков, или вычислить площадь"));
    // As the dialog's default button it is also pressed by Enter, for instance from the area's
    // fields.
    search_->setDefault(true);
    connect(search_, &QPushButton::clicked, this, &CrossingsWindow::SearchRequested);

    const QString caption = QStringLiteral("Уточнённые пересечения");
    listing_ = Named(new QListWidget, QStringLiteral("CrossingsList"), caption,
                     QStringLiteral("X и значение первого графика в точке пересечения, "
                                    "уточнённые до 15 знаков; Ctrl+C копирует выделенные строки"));
    listing_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* copy = new QAction(QStringLiteral("Копировать"), listing_);
    copy->setShortcut(QKeySequence::Copy);
    // Ctrl+C belongs to this action only while the listing has the focus, so copying from the
    // area's fields is not affected.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &CrossingsWindow::CopyLines);
    listing_->addAction(copy);
    // Builds the context menu from the listing's own actions, so the menu and the shortcut share
    // one QAction.
    listing_->setContextMenuPolicy(Qt::ActionsContextMenu);
    range_ = new QLabel;
    range_->setObjectName(QStringLiteral("CrossingsRange"));

    auto* choices = new QFormLayout;
    auto* firstLabel = new QLabel(QStringLiteral("&График:"));
    // The letter after & works as a shortcut only through a buddy, to which it moves the focus.
    // The five labels use five different letters.
    firstLabel->setBuddy(first_);
    auto* secondLabel = new QLabel(QStringLiteral("&С чем:"));
    secondLabel->setBuddy(second_);
    auto* soughtLabel = new QLabel(QStringLiteral("&Искать:"));
    soughtLabel->setBuddy(sought_);
    auto* areaLabel = new QLabel(QStringLiteral("&Площадь от:"));
    areaLabel->setBuddy(areaFrom_);
    auto* toLabel = new QLabel(QStringLiteral("&до:"));
    toLabel->setBuddy(areaTo_);
    auto* area = new QHBoxLayout;
    area->addWidget(areaFrom_, 1);
    area->addWidget(toLabel);
    area->addWidget(areaTo_, 1);
    choices->addRow(soughtLabel, sought_);
    choices->addRow(firstLabel, first_);
    choices->addRow(secondLabel, second_);
    choices->addRow(areaLabel, area);
    // The controls were made without a parent; adding them to the dialog's layout makes the dialog
    // their owner.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(search_);
    layout->addWidget(listing_, 1);
    layout->addWidget(range_);
    // Puts the x axis into the second choice before any graph is known; the first choice stays
    // empty and FirstLine gives 0.
    ShowGraphs({});
    FollowSought();
}

CrossingsWindow::Sought CrossingsWindow::WhatIsSought() const {
    return static_cast<Sought>(sought_->currentData().toInt());
}

// Looks the entry up by its data, so the order of the entries may change. A changed index also
// runs FollowSought through the signal.
void CrossingsWindow::Seek(Sought sought) {
    sought_->setCurrentIndex(sought_->findData(static_cast<int>(sought)));
}

// The text is returned unchecked, and a disabled field keeps what was typed, so it counts only
// when WhatIsSought gives Area.
QString CrossingsWindow::AreaFrom() const {
    return areaFrom_->text();
}

QString CrossingsWindow::AreaTo() const {
    return areaTo_->text();
}

void CrossingsWindow::FollowSought() {
    const Sought sought = WhatIsSought();
    // Extrema are the first graph's alone; the area's x values belong to the area.
    second_->setEnabled(sought != Sought::Extrema);
    areaFrom_->setEnabled(sought == Sought::Area);
    areaTo_->setEnabled(sought == Sought::Area);
}

void CrossingsWindow::ShowGraphs(const QStringList& lines) {
    // Read before the lists are cleared, since clearing loses the current choice.
    const int first = FirstLine();
    const int second = SecondLine();
    first_->clear();
    second_->clear();
    second_->addItem(AxisChoice, 0);
    for (int n = 0; n < lines.size(); ++n) {
        if (!lines[n].isEmpty()) {
            // The formula is put in last, so a "%1" inside it is not taken for a place to fill.
            // With lines {"", "sin(x)"} the only graph item is "2: sin(x)" with data 2, though its
            // index is 0 in the first list and 1 in the second.
            const QString item = QStringLiteral("%1: %2").arg(n + 1).arg(lines[n]);
            first_->addItem(item, n + 1);
            second_->addItem(item, n + 1);
        }
    }
    // If a chosen graph is gone, its list stays on the entry Qt selected while filling: the first
    // remaining graph, or the x axis in the second list.
    Choose(first, second);
}

void CrossingsWindow::Choose(int firstLine, int secondLine) {
    ChooseLine(*first_, firstLine);
    ChooseLine(*second_, secondLine);
}

int CrossingsWindow::FirstLine() const {
    return first_->currentIndex() < 0 ? 0 : first_->currentData().toInt();
}

// Once ShowGraphs has run, 0 means the x axis, because that entry is always in the list.
int CrossingsWindow::SecondLine() const {
    return second_->currentIndex() < 0 ? 0 : second_->currentData().toInt();
}

void CrossingsWindow::ShowListing(const QStringList& lines, const QString& range) {
    // Clearing also drops the selection, so a copy made right after a new search takes all lines.
    listing_->clear();
    listing_->addItems(lines);
    range_->setText(range);
    range_->setAccessibleName(range);
}

void CrossingsWindow::CopyLines() {
    QStringList lines;
    const bool all = listing_->selectedItems().isEmpty();
    // Walks the rows instead of selectedItems, so the lines are copied from top to bottom whatever
    // order they were selected in. With nothing selected every row is taken.
    for (int row = 0; row < listing_->count(); ++row) {
        const QListWidgetItem* item = listing_->item(row);
        if (all || item->isSelected()) {
            lines << item->text();
        }
    }
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

}  // namespace tsifrant
