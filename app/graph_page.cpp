// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph_page.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "control_naming.h"
#include "crossings_window.h"
#include "designed_palette.h"
#include "enter_presses_button.h"
#include "graph_areas.h"
#include "graph_commands.h"
#include "graph_extrema.h"
#include "graph_picture.h"
#include "guarded_handler.h"
#include "list_group.h"
#include "long_text_field.h"
#include "lower_case_validator.h"
#include "number_text.h"
#include "picture_export.h"
#include "picture_icon.h"
#include "points.h"
#include "radio_choice.h"
#include "refined_crossings.h"
#include "shown_lines_list.h"
#include "trace.h"

namespace tsifrant {

namespace {

// Connects the widgets of the plot page with the plotting code, which works on plot_ through
// session_. Drawing commands go through Run, which guards the handler and then lets ShowPlot bring
// the list and the picture up to date. During a long drawing the plotting code calls Proceed and
// Report, and Proceed lets events run, so another command can start inside the first. The counters
// running_ and controlsOff_ keep track of that nesting, and stopRequested_ asks the work to end.
// Searches of the crossings window come in through SearchChosen, which starts one of three.
constexpr int PointsPanelWidth = 146;
// Narrow enough that both groups and the 400-pixel picture with its pan buttons fit the
// 854-pixel window under a window manager's frame; wide enough for every caption on one line.
constexpr int BuildGroupWidth = 162;
constexpr int SettingsGroupWidth = 150;
// Room between a group's frame and its controls.
constexpr int GroupMargin = 2;
// Window width with the points panel shown. WindowWidth takes the panel off when it is hidden:
// 1000 - 146 = 854, the width named above.
constexpr int WidthWithPointsPanel = 1000;

std::string Utf8(const QLineEdit* edit) {
    return edit->text().toStdString();
}

// The length is passed along because a string_view need not end in a zero byte.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLineEdit* NewEdit(const QString& name, const QString& text, const QString& label,
                   const QString& hint = {}) {
    return Named(new QLineEdit(text), name, label, hint);
}

// The filters of the save dialog, BMP first, and the format each saves in.
const std::pair<QString, plot::PictureFormat> SaveFilters[] = {
    {QStringLiteral("Bitmaps (*.bmp)"), plot::PictureFormat::Bitmap},
    {QStringLiteral("PNG (*.png)"), plot::PictureFormat::Png},
    {QStringLiteral("SVG (*.svg)"), plot::PictureFormat::Svg},
};

// A cancelled dialog gives an empty Name, which SavePicture takes as "do not save".
GraphPage::SaveChoice AskSaveName(QWidget* parent) {
    QStringList filters;
    for (const auto& filter : SaveFilters) {
        filters.append(filter.first);
    }
    // Works in both directions: the dialog opens with this filter, BMP, and leaves here the one
    // the user had selected at the end.
    QString chosenFilter = filters.front();
    GraphPage::SaveChoice choice;
    // With DontConfirmOverwrite the dialog returns the name of an existing file without asking
    // about it.
    choice.Name = QFileDialog::getSaveFileName(parent, {}, {}, filters.join(QStringLiteral(";;")),
                                               &chosenFilter, QFileDialog::DontConfirmOverwrite);
    for (const auto& filter : SaveFilters) {
        // The format is found by comparing filter texts, so the dialog must be given exactly the
        // strings of SaveFilters.
        if (filter.first == chosenFilter) {
            choice.Filter = filter.second;
        }
    }
    return choice;
}

}  // namespace

// Disables the three plot group boxes for its lifetime. Nested ones (a command run by events
// during another) enable them only when the outermost one ends.
class GraphPage::PlotControlsOff {
  public:
    // With two nested objects the counter runs 0, 1, 2, 1, 0: the step from 0 to 1 disables the
    // groups and the step back to 0 enables them.
    explicit PlotControlsOff(GraphPage& page) : page_(page) {
        if (page_.controlsOff_++ == 0) {
            page_.SetPlotControlsEnabled(false);
        }
    }
    // Runs also when an exception leaves the scope, so a failed command does not leave the
    // controls disabled.
    ~PlotControlsOff() {
        if (--page_.controlsOff_ == 0) {
            page_.SetPlotControlsEnabled(true);
        }
    }
    // A copy would count down a second time for a single count up.
    PlotControlsOff(const PlotControlsOff&) = delete;
    PlotControlsOff& operator=(const PlotControlsOff&) = delete;

  private:
    GraphPage& page_;
};

// The session receives the page itself as its third member, which is how the plotting code reaches
// Proceed and Report. Its message callback turns UTF-8 text into a QString for the message sink.
GraphPage::GraphPage(EngineContext& engine, MessageSink& messages, QWidget* parent)
    : QWidget(parent),
      engine_(engine),
      messages_(messages),
      session_{engine_, plot_, this,
               [this](const std::string& message) { messages_.ShowMessage(Text(message)); }},
      chooseSaveName_(AskSaveName) {
    // No room between the groups: showing the points panel moves the graph group by exactly
    // the panel's width.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, GroupMargin, 0, GroupMargin);
    layout->setSpacing(0);
    layout->addWidget(CreateBuildGroup());
    layout->addWidget(CreatePointsGroup());
    layout->addWidget(CreateGraphGroup(), 1);
    pointsGroup_->hide();
    plot_.Picture.SetLog(&pictureLog_);

    // Only while the page has the focus: elsewhere Ctrl+Shift+C copies the answer.
    copyPictureAction_ = new QAction(QStringLiteral("&Копировать рисунок"), this);
    copyPictureAction_->setObjectName(QStringLiteral("copyPictureAction"));
    copyPictureAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copyPictureAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copyPictureAction_, &QAction::triggered, this, &GraphPage::CopyPicture);
    addAction(copyPictureAction_);

    crossingsWindow_ = new CrossingsWindow(this);
    // The window only asks for a search; the work is done here, where the session is.
    connect(crossingsWindow_, &CrossingsWindow::SearchRequested, this, &GraphPage::SearchChosen);
    crossingsAction_ = new QAction(QStringLiteral("&Уточнённые пересечения…"), this);
    crossingsAction_->setObjectName(QStringLiteral("crossingsAction"));
    crossingsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    crossingsAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(crossingsAction_, &QAction::triggered, this, &GraphPage::ShowCrossingsWindow);
    // Attaches the shortcut to the page: a QAction with this shortcut context does nothing until a
    // widget has it. ShowPointsMenu puts the same action in the memo's menu.
    addAction(crossingsAction_);
}

QWidget* GraphPage::CreateBuildGroup() {
    buildGroup_ = NewControl<QGroupBox>(QStringLiteral("GroupBox1"), QStringLiteral("Построение"));

    scaleSlider_ = Named(new QSlider(Qt::Horizontal), QStringLiteral("TrackBar1"),
                         QStringLiteral("Настройка масштаба"));
    // A position is used directly as an index into ScaleTable, so the last one is size - 1.
    // ScaleMoved relies on this range and makes no check of its own.
    scaleSlider_->setRange(0, static_cast<int>(plot::ScaleTable.size()) - 1);
    scaleSlider_->setValue(plot::StartScalePosition);
    scaleSlider_->setTickPosition(QSlider::TicksBelow);
    // Connected after setValue, so that the start position does not call ScaleMoved, which would
    // write to scaleEdit_ before it exists.
    connect(scaleSlider_, &QSlider::valueChanged, this, &GraphPage::ScaleMoved);
    auto* zoomIn =
        Named(new QToolButton, QStringLiteral("SpeedButton1"), QStringLiteral("Приблизить"));
    zoomIn->setIcon(PictureIcon(QStringLiteral("zoom-in")));
    connect(zoomIn, &QToolButton::clicked, this, &GraphPage::ZoomIn);
    auto* zoomOut =
        Named(new QToolButton, QStringLiteral("SpeedButton2"), QStringLiteral("Отдалить"));
    zoomOut->setIcon(PictureIcon(QStringLiteral("zoom-out")));
    connect(zoomOut, &QToolButton::clicked, this, &GraphPage::ZoomOut);
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(zoomIn);
    scaleRow->addWidget(scaleSlider_, 1);
    scaleRow->addWidget(zoomOut);

    scaleEdit_ = NewEdit(QStringLiteral("Edit21"), QStringLiteral("0,4"),
                         QStringLiteral("Текущий масштаб:"));
    auto* setScale =
        NewControl<QPushButton>(QStringLiteral("button47"), QStringLiteral("Задать масштаб"),
                                QStringLiteral("Задать масштаб  вручную"));
    // The typed scale goes straight into the view and the slider stays where it is, so a following
    // ZoomIn steps from the slider's position and not from the typed value.
    connect(setScale, &QPushButton::clicked, this,
            [this] { Run([&] { plot_.View.Scale = plot::ReadScale(Utf8(scaleEdit_)); }); });
    EnterPressesButton({scaleEdit_}, setScale);

    graphList_ = Named(new ShownLinesList, QStringLiteral("ListBox1"), QStringLiteral("Графики"),
                       QStringLiteral("Список графиков"));
    // The heading takes row 0, which makes row and slot number equal: graph 1 stands on row 1. The
    // rows are made once, here; ShowPlot later changes their text.
    graphList_->addItem(Text(plot::GraphListHeading));
    for (int number = 1; number <= plot::GraphSlots; ++number) {
        graphList_->addItem(QString());
    }
    // Without tracking, moves arrive only while a button is pressed. The filter goes on the
    // viewport because that is the widget which receives a list's mouse events.
    graphList_->viewport()->setMouseTracking(true);
    graphList_->viewport()->installEventFilter(this);
    graphMenu_ = new QMenu(graphList_);
    graphMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    // Has no handler: ShowGraphHint puts the selected graph's line here as its text.
    graphInfoItem_ = graphMenu_->addAction(QStringLiteral("Информация о графике"));
    graphInfoItem_->setObjectName(QStringLiteral("N12"));
    graphMenu_->addSeparator()->setObjectName(QStringLiteral("N11"));
    // Three arrays run in parallel, and index n pairs a name and slot with a caption and a key. A
    // new item needs an entry in each of them and a higher loop limit.
    const std::pair<const char*, void (GraphPage::*)()> items[] = {
        {"N7", &GraphPage::DrawAllGraphs},
        {"N8", &GraphPage::DrawSelectedGraph},
        {"N9", &GraphPage::DeleteSelectedGraph},
        {"N10", &GraphPage::DeleteAllGraphs}};
    const QString captions[] = {QStringLiteral("Чертить всё"), QStringLiteral("Чертить"),
                                QStringLiteral("Удалить"), QStringLiteral("Удалить всё")};
    // The window's keys for the same commands, shown beside the items; they act only while
    // the menu is open, so they do not stand in the way of the window's own.
    const QKeySequence keys[] = {QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::Key_F3),
                                 QKeySequence(Qt::CTRL | Qt::Key_D),
                                 QKeySequence(Qt::SHIFT | Qt::Key_Delete)};
    for (int n = 0; n < 4; ++n) {
        QAction* action = graphMenu_->addAction(captions[n]);
        action->setObjectName(QString::fromLatin1(items[n].first));
        action->setShortcut(keys[n]);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, items[n].second);
    }
    graphList_->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the point is given in viewport coordinates, so it is the viewport that
    // maps it to the screen.
    connect(graphList_, &QListWidget::customContextMenuRequested, this, [this](QPoint point) {
        graphMenu_->popup(graphList_->viewport()->mapToGlobal(point));
    });

    formulaEdit_ = NewEdit(QStringLiteral("Edit1"), QStringLiteral("#"), QStringLiteral("Графики"),
                           QStringLiteral("Введите график  вместо неизвестной используйте #"));
    MakeLowerCase(*formulaEdit_);
    AllowLongText(*formulaEdit_);
    auto* add = NewControl<QPushButton>(QStringLiteral("Button1"), QStringLiteral("Чертить"),
                                        QStringLiteral("Нажмите для  начертания графика"));
    connect(add, &QPushButton::clicked, this, &GraphPage::AddGraph);
    EnterPressesButton({formulaEdit_}, add);
    auto* formulaRow = new QHBoxLayout;
    formulaRow->addWidget(formulaEdit_, 1);
    formulaRow->addWidget(add);

    auto* drawSelected =
        NewControl<QPushButton>(QStringLiteral("Button8"), QStringLiteral("Чертить"),
                                QStringLiteral("Чертить выделиный график "));
    connect(drawSelected, &QPushButton::clicked, this, &GraphPage::DrawSelectedGraph);
    auto* drawAll =
        NewControl<QPushButton>(QStringLiteral("Button9"), QStringLiteral("Чертить всё"),
                                QStringLiteral("Чертить все графики из списка"));
    connect(drawAll, &QPushButton::clicked, this, &GraphPage::DrawAllGraphs);
    auto* deleteSelected =
        NewControl<QPushButton>(QStringLiteral("Button7"), QStringLiteral("Удалить"),
                                QStringLiteral("Удалить выбранный график"));
    connect(deleteSelected, &QPushButton::clicked, this, &GraphPage::DeleteSelectedGraph);
    auto* deleteAll =
        NewControl<QPushButton>(QStringLiteral("Button10"), QStringLiteral("Удалить всё"),
                                QStringLiteral("Удалить все графики из функции"));
    SetEnabledColour(*deleteAll, QPalette::ButtonText, Qt::red);
    connect(deleteAll, &QPushButton::clicked, this, &GraphPage::DeleteAllGraphs);
    buildGroup_->setFixedWidth(BuildGroupWidth);
    auto* layout = new QVBoxLayout(buildGroup_);
    layout->setContentsMargins(GroupMargin, GroupMargin, GroupMargin, GroupMargin);
    layout->setSpacing(4);
    layout->addWidget(
        NewControl<QLabel>(QStringLiteral("Label21"), QStringLiteral("Настройка масштаба")));
    layout->addLayout(scaleRow);
    layout->addWidget(
        NewControl<QLabel>(QStringLiteral("Label22"), QStringLiteral("Текущий масштаб:")));
    layout->addWidget(scaleEdit_);
    layout->addWidget(setScale);
    layout->addWidget(NewControl<QLabel>(QStringLiteral("Label2"), QStringLiteral("Графики")));
    // The stretch factor gives the list the spare height of the column.
    layout->addWidget(graphList_, 1);
    layout->addLayout(formulaRow);
    // One above the other, so that each caption fits its button.
    for (QPushButton* command : {drawSelected, drawAll, deleteSelected, deleteAll}) {
        layout->addWidget(command);
    }
    return buildGroup_;
}

// Fills pointsGroup_ and pointsMemo_. The group is also one of the three that PlotControlsOff
// disables, so its buttons cannot start a listing in the middle of such a drawing.
QWidget* GraphPage::CreatePointsGroup() {
    pointsGroup_ = NewListGroup(QStringLiteral("GroupBox4"), QStringLiteral("Точки графика"),
                                QStringLiteral("memo1"), pointsMemo_);
    pointsGroup_->setFixedWidth(PointsPanelWidth);
    ShowWholeLines(*pointsMemo_);
    auto* crossings =
        NewControl<QPushButton>(QStringLiteral("Button11"), QStringLiteral("Точки перересеч..."),
                                QStringLiteral("Точки пересечения с осью OX"));
    connect(crossings, &QPushButton::clicked, this, [this] {
        Run([&] {
            // A missing result leaves the memo as it was; an empty list of lines would clear it.
            const auto lines = plot::FindAxisCrossings(session_, SelectedLine());
            if (lines) {
                ShowPoints(*lines);
            }
        });
        // An open window of refined crossings follows with the same crossings.
        if (crossingsWindow_->isVisible() && SelectedLine() > 0) {
            // A second line of 0 stands for the axis and not for a graph; RefineChosenCrossings
            // tests for it.
            crossingsWindow_->Choose(SelectedLine(), 0);
            SearchChosen();
        }
    });
    auto* allPoints =
        NewControl<QPushButton>(QStringLiteral("Button12"), QStringLiteral("Все точки"),
                                QStringLiteral("Все точки графика"));
    connect(allPoints, &QPushButton::clicked, this,
            [this] { Run([&] { ShowPoints(plot::ListAllPoints(session_, SelectedLine())); }); });

    pointsMemo_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pointsMemo_, &QPlainTextEdit::customContextMenuRequested, this,
            &GraphPage::ShowPointsMenu);

    // NewListGroup has already given the group its layout, so the buttons are appended to that
    // one.
    QLayout* layout = pointsGroup_->layout();
    layout->setContentsMargins(GroupMargin, GroupMargin, GroupMargin, GroupMargin);
    layout->addWidget(crossings);
    layout->addWidget(allPoints);
    return pointsGroup_;
}

QWidget* GraphPage::CreateGraphGroup() {
    graphGroup_ = NewControl<QGroupBox>(QStringLiteral("GroupBox2"), QStringLiteral("График"));
    // The page's one angle unit, told where the curves are seen.
    picture_ = Named(new GraphPicture(plot_.Picture), QStringLiteral("Image1"),
                     QStringLiteral("График"), QStringLiteral("Кривые чертятся в радианах"));
    connect(picture_, &GraphPicture::Pressed, this, &GraphPage::PicturePressed);
    // Passed on as a signal of the page, which leaves showing the big graph to the receiver.
    connect(picture_, &GraphPicture::DoubleClicked, this, &GraphPage::BigGraphRequested);
    connect(picture_, &GraphPicture::Moved, this, &GraphPage::PointerMoved);
    connect(picture_, &GraphPicture::WheelTurned, this, &GraphPage::ZoomByWheel);

    // The order matters: the grid below places the buttons by index, 0 above the picture, 1 to its
    // left, 2 to its right and 3 beneath it.
    const struct {
        const char* name;
        QString action;  // the button has no caption; this names it for assistive technology
        plot::PanDirection direction;
        int width, height;
        const char* picture;
    } pans[] = {
        {"Button3", QStringLiteral("Сдвинуть вверх"), plot::PanDirection::Up, 401, 20, "pan-up"},
        {"Button4", QStringLiteral("Сдвинуть влево"), plot::PanDirection::Left, 23, 401,
         "pan-left"},
        {"Button5", QStringLiteral("Сдвинуть вправо"), plot::PanDirection::Right, 22, 401,
         "pan-right"},
        {"Button6", QStringLiteral("Сдвинуть вниз"), plot::PanDirection::Down, 401, 21,
         "pan-down"}};
    QPushButton* panButtons[4];
    for (int n = 0; n < 4; ++n) {
        panButtons[n] = Named(new QPushButton, QString::fromLatin1(pans[n].name), pans[n].action);
        panButtons[n]->setFixedSize(pans[n].width, pans[n].height);
        panButtons[n]->setIcon(PictureIcon(QString::fromLatin1(pans[n].picture)));
        panButtons[n]->setIconSize(QSize(16, 16));
        // The direction is copied into the lambda, because the array is local and gone by the time
        // a button is clicked.
        connect(panButtons[n], &QPushButton::clicked, this,
                [this, direction = pans[n].direction] { Pan(direction); });
    }
    gauge_ = Named(new QProgressBar, QStringLiteral("Gauge1"), QStringLiteral("Ход построения"));
    // The gauge counts in percent, and Report writes its value without scaling it.
    gauge_->setRange(0, 100);
    gauge_->setValue(0);
    gauge_->setFixedSize(401, 25);
    SetEnabledColour(*gauge_, QPalette::Highlight, Qt::blue);

    auto* frame = new QGridLayout;
    frame->setSpacing(0);
    frame->addWidget(panButtons[0], 0, 1);
    frame->addWidget(panButtons[1], 1, 0);
    frame->addWidget(picture_, 1, 1);
    frame->addWidget(panButtons[2], 1, 2);
    frame->addWidget(panButtons[3], 2, 1);
    frame->addWidget(gauge_, 3, 1);

    auto* layout = new QHBoxLayout(graphGroup_);
    layout->setContentsMargins(GroupMargin, GroupMargin, GroupMargin, GroupMargin);
    layout->setSpacing(0);
    layout->addLayout(frame);
    // The settings sit inside the graph group, so SetPlotControlsEnabled reaches them without
    // naming them.
    layout->addWidget(CreateSettingsGroup(), 1);
    return graphGroup_;
}

// Fills the cursor, centre, pan step and line fields. Their text is read when a command runs, so
// typing alone changes nothing in the view.
QWidget* GraphPage::CreateSettingsGroup() {
    auto* group = NewControl<QGroupBox>(QStringLiteral("GroupBox5"), QStringLiteral("Настройки"));
    group->setFixedWidth(SettingsGroupWidth);
    auto* axes = NewControl<QRadioButton>(QStringLiteral("RadioButton3"), QStringLiteral("Оси"));
    auto* grid = NewControl<QRadioButton>(QStringLiteral("RadioButton4"), QStringLiteral("Сетки"));
    axes->setChecked(true);
    OnChecked(axes, [this] { plot_.View.BackgroundMode = plot::Axes; });
    OnChecked(grid, [this] { plot_.View.BackgroundMode = plot::Grid; });

    panStepEdit_ =
        NewEdit(QStringLiteral("Edit3"), QStringLiteral("10"), QStringLiteral("Шаг перемещения"));
    cursor_.x = NewEdit(QStringLiteral("Edit11"), QStringLiteral("0"), QStringLiteral("Курсор X"));
    cursor_.y = NewEdit(QStringLiteral("Edit12"), QStringLiteral("0"), QStringLiteral("Курсор Y"));
    for (QLineEdit* cursor : {cursor_.x, cursor_.y}) {
        SetEnabledColour(*cursor, QPalette::Text, Qt::red);
    }
    centre_.x = NewEdit(QStringLiteral("Edit19"), QStringLiteral("0"), QStringLiteral("Центр X"));
    centre_.y = NewEdit(QStringLiteral("Edit20"), QStringLiteral("0"), QStringLiteral("Центр Y"));
    auto* setCentre = NewControl<QPushButton>(QStringLiteral("Button37"), QStringLiteral("Задать"));
    connect(setCentre, &QPushButton::clicked, this,
            [this] { Run([&] { plot::SetCentre(session_, Utf8(centre_.x), Utf8(centre_.y)); }); });
    EnterPressesButton({centre_.x, centre_.y}, setCentre);
    lineXEdit_ =
        NewEdit(QStringLiteral("Edit18"), QStringLiteral("0"), QStringLiteral("Линия X ="));
    auto* drawLine =
        NewControl<QPushButton>(QStringLiteral("Button46"), QStringLiteral("Построить"));
    connect(drawLine, &QPushButton::clicked, this,
            [this] { Run([&] { plot::DrawLineAtX(session_, Utf8(lineXEdit_)); }); });
    EnterPressesButton({lineXEdit_}, drawLine);

    auto* layout = new QGridLayout(group);
    layout->setContentsMargins(GroupMargin, GroupMargin, GroupMargin, GroupMargin);
    layout->setHorizontalSpacing(2);
    layout->setVerticalSpacing(4);
    // The row under construction. The last widget placed in a row uses row++, so a control added
    // in the middle moves the later ones down by itself.
    int row = 0;
    // A caption or control on a row of its own, across the three columns.
    const auto wholeRow = [&](QWidget* widget) { layout->addWidget(widget, row++, 0, 1, 3); };
    const auto heading = [&](const char* name, const QString& caption) {
        wholeRow(NewControl<QLabel>(QString::fromLatin1(name), caption));
    };
    heading("Label37", QStringLiteral("Отображения"));
    wholeRow(axes);
    wholeRow(grid);
    heading("Label38", QStringLiteral("Шаг перемещения"));
    // Spans columns 0 and 1 and leaves column 2 for the unit.
    layout->addWidget(panStepEdit_, row, 0, 1, 2);
    layout->addWidget(NewControl<QLabel>(QStringLiteral("Label39"), QStringLiteral("пикс")), row++,
                      2);
    heading("Label40", QStringLiteral("Положение курсора"));
    layout->addWidget(NewControl<QLabel>(QStringLiteral("Label41"), QStringLiteral("X")), row, 0);
    layout->addWidget(cursor_.x, row++, 1, 1, 2);
    layout->addWidget(NewControl<QLabel>(QStringLiteral("Label42"), QStringLiteral("Y")), row, 0);
    layout->addWidget(cursor_.y, row++, 1, 1, 2);
    heading("Label43", QStringLiteral("Центр экрана"));
    layout->addWidget(NewControl<QLabel>(QStringLiteral("Label44"), QStringLiteral("X")), row, 0);
    layout->addWidget(centre_.x, row++, 1, 1, 2);
    layout->addWidget(NewControl<QLabel>(QStringLiteral("Label45"), QStringLiteral("Y")), row, 0);
    layout->addWidget(centre_.y, row++, 1, 1, 2);
    wholeRow(setCentre);
    heading("Label46", QStringLiteral("Провести линии"));
    layout->addWidget(NewControl<QLabel>(QStringLiteral("Label20"), QStringLiteral("X =")), row, 0);
    layout->addWidget(lineXEdit_, row++, 1, 1, 2);
    wholeRow(drawLine);
    // By now row is the first free one; stretching it keeps the controls together at the top.
    layout->setRowStretch(row, 1);
    return group;
}

int GraphPage::WindowWidth() const {
    return pointsPanelVisible_ ? WidthWithPointsPanel : WidthWithPointsPanel - PointsPanelWidth;
}

// Runs one command and then shows its result. The depth running_ tells a fresh command from one
// started by events inside another: only at depth 0 are the stop request and the note cleared, so
// a nested command cannot cancel a stop meant for the outer one. The handler has finished before
// Run returns, so callers may capture their locals by reference.
template <typename Handler>
void GraphPage::Run(Handler&& handler) {
    if (running_ == 0) {
        stopRequested_ = false;
        ShowDrawingNote(QString());
    }
    ++running_;
    // The counter is lowered by a plain statement afterwards, so this relies on RunGuarded
    // returning normally when the handler fails.
    RunGuarded(messages_, handler);
    --running_;
    // Done after a reported failure too, since the handler may have changed the plot before it
    // failed.
    ShowPlot();
}

// Sets a flag and interrupts nothing itself: Proceed answers Stop from then on, and the plotting
// code has to end its own work. With no command running the call has no effect.
void GraphPage::StopPlotting() {
    if (running_ > 0) {
        stopRequested_ = true;
    }
}

// Called when the first PlotControlsOff begins and the last one ends. A direct call from elsewhere
// would get out of step with controlsOff_.
void GraphPage::SetPlotControlsEnabled(bool enabled) {
    for (QGroupBox* group : {buildGroup_, graphGroup_, pointsGroup_}) {
        group->setEnabled(enabled);
    }
}

// Carries the state of plot_ over to the widgets. It runs at the end of each command and
// repeatedly during a drawing, so rows with unchanged text are left alone and the crossings window
// hears only of real changes.
void GraphPage::ShowPlot() {
    bool changed = false;
    for (int number = 1; number <= plot::GraphSlots; ++number) {
        const QString line = Text(plot_.Graphs.Line(number));
        QListWidgetItem* item = graphList_->item(number);
        if (item->text() != line) {
            item->setText(line);
            changed = true;
        }
    }
    if (changed) {
        QStringList lines;
        for (int number = 1; number <= plot::GraphSlots; ++number) {
            // A free slot becomes an empty string instead of being skipped, so the position keeps
            // the number: lines[0] is graph 1.
            lines << (plot_.Graphs.Slot(number).FormulaText.empty()
                          ? QString()
                          : Text(plot_.Graphs.Line(number)));
        }
        crossingsWindow_->ShowGraphs(lines);
    }
    // This only schedules the repaint; during a drawing it takes place in the processEvents call
    // that follows in Proceed.
    picture_->update();
    // Emitted on each call, whether or not a line has changed, so receivers must put up with
    // repeats.
    emit GraphsChanged();
}

// A trace asks twice per column; letting the events run every 20 ms keeps the window as live
// as that while the repainting no longer dominates the drawing. Once a stop is asked for, the
// answer is Stop until the page's outermost handler ends.
ProgressAnswer GraphPage::Proceed() {
    constexpr qint64 EventInterval = 20;
    // The timer is not valid until the first call, which therefore lets the events run at once.
    // After a stop request no more events are handled here, so nothing new starts from here while
    // the command winds down.
    if (!stopRequested_ && (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= EventInterval)) {
        ShowPlot();
        // Clicks and keys are delivered here, in the middle of a command: StopPlotting or another
        // handler may have run by the time this returns.
        QCoreApplication::processEvents();
        // Restarted after the events, so the time they took does not count towards the next
        // interval.
        sinceEvents_.start();
    }
    return stopRequested_ ? ProgressAnswer::Stop : ProgressAnswer::GoOn;
}

// An empty note gives the gauge its percentage and its normal font back, which is how Run clears
// the note of the previous command.
void GraphPage::ShowDrawingNote(const QString& note) {
    // The note is one line across the gauge's fixed width: a size smaller than its percentage.
    QFont noteFont = font();
    // A font sized in points reports a pixel size of -1, so the size is reduced in the unit it was
    // set in. 13 pixels become 13 * 85 / 100 = 11, rounded down by the integer division.
    if (!note.isEmpty() && noteFont.pixelSize() > 0) {
        noteFont.setPixelSize(noteFont.pixelSize() * 85 / 100);
    } else if (!note.isEmpty()) {
        noteFont.setPointSizeF(noteFont.pointSizeF() * 0.85);
    }
    gauge_->setFont(noteFont);
    // QProgressBar replaces %p by the percentage; a note takes the place of that format and so of
    // the number.
    gauge_->setFormat(note.isEmpty() ? QStringLiteral("%p%") : note);
    // Keeps the whole note within reach even where the gauge is too narrow for it.
    gauge_->setToolTip(note);
    gauge_->setAccessibleDescription(note);
}

// Only traces report, and they report the gauge.
void GraphPage::Report(const ProgressReport& report) {
    gauge_->setValue(static_cast<int>(report.Done));
}

// Gives -1 without a selection, 0 for the heading and the slot number for a graph. Some callers
// test for a value above 0, others hand the result to the plotting code as it is.
int GraphPage::SelectedLine() const {
    // The selected line, however it was selected (mouse, keys, assistive technology). A line
    // that is only current, as after the list takes the focus, is no selection.
    const QList<QListWidgetItem*> selected = graphList_->selectedItems();
    return selected.isEmpty() ? -1 : graphList_->row(selected.front());
}

void GraphPage::AddGraph() {
    // The disabled group takes the focus from the field; it goes back for the next formula.
    const bool typing = formulaEdit_->hasFocus();
    // Taken once, before any event can run, so the formula that is drawn is also the one tested
    // afterwards.
    const std::string formula = Utf8(formulaEdit_);
    Run([&] {
        const PlotControlsOff off(*this);
        // Asked before AddGraph, which may take the last free slot; asked afterwards, a formula
        // that did get a slot could look as if there had been no room.
        const bool room = plot_.Graphs.FirstFreeSlot().has_value();
        plot::AddGraph(session_, formula);
        // A formula that found no slot is not tested. The note is set after the drawing and stays
        // on the gauge until the next outermost command clears it.
        if (room && !plot::EvaluatesAnywhere(session_.Engine, plot_.View, formula,
                                             session_.Engine.AngleMode)) {
            ShowDrawingNote(Text(plot::NothingDrawnMessage));
        }
    });
    // By now this call's PlotControlsOff is gone; a field in a disabled group could not take the
    // focus.
    if (typing) {
        FocusFormula();
    }
}

void GraphPage::DrawSelectedGraph() {
    Run([&] { plot::DrawSelectedGraph(session_, SelectedLine()); });
}

void GraphPage::DrawAllGraphs() {
    Run([&] { plot::DrawAllGraphs(session_); });
}

void GraphPage::DeleteSelectedGraph() {
    Run([&] { plot::DeleteSelectedGraph(session_, SelectedLine()); });
}

void GraphPage::DeleteAllGraphs() {
    // Every formula goes at once and cannot be brought back: the user says so first.
    const auto& lines = session_.State.Graphs.Lines;
    const bool listed = std::any_of(lines.begin(), lines.end(),
                                    [](const std::string& line) { return !line.empty(); });
    // Asked before Run, so the dialog is not part of a running command and a refusal leaves the
    // gauge's note alone. With no graph listed there is no question, but the command still runs.
    if (listed && !messages_.Confirm(QStringLiteral("Удалить все графики?"))) {
        return;
    }
    Run([&] { plot::DeleteAllGraphs(session_); });
}

void GraphPage::SavePicture() {
    const SaveChoice choice = chooseSaveName_(this);
    if (choice.Name.isEmpty()) {
        return;
    }
    // The name was asked for before Run, so a cancelled dialog neither clears the note nor redraws
    // the page.
    Run([&] { plot::SavePicture(session_, choice.Name, choice.Filter); });
}

// Does not go through Run: the plot stays as it is, so there is nothing to refresh and the gauge
// keeps its note.
void GraphPage::CopyPicture() {
    if (!plot_.Picture.HasPicture()) {
        messages_.ShowMessage(Text(plot::NothingToCopyMessage));
        return;
    }
    QGuiApplication::clipboard()->setImage(plot_.Picture.Image());
}

// The flag is kept apart from the widget's own visibility: isVisible is false while the whole page
// is hidden, yet WindowWidth needs the user's choice even then.
void GraphPage::SetPointsPanelVisible(bool visible) {
    pointsPanelVisible_ = visible;
    pointsGroup_->setVisible(visible);
}

// Changes the scale and its text without redrawing the curves, so dragging the slider does not
// start a drawing at each position. MoveScale asks for the redraw itself.
void GraphPage::ScaleMoved(int position) {
    plot_.View.Scale = plot::ScaleTable[position];
    scaleEdit_->setText(Text(ToNumberText(plot_.View.Scale)));
}

// Closer means a lower slider position, so ScaleTable has to run from the closest view to the
// farthest.
void GraphPage::ZoomIn() {
    MoveScale(-1);
}

void GraphPage::ZoomOut() {
    MoveScale(+1);
}

// At an end of the slider nothing happens, not even a redraw: from position 0 a step of -1 gives
// -1, which is below the minimum.
void GraphPage::MoveScale(int positions) {
    const int position = scaleSlider_->value() + positions;
    if (position < scaleSlider_->minimum() || position > scaleSlider_->maximum()) {
        return;
    }
    // Has to come before the redraw: setValue calls ScaleMoved through valueChanged, and that puts
    // the new scale into the view.
    scaleSlider_->setValue(position);
    DrawAllGraphs();
}

// Each notch away from the user zooms in as the button "Приблизить" does, each notch towards
// the user zooms out, redraw included.
void GraphPage::ZoomByWheel(int notches) {
    // 3 notches call ZoomIn three times, -2 call ZoomOut twice and 0 does nothing. Each step that
    // stays within the slider's range redraws the graphs.
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        if (notches > 0) {
            ZoomIn();
        } else {
            ZoomOut();
        }
    }
}

// The step is handed over as typed text and read by PanView inside Run, so a failure to read it
// goes through the guard.
void GraphPage::Pan(plot::PanDirection direction) {
    Run([&] { plot::PanView(session_, direction, Utf8(panStepEdit_)); });
}

void GraphPage::PicturePressed(QPoint pixel) {
    Run([&] {
        // The picture lies in one of the disabled groups, so further clicks on it are not
        // delivered while this one is being worked on.
        const PlotControlsOff off(*this);
        // The fields are filled from the view when RecentreOnClick calls back, not before the
        // call, when the view still has the old centre.
        plot::RecentreOnClick(session_, pixel.x(), pixel.y(), [this] {
            centre_.x->setText(Text(plot::CentreText(plot_.View.CentreX)));
            centre_.y->setText(Text(plot::CentreText(plot_.View.CentreY)));
        });
    });
}

// Uses the guard without Run, which would refresh the whole page at every mouse move and clear the
// gauge's note. Moves can also arrive in the middle of a drawing, through Proceed.
void GraphPage::PointerMoved(QPoint pixel) {
    RunGuarded(messages_, [&] {
        const plot::CursorValue value = plot::ShowCursorValue(plot_.View, pixel.x(), pixel.y());
        cursor_.x->setText(Text(value.X));
        cursor_.y->setText(Text(value.Y));
    });
}

// The hint follows the selected line and not the one under the mouse. Without a selection, or with
// the heading selected, the list's title is used and the menu item keeps its earlier text.
void GraphPage::ShowGraphHint() {
    QString hint = QStringLiteral("Список графиков");
    if (const int line = SelectedLine(); line > 0) {
        hint = graphList_->item(line)->text();
        graphInfoItem_->setText(hint);
    }
    graphList_->setToolTip(hint);
    graphList_->setAccessibleDescription(hint);
}

// Replaces the whole memo, so the crossings and the list of all points do not mix.
void GraphPage::ShowPoints(const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) {
        text.append(Text(line));
    }
    pointsMemo_->setPlainText(text.join(QLatin1Char('\n')));
}

// The memo's own menu, with the refined crossings after its items.
void GraphPage::ShowPointsMenu(QPoint point) {
    // The caller owns this menu, and popup returns while it is still open, so the menu is set to
    // delete itself on closing.
    QMenu* menu = pointsMemo_->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    // The action belongs to the page; the menu only shows it, so deleting the menu leaves the
    // action and its shortcut in place.
    menu->addAction(crossingsAction_);
    menu->popup(pointsMemo_->viewport()->mapToGlobal(point));
}

// Starts with the selected graph against the axis, the second line being 0. The search comes last,
// so the window is already open while it runs. If the window was open before, it comes to the
// front and searches again.
void GraphPage::ShowCrossingsWindow() {
    crossingsWindow_->Choose(SelectedLine(), 0);
    crossingsWindow_->show();
    crossingsWindow_->raise();
    crossingsWindow_->activateWindow();
    SearchChosen();
}

// The window's own choice decides what is searched, so the signal, the menu action and the
// crossings button all end here. Each branch runs as a command of its own.
void GraphPage::SearchChosen() {
    switch (crossingsWindow_->WhatIsSought()) {
        case CrossingsWindow::Sought::Crossings:
            RefineChosenCrossings();
            return;
        case CrossingsWindow::Sought::Extrema:
            ListChosenExtrema();
            return;
        case CrossingsWindow::Sought::Area:
            ListChosenAreas();
            return;
    }
}

// Shared end of the three searches. The range in the caption comes from VisibleXRange, the same
// call that bounds the search for extrema.
void GraphPage::ShowSearchListing(const std::vector<std::string>& listing) {
    QStringList lines;
    for (const std::string& line : listing) {
        lines << Text(line);
    }
    const plot::XRange range = plot::VisibleXRange(plot_.View);
    crossingsWindow_->ShowListing(
        lines, QStringLiteral("Видимая часть: X от %1 до %2")
                   .arg(Text(ToNumberText(range.From)), Text(ToNumberText(range.To))));
}

void GraphPage::ListChosenExtrema() {
    Run([&] {
        const auto extrema = plot::FindGraphExtrema(session_, crossingsWindow_->FirstLine(),
                                                    plot::VisibleXRange(plot_.View));
        if (stopRequested_) {
            return;  // a stopped search leaves the listing as it was
        }
        // A missing result is shown as an empty one, so the listing of an earlier search does not
        // stay behind.
        ShowSearchListing(plot::ExtremumLines(extrema.value_or(std::vector<Extremum>{})));
    });
}

void GraphPage::ListChosenAreas() {
    Run([&] {
        // The limits are passed as typed text, and reading them is left to ListAreas.
        const auto lines = plot::ListAreas(
            session_, crossingsWindow_->FirstLine(), crossingsWindow_->SecondLine(),
            crossingsWindow_->AreaFrom().toStdString(), crossingsWindow_->AreaTo().toStdString());
        // Unlike the other two searches, this one also keeps the old listing when there is no
        // result.
        if (stopRequested_ || !lines) {
            return;
        }
        ShowSearchListing(*lines);
    });
}

void GraphPage::RefineChosenCrossings() {
    Run([&] {
        const int first = crossingsWindow_->FirstLine();
        const int second = crossingsWindow_->SecondLine();
        const auto crossings = second == 0 ? plot::RefineAxisCrossings(session_, first)
                                           : plot::RefineGraphCrossings(session_, first, second);
        if (stopRequested_) {
            return;  // a stopped refinement leaves the listing as it was
        }
        ShowSearchListing(
            plot::RefinedCrossingLines(crossings.value_or(std::vector<plot::RefinedCrossing>{})));
    });
}

// The field is ready for a formula: typing replaces the one there, Enter draws it.
void GraphPage::FocusFormula() {
    formulaEdit_->selectAll();
    formulaEdit_->setFocus(Qt::OtherFocusReason);
}

// Runs each time the page appears, so coming back from another page also selects the formula for
// retyping.
void GraphPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FocusFormula();
}

// Only looks at the move and does not use it up: the base class returns false, so the list still
// handles the event itself.
bool GraphPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == graphList_->viewport() && event->type() == QEvent::MouseMove) {
        ShowGraphHint();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tsifrant
