// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "big_graph_canvas.h"
#include "big_graph_window.h"
#include "bracket_evaluator.h"
#include "engine_context.h"
#include "graph_marks.h"
#include "graph_page.h"
#include "main_window.h"
#include "number_text.h"
#include "recording_sink.h"
#include "root_refinement.h"
#include "view_range_dialog.h"
#include "window_test.h"

using namespace tsifrant;

// Drives the big graph window as a user would, with formulas typed on a real graph page and mouse,
// wheel and key events sent to the canvas, and compares its view, scene, marks and readout with
// values worked out separately. Each test gets a new page and window from init, joined by the
// page's GraphsChanged signal. Drawing and the search for marks finish later than the event that
// starts them, so the tests poll or wait for a signal before they look. The settings folder and
// the sink last for the whole run and are shared by the tests.
class BigGraphWindowTest : public WindowTest {
    Q_OBJECT

  private:
    // What the page and the window are built on is declared before them and so outlives them.
    EngineContext engine;
    RecordingSink sink;
    QTemporaryDir folder;
    std::unique_ptr<GraphPage> page;
    std::unique_ptr<BigGraphWindow> window;
    QStringList manualPages;  // the pages of the manual F1 opened

    // A file in the temporary folder keeps the test away from the user's own settings. It stays
    // there between windows, which remembersItsSizeAndPlace needs.
    QString Settings() const { return folder.filePath(QStringLiteral("big-graph.ini")); }
    BigGraphCanvas* Canvas() const { return window->Canvas(); }
    QString Readout() const { return window->findChild<QLabel*>("traceReadout")->text(); }

    // Uses the page's own controls, so a graph reaches the window by the same signal as in the
    // program. The first formula added takes slot 1.
    void Add(const QString& formula) {
        page->findChild<QLineEdit*>("Edit1")->setText(formula);
        page->findChild<QAbstractButton*>("Button1")->click();
    }
    void OpenWindow(QSize size = QSize(760, 600)) {
        window = std::make_unique<BigGraphWindow>(
            engine, page->Plot(), sink, Settings(),
            [this](const QString& manualPage) { manualPages << manualPage; });
        connect(page.get(), &GraphPage::GraphsChanged, window.get(),
                &BigGraphWindow::GraphsChanged);
        // A default QSize() is not valid; passing one leaves the window at the size it chooses
        // itself, which is how the remembered size is tested.
        if (size.isValid()) {
            window->resize(size);
        }
        window->Open();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Waits until the first picture is complete, so that a test does not start in the middle
        // of drawing.
        QTRY_VERIFY(Canvas()->IsDrawn());
    }
    // The value under a point of the picture.
    std::pair<long double, long double> ValueAt(QPointF point) const {
        // Works from the view and the canvas's size as they are at the call, so a value meant to
        // be compared across a pan or zoom has to be read before it.
        const plot::ViewPlacement place{Canvas()->View(), double(Canvas()->width()),
                                        double(Canvas()->height())};
        return {place.XAt(point.x()), place.YAt(point.y())};
    }
    void Move(QPoint point, Qt::MouseButtons buttons = Qt::NoButton) {
        // A move has no button of its own; the buttons held go in as state, and they set a drag
        // apart from a hover. sendEvent returns after the canvas has handled the event, so the
        // view can be checked straight away.
        QMouseEvent move(QEvent::MouseMove, point, Canvas()->mapToGlobal(point), Qt::NoButton,
                         buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(Canvas(), &move);
    }

  private slots:
    void init() {
        page = std::make_unique<GraphPage>(engine, sink);
        OpenWindow();
    }
    void cleanup() {
        // The window was built on the page's Plot() and therefore goes before the page.
        window.reset();
        page.reset();
    }

    // Qt Test runs the slots in the order they are declared. This one stands first because it
    // needs a window without a remembered place, and the settings file is shared with the later
    // tests.
    void opensOnThePagesView() {
        const plot::SmoothView view = Canvas()->View();
        const long double width = Canvas()->width();
        // The ends of each range add up to 0 when the view is centred on the origin.
        QCOMPARE(double(view.XFrom + view.XTo), 0.0);
        QCOMPARE(double(view.YFrom + view.YTo), 0.0);
        // The page's 0,4 a pixel.
        QCOMPARE(double(view.XSpan() / width), 0.4);
        QCOMPARE(double(view.YSpan() / Canvas()->height()), 0.4);
        QCOMPARE(window->windowTitle(), QStringLiteral("Большой график"));
        QCOMPARE(window->objectName(), QStringLiteral("BigGraphWindow"));
        // Opened the first time, it stands wholly on the screen, wherever a window manager
        // would have put it.
        QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
    }

    void followsThePagesList() {
        Add(QStringLiteral("#^2/20-40"));
        Add(QStringLiteral("=30"));
        QCOMPARE(Canvas()->Scene().Curves.size(), std::size_t{1});
        // The formula =30 is a vertical line and is listed apart from the curves, so the two
        // additions give one of each.
        QCOMPARE(Canvas()->Scene().Lines.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(Canvas()->Scene().Curves[0].LegendText),
                 QStringLiteral("Y=X^2/20-40"));
        QTRY_VERIFY(Canvas()->IsDrawn());
        sink.confirmed = true;
        page->findChild<QAbstractButton*>("Button10")->click();  // «Удалить всё»
        QTRY_VERIFY(Canvas()->Scene().Curves.empty());
    }

    void dragPansAndTheWheelKeepsTheValueUnderThePointer() {
        const plot::SmoothView before = Canvas()->View();
        // The drag goes 50 pixels right and 20 down. The content follows the pointer, so at 0.4 a
        // pixel the view's left end falls by 20 and its lower end rises by 8.
        QTest::mousePress(Canvas(), Qt::LeftButton, {}, QPoint(100, 100));
        Move(QPoint(150, 120), Qt::LeftButton);
        QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, QPoint(150, 120));
        const plot::SmoothView moved = Canvas()->View();
        QCOMPARE(double(before.XFrom - moved.XFrom), 50 * 0.4);
        QCOMPARE(double(moved.YFrom - before.YFrom), 20 * 0.4);

        // The position lies between whole pixels, so a zoom that rounded it would shift the value
        // under the pointer and fail the check below.
        const QPointF at(210.5, 333.25);
        const auto value = ValueAt(at);
        // An angle of 60 is half of an ordinary wheel notch of 120; a positive one zooms in.
        QWheelEvent wheel(at, Canvas()->mapToGlobal(at), QPoint(), QPoint(0, 60), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Canvas(), &wheel);
        QVERIFY(Canvas()->View().XSpan() < moved.XSpan());
        const auto after = ValueAt(at);
        // The zoom recomputes both ends of the range, so the value may come back with a rounding
        // error and is compared within a tolerance.
        QVERIFY(std::fabs(double(after.first - value.first)) < 1e-12);
        QVERIFY(std::fabs(double(after.second - value.second)) < 1e-12);
        // With Ctrl only x zooms.
        const plot::SmoothView zoomed = Canvas()->View();
        QWheelEvent xOnly(at, Canvas()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Canvas(), &xOnly);
        QCOMPARE(double(Canvas()->View().YSpan()), double(zoomed.YSpan()));
        QVERIFY(Canvas()->View().XSpan() < zoomed.XSpan());
    }

    void aRectangleZoomsToItAndAClickNeverMovesTheView() {
        // Read before the drag, while the old view still holds. The drag starts at the rectangle's
        // top left corner, so this value must become the left end and the upper end of the new
        // view.
        const auto corner = ValueAt(QPointF(100, 80));
        QTest::mousePress(Canvas(), Qt::RightButton, {}, QPoint(100, 80));
        Move(QPoint(300, 200), Qt::RightButton);
        QTest::mouseRelease(Canvas(), Qt::RightButton, {}, QPoint(300, 200));
        QCOMPARE(double(Canvas()->View().XFrom), double(corner.first));
        QCOMPARE(double(Canvas()->View().YTo), double(corner.second));
        const plot::SmoothView view = Canvas()->View();
        // Press and release at one point, without a move between, must not count as a drag.
        QTest::mouseClick(Canvas(), Qt::LeftButton, {}, QPoint(40, 40));
        QCOMPARE(Canvas()->View(), view);
    }

    void theTraceReadsTheEnginesValue() {
        Add(QStringLiteral("50*sin(#)"));
        // The pointer on the curve at a column right of the middle: x is that column's.
        const int column = Canvas()->width() * 7 / 10;
        const long double x = ValueAt(QPointF(column, 0)).first;
        // The x is cut to fifteen digits before it is written, so the formula evaluated below gets
        // the same number that the readout shows.
        const QString xText = QString::fromStdString(ToNumberText(FifteenDigits(x)));
        // A separate engine in radians gives the expected value, so the readout is not compared
        // with the canvas's own result.
        EngineContext radians;
        radians.AngleMode = Radians;
        const Outcome answer =
            EvaluateExpression(radians, QStringLiteral("50*sin(%1)").arg(xText).toStdString());
        // Puts the pointer on the whole pixel nearest to the curve in that column, close enough
        // for the canvas to pick the graph up.
        Move(QPoint(column, int(std::lround(Canvas()->PointOf(x, ReadNumber(answer.Text())).y()))));
        QVERIFY2(Canvas()->TracedSlot() == std::optional<int>(1),
                 qPrintable(QString::fromStdString(answer.Text()) + " " + xText));
        const QString expected = QStringLiteral("Y=50*sin(X)    x = %1    y = %2")
                                     .arg(xText, QString::fromStdString(answer.Text()));
        // The slope follows the value.
        QVERIFY2(Readout().startsWith(expected + QStringLiteral("    f′(x) = ")),
                 qPrintable(Readout()));
        // The label's accessible name has to change with its text, so that a screen reader gives
        // the current reading.
        QCOMPARE(window->findChild<QLabel*>("traceReadout")->accessibleName(), Readout());
    }

    void theKeyboardPansZoomsTracesAndResets() {
        Add(QStringLiteral("#"));
        Add(QStringLiteral("#^2/20-40"));
        Canvas()->setFocus();
        const plot::SmoothView start = Canvas()->View();
        QTest::keyClick(Canvas(), Qt::Key_Right);
        // Without a trace an arrow key pans by a tenth of the view's span.
        QCOMPARE(double(Canvas()->View().XFrom - start.XFrom), double(start.XSpan() / 10));
        QTest::keyClick(Canvas(), Qt::Key_Plus);
        // Plus zooms to 0.8 of the span. The pan before it changed the ends and not the span, so
        // the start's span still serves for comparison.
        QCOMPARE(double(Canvas()->View().XSpan()), double(start.XSpan() * 0.8L));
        QTest::keyClick(window.get(), Qt::Key_Home);
        // Home undoes the pan and the zoom together, and the trace that follows begins at x = 0
        // again.
        QCOMPARE(Canvas()->View(), start);
        QTest::keyClick(Canvas(), Qt::Key_Tab);
        QCOMPARE(Canvas()->TracedSlot(), std::optional<int>(1));
        QVERIFY(Readout().startsWith(QStringLiteral("Y=X    x = 0    y = 0")));
        // A further Tab goes on to the graph in the next slot and keeps the x.
        QTest::keyClick(Canvas(), Qt::Key_Tab);
        QCOMPARE(Canvas()->TracedSlot(), std::optional<int>(2));
        QTest::keyClick(Canvas(), Qt::Key_Right);  // while tracing: a pixel along the curve
        // The same key that panned before now moves the trace, and the view must stay where it
        // was.
        QCOMPARE(Canvas()->View(), start);
        QVERIFY(Readout().startsWith(QStringLiteral("Y=X^2/20-40    x = 0,4    y = ")));
        QTest::keyClick(Canvas(), Qt::Key_Escape);
        QCOMPARE(Canvas()->TracedSlot(), std::nullopt);
        // The letter keys and F1 go to the window and not to the canvas, so they must work as
        // shortcuts of the whole window.
        QTest::keyClick(window.get(), Qt::Key_G);
        QVERIFY(Canvas()->Grid());
        QTest::keyClick(window.get(), Qt::Key_L);
        QVERIFY(!Canvas()->Legend());
        QTest::keyClick(window.get(), Qt::Key_F1);
        QCOMPARE(manualPages, QStringList{QStringLiteral("big-graph.html")});
    }

    void theMarksAreTheRefinedCrossings() {
        Add(QStringLiteral("#^2/20-40"));
        Add(QStringLiteral("#"));
        // With nothing traced, Tab picks slot 1, the parabola, and the crossings wanted are that
        // graph's.
        QTest::keyClick(Canvas(), Qt::Key_Tab);
        QTRY_VERIFY(!Canvas()->Marks().empty());
        QStringList xs;
        for (const plot::RefinedCrossing& mark : Canvas()->Marks()) {
            xs << QString::fromStdString(ToNumberText(mark.X));
        }
        // With the axis ±20√2; with y = x, 10 ± 10√9.
        QVERIFY2(xs.contains(QStringLiteral("28,2842712474619")), qPrintable(xs.join(' ')));
        QVERIFY2(xs.contains(QStringLiteral("-28,2842712474619")), qPrintable(xs.join(' ')));
        QVERIFY2(xs.contains(QStringLiteral("40")), qPrintable(xs.join(' ')));
        QVERIFY2(xs.contains(QStringLiteral("-20")), qPrintable(xs.join(' ')));
        // A click on a mark copies x and y with two blanks between them, both in the form that
        // ToNumberText gives.
        const plot::RefinedCrossing& mark = Canvas()->Marks().front();
        QTest::mouseClick(Canvas(), Qt::LeftButton, {},
                          Canvas()->PointOf(mark.X, mark.Y).toPoint());
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("%1  %2").arg(QString::fromStdString(ToNumberText(mark.X)),
                                              QString::fromStdString(ToNumberText(mark.Y))));
    }

    // The marks the canvas finds on its own thread, as found here for the view it shows: the
    // traced graph's crossings with the axis, then with each other graph, and its extrema.
    void AddMarksLoad() {
        for (const char* formula :
             {"50*sin(#)", "#", "cos(#/10)*40", "#^2/20-40", "100/#", "sin(#*3)*30", "#^3/5000"}) {
            Add(QString::fromLatin1(formula));
        }
        // The search takes a number of points proportional to the canvas's width. The wide window
        // and the seven graphs make it last long enough for the tests below to leave it half done.
        window->resize(1600, 600);
        QTest::keyClick(Canvas(), Qt::Key_Tab);
    }
    QStringList ExpectedMarks() const {
        const plot::GraphList& graphs = page->Plot().Graphs;
        const plot::SmoothView view = Canvas()->View();
        // Asks for the search with the traced graph, the view's x range and a number of points per
        // pixel column. Slots are numbered from 1 and stored from 0, hence the - 1. A graph must
        // be traced when this is called.
        plot::MarksAsked asked{engine,
                               graphs.Slots[*Canvas()->TracedSlot() - 1],
                               {},
                               {view.XFrom, view.XTo},
                               Canvas()->width() * plot::RefinementPointsPerColumn};
        for (int slot = 1; slot <= plot::GraphSlots; ++slot) {
            // Empty slots and the traced graph itself are left out; the rest go in by slot order,
            // which also sets the order of the crossings found.
            if (slot != *Canvas()->TracedSlot() && !graphs.Slots[slot - 1].FormulaText.empty()) {
                asked.Others.push_back(graphs.Slots[slot - 1]);
            }
        }
        // Nothing here asks this search to stop, so it runs to its end and its result can be read
        // below without a test.
        WorkProgress quiet;
        const std::optional<plot::GraphMarks> marks = plot::FindGraphMarks(asked, quiet);
        QStringList xs;
        for (const plot::RefinedCrossing& mark : marks->Crossings) {
            xs << QString::fromStdString(ToNumberText(mark.X));
        }
        for (const Extremum& extremum : marks->Extrema) {
            xs << QString::fromStdString(ToNumberText(extremum.X));
        }
        return xs;
    }
    // Lists crossings and then extrema, in the same order as ExpectedMarks, so that the two lists
    // can be compared as they stand.
    QStringList ShownMarks() const {
        QStringList xs;
        for (const plot::RefinedCrossing& mark : Canvas()->Marks()) {
            xs << QString::fromStdString(ToNumberText(mark.X));
        }
        for (const Extremum& extremum : Canvas()->ExtremumMarks()) {
            xs << QString::fromStdString(ToNumberText(extremum.X));
        }
        return xs;
    }

    void marksOfAViewLeftBehindAreNeverShown() {
        AddMarksLoad();
        QSignalSpy arrived(Canvas(), &BigGraphCanvas::MarksChanged);
        // The marks of the first view must be in before the moves start; otherwise their signal
        // would be counted with the later ones.
        QVERIFY(arrived.wait(20000));
        // Each view is left at a different moment of its marks' search, some before it starts.
        QStringList wrong;
        const QObject listening;  // goes before what it writes to
        connect(Canvas(), &BigGraphCanvas::MarksChanged, &listening, [&] {
            // Checked at the moment of the signal: what is shown then must belong to the view on
            // the screen, even if a search for an earlier view has just ended.
            if (ShownMarks() != ExpectedMarks()) {
                wrong << ShownMarks().join(' ');
            }
        });
        const plot::SmoothView rested = Canvas()->View();
        for (int n = 1; n <= 6; ++n) {
            // Each shift is measured from the rested view and not from the one before. The waits
            // grow from 130 to 280 ms, so the searches are cut off at different stages.
            Canvas()->SetView(plot::Panned(rested, 0.07L * n, 0));
            QTest::qWait(100 + 30 * n);
        }
        const plot::SmoothView last = plot::Panned(rested, -0.3L, 0);
        // Forgets the signals of the six views, so that the count below covers the last view
        // alone.
        arrived.clear();
        Canvas()->SetView(last);
        QVERIFY(arrived.wait(20000));
        QTest::qWait(400);  // long enough for a dropped search to have come through
        // Exactly one arrival: a second would mean that a search for a view already left had also
        // delivered its marks.
        QCOMPARE(arrived.size(), 1);
        QVERIFY(Canvas()->View() == last);
        QCOMPARE(ShownMarks(), ExpectedMarks());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }

    void closingWhileTheMarksAreFoundIsSafe() {
        AddMarksLoad();
        QSignalSpy arrived(Canvas(), &BigGraphCanvas::MarksChanged);
        QVERIFY(arrived.wait(20000));
        Canvas()->SetView(plot::Panned(Canvas()->View(), 0.1L, 0));
        QTest::qWait(170);  // the search for the new view under way
        // Destroys the window while its search may still be running; the test passes if neither
        // this nor the event handling after it crashes. The reset in cleanup then finds the
        // pointer empty and does nothing.
        window.reset();
        QTest::qWait(100);  // nothing of it reaches the closed window
    }

    void exportsPngSvgPdfAndPrints() {
        Add(QStringLiteral("50*sin(#)"));
        const struct {
            const char* name;
            // A size is given for the PNG alone. The empty one of the SVG and the PDF is not
            // valid, and the check below uses that to tell the two kinds apart.
            QSize pixels;
        } files[] = {{"big.png", QSize(1000, 700)}, {"big.svg", {}}, {"big.pdf", {}}};
        QSize offered;
        for (const auto& file : files) {
            const QString path = folder.filePath(QString::fromLatin1(file.name));
            // Takes the place of the file dialog, which would wait for a user. It also notes the
            // size that the window proposes.
            window->SetExportChooser([&](QWidget*, QSize pixels) {
                offered = pixels;
                return BigGraphWindow::ExportChoice{path, file.pixels};
            });
            window->ExportPicture();
            QFile written(path);
            QVERIFY2(written.open(QIODevice::ReadOnly), file.name);
            const QByteArray contents = written.readAll();
            if (file.pixels.isValid()) {
                // The picture must have the 1000 × 700 pixels chosen and not the size that was
                // proposed.
                QCOMPARE(QImage::fromData(contents).size(), file.pixels);
            } else {
                // The two vector files are told by their opening characters: an XML declaration
                // for SVG, the PDF signature for the other.
                QVERIFY(contents.startsWith("<?xml") || contents.startsWith("%PDF-"));
            }
        }
        // The size proposed is in device pixels: on a screen with a ratio of 2 it is twice the
        // canvas's width and height.
        QCOMPARE(offered, Canvas()->size() * Canvas()->devicePixelRatioF());
        QVERIFY(sink.errors.isEmpty());
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
        window->PrintOn(printer);
        // More than 1000 bytes shows that a document was written; its content is not examined.
        QVERIFY(QFile(folder.filePath(QStringLiteral("printed.pdf"))).size() > 1000);
        window->CopyPicture();
        // The clipboard has to hold both forms at once, so that the program pasted into can take
        // the one it knows.
        QVERIFY(QApplication::clipboard()->mimeData()->hasImage());
        QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/svg+xml")));
    }

    void remembersItsSizeAndPlace() {
        window->resize(700, 500);
        window->close();
        window.reset();
        // The empty size makes OpenWindow skip its resize, so the 700 × 500 below has to come from
        // the new window itself, which shares nothing with the closed one but the settings file.
        OpenWindow(QSize());
        QCOMPARE(window->size(), QSize(700, 500));
    }

    void fitAndEqualScaleSetTheYRange() {
        Add(QStringLiteral("#/10"));
        QTRY_VERIFY(Canvas()->IsDrawn());
        const plot::SmoothView before = Canvas()->View();
        QTest::keyClick(window.get(), Qt::Key_F);  // «Подогнать»
        const plot::SmoothView fitted = Canvas()->View();
        // Fitting changes the y range and leaves x alone.
        QCOMPARE(fitted.XFrom, before.XFrom);
        // y = x/10 over the x range, a twentieth added above and below.
        QVERIFY(fitted.YTo > before.XTo / 10 * 0.95L && fitted.YTo < before.XTo / 10 * 1.2L);
        QVERIFY(fitted.YFrom < before.XFrom / 10 * 0.95L);
        QTest::keyClick(window.get(), Qt::Key_1);  // «Масштаб 1:1»
        const plot::SmoothView equal = Canvas()->View();
        // At equal scale a pixel stands for the same distance in both directions. The spans
        // themselves differ, as the canvas is not square.
        QCOMPARE(double(equal.YSpan() / Canvas()->height()),
                 double(equal.XSpan() / Canvas()->width()));
    }

    void theRangesAreTypedWithACommaOrAPoint() {
        ViewRangeDialog dialog(Canvas()->View(), window.get());
        const struct {
            const char* name;
            const char* text;
        } fields[] = {
            {"xFromEdit", "0,4"}, {"xToEdit", "0.6"}, {"yFromEdit", "-1"}, {"yToEdit", "1E-3"}};
        // The fields mix a decimal comma, a decimal point and an exponent; all three have to be
        // read as numbers.
        for (const auto& field : fields) {
            dialog.findChild<QLineEdit*>(QString::fromLatin1(field.name))
                ->setText(QString::fromLatin1(field.text));
        }
        const std::optional<plot::SmoothView> typed = dialog.TypedView();
        QVERIFY(typed.has_value());
        QCOMPARE(double(typed->XFrom), 0.4);
        QCOMPARE(double(typed->XTo), 0.6);
        QCOMPARE(double(typed->YTo), 0.001);
        // The upper end of x now lies below its lower end of 0.4, so the four numbers no longer
        // make a view.
        dialog.findChild<QLineEdit*>(QStringLiteral("xToEdit"))->setText(QStringLiteral("0,3"));
        QVERIFY(!dialog.TypedView());
        dialog.accept();  // refused: the dialog stays and says why
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("rangeProblemLabel"))->text().isEmpty());
    }

    void everyControlHasACaptionAHintAndItsNames() {
        for (const char* name : {"defaultViewButton", "fitButton", "equalScaleButton", "gridButton",
                                 "legendButton", "areaButton", "areaBetweenButton", "rangesButton",
                                 "exportButton", "copyPictureButton", "printButton"}) {
            auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
            QVERIFY2(button != nullptr, name);
            QVERIFY2(!button->accessibleName().isEmpty(), name);
            QVERIFY2(!button->toolTip().isEmpty(), name);
            // The hint seen with the mouse and the description given to a screen reader must be
            // the same text.
            QCOMPARE(button->accessibleDescription(), button->toolTip());
        }
    }

    void theMenuItemAndADoubleClickOpenIt() {
        // Starts a whole main window with a big graph window of its own; the one opened by init
        // plays no part here.
        auto main = StartWindow(sink);
        QAction* item = Find<QAction>(*main, QStringLiteral("bigGraphAction"));
        QCOMPARE(item->text(), QStringLiteral("&Большой график"));
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
        item->trigger();
        auto* opened = Find<BigGraphWindow>(*main, QStringLiteral("BigGraphWindow"));
        QTRY_VERIFY(opened->isVisible());
        opened->close();
        // The picture can take the double click only while its page is the one shown.
        ShowPage(*main, "TabSheet2");
        QWidget* picture = Find<QWidget>(*main, QStringLiteral("Image1"));
        QTest::mouseDClick(picture, Qt::LeftButton, {}, QPoint(200, 200));
        // The pointer found before the close is used again: the window is hidden by closing, not
        // destroyed, and the double click shows the same one.
        QTRY_VERIFY(opened->isVisible());
    }
};

QTEST_MAIN(BigGraphWindowTest)
#include "big_graph_window_test.moc"
