// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

#include "big_graph_canvas.h"
#include "big_graph_window.h"
#include "engine_context.h"
#include "graph_page.h"
#include "number_text.h"
#include "recording_sink.h"
#include "smooth_export.h"
#include "window_test.h"

using namespace tsifrant;

// What «Большой график» reads of a traced graph beyond its value: its extrema as marks, its
// slope in the readout and as a dashed curve, and a shaded area between its crossings.
class BigGraphExtremaTest : public WindowTest {
    Q_OBJECT

  private:
    // The engine and the sink are declared before the page and the window, which are built on
    // them, so that they are destroyed after them.
    EngineContext engine;
    RecordingSink sink;
    QTemporaryDir folder;
    std::unique_ptr<GraphPage> page;
    std::unique_ptr<BigGraphWindow> window;

    BigGraphCanvas* Canvas() const { return window->Canvas(); }
    QString Readout() const { return window->findChild<QLabel*>("traceReadout")->text(); }

    // Goes through the page's own edit field and button, so the window learns of the graph by the
    // GraphsChanged signal connected in init. Graphs take their slots in the order they are added,
    // which the slot and curve numbers in the tests rely on.
    void Add(const QString& formula) {
        page->findChild<QLineEdit*>("Edit1")->setText(formula);
        page->findChild<QAbstractButton*>("Button1")->click();
    }
    // Clicks the mark at x, which copies it and makes it a bound of the next area.
    void ClickMark(long double x) {
        for (const plot::RefinedCrossing& mark : Canvas()->Marks()) {
            // A mark's x is a refined root and the argument a typed decimal, so they are compared
            // within a tolerance and not for equality.
            if (std::fabs(mark.X - x) < 1e-9L) {
                QTest::mouseClick(Canvas(), Qt::LeftButton, {},
                                  Canvas()->PointOf(mark.X, mark.Y).toPoint());
                return;
            }
        }
        // Reached when no mark lies at x. The failure returns from this helper alone; the calling
        // test runs on, already marked as failed.
        QFAIL(qPrintable(QStringLiteral("no mark at %1").arg(double(x))));
    }
    // Traces the first graph at the middle of the view (x = 0 at first), with its marks refined.
    void TraceFirst() {
        Canvas()->setFocus();
        QTest::keyClick(Canvas(), Qt::Key_Tab);
        QCOMPARE(Canvas()->TracedSlot(), std::optional<int>(1));
        // The marks arrive some time after the trace starts, so this polls for them. Either kind
        // will do: a graph may have extrema and no crossings, or the reverse. A test that needs a
        // certain number of marks waits for that number itself.
        QTRY_VERIFY(!Canvas()->Marks().empty() || !Canvas()->ExtremumMarks().empty());
    }

  private slots:
    // Runs before each test, which therefore starts with an empty page and a window that has
    // finished its first drawing.
    void init() {
        page = std::make_unique<GraphPage>(engine, sink);
        window = std::make_unique<BigGraphWindow>(engine, page->Plot(), sink,
                                                  folder.filePath(QStringLiteral("big.ini")),
                                                  [](const QString&) {});
        connect(page.get(), &GraphPage::GraphsChanged, window.get(),
                &BigGraphWindow::GraphsChanged);
        window->resize(1000, 640);
        window->Open();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(Canvas()->IsDrawn());
    }
    void cleanup() {
        // The window goes first because it was built on the page's Plot().
        window.reset();
        page.reset();
    }

    void theTracedGraphsExtremaAreMarked() {
        // The slope 3x²/1000 - 1 is zero at x = ±√(1000/3), about ±18.257. The cubic rises from
        // the far left, so the left turn is the maximum and comes first in the list.
        Add(QStringLiteral("#^3/1000-#"));
        TraceFirst();
        QTRY_COMPARE(Canvas()->ExtremumMarks().size(), std::size_t{2});
        const Extremum& maximum = Canvas()->ExtremumMarks()[0];
        QCOMPARE(QString::fromStdString(ToNumberText(maximum.X)),
                 QStringLiteral("-18,2574185835055"));
        QCOMPARE(maximum.Kind, ExtremumKind::Maximum);
        QCOMPARE(Canvas()->ExtremumMarks()[1].Kind, ExtremumKind::Minimum);
        // Drawn in the graph's colour beside the crossings' black marks.
        const plot::SmoothScene scene = Canvas()->Scene();
        QCOMPARE(scene.Marks.size(), Canvas()->Marks().size() + 2);
        // The extrema follow the crossings in the scene, so the last mark is one of them and
        // carries the pen colour of slot 1.
        QCOMPARE(scene.Marks.back().Colour, page->Plot().Graphs.Slots[0].PenColour);
    }

    // Zoomed in so far that the engine's values no longer tell the turn, it keeps its mark.
    void aTurnZoomedInOnKeepsItsMark() {
        // sin(x)/x turns where tan(x) = x, here at 4.49340945790906, with a value near -0.217. The
        // view below is 0.0001 wide and still holds that point in both directions.
        Add(QStringLiteral("sin(#)/#"));
        Canvas()->SetView({4.4934L, 4.4935L, -0.3L, -0.1L});
        TraceFirst();
        QTRY_COMPARE(Canvas()->ExtremumMarks().size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(ToNumberText(Canvas()->ExtremumMarks()[0].X)),
                 QStringLiteral("4,49340945790906"));
    }

    void theReadoutGivesTheSlope() {
        Add(QStringLiteral("#^2/20-40"));
        TraceFirst();
        // The trace starts at x = 0, the middle of the view, where the value is -40 and the slope
        // x/10 is 0.
        QVERIFY2(Readout().endsWith(QStringLiteral("y = -40    f′(x) = 0")), qPrintable(Readout()));
        QTest::keyClick(Canvas(), Qt::Key_Right);  // a pixel along: x = 0,4, slope x/10
        QVERIFY2(Readout().endsWith(QStringLiteral("f′(x) = 0,04")), qPrintable(Readout()));
    }

    void aDerivativeIsDrawnDashedInTheGraphsColour() {
        Add(QStringLiteral("#^2/20-40"));
        // Slots count from 1 here, while the scene's curves count from 0: the graph is Curves[0]
        // and its slope follows as Curves[1].
        Canvas()->ShowDerivative(1, true);
        const plot::SmoothScene scene = Canvas()->Scene();
        QCOMPARE(scene.Curves.size(), std::size_t{2});
        const plot::SceneCurve& slope = scene.Curves[1];
        QCOMPARE(slope.Style, plot::LineStyle::Dashed);
        QCOMPARE(slope.Colour, scene.Curves[0].Colour);
        QCOMPARE(QString::fromStdString(slope.LegendText), QStringLiteral("(Y=X^2/20-40)′"));
        const double xs[] = {-30, 10, 55.5};
        std::optional<long double> ys[3];
        // Asks the slope curve itself for values, without going through pixels. The derivative of
        // x²/20 - 40 is x/10, so -30, 10 and 55.5 must give -3, 1 and 5.55.
        slope.Values()->At(xs, 3, ys);
        for (int n = 0; n < 3; ++n) {
            // An empty value means the curve has no point there, so it is ruled out before the
            // value is read.
            QVERIFY(ys[n]);
            QVERIFY2(std::fabs(double(*ys[n]) - xs[n] / 10) < 1e-9, qPrintable(QString::number(n)));
        }
        QTRY_VERIFY(Canvas()->IsDrawn());
        Canvas()->ShowDerivative(1, false);
        QCOMPARE(Canvas()->Scene().Curves.size(), std::size_t{1});
    }

    void theAreaBetweenCrossingsIsShadedAndGiven() {
        Add(QStringLiteral("#^2/20-40"));
        TraceFirst();
        // Both crossings with the axis, ±20√2, have to be found first: they are the bounds
        // expected on either side of the trace at 0.
        QTRY_COMPARE(Canvas()->Marks().size(), std::size_t{2});
        QTest::keyClick(window.get(), Qt::Key_A);
        const plot::SmoothScene scene = Canvas()->Scene();
        QCOMPARE(scene.Shaded.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(ToNumberText(scene.Shaded[0].XTo)),
                 QStringLiteral("28,2842712474619"));
        // ∫ of x²/20 − 40 over ±20√2: −3200√2/3.
        QVERIFY2(Readout().endsWith(QStringLiteral("площадь от -28,2842712474619 до "
                                                   "28,2842712474619: -1508,4944665313")),
                 qPrintable(Readout()));
        // The same key takes the area away again.
        QTest::keyClick(window.get(), Qt::Key_A);
        QVERIFY(Canvas()->Scene().Shaded.empty());
    }

    // «Площадь» pressed before the marks of a new view have been found takes the crossings of
    // that view all the same.
    void theAreaDoesNotWaitForTheMarks() {
        Add(QStringLiteral("#^2/20-40"));
        TraceFirst();
        // The new view cuts off the right crossing at 28.28, so the area ends at the view's edge,
        // 10. With the antiderivative x³/60 - 40x that gives -383.33 - 754.25 = -1137.58. The key
        // follows at once, with no wait for marks.
        Canvas()->SetView({-30, 10, -50, 50});
        QTest::keyClick(window.get(), Qt::Key_A);
        QVERIFY2(Readout().endsWith(QStringLiteral("площадь от -28,2842712474619 до "
                                                   "10: -1137,58056659898")),
                 qPrintable(Readout()));
    }

    void twoClickedMarksBoundTheArea() {
        Add(QStringLiteral("#^2/20-40"));
        Add(QStringLiteral("#"));
        TraceFirst();
        // With the axis ±20√2, with y = x at -20 and 40.
        QTRY_COMPARE(Canvas()->Marks().size(), std::size_t{4});
        // One bound is a crossing with the other graph and one a crossing with the axis, which
        // shows that clicked marks of both kinds serve as bounds.
        for (const long double x : {-20.0L, 28.2842712474619L}) {
            for (const plot::RefinedCrossing& mark : Canvas()->Marks()) {
                if (std::fabs(mark.X - x) < 1e-9L) {
                    QTest::mouseClick(Canvas(), Qt::LeftButton, {},
                                      Canvas()->PointOf(mark.X, mark.Y).toPoint());
                }
            }
        }
        QTest::keyClick(window.get(), Qt::Key_A);
        const plot::SmoothScene scene = Canvas()->Scene();
        QCOMPARE(scene.Shaded.size(), std::size_t{1});
        QCOMPARE(double(scene.Shaded[0].XFrom), -20.0);
        QCOMPARE(QString::fromStdString(ToNumberText(scene.Shaded[0].XTo)),
                 QStringLiteral("28,2842712474619"));
        // The text ends at the colon: this test settles the bounds and leaves the value of the
        // area to the others.
        QVERIFY2(Readout().contains(QStringLiteral("площадь от -20 до 28,2842712474619: ")),
                 qPrintable(Readout()));
    }

    void theAreaBetweenTwoGraphsIsShadedAndGiven() {
        Add(QStringLiteral("#"));
        Add(QStringLiteral("#+5"));  // listed first, but farther at the trace than #^2
        Add(QStringLiteral("#^2"));
        Canvas()->SetView({-0.5L, 1.5L, -0.5L, 1.5L});
        TraceFirst();  // x at 0,5: the region the crossings 0 and 1 enclose
        // With Shift the key asks for the area between two graphs. At x = 0.5 the traced line is
        // at 0.5, #^2 at 0.25 and #+5 at 5.5, so #^2 is the nearer partner. The area from 0 to 1
        // is 1/2 - 1/3 = 1/6.
        QTest::keyClick(window.get(), Qt::Key_A, Qt::ShiftModifier);
        QCOMPARE(Readout(), QStringLiteral("Y=X    Y=X^2    площадь между графиками от 0 до 1: "
                                           "0,166666666666667"));
        const plot::SmoothScene scene = Canvas()->Scene();
        QCOMPARE(scene.Shaded.size(), std::size_t{1});
        // Both numbers are positions among the scene's curves, counted from 0; 2 is #^2, with #+5
        // passed over at 1.
        QCOMPARE(scene.Shaded[0].Curve, 0);
        QCOMPARE(scene.Shaded[0].Other, std::optional<int>(2));
        // Drawn between the two curves within the range only.
        const QImage picture = plot::SmoothImage(scene, Canvas()->size());
        // Takes every pixel that is not white as shaded, so the points tried below must keep clear
        // of the curves. The picture has the canvas's size, which lets PointOf serve for both.
        const auto shaded = [&](long double x, long double y) {
            return picture.pixelColor(Canvas()->PointOf(x, y).toPoint()) != QColor(Qt::white);
        };
        // At x = 0.3 the curves stand at 0.09 and 0.3, so 0.2 lies between them and 0.05 below
        // both. At x = 1.2 they stand at 1.2 and 1.44: 1.3 is between them, but past the bound at
        // 1.
        QVERIFY(shaded(0.3L, 0.2L));
        QVERIFY(!shaded(0.3L, 0.05L));
        QVERIFY(!shaded(1.2L, 1.3L));
        QTest::keyClick(window.get(), Qt::Key_A, Qt::ShiftModifier);
        QVERIFY(Canvas()->Scene().Shaded.empty());
    }

    void twoClickedMarksBoundTheAreaBetween() {
        Add(QStringLiteral("#"));
        Add(QStringLiteral("#^2"));
        Add(QStringLiteral("=0,5"));  // a vertical line: a mark, never the second graph
        Canvas()->SetView({-0.5L, 1.5L, -0.5L, 1.5L});
        TraceFirst();
        // The marks wanted are at 0, 0.5 and 1; the one at 0.5 comes from the vertical line.
        QTRY_VERIFY(Canvas()->Marks().size() >= 3);
        ClickMark(0);
        ClickMark(0.5L);
        // Up to 0.5 the area is 1/8 - 1/24 = 1/12. Without the clicked bound it would run on to
        // the crossing at 1 and give 1/6, as in the test before.
        QTest::keyClick(window.get(), Qt::Key_A, Qt::ShiftModifier);
        QCOMPARE(Readout(), QStringLiteral("Y=X    Y=X^2    площадь между графиками от 0 до 0,5: "
                                           "0,0833333333333333"));
        // at() throws on an empty list, where an index would read past its end.
        QCOMPARE(double(Canvas()->Scene().Shaded.at(0).XTo), 0.5);
    }

    void withoutASecondCurveTheReadoutSaysSo() {
        Add(QStringLiteral("#"));
        // A vertical line has no y for each x, so it cannot be the second graph and the readout
        // has to say that there is none.
        Add(QStringLiteral("=0,5"));
        TraceFirst();
        QTest::keyClick(window.get(), Qt::Key_A, Qt::ShiftModifier);
        QCOMPARE(Readout(), QStringLiteral("Y=X    Второго графика нет: площадь между графиками "
                                           "не вычисляется"));
        QVERIFY(Canvas()->Scene().Shaded.empty());
    }
};

QTEST_MAIN(BigGraphExtremaTest)
#include "big_graph_extrema_test.moc"
