// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "crossings_window.h"
#include "engine_context.h"
#include "graph_page.h"
#include "recording_sink.h"
#include "window_test.h"

using namespace tsifrant;

// The crossings window's other searches: a graph's extrema, and areas under a graph or
// between two, in the picture's x range.
class ExtremaWindowTest : public QObject {
    Q_OBJECT

  private:
    EngineContext engine;
    RecordingSink sink;
    // Declared last so that it is destroyed before the engine and the sink it was built with.
    std::unique_ptr<GraphPage> page;

    // The page is dereferenced on every call, so this and the helpers built on it work only
    // between init and cleanup.
    template <typename Control>
    Control* Child(const char* name) {
        return Find<Control>(*page, QString::fromLatin1(name));
    }
    // click() does nothing on a disabled button, so a command that is switched off shows up as a
    // missing result.
    void Click(const char* button) { Child<QAbstractButton>(button)->click(); }
    void Add(const QString& formula) {
        Child<QLineEdit>("Edit1")->setText(formula);
        Click("Button1");
    }
    // The window is shown before its controls are looked up. The choice is made by the item's
    // data, so reordering or renaming the items does not affect the tests.
    void Seek(CrossingsWindow::Sought sought) {
        page->ShowCrossingsWindow();
        auto* choice = Child<QComboBox>("CrossingsSought");
        choice->setCurrentIndex(choice->findData(static_cast<int>(sought)));
    }
    // Takes the graph's line number in the list, counted from 1, not its position in the box.
    void ChooseSecond(int line) {
        auto* second = Child<QComboBox>("CrossingsSecondGraph");
        second->setCurrentIndex(second->findData(line));
    }
    // Row 0 is the heading, so results start at index 1.
    QStringList Listing() {
        auto* list = Child<QListWidget>("CrossingsList");
        QStringList lines;
        for (int row = 0; row < list->count(); ++row) {
            lines << list->item(row)->text();
        }
        return lines;
    }

  private slots:
    void init() {
        // Runs before each test: a changed angle mode or recorded messages would otherwise carry
        // over to the next page.
        engine = EngineContext{};
        sink = RecordingSink{};
        page = std::make_unique<GraphPage>(engine, sink);
    }

    // Runs after a failed test too, so the old page is gone before init overwrites the engine and
    // the sink.
    void cleanup() { page.reset(); }

    void theChoiceNamesWhatItSeeks() {
        page->ShowCrossingsWindow();
        auto* choice = Child<QComboBox>("CrossingsSought");
        QCOMPARE(choice->accessibleName(), QStringLiteral("Искать"));
        QCOMPARE(choice->count(), 3);
        QCOMPARE(choice->itemText(1), QStringLiteral("Экстремумы"));
        QCOMPARE(choice->itemText(2), QStringLiteral("Площадь"));
        QVERIFY(!Child<QLineEdit>("CrossingsAreaFrom")->isEnabled());
        QCOMPARE(Child<QLineEdit>("CrossingsAreaTo")->accessibleName(), QStringLiteral("До"));
    }

    void extremaOfTheFirstGraphInRadians() {
        // The slope 3x²/1000 − 1 is zero at x = ∓√(1000/3) = ∓18,257…, where y = −2x/3 = ±12,171…
        Add(QStringLiteral("#^3/1000-#"));
        Seek(CrossingsWindow::Sought::Extrema);
        // Extrema concern one graph, so the second choice is switched off.
        QVERIFY(!Child<QComboBox>("CrossingsSecondGraph")->isEnabled());
        Click("CrossingsSearch");
        QCOMPARE(Listing(), (QStringList{QStringLiteral("X   Y"),
                                         QStringLiteral("-18,2574185835055  12,1716123890037  "
                                                        "максимум"),
                                         QStringLiteral("18,2574185835055  -12,1716123890037  "
                                                        "минимум")}));
        // The search works in radians, yet the engine's own mode is still the starting one
        // afterwards.
        QCOMPARE(engine.AngleMode, Degrees);
        QVERIFY(sink.errors.isEmpty());
    }

    // Each x is the number of fifteen digits nearest the turn, as the command line gives it.
    void extremaToTheFifteenthDigit() {
        // The turns lie where tan x = x, the first positive one at 4,4934…, and y there equals cos
        // x. Only two rows are checked, as the range holds many more.
        Add(QStringLiteral("sin(#)/#"));
        Seek(CrossingsWindow::Sought::Extrema);
        Click("CrossingsSearch");
        const QStringList lines = Listing();
        QVERIFY(lines.contains(QStringLiteral("4,49340945790906  -0,217233628211222  минимум")));
        QVERIFY(lines.contains(QStringLiteral("-7,72525183693771  0,128374553525899  максимум")));
    }

    void theAreaBetweenTypedValues() {
        Add(QStringLiteral("sin(#)"));
        Seek(CrossingsWindow::Sought::Area);
        Child<QLineEdit>("CrossingsAreaFrom")->setText(QStringLiteral("0"));
        // Typed with a point, listed with a comma. The bound falls about 3e-15 short of π, which
        // takes only about half its square from the exact area 2.
        Child<QLineEdit>("CrossingsAreaTo")->setText(QStringLiteral("3.14159265358979"));
        Click("CrossingsSearch");
        QCOMPARE(Listing(), (QStringList{QStringLiteral("Площадь"),
                                         QStringLiteral("от 0 до 3,14159265358979  2")}));
        QVERIFY(sink.errors.isEmpty());
    }

    void areasBetweenTheCrossingsOfTwoGraphs() {
        Add(QStringLiteral("#"));
        Add(QStringLiteral("#^2/20-80"));
        Seek(CrossingsWindow::Sought::Area);
        ChooseSecond(2);
        // Both bounds are left empty, so the crossings themselves become the bounds: two crossings
        // give one stretch, hence a heading and one row.
        Click("CrossingsSearch");
        const QStringList lines = Listing();
        QCOMPARE(lines.size(), 2);
        // ∫ of x − x²/20 + 80 between its roots 10 ∓ √1700: (2·√1700)³/120.
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("от -31,2310562561766 до "
                                                       "51,2310562561766  ")),
                 qPrintable(lines.at(1)));
        QVERIFY2(lines.at(1).endsWith(QStringLiteral("  4672,85304236668")),
                 qPrintable(lines.at(1)));
    }

    void aPoleIsRefusedInTheListing() {
        // The two sides of 1/x are mirror images, so a plain symmetric sum could cancel to 0 and
        // pass for an answer. The refusal stands in the row where the area would be.
        Add(QStringLiteral("1/#"));
        Seek(CrossingsWindow::Sought::Area);
        Child<QLineEdit>("CrossingsAreaFrom")->setText(QStringLiteral("-1"));
        Child<QLineEdit>("CrossingsAreaTo")->setText(QStringLiteral("1"));
        Click("CrossingsSearch");
        QCOMPARE(Listing().at(1),
                 QStringLiteral("от -1 до 1  Площадь не вычисляется: около x = 0 функция уходит в "
                                "бесконечность"));
    }

    void oneBoundAloneIsRefused() {
        Add(QStringLiteral("#"));
        Seek(CrossingsWindow::Sought::Area);
        // The other bound stays empty, so the input is neither a typed range nor a request to use
        // the crossings. It is answered by a message, not an error.
        Child<QLineEdit>("CrossingsAreaFrom")->setText(QStringLiteral("1"));
        Click("CrossingsSearch");
        QCOMPARE(sink.messages,
                 QStringList{QStringLiteral("Введите оба края площади или оставьте оба поля "
                                            "пустыми")});
    }
};

// Widgets need a full application object, which this macro creates before running the slots.
QTEST_MAIN(ExtremaWindowTest)
#include "extrema_window_test.moc"
