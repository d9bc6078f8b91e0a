// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

#include "engine_context.h"
#include "graph_commands.h"
#include "graph_page.h"
#include "message_sink.h"
#include "recording_sink.h"
#include "svg_export.h"
#include "window_test.h"

using namespace tsifrant;

class GraphPageTest : public QObject {
    Q_OBJECT

  private:
    EngineContext engine;
    RecordingSink sink;
    // Declared after the engine and the sink so that it is destroyed before them.
    std::unique_ptr<GraphPage> page;

    // Needs a live page, so it and the helpers built on it work only between init and cleanup.
    template <typename Control>
    Control* Child(const char* name) {
        return Find<Control>(*page, QString::fromLatin1(name));
    }
    // click() does nothing on a disabled button, so a locked panel shows up as a command without
    // effect.
    void Click(const char* button) { Child<QAbstractButton>(button)->click(); }
    void Type(const char* edit, const QString& text) { Child<QLineEdit>(edit)->setText(text); }
    // The row must exist: the list has 13 fixed rows, 0 to 12, and a row without a graph has empty
    // text.
    QString Line(int row) { return Child<QListWidget>("ListBox1")->item(row)->text(); }
    void Select(int row) { Child<QListWidget>("ListBox1")->setCurrentRow(row); }
    void Add(const QString& formula) {
        Type("Edit1", formula);
        Click("Button1");
    }
    // A pointer movement over the widget, delivered whether or not it is on screen.
    static void MovePointer(QWidget* widget, QPoint point) {
        QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // Delivered synchronously, so the widget's handler has run by the time this returns.
        QCoreApplication::sendEvent(widget, &move);
    }
    bool Drawn() const { return page->Plot().Picture.HasPicture(); }

  private slots:
    void init() {
        // Assigned before the page is built, so that neither a changed angle mode nor recorded
        // messages carry over from the test before.
        engine = EngineContext{};
        sink = RecordingSink{};
        page = std::make_unique<GraphPage>(engine, sink);
    }

    void cleanup() { page.reset(); }

    void startsAsTheWindowIsCreated() {
        auto* list = Child<QListWidget>("ListBox1");
        // One heading and twelve lines for graphs, present from the start.
        QCOMPARE(list->count(), 13);
        QCOMPARE(Line(0), QStringLiteral("Список графиков:"));
        QCOMPARE(Child<QLineEdit>("Edit1")->text(), QStringLiteral("#"));
        QCOMPARE(Child<QSlider>("TrackBar1")->value(), 5);
        // Position 5 of the track bar stands for 0,4 units a pixel, so the picture's 400 pixels
        // span 160 units, from -80 to 80.
        QCOMPARE(Child<QLineEdit>("Edit21")->text(), QStringLiteral("0,4"));
        QCOMPARE(Child<QAbstractButton>("Button1")->toolTip(),
                 QStringLiteral("Нажмите для  начертания графика"));
        QCOMPARE(Child<QAbstractButton>("Button11")->accessibleDescription(),
                 QStringLiteral("Точки пересечения с осью OX"));
        QVERIFY(!Drawn());
    }

    void formulaFieldIsLowerCase() {
        auto* edit = Child<QLineEdit>("Edit1");
        edit->clear();
        // Entered key by key, so the change to lower case is checked on real typing, not on text
        // set by the program.
        QTest::keyClicks(edit, QStringLiteral("SIN(#)"));
        QCOMPARE(edit->text(), QStringLiteral("sin(#)"));
    }

    void commandsKeepTheListAndThePicture() {
        Add(QStringLiteral("#^2+#"));
        Add(QStringLiteral("=5"));
        // # is shown as X, and two spaces separate the formula from the colour. A formula that
        // begins with = keeps its own sign after "Y=", hence Y==5.
        QVERIFY(Line(1).startsWith(QStringLiteral("Y=X^2+X  ")));
        QVERIFY(Line(2).startsWith(QStringLiteral("Y==5  ")));
        QCOMPARE(Child<QProgressBar>("Gauge1")->value(), 0);
        QVERIFY(Child<QGroupBox>("GroupBox1")->isEnabled());
        QVERIFY(Drawn());

        Select(1);
        Click("Button7");
        QVERIFY(Line(1).isEmpty());
        QCOMPARE(page->Plot().GraphCount, 1);
        // «Удалить всё» asks first; "Нет" keeps every graph.
        Click("Button10");
        QCOMPARE(sink.questions, QStringList{QStringLiteral("Удалить все графики?")});
        QVERIFY(!Line(2).isEmpty());
        // The flag stays set for the presses that follow, so only the number of questions tells
        // them apart.
        sink.confirmed = true;
        Click("Button10");
        QVERIFY(Line(2).isEmpty());
        // With nothing listed there is nothing to ask.
        Click("Button10");
        // The refused press and the confirmed one each asked; the press on an empty list did not.
        QCOMPARE(sink.questions.size(), 2);
        QVERIFY(sink.errors.isEmpty());
    }

    void popUpMenuRunsTheListCommands() {
        auto* menu = Child<QMenu>("PopupMenu1");
        QCOMPARE(Child<QAction>("N12")->text(), QStringLiteral("Информация о графике"));
        QVERIFY(Child<QAction>("N11")->isSeparator());
        QCOMPARE(menu->actions().size(), 6);

        Add(QStringLiteral("#"));
        Add(QStringLiteral("2*#"));
        Select(2);
        Child<QAction>("N9")->trigger();
        // The sink still answers no at this point, so deleting the selected graph does not depend
        // on a confirmation.
        QVERIFY(Line(2).isEmpty());
        QVERIFY(!Line(1).isEmpty());
        Select(1);
        Child<QAction>("N8")->trigger();
        QCOMPARE(page->Plot().GraphCount, 1);
        Child<QAction>("N7")->trigger();
        QCOMPARE(page->Plot().GraphCount, 1);
        sink.confirmed = true;
        Child<QAction>("N10")->trigger();
        QVERIFY(Line(1).isEmpty());
    }

    void listHintFollowsTheSelectedLine() {
        Add(QStringLiteral("#"));
        auto* list = Child<QListWidget>("ListBox1");
        MovePointer(list->viewport(), QPoint(5, 5));
        QCOMPARE(list->toolTip(), QStringLiteral("Список графиков"));
        Select(1);
        // The hint is checked after a new pointer movement, since Select alone sends none. The
        // menu item's text must match it.
        MovePointer(list->viewport(), QPoint(6, 40));
        QCOMPARE(list->toolTip(), Line(1));
        QCOMPARE(Child<QAction>("N12")->text(), Line(1));
    }

    void pointsPanelSetsTheWindowWidth() {
        auto* panel = Child<QGroupBox>("GroupBox4");
        QVERIFY(!page->IsPointsPanelVisible());
        QCOMPARE(page->WindowWidth(), 854);
        page->SetPointsPanelVisible(true);
        // The page is never shown, so isVisible would be false either way. isVisibleTo tells
        // whether the panel would appear along with the page.
        QVERIFY(panel->isVisibleTo(page.get()));
        QCOMPARE(panel->width(), 146);
        // The panel's own width is added to the window: 854 + 146 = 1000.
        QCOMPARE(page->WindowWidth(), 1000);
        page->SetPointsPanelVisible(false);
        QVERIFY(!panel->isVisibleTo(page.get()));
        QCOMPARE(page->WindowWidth(), 854);
    }

    void pointsPanelListsTheSelectedGraph() {
        Add(QStringLiteral("#"));
        Select(1);
        Click("Button12");
        const QStringList all = Child<QPlainTextEdit>("memo1")->toPlainText().split('\n');
        // A heading and 401 points: x runs from -80 to 80 in steps of 0,4, which makes 400 steps.
        QCOMPARE(all.size(), 402);
        QCOMPARE(all.at(1), QStringLiteral("-80  -80"));
        Click("Button11");
        QCOMPARE(Child<QPlainTextEdit>("memo1")->toPlainText(), QStringLiteral("X   Y\n0    0"));
        Select(0);
        Click("Button11");
        QCOMPARE(Child<QPlainTextEdit>("memo1")->toPlainText(), QStringLiteral("X   Y\n0    0"));
    }

    // The expression page's degrees (the start mode) do not reach the graph page: however the
    // picture is redrawn, the curve is the radian one AddGraph drew.
    void everyRedrawKeepsTheRadianPicture() {
        QCOMPARE(engine.AngleMode, Degrees);
        Add(QStringLiteral("50*sin(#)"));
        // QImage copies share their pixels until one is changed, so later drawing on the page does
        // not alter this one.
        const QImage added = page->Plot().Picture.Image();
        // Each entry must end at the centre and scale it started from, because the images are
        // compared pixel by pixel and each redraw begins where the one before it stopped.
        const struct {
            const char* behaviour;
            std::function<void()> redraw;
        } redraws[] = {
            {"zoomed in and back out",
             [&] {
                 Click("SpeedButton1");
                 Click("SpeedButton2");
             }},
            {"\"Задать\" at the same centre", [&] { Click("Button37"); }},
            {"\"Чертить всё\"", [&] { Click("Button9"); }},
            {"\"Чертить\" for the list",
             [&] {
                 Select(1);
                 Click("Button8");
             }},
            {"deleting no graph",
             [&] {
                 Select(0);
                 Click("Button7");
             }},
            {"panned up and back down",
             [&] {
                 Click("Button3");
                 Click("Button6");
             }},
            {"a click on the centre",
             [&] {
                 // Pixel (200, 200) is the origin of the starting view, so centring on it moves
                 // nothing.
                 QTest::mouseClick(Child<QWidget>("Image1"), Qt::LeftButton, {}, QPoint(200, 200));
             }},
        };
        for (const auto& redraw : redraws) {
            redraw.redraw();
            QVERIFY2(page->Plot().Picture.Image() == added, redraw.behaviour);
        }
        QCOMPARE(engine.AngleMode, Degrees);
        QVERIFY(sink.errors.isEmpty());
        QVERIFY(Child<QWidget>("Image1")->toolTip().contains(QStringLiteral("радиан")));
    }

    void crossingsAreTheRadianOnesOfThePicture() {
        Add(QStringLiteral("#^2/20-40-50*sin(#)"));
        page->SetPointsPanelVisible(true);
        Select(1);
        Click("Button11");
        const QStringList lines = Child<QPlainTextEdit>("memo1")->toPlainText().split('\n');
        // A heading and 27 crossings. In degrees the curve would instead come close to zero at
        // -21,2 (22,5 - 40 + 18,1) and at 37,6 (70,7 - 40 - 30,5), so those two rows must be
        // absent.
        QCOMPARE(lines.size(), 28);
        QVERIFY(!lines.contains(QStringLiteral("-21,2    0")));
        QVERIFY(!lines.contains(QStringLiteral("37,6    0")));
        // The leftmost crossing: beyond |x| = √1800, about 42,43, x²/20 - 40 exceeds 50 and the
        // sine term can no longer bring the curve down to zero.
        QCOMPARE(lines.at(1), QStringLiteral("-42,4    0"));
    }

    // Stands among the slots but is not run as a test, because Qt Test runs only private slots
    // that take no parameters and return void. Row 0 of the result is the heading.
    QStringList CrossingLines() {
        auto* list = Child<QListWidget>("CrossingsList");
        QStringList lines;
        for (int row = 0; row < list->count(); ++row) {
            lines << list->item(row)->text();
        }
        return lines;
    }

    void refinedCrossingsStandBesideThePixelListing() {
        Add(QStringLiteral("#^2/20-40"));
        page->SetPointsPanelVisible(true);
        Select(1);
        Click("Button11");
        // The pixel search can only name a column, and columns are 0,4 apart: the root √800 =
        // 28,2842… lies between 28 and 28,4 and is listed as 28,4.
        const QString pixels = QStringLiteral("X   Y\n-28,4    0\n28,4    0");
        QCOMPARE(Child<QPlainTextEdit>("memo1")->toPlainText(), pixels);

        page->CrossingsAction()->trigger();
        QVERIFY(Child<QWidget>("CrossingsWindow")->isVisible());
        QCOMPARE(CrossingLines(),
                 (QStringList{QStringLiteral("X   Y"), QStringLiteral("-28,2842712474619  0"),
                              QStringLiteral("28,2842712474619  0")}));
        QCOMPARE(Child<QWidget>("CrossingsRange")->accessibleName(),
                 QStringLiteral("Видимая часть: X от -80 до 80"));
        // The refined search has its own list and must leave the pixel listing untouched.
        QCOMPARE(Child<QPlainTextEdit>("memo1")->toPlainText(), pixels);
        QCOMPARE(Child<QWidget>("CrossingsList")->accessibleName(),
                 QStringLiteral("Уточнённые пересечения"));
        QCOMPARE(Child<QWidget>("CrossingsFirstGraph")->accessibleName(), QStringLiteral("График"));
        QCOMPARE(Child<QWidget>("CrossingsSecondGraph")->accessibleName(), QStringLiteral("С чем"));

        auto* list = Child<QListWidget>("CrossingsList");
        // Row 2 is the second crossing. The list's first action copies the selected row alone,
        // without the heading.
        list->item(2)->setSelected(true);
        list->actions().front()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("28,2842712474619  0"));
        QVERIFY(sink.errors.isEmpty());
    }

    void twoChosenGraphsCross() {
        Add(QStringLiteral("#"));
        Add(QStringLiteral("#^2/20-80"));
        // Selected before the window opens, so that graph 1 is the first of the pair without
        // touching the other box.
        Select(1);
        page->ShowCrossingsWindow();
        auto* second = Child<QComboBox>("CrossingsSecondGraph");
        QCOMPARE(second->count(), 3);  // the x axis and the two graphs
        // Found by the graph's line number, since the x axis also takes a place in the box.
        second->setCurrentIndex(second->findData(2));
        Click("CrossingsSearch");
        const QStringList lines = CrossingLines();
        QCOMPARE(lines.size(), 3);
        // The roots of x²/20 - x - 80 are 10 ∓ √1700. The first graph is y = x, so each row shows
        // the same number twice.
        QCOMPARE(lines.at(1), QStringLiteral("-31,2310562561766  -31,2310562561766"));
        // 10 + √1700 = 51,23105625617660549…, to its nearest number of fifteen digits.
        QCOMPARE(lines.at(2), QStringLiteral("51,2310562561766  51,2310562561766"));

        // The pixel search refreshes the open window with the same graph's refined crossings.
        page->SetPointsPanelVisible(true);
        Select(2);
        Click("Button11");
        // Graph 2 is now searched against the x axis, although the box was last set to graph 2:
        // x²/20 = 80 at ∓40.
        QCOMPARE(CrossingLines(), (QStringList{QStringLiteral("X   Y"), QStringLiteral("-40  0"),
                                               QStringLiteral("40  0")}));

        Select(1);
        Click("Button7");
        QCOMPARE(second->count(), 2);  // a deleted graph leaves the choices
        QVERIFY(sink.errors.isEmpty());
    }

    void zoomButtonsStopAtTheEndsOfTheTrackBar() {
        auto* track = Child<QSlider>("TrackBar1");
        track->setValue(0);
        // Moving the track bar updates the scale field at once; the picture waits for a command.
        QCOMPARE(Child<QLineEdit>("Edit21")->text(), QStringLiteral("0,01"));
        QVERIFY2(!Drawn(), "moving the track bar redraws nothing");
        Click("SpeedButton1");
        QCOMPARE(track->value(), 0);
        QVERIFY2(!Drawn(), "not even a redraw");
        track->setValue(10);
        Click("SpeedButton2");
        QCOMPARE(track->value(), 10);
        // At either end the button has no position to move to and draws nothing, so the picture is
        // still empty here.
        QVERIFY(!Drawn());
        Click("SpeedButton1");
        // The first press that can move, from 10 to 9, is also the first to draw.
        QCOMPARE(track->value(), 9);
        QCOMPARE(Child<QLineEdit>("Edit21")->text(), QStringLiteral("0,9"));
        QVERIFY(Drawn());
    }

    // A formula no column can evaluate is added all the same, and the gauge under the picture
    // says that it draws nothing, until the next command.
    void aGraphThatDrawsNothingSaysSo() {
        const QString note =
            QString::fromUtf8("График не построен: формула не вычисляется ни в одной точке");
        auto* gauge = Child<QProgressBar>("Gauge1");
        // Three ways to have no value anywhere: an unclosed bracket, an unknown function and a
        // division by zero at every x.
        for (const char* formula : {"sin(#", "qwe(#)", "=1/0"}) {
            Add(QString::fromLatin1(formula));
            QCOMPARE(gauge->text(), note);
            QCOMPARE(gauge->accessibleDescription(), note);
        }
        QVERIFY(Line(3).startsWith(QStringLiteral("Y==1/0")));
        Add("sqr(#)");
        QCOMPARE(gauge->text(), QStringLiteral("0%"));
        Add("sin(#");
        // sin(# is still in the list when everything is redrawn, yet the note goes away: it
        // belongs to the command that added the graph.
        Click("Button9");
        QCOMPARE(gauge->text(), QStringLiteral("0%"));
        QVERIFY(sink.errors.isEmpty());
    }

    // Each press of "Приблизить" shows a smaller stretch of the plane, down to the first
    // position.
    void zoomInAlwaysZoomsIn() {
        auto* track = Child<QSlider>("TrackBar1");
        track->setValue(10);
        // Ten presses lead from position 10 to 0. The first comparison needs the view to follow
        // the track bar already: position 9 stands for 0,9, which is not below the starting 0,4.
        for (int position = 9; position >= 0; --position) {
            const double before = page->Plot().View.Scale;
            Click("SpeedButton1");
            QCOMPARE(track->value(), position);
            QVERIFY2(page->Plot().View.Scale < before, qPrintable(QString::number(position)));
        }
        QCOMPARE(Child<QLineEdit>("Edit21")->text(), QStringLiteral("0,01"));
    }

    // Wheel notches over the picture: away from the user as SpeedButton1, towards the user as
    // SpeedButton2, one track bar position each; a fine wheel acts on whole notches only.
    void wheelOverThePictureZoomsAsTheButtons() {
        auto* track = Child<QSlider>("TrackBar1");
        auto* picture = Child<QWidget>("Image1");
        const auto turn = [&](int angle) {
            const QPointF at(200, 200);
            // Wheel angles come in eighths of a degree, and 120 makes one notch of 15 degrees.
            // Only the vertical part is set.
            QWheelEvent wheel(at, picture->mapToGlobal(at), QPoint(), QPoint(0, angle),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(picture, &wheel);
        };
        turn(120);
        QCOMPARE(track->value(), 4);
        QCOMPARE(page->Plot().View.Scale, 0.2);
        // Two notches towards the user in a single event move two positions, from 4 to 6.
        turn(-240);
        QCOMPARE(track->value(), 6);
        // Half a notch changes nothing yet but is remembered: the second half completes it and
        // moves the track bar from 6 to 5.
        turn(60);
        QCOMPARE(track->value(), 6);
        turn(60);
        QCOMPARE(track->value(), 5);
        track->setValue(0);
        // At position 0 a further notch has nowhere to go and is ignored without an error.
        turn(120);
        QCOMPARE(track->value(), 0);
        QVERIFY(sink.errors.isEmpty());
    }

    void wheelRedrawsOncePerNotch() {
        QSignalSpy moved(Child<QSlider>("TrackBar1"), &QSlider::valueChanged);
        auto* picture = Child<QWidget>("Image1");
        const QPointF at(10, 10);
        QWheelEvent wheel(at, picture->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(picture, &wheel);
        // -360 is three notches. Three separate changes, from 5 to 8, show that the positions are
        // passed one by one, not in a single jump.
        QCOMPARE(moved.count(), 3);
        QCOMPARE(Child<QSlider>("TrackBar1")->value(), 8);
        QVERIFY(Drawn());
    }

    void typedScaleKeepsTheTrackBar() {
        Type("Edit21", QStringLiteral("0,25"));
        Click("button47");
        QCOMPARE(page->Plot().View.Scale, 0.25);
        // 0,25 lies between position 4 (0,2) and position 5 (0,4), so no position matches and the
        // track bar stays where it was.
        QCOMPARE(Child<QSlider>("TrackBar1")->value(), 5);
        Type("Edit21", QStringLiteral("abc"));
        Click("button47");
        QCOMPARE(sink.errors,
                 QStringList{QStringLiteral("'abc' is not a valid floating point value")});
        // Text that is not a number is reported and the last good scale remains in force.
        QCOMPARE(page->Plot().View.Scale, 0.25);
    }

    void panAtTheSmallestScaleRedrawsWithoutMoving() {
        Child<QSlider>("TrackBar1")->setValue(0);
        Click("Button3");
        // At 0,01 units a pixel the pan is too short to change the centre, but the picture is
        // drawn all the same. At 0,4 the same kind of press shifts the centre by 4.
        QCOMPARE(page->Plot().View.CentreY, 0);
        QVERIFY(Drawn());
        Child<QSlider>("TrackBar1")->setValue(5);
        Click("Button5");
        QCOMPARE(page->Plot().View.CentreX, 4);
    }

    void pictureClickAndPointer() {
        auto* picture = Child<QWidget>("Image1");
        QCOMPARE(picture->size(), QSize(400, 400));
        // One pixel right of the centre and one above it. Pixel rows count downwards while y grows
        // upwards, so both coordinates read 0,4.
        MovePointer(picture, QPoint(201, 199));
        QCOMPARE(Child<QLineEdit>("Edit11")->text(), QStringLiteral("0,4"));
        QCOMPARE(Child<QLineEdit>("Edit12")->text(), QStringLiteral("0,4"));
        // Column 399 is 199 pixels from the centre, 79,6 units, and the centre field shows 80. Row
        // 0 is 200 pixels up, exactly 80.
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(399, 0));
        QCOMPARE(Child<QLineEdit>("Edit19")->text(), QStringLiteral("80"));
        QCOMPARE(Child<QLineEdit>("Edit20")->text(), QStringLiteral("80"));
        QVERIFY(Child<QGroupBox>("GroupBox2")->isEnabled());
    }

    void typedCentreIsCheckedBeforeAnythingChanges() {
        Type("Edit19", QStringLiteral("2,5"));
        Type("Edit20", QStringLiteral("y"));
        Click("Button37");
        // Edit19 held a usable number, but Edit20 did not: both fields are read before either is
        // applied.
        QCOMPARE(page->Plot().View.CentreX, 0);
        QCOMPARE(sink.errors.size(), 1);
        // A valid number, but above 2147483647, the largest 32-bit integer. It brings a message
        // instead of an error, and again nothing moves.
        Type("Edit20", QStringLiteral("3000000000"));
        Click("Button37");
        QCOMPARE(sink.messages.size(), 1);
        QCOMPARE(page->Plot().View.CentreX, 0);
        Type("Edit20", QStringLiteral("-7"));
        Click("Button37");
        // The centre is kept in whole units, so 2,5 becomes 2.
        QCOMPARE(page->Plot().View.CentreX, 2);
        QCOMPARE(page->Plot().View.CentreY, -7);
    }

    void failingAddGraphPutsTheAngleModeBack() {
        Add(QStringLiteral("#/0,0"));
        // This formula raises an error while the graph is being added, unlike =1/0, which is
        // listed and draws nothing. The angle mode, the panels and the gauge must return to their
        // resting state on this path as well.
        QCOMPARE(sink.errors, QStringList{QStringLiteral("Floating point division by zero")});
        QCOMPARE(engine.AngleMode, Degrees);
        QVERIFY(Child<QGroupBox>("GroupBox1")->isEnabled());
        QVERIFY(Child<QGroupBox>("GroupBox4")->isEnabled());
        QCOMPARE(Child<QProgressBar>("Gauge1")->value(), 0);
    }

    // Nine graphs take the nine colours; a graph added after one is deleted takes its colour,
    // the only free one; past nine, colours repeat.
    void newGraphsTakeAColourNoGraphHas() {
        // The colour is whatever follows the first double space in the line, so it can be compared
        // without knowing its name.
        const auto colourOf = [&](int row) { return Line(row).section(QStringLiteral("  "), 1); };
        for (int n = 1; n <= 9; ++n) {
            Add(QStringLiteral("=%1").arg(n));
        }
        QSet<QString> colours;
        for (int row = 1; row <= 9; ++row) {
            colours.insert(colourOf(row));
        }
        QCOMPARE(colours.size(), 9);
        // A middle, the last and the first line. The new graph takes the emptied line as well as
        // its colour, so the same row is read again.
        for (const int row : {4, 9, 1}) {
            const QString freed = colourOf(row);
            Select(row);
            Click("Button7");
            Add(QStringLiteral("#"));
            QCOMPARE(colourOf(row), freed);
        }
        Add(QStringLiteral("2*#"));
        // The tenth graph finds no free colour, so it must share one of the nine.
        QVERIFY(colours.contains(colourOf(10)));
    }

    void twelveGraphsAtMost() {
        for (int n = 0; n < 13; ++n) {
            Add(QStringLiteral("=%1").arg(n));
        }
        QCOMPARE(sink.messages, QStringList{QStringLiteral("Максимум графиков")});
        QVERIFY(Line(12).startsWith(QStringLiteral("Y==11  ")));
    }

    void savePictureThroughTheChosenName() {
        QTemporaryDir folder;
        QString chosen = folder.filePath(QStringLiteral("plot"));
        // The chooser captures the name by reference, so clearing it further down changes what the
        // next save receives.
        page->SetSaveNameChooser([&](QWidget*) { return GraphPage::SaveChoice{chosen}; });
        page->SavePicture();
        QCOMPARE(sink.messages.size(), 1);  // nothing drawn yet
        QVERIFY(!QFile::exists(chosen + QStringLiteral(".bmp")));

        Add(QStringLiteral("#"));
        Type("Edit18", QStringLiteral("2"));
        Click("Button46");
        page->SavePicture();
        const QImage saved(chosen + QStringLiteral(".bmp"));
        // QImage compares formats as well as pixels, and a loaded file may use another format, so
        // it is converted to RGB32 first.
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), page->Plot().Picture.Image());

        // An empty name stands for a cancelled dialog.
        chosen.clear();
        page->SavePicture();
        QCOMPARE(sink.messages.size(), 1);  // a cancelled dialog does nothing
        QVERIFY(sink.errors.isEmpty());
    }

    // The typed ending picks the format, else the dialog's filter does; BMP and PNG hold the
    // picture's pixels, SVG the drawing tsifrant-cli plot writes for the same list.
    void savePictureInTheFormatOfItsEndingOrFilter() {
        QTemporaryDir folder;
        Add(QStringLiteral("#^2/20-40"));
        Add(QStringLiteral("=30"));
        // The filters of graf.png and vec.svg contradict the typed endings on purpose: the ending
        // wins. The names without an ending take theirs from the filter.
        const struct {
            const char* typed;
            plot::PictureFormat filter;
            const char* written;
        } saves[] = {{"graf.png", plot::PictureFormat::Bitmap, "graf.png"},
                     {"fig", plot::PictureFormat::Png, "fig.png"},
                     {"pic", plot::PictureFormat::Bitmap, "pic.bmp"},
                     {"vec.svg", plot::PictureFormat::Bitmap, "vec.svg"},
                     {"vec2", plot::PictureFormat::Svg, "vec2.svg"}};
        for (const auto& save : saves) {
            // The lambda refers to this round's entry, so it is replaced each round and used
            // before the round ends.
            page->SetSaveNameChooser([&](QWidget*) {
                return GraphPage::SaveChoice{folder.filePath(QString::fromLatin1(save.typed)),
                                             save.filter};
            });
            page->SavePicture();
        }
        QVERIFY(sink.errors.isEmpty());
        for (const char* name : {"graf.png", "fig.png", "pic.bmp"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            QVERIFY2(file.open(QIODevice::ReadOnly), name);
            const QByteArray contents = file.readAll();
            // QImage recognises a format from the contents, so a bitmap named .png would pass the
            // pixel comparison. The signature check ties the real format to the ending.
            QCOMPARE(contents.startsWith("\x89PNG"), QByteArray(name).endsWith(".png"));
            QCOMPARE(QImage::fromData(contents).convertToFormat(QImage::Format_RGB32),
                     page->Plot().Picture.Image());
        }
        // A recognised ending must not have the filter's ending added after it.
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("graf.png.bmp"))));

        // The same list drawn as tsifrant-cli plot draws it, with a log of its steps.
        plot::PlotState replay;
        // Only the graphs are copied. The view keeps its defaults, which match the page's because
        // this test neither zooms nor pans.
        replay.Graphs = page->Plot().Graphs;
        plot::DrawingLog log;
        // The log has to be attached before drawing, as it records the steps while they happen.
        replay.Picture.SetLog(&log);
        EngineContext cliEngine;
        plot::PlotSession session{cliEngine, replay, {}, {}};
        plot::DrawAllGraphs(session);
        for (const char* name : {"vec.svg", "vec2.svg"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            QVERIFY2(file.open(QIODevice::ReadOnly), name);
            // Compared byte for byte, so any difference in the order or number of drawing steps
            // shows.
            QCOMPARE(file.readAll(), plot::SvgDrawing(log));
        }
    }

    void copyPictureToTheClipboard() {
        // The clipboard outlives a single test, so it is emptied first; otherwise the null check
        // below could meet an earlier picture.
        QGuiApplication::clipboard()->clear();
        page->CopyPictureAction()->trigger();
        QCOMPARE(sink.messages.size(), 1);  // nothing drawn yet
        QVERIFY(QGuiApplication::clipboard()->image().isNull());
        Add(QStringLiteral("#"));
        page->CopyPictureAction()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 page->Plot().Picture.Image());
        QCOMPARE(page->CopyPictureAction()->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    }

    void savePictureReplacesOnlyARegularFile() {
        QTemporaryDir folder;
        // The name already ends in .bmp, so no ending is added and the save meets the FIFO itself.
        const QString fifo = folder.filePath(QStringLiteral("plot.bmp"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        page->SetSaveNameChooser([&](QWidget*) { return GraphPage::SaveChoice{fifo}; });
        Add(QStringLiteral("#"));
        page->SavePicture();
        QCOMPARE(sink.errors.size(), 1);
        QVERIFY2(sink.errors.front().contains(QStringLiteral("не обычный файл")),
                 qPrintable(sink.errors.front()));
        struct stat status {};
        // Looked up again after the refusal: the FIFO must still be there, not replaced by a saved
        // picture.
        QCOMPARE(stat(QFile::encodeName(fifo).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
    }
};

// Widgets and the clipboard need a full application object, which this macro creates before the
// slots run.
QTEST_MAIN(GraphPageTest)
#include "graph_page_test.moc"
