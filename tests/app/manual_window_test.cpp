// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <memory>

#include "main_window.h"
#include "manual_window.h"
#include "recording_sink.h"
#include "test_data_folder.h"
#include "window_test.h"

using namespace tsifrant;

// The manual: F1 on each tab, the help command, its contents, back and forward, and search.
class ManualWindowTest : public WindowTest {
    Q_OBJECT

  private:
    // One test object runs every slot, so the tests of this class share this sink. A window from
    // Start is a local of its test and is destroyed before the sink.
    RecordingSink sink;
    // Collects each address the main window passes to its callback. Nothing here clears it between
    // tests, so an isEmpty check also fails on an address left by an earlier test.
    QList<QUrl> opened;

    // The callback captures this, so the window must not outlive the test object.
    std::unique_ptr<MainWindow> Start() {
        return StartWindow(sink, [this](const QUrl& url) { opened << url; });
    }

    // Searches the children of the window at every depth and gives null when none has this type
    // and object name, so a test can tell that no manual was made.
    static ManualWindow* Manual(const MainWindow& window) {
        return window.findChild<ManualWindow*>(QStringLiteral("ManualWindow"));
    }

  private slots:
    // Each row gives the object name of a tab, the file of its page and the page's heading. The
    // column names and types must match the QFETCH lines of the test below.
    void f1OpensThePageOfTheTabShown_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("heading");
        QTest::newRow("Примеры") << "TabSheet1"
                                 << "expression.html"
                                 << "Вкладка «Примеры»";
        QTest::newRow("Графики") << "TabSheet2"
                                 << "graphs.html"
                                 << "Вкладка «Графики»";
        QTest::newRow("Уравнения и неравенства") << "TabSheet3"
                                                 << "solvers.html"
                                                 << "Вкладка «Уравнения и неравенства»";
        QTest::newRow("Создание компонента") << "TabSheet4"
                                             << "functions.html"
                                             << "Вкладка «Создание компонента»";
    }

    void f1OpensThePageOfTheTabShown() {
        QFETCH(QString, tab);
        QFETCH(QString, page);
        QFETCH(QString, heading);
        const auto window = Start();
        // The tab has to be current before the key press, since the page expected depends on it.
        // The temporary Latin-1 bytes live until the end of this statement, long enough for the
        // inner lookup.
        Find<QTabWidget>(*window, "PageControl1")
            ->setCurrentWidget(Find<QWidget>(*window, tab.toLatin1().constData()));
        // The key goes to the widget that has the focus, as a user's would; with no focus widget
        // the window itself receives it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                        Qt::Key_F1);
        ManualWindow* manual = Manual(*window);
        QVERIFY(manual != nullptr);
        QVERIFY(manual->isVisible());
        QCOMPARE(manual->ShownPage(), page);
        const auto* browser = Find<QTextBrowser>(*manual, "manualPage");
        QVERIFY(browser->toPlainText().contains(heading));
        // The heading leads the title: the first row expects "Вкладка «Примеры» — Справка —
        // Цифрант".
        QCOMPARE(manual->windowTitle(), heading + QStringLiteral(" — Справка — Цифрант"));
        QCOMPARE(Find<QListWidget>(*manual, "manualContents")->currentItem()->text(), heading);
        QVERIFY(opened.isEmpty());
    }

    // On a dark desktop theme the manual keeps its light colours, so its pages stay readable;
    // its title names the manual once, and Escape closes it.
    void manualIsReadableOnADarkThemeAndEscapeClosesIt() {
        // The palette belongs to the whole application, so the old one is kept to be put back for
        // the tests that follow.
        const QPalette desktop = QApplication::palette();
        QPalette dark = desktop;
        for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
            dark.setColor(role, QColor(40, 40, 40));
        }
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            dark.setColor(role, QColor(230, 230, 230));
        }
        // Set before Start, so that both the main window and the manual are built under the dark
        // colours.
        QApplication::setPalette(dark);
        const auto window = Start();
        window->findChild<QAction*>(QStringLiteral("N21"))->trigger();
        ManualWindow* manual = Manual(*window);
        QVERIFY(manual != nullptr && manual->isVisible());
        QCOMPARE(manual->windowTitle(), QStringLiteral("Справка — Цифрант"));
        const QPalette shown = Find<QTextBrowser>(*manual, "manualPage")->palette();
        // Lightness runs from 0 to 255. The dark palette's base of 40 would fail the bound of 200,
        // its text of 230 the bound of 100, and its window colour of 40 the bound of 150.
        QVERIFY(shown.color(QPalette::Base).lightness() > 200);
        QVERIFY(shown.color(QPalette::Text).lightness() < 100);
        QVERIFY(manual->palette().color(QPalette::Window).lightness() > 150);
        // Comes after the last colour check, because manual->palette() is read live and would
        // otherwise no longer be tested against the dark theme.
        QApplication::setPalette(desktop);

        // Without this the focus widget could still be one of the main window, and Escape would
        // not reach the manual.
        QApplication::setActiveWindow(manual);
        QVERIFY(QTest::qWaitForWindowActive(manual));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                    : static_cast<QWidget*>(manual),
                        Qt::Key_Escape);
        QTRY_VERIFY(!manual->isVisible());
    }

    void helpCommandShowsTheContentsWithoutAHelpFile() {
        const auto window = Start();
        Find<QAction>(*window, "N21")->trigger();
        QVERIFY(opened.isEmpty());
        QVERIFY(Manual(*window)->isVisible());
        QCOMPARE(Manual(*window)->ShownPage(), QStringLiteral("index.html"));
    }

    void everyLinkOfEveryPageLeadsToAPageOfTheManual() {
        const QStringList pages = QDir(QStringLiteral(":/manual")).entryList({"*.html"});
        // A fixed count keeps the loop from passing on an empty list; adding or removing a page
        // means changing it.
        QCOMPARE(pages.size(), 8);
        // Captures the whole value between double quotes, so a link with a fragment, such as
        // cli.html#x, would not match a page name and would fail.
        const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
        for (const QString& page : pages) {
            QFile file(QStringLiteral(":/manual/") + page);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(file.readAll());
            for (const auto& match : link.globalMatch(html)) {
                QVERIFY2(pages.contains(match.captured(1)),
                         qPrintable(page + ": " + match.captured(1)));
            }
        }
        // The page of the built-in functions shows each of the fourteen with an example.
        QFile builtIns(QStringLiteral(":/manual/builtins.html"));
        QVERIFY(builtIns.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(builtIns.readAll());
        for (const char* name : {"abs", "int", "sqr", "spi", "exp", "log", "logbi", "lns", "sin",
                                 "cos", "tan", "arcsin", "arccos", "arctan"}) {
            // The opening bracket ends the name and the tag begins it, so "logbi(" does not count
            // for log, nor "arcsin(" for sin.
            QVERIFY2(html.contains(QStringLiteral("<code>%1(").arg(QLatin1String(name))), name);
        }
    }

    void contentsBackForwardAndSearch() {
        ManualWindow manual;
        manual.ShowPage(QStringLiteral("index.html"));
        auto* contents = Find<QListWidget>(manual, "manualContents");
        auto* back = Find<QAbstractButton>(manual, "manualBack");
        auto* forward = Find<QAbstractButton>(manual, "manualForward");
        QVERIFY(!back->isEnabled());
        // Rows count from 0. Choosing a row must turn the page by itself, with no call of
        // ShowPage.
        contents->setCurrentRow(5);
        QCOMPARE(manual.ShownPage(), QStringLiteral("builtins.html"));
        // Changes the page in the browser directly, as following a link does, so the contents list
        // has to catch up by itself.
        Find<QTextBrowser>(manual, "manualPage")
            ->setSource(QUrl(QStringLiteral("qrc:/manual/cli.html")));
        QCOMPARE(manual.ShownPage(), QStringLiteral("cli.html"));
        QCOMPARE(contents->currentRow(), 6);
        // The history is index, builtins, cli. Two steps back reach index, and one step forward
        // then gives builtins, not cli.
        back->click();
        back->click();
        QCOMPARE(manual.ShownPage(), QStringLiteral("index.html"));
        QCOMPARE(contents->currentRow(), 0);
        QVERIFY(forward->isEnabled());
        forward->click();
        QCOMPARE(manual.ShownPage(), QStringLiteral("builtins.html"));

        auto* find = Find<QLineEdit>(manual, "manualFind");
        auto* browser = Find<QTextBrowser>(manual, "manualPage");
        find->setText(QStringLiteral("арксинус"));
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(browser->textCursor().selectedText(), QStringLiteral("арксинус"));
        // After a forward match the cursor stands at its end. The checks below need two matches:
        // the next lies further on, and the one after it is this position again.
        const int first = browser->textCursor().position();
        QVERIFY(manual.FindNext());
        QVERIFY(browser->textCursor().position() > first);
        // Past the last one the search starts again at the top.
        QVERIFY(manual.FindNext());
        QCOMPARE(browser->textCursor().position(), first);
        find->setText(QStringLiteral("нет такого слова"));
        QVERIFY(!manual.FindNext());
        QCOMPARE(Find<QLabel>(manual, "manualFindState")->text(), QStringLiteral("Не найдено"));
    }

    // The search goes on to the next page that holds the text, and round to the first.
    void searchCoversTheWholeManual() {
        ManualWindow manual;
        // The page shown is where the search starts. It lacks the first text sought, so the match
        // must come from another page.
        manual.ShowPage(QStringLiteral("builtins.html"));
        auto* find = Find<QLineEdit>(manual, "manualFind");
        auto* browser = Find<QTextBrowser>(manual, "manualPage");
        find->setText(QStringLiteral("history.txt"));
        QVERIFY(manual.FindNext());
        QCOMPARE(manual.ShownPage(), QStringLiteral("expression.html"));
        QCOMPARE(browser->textCursor().selectedText(), QStringLiteral("history.txt"));
        find->setText(QStringLiteral("Два промежутка"));
        QVERIFY(manual.FindNext());
        QCOMPARE(manual.ShownPage(), QStringLiteral("functions.html"));
        // A search that changes the page must move the contents list too.
        QCOMPARE(Find<QListWidget>(manual, "manualContents")->currentRow(), 4);
        find->setText(QStringLiteral("арксинус"));
        QVERIFY(manual.FindNext());
        QCOMPARE(manual.ShownPage(), QStringLiteral("builtins.html"));
        QCOMPARE(find->placeholderText(), QStringLiteral("Найти в справке"));
    }
};

// Provides main with a QApplication, which widgets need. The moc output is included after the
// class because the class is declared in this source and not in a header.
QTEST_MAIN(ManualWindowTest)
#include "manual_window_test.moc"
