// SPDX-License-Identifier: GPL-3.0-or-later
#include "big_graph_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

#include "big_graph_canvas.h"
#include "control_naming.h"
#include "picture_export.h"
#include "smooth_export.h"
#include "smooth_painting.h"
#include "smooth_scene.h"
#include "view_range_dialog.h"

namespace tsifrant {

namespace {

// Puts the smooth graph picture in a window of its own, with a tool bar above it and a line of
// text for values below. Buttons and shortcuts share actions that pass to the canvas, which owns
// the view, the grid and legend settings and the derivatives shown; the window asks it for these
// and keeps no copy. Export, copying and printing each take the canvas's scene at that moment and
// sample or draw it anew at the output's own resolution, so the pixels on screen are not reused.
// The constructor restores the window's place from the settings file, Open finishes the placing on
// its first call, and closing or hiding saves it again.
const QString GeometryKey = QStringLiteral("BigGraph/geometry");

// The size of a PNG picture, in pixels.
std::optional<QSize> AskPixels(QWidget* parent, QSize pixels) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Размер рисунка"));
    auto* form = new QFormLayout;
    const auto side = [form](const char* name, const QString& caption, int value) {
        auto* box = Named(new QSpinBox, QString::fromLatin1(name), caption,
                          QStringLiteral("В пикселях, от 16 до 16384"));
        // The range has to come before the value: a new spin box stops at 99, so 1350 set first
        // would be cut to 99. A starting size outside the range is clamped, for instance 20000 to
        // 16384.
        box->setRange(16, 16384);
        box->setValue(value);
        form->addRow(caption, box);
        return box;
    };
    QSpinBox* width = side("pictureWidthBox", QStringLiteral("Ширина"), pixels.width());
    QSpinBox* height = side("pictureHeightBox", QStringLiteral("Высота"), pixels.height());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    // Adding the form to the dialog's layout makes the dialog the parent of the boxes and their
    // captions, so they go with it on return; the values are read before that.
    layout->addLayout(form);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return QSize(width->value(), height->value());
}

// The default way of choosing an export, called through chooseExport_. It returns a path and a
// size in pixels, or nothing if either dialog is cancelled. The size matters for PNG alone, as SVG
// and PDF are made at the canvas's logical size.
std::optional<BigGraphWindow::ExportChoice> AskExport(QWidget* parent, QSize pixels) {
    QString filter;
    QString path = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Экспорт рисунка"), QStringLiteral("график.png"),
        QStringLiteral("PNG (*.png);;SVG (*.svg);;PDF (*.pdf)"), &filter);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    // The chosen filter counts only when the name has no extension: «график» with the PDF filter
    // becomes «график.pdf», while «график.svg» typed under the PNG filter stays SVG.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += filter.startsWith(QStringLiteral("SVG"))   ? QStringLiteral(".svg")
                : filter.startsWith(QStringLiteral("PDF")) ? QStringLiteral(".pdf")
                                                           : QStringLiteral(".png");
    }
    // Tested on the finished path, so an extension just added and one typed in capitals both lead
    // to the question about size.
    if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        const std::optional<QSize> chosen = AskPixels(parent, pixels);
        if (!chosen) {
            return std::nullopt;
        }
        pixels = *chosen;
    }
    return BigGraphWindow::ExportChoice{path, pixels};
}

}  // namespace

// The canvas keeps a reference to the graph list passed to it here, so that list has to outlive
// the canvas. The function that chooses an export is a member, so ExportPicture does not depend on
// these dialogs directly.
BigGraphWindow::BigGraphWindow(EngineContext& engine, const plot::PlotState& page,
                               MessageSink& messages, const QString& settingsFile,
                               std::function<void(const QString&)> showManual, QWidget* parent)
    : QWidget(parent, Qt::Window),
      engine_(engine),
      page_(page),
      messages_(messages),
      settingsFile_(settingsFile),
      showManual_(std::move(showManual)),
      chooseExport_(AskExport) {
    setObjectName(QStringLiteral("BigGraphWindow"));
    setWindowTitle(QStringLiteral("Большой график"));
    setAccessibleName(windowTitle());
    canvas_ = Named(new BigGraphCanvas(engine_, page_.Graphs), QStringLiteral("bigGraphPicture"),
                    QStringLiteral("Графики"),
                    QStringLiteral("Перетаскивание сдвигает, колесо масштабирует у указателя "
                                   "(Ctrl: только x, Shift: только y), правой кнопкой — "
                                   "рамка; стрелки, + и −; Tab — следующий график"));
    readout_ = new QLabel;
    readout_->setObjectName(QStringLiteral("traceReadout"));
    readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Keeps room for one line with a margin even when there is no text: a font 16 pixels high
    // gives at least 22.
    readout_->setMinimumHeight(readout_->fontMetrics().height() + 6);
    ShowReadout(QString());

    // A tool bar: where the window is too narrow for every button, the rest wait behind its
    // extension button.
    auto* buttons = new QToolBar;
    buttons->setObjectName(QStringLiteral("bigGraphToolBar"));
    buttons->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buttons->setFloatable(false);
    buttons->setMovable(false);
    // Makes one action serve both the shortcut and the button. The function run may take the
    // checked state or nothing, since Qt lets a slot drop the signal's arguments.
    const auto command = [this, buttons](const char* name, const QString& caption,
                                         const QString& hint, const QKeySequence& key, auto run) {
        auto* action = new QAction(caption, this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        // A shortcut is added to the hint in the platform's own spelling, as in «Сетка или только
        // оси (G)»; without one the hint stays as it is.
        const QString hinted = key.isEmpty() ? hint
                                             : QStringLiteral("%1 (%2)").arg(
                                                   hint, key.toString(QKeySequence::NativeText));
        action->setToolTip(hinted);
        // The window holds the action as well as the tool bar, so the shortcut does not hang on
        // the button being visible.
        addAction(action);
        connect(action, &QAction::triggered, this, run);
        buttons->addAction(action);
        // The tool bar creates the button while adding the action, so it can be looked up only
        // after that.
        QWidget* button = buttons->widgetForAction(action);
        NameControl(*button, QString::fromLatin1(name), caption, hinted);
        button->setFocusPolicy(Qt::StrongFocus);
        return action;
    };
    command("defaultViewButton", QStringLiteral("Вид по умолчанию"),
            QStringLiteral("Центр и масштаб страницы «Графики»"), QKeySequence(Qt::Key_Home),
            [this] { ShowPageView(); });
    command("fitButton", QStringLiteral("Подогнать"),
            QStringLiteral("Подогнать y к графикам в диапазоне x"), QKeySequence(Qt::Key_F),
            [this] { canvas_->FitToCurves(); });
    command("equalScaleButton", QStringLiteral("Масштаб 1:1"),
            QStringLiteral("Одинаковый масштаб по x и y"), QKeySequence(Qt::Key_1),
            [this] { canvas_->EqualScale(); });
    QAction* grid =
        command("gridButton", QStringLiteral("Сетка"), QStringLiteral("Сетка или только оси"),
                QKeySequence(Qt::Key_G), [this](bool on) { canvas_->SetGrid(on); });
    // Once checkable, the action flips its state before it reports being triggered, so the first
    // click calls SetGrid(true). It starts unchecked, which matches the canvas's initial grid_ of
    // false.
    grid->setCheckable(true);
    QAction* legend = command("legendButton", QStringLiteral("Легенда"),
                              QStringLiteral("Показать или скрыть легенду"),
                              QKeySequence(Qt::Key_L), [this](bool on) { canvas_->SetLegend(on); });
    legend->setCheckable(true);
    // Setting the check from code does not emit triggered, so this copies the canvas's state to
    // the button without calling SetLegend.
    legend->setChecked(canvas_->Legend());
    command("areaButton", QStringLiteral("Площадь"),
            QStringLiteral("Закрасить площадь под прослеживаемым графиком между соседними "
                           "пересечениями с осью OX и вычислить её; ещё раз — убрать"),
            QKeySequence(Qt::Key_A), [this] { canvas_->ShadeAreaAtTrace(); });
    command("areaBetweenButton", QStringLiteral("Площадь между графиками"),
            QStringLiteral("Закрасить площадь между прослеживаемым графиком и ближайшим к нему "
                           "у кружка другим графиком между их соседними пересечениями (или двумя "
                           "последними отмеченными точками) и вычислить её; ещё раз — убрать"),
            QKeySequence(Qt::SHIFT | Qt::Key_A), [this] { canvas_->ShadeAreaBetweenAtTrace(); });
    auto* derivativeMenu = new QMenu(this);
    derivativeMenu->setObjectName(QStringLiteral("derivativesMenu"));
    auto* derivatives = new QAction(QStringLiteral("Производные"), this);
    derivatives->setMenu(derivativeMenu);
    buttons->addAction(derivatives);
    // The tool bar makes a QToolButton for an ordinary action; the cast is needed for the popup
    // mode, with which a plain click opens the menu.
    auto* derivativesButton = qobject_cast<QToolButton*>(buttons->widgetForAction(derivatives));
    NameControl(*derivativesButton, QStringLiteral("derivativesButton"),
                QStringLiteral("Производные"),
                QStringLiteral("Кривая производной графика, пунктиром его цвета"));
    derivativesButton->setPopupMode(QToolButton::InstantPopup);
    derivativesButton->setFocusPolicy(Qt::StrongFocus);
    // The menu lists the curves of the list as they are when it opens.
    connect(derivativeMenu, &QMenu::aboutToShow, this, [this, derivativeMenu] {
        // Clearing deletes the entries the menu made at its last opening, so they do not pile up.
        derivativeMenu->clear();
        // Slots are numbered from 1 for the canvas but stored from 0, so slot 3 is Slots[2]. The
        // entry captures the number, not the text, and the canvas is asked by that same number.
        for (int slot = 1; slot <= plot::GraphSlots; ++slot) {
            const std::string& text = page_.Graphs.Slots[slot - 1].FormulaText;
            // Empty slots and texts that begin with '=' get no entry. The emptiness test must come
            // first, because front() may not be called on an empty string.
            if (text.empty() || text.front() == '=') {
                continue;
            }
            QAction* entry = derivativeMenu->addAction(
                QString::fromStdString(plot::LegendLine(text)),
                [this, slot](bool on) { canvas_->ShowDerivative(slot, on); });
            entry->setCheckable(true);
            // The state is read from the canvas at each opening, as the entries themselves do not
            // outlast the next one.
            entry->setChecked(canvas_->DerivativeShown(slot));
        }
    });
    command("rangesButton", QStringLiteral("Диапазоны…"),
            QStringLiteral("Ввести точные диапазоны x и y"), QKeySequence(Qt::CTRL | Qt::Key_E),
            [this] { TypeRanges(); });
    command("exportButton", QStringLiteral("Экспорт…"),
            QStringLiteral("Сохранить рисунок: PNG, SVG или PDF"),
            QKeySequence(Qt::CTRL | Qt::Key_S), [this] { ExportPicture(); });
    command("copyPictureButton", QStringLiteral("Копировать рисунок"),
            QStringLiteral("Рисунок в буфер обмена: PNG и SVG"), QKeySequence(Qt::CTRL | Qt::Key_C),
            [this] { CopyPicture(); });
    command("printButton", QStringLiteral("Печать…"), QStringLiteral("Напечатать рисунок"),
            QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintPicture(); });

    // This action and the closing one below have no text and no button; adding them to the window
    // is what makes their shortcuts work.
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    connect(help, &QAction::triggered, this,
            [this] { showManual_(QStringLiteral("big-graph.html")); });
    addAction(help);
    auto* close = new QAction(this);
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttons);
    layout->addWidget(canvas_, 1);
    layout->addWidget(readout_);
    // Focus given to the window goes on to the canvas, which handles the arrow keys, + and −, and
    // Tab.
    setFocusProxy(canvas_);

    connect(canvas_, &BigGraphCanvas::ReadoutChanged, this, &BigGraphWindow::ShowReadout);
    // The notice takes the place of the readout until the canvas next reports a change.
    connect(canvas_, &BigGraphCanvas::MarkCopied, this, [this](const QString& text) {
        ShowReadout(QStringLiteral("Скопировано: %1").arg(text));
    });

    resize(1000, 680);
    const QSettings settings(settingsFile_, QSettings::IniFormat);
    // With nothing saved, restoreGeometry gets an empty array and returns false. The size set
    // above then stands, and placeKept_ tells Open to fit the window to the screen.
    placeKept_ = restoreGeometry(settings.value(GeometryKey).toByteArray());
}

// Shows the window or brings it forward. Placing and the page's view belong to the first call
// only, so a view the user has panned or zoomed survives reopening.
void BigGraphWindow::Open() {
    if (!opened_) {
        opened_ = true;
        // At first never larger than the screen, whatever its scale, and wholly on it.
        if (const QScreen* shown = screen(); shown != nullptr && !placeKept_) {
            const QRect free = shown->availableGeometry();
            // On a free area of 1280 by 720 the limit is 1152 by 648, so 1000 by 680 becomes 1000
            // by 648. This precedes the move, which centres the window by its new size.
            resize(size().boundedTo(free.size() * 9 / 10));
            move(free.center() - rect().center());
        }
        ShowPageView();
    }
    show();
    raise();
    activateWindow();
    canvas_->setFocus(Qt::OtherFocusReason);
}

// The canvas refers to the list and does not watch it, so whoever changes the graphs has to call
// this to have them drawn again.
void BigGraphWindow::GraphsChanged() {
    canvas_->GraphsChanged();
}

void BigGraphWindow::ShowPageView() {
    canvas_->ShowPageView(page_.View);
}

void BigGraphWindow::ShowReadout(const QString& text) {
    readout_->setText(text);
    // A screen reader reads the label's name as it changes.
    readout_->setAccessibleName(text.isEmpty() ? QStringLiteral("Значение графика") : text);
}

// Starts from the view on screen. The typed view is dereferenced only after acceptance, so the
// dialog must have one by the time it accepts.
void BigGraphWindow::TypeRanges() {
    ViewRangeDialog dialog(canvas_->View(), this);
    if (dialog.exec() == QDialog::Accepted) {
        canvas_->SetView(*dialog.TypedView());
    }
}

void BigGraphWindow::ExportPicture() {
    // The size offered is the canvas in device pixels: 900 by 600 at a ratio of 1.5 gives 1350 by
    // 900.
    const QSize pixels = canvas_->size() * canvas_->devicePixelRatioF();
    const std::optional<ExportChoice> choice = chooseExport_(this, pixels);
    if (!choice) {
        return;
    }
    // A failure in sampling, encoding or writing becomes a message here, since an exception must
    // not pass out through Qt's event loop.
    try {
        const plot::SmoothScene scene = canvas_->Scene();
        const QString suffix = QFileInfo(choice->Path).suffix().toLower();
        QByteArray contents;
        if (suffix == QStringLiteral("svg")) {
            contents = plot::SmoothSvg(scene, canvas_->size());
        } else if (suffix == QStringLiteral("pdf")) {
            contents = plot::SmoothPdf(scene, canvas_->size());
        } else {
            // Labels and pens keep the screen's size in device pixels.
            const double ratio = canvas_->devicePixelRatioF();
            QImage image(choice->Pixels, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            // The logical size follows from the pixels chosen: 2700 by 1800 at a ratio of 1.5 is
            // 1800 by 1200. A bigger picture therefore gets more room and finer curves, not
            // magnified text.
            const QSizeF size = image.deviceIndependentSize();
            plot::PaintImage(image, size, scene, plot::SampleScene(scene, size, ratio));
            contents = plot::EncodeImage(image, "PNG");
        }
        plot::WritePictureFile(contents, choice->Path);
    } catch (const std::exception& failure) {
        messages_.ShowError(QString::fromUtf8(failure.what()));
    }
}

void BigGraphWindow::CopyPicture() {
    const plot::SmoothScene scene = canvas_->Scene();
    // The clipboard takes ownership of this object in setMimeData, so it is not deleted here. It
    // offers a raster image and an SVG together, and the program that pastes picks the one it can
    // use.
    auto* data = new QMimeData;
    data->setImageData(plot::SmoothImage(scene, canvas_->size(), canvas_->devicePixelRatioF()));
    data->setData(QStringLiteral("image/svg+xml"), plot::SmoothSvg(scene, canvas_->size()));
    QApplication::clipboard()->setMimeData(data);
}

// Draws on a printer that is already set up, apart from the dialog that chooses it.
void BigGraphWindow::PrintOn(QPrinter& printer) {
    const plot::SmoothScene scene = canvas_->Scene();
    const QSizeF size = canvas_->size();
    QPainter painter(&printer);
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The smaller ratio keeps the proportions and fits both sides: a canvas of 1000 by 600 on a
    // page of 4800 by 6600 gives 4.8, not 11. The picture starts at the painter's origin and is
    // not centred.
    const double factor = std::min(page.width() / size.width(), page.height() / size.height());
    painter.scale(factor, factor);
    // Sampled with the same factor the painter is scaled by, so the curves have the printer's
    // detail while the layout stays in the canvas's logical units.
    const auto curves = plot::SampleScene(scene, size, factor);
    plot::PaintSmoothScene(painter, size, scene, curves);
}

void BigGraphWindow::PrintPicture() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    // The dialog writes the user's choices into this printer, so the same object goes on to
    // PrintOn.
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Печать графика"));
    if (dialog.exec() == QDialog::Accepted) {
        PrintOn(printer);
    }
}

// Called on both closing and hiding, so the place is kept whichever way the window goes; a
// repeated call just overwrites the value.
void BigGraphWindow::KeepPlace() {
    QSettings settings(settingsFile_, QSettings::IniFormat);
    settings.setValue(GeometryKey, saveGeometry());
}

void BigGraphWindow::closeEvent(QCloseEvent* event) {
    KeepPlace();
    QWidget::closeEvent(event);
}

void BigGraphWindow::hideEvent(QHideEvent* event) {
    KeepPlace();
    QWidget::hideEvent(event);
}

}  // namespace tsifrant
