// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "control_names.h"
#include "function_file.h"
#include "graph_page.h"
#include "main_window.h"
#include "message_sink.h"
#include "recording_sink.h"
#include "solver_page.h"
#include "test_data_folder.h"
#include "window_test.h"

using namespace tsifrant;
using namespace tsifrant::controls;

namespace {

int EnvironmentNumber(const char* name, int otherwise) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : otherwise;
}

// units ÷ 10^places as the engine writes it: a decimal comma and no trailing zeros.
QString Decimal(qint64 units, int places) {
    const QString digits = QString::number(std::abs(units)).rightJustified(places + 1, '0');
    QString fraction = digits.right(places);
    while (fraction.endsWith('0')) {
        fraction.chop(1);
    }
    QString text = digits.left(digits.size() - places);
    if (!fraction.isEmpty()) {
        text += ',' + fraction;
    }
    return units < 0 ? '-' + text : text;
}

// The grid of one scan in units of its step: the points run from Low to High.
struct Grid {
    qint64 Low;
    qint64 High;
    qint64 Unit;  // grid units in 1
    int Places;
    QString Step;

    QString Text(qint64 units) const { return Decimal(units, Places); }
    qint64 VariantCount() const { return High - Low + 1; }
};

// Short enough to finish: 600001 points.
const Grid FinishedGrid = {-300'000, 300'000, 1'000, 3, QStringLiteral("0,001")};
// Long enough that a stop always lands first, also on every core: 200000001 points.
const Grid StoppedGrid = {-100'000'000, 100'000'000, 100'000, 5, QStringLiteral("0,00001")};

QString Run(const Grid& grid, qint64 from, qint64 to) {
    return "  [" + grid.Text(from) + " , " + grid.Text(to) + "]";
}

QString OpenRun(const Grid& grid, qint64 from, const QString& end) {
    return "  [" + grid.Text(from) + " , " + end + "(Max))";
}

// One kind of scan with its complete answer over a grid.
struct ScanKind {
    const char* behaviour;
    bool equation;
    QString left;
    QString right;
    const char* relationButton;  // the inequality's relation, Button31 ">" to Button34 "<="
    std::function<QString(const Grid&)> answer;
};

const ScanKind ScanKinds[] = {
    {"two roots", true, "#^2", "4", nullptr, [](const Grid&) { return QStringLiteral("  -2  2"); }},
    {"every whole point", true, "int(#)", "#", nullptr,
     [](const Grid& grid) {
         QString answer;
         for (qint64 k = grid.Low / grid.Unit; k <= grid.High / grid.Unit; ++k) {
             answer += "  " + QString::number(k);
         }
         return answer;
     }},
    {"outside the roots", false, "#^2", "4", "Button31",
     [](const Grid& grid) {
         return Run(grid, grid.Low, -2 * grid.Unit - 1) +
                OpenRun(grid, 2 * grid.Unit + 1, grid.Text(grid.High));
     }},
    {"between the roots", false, "#^2", "4", "Button32",
     [](const Grid& grid) { return Run(grid, -2 * grid.Unit + 1, 2 * grid.Unit - 1); }},
    {"a run between each negative whole pair", false, "int(#)", "#", "Button31",
     [](const Grid& grid) {
         QString answer;
         for (qint64 k = grid.Low; k < 0; k += grid.Unit) {
             answer += Run(grid, k + 1, k + grid.Unit - 1);
         }
         return answer;
     }},
};

// Whether memo is what a stopped scan may show of the complete answer: a prefix of it, or for
// an inequality the runs closed so far and the open run written up to the point shown last.
bool IsStoppedAnswer(const QString& memo, const QString& complete, const QString& lastPoint) {
    if (complete.startsWith(memo)) {
        return true;
    }
    const qsizetype open = memo.lastIndexOf(QStringLiteral("  ["));
    if (open < 0 || !complete.startsWith(memo.left(open))) {
        return false;
    }
    const QString rest = complete.mid(open);
    const QString start = rest.left(rest.indexOf(QStringLiteral(" , ")) + 3);
    return memo.mid(open) == start + lastPoint + "(Max))";
}

}  // namespace

class SoakTest : public WindowTest {
    Q_OBJECT

  private:
    template <typename Control>
    Control* Find(const char* name) {
        return tsifrant::Find<Control>(*window, name);
    }

    QString Text(const char* label) { return Find<QLabel>(label)->text(); }
    void SetText(const char* edit, const QString& text) { Find<QLineEdit>(edit)->setText(text); }
    void Click(const char* button) { Find<QAbstractButton>(button)->click(); }
    void MouseClick(const char* button) {
        QTest::mouseClick(Find<QAbstractButton>(button), Qt::LeftButton);
    }
    bool Chance(int percent) { return random.bounded(100) < percent; }

    void Problem(const QString& text) { problems << text; }

    // The scan settings for a grid, through the typed interval and step.
    void ChooseGrid(const Grid& grid) {
        SetText("Edit8", grid.Text(grid.Low));
        SetText("Edit9", grid.Text(grid.High));
        Click("Button36");
        SetText("Edit10", grid.Step);
        Click("Button35");
    }

    // Starts the scan with its button or key and returns once it has ended.
    void StartScan(const ScanKind& kind) {
        if (kind.equation) {
            SetText("Edit4", kind.left);
            SetText("Edit5", kind.right);
        } else {
            Click(kind.relationButton);
            SetText("Edit6", kind.left);
            SetText("Edit7", kind.right);
        }
        if (Chance(50)) {
            MouseClick(kind.equation ? "Button13" : "Button30");
        } else {
            QTest::keyClick(window.get(), kind.equation ? Qt::Key_F4 : Qt::Key_F5);
        }
    }

    // Presses the stop button at a random moment of the running scan, checking first that the
    // scan has locked its settings.
    void StopLater(QTimer& stop) {
        stop.setSingleShot(true);
        connect(&stop, &QTimer::timeout, window.get(), [this] {
            if (!solver->IsScanning() || Find<QGroupBox>("GroupBox11")->isEnabled() ||
                Find<QAbstractButton>("Button13")->isEnabled()) {
                Problem(QStringLiteral("the stop came while no locked scan ran"));
            }
            if (Chance(50)) {
                MouseClick("Button44");
            } else {
                Click("Button44");
            }
        });
        stop.start(random.bounded(MaxStopDelayMs));
    }

    void ExpectIdle(const QString& scan) {
        QVERIFY2(!solver->IsScanning(), qPrintable(scan));
        for (const char* name : {"GroupBox11", "GroupBox12", "GroupBox13", "GroupBox14", "Button13",
                                 "Button30", "Button31", "Button32", "Button33", "Button34"}) {
            QVERIFY2(Find<QWidget>(name)->isEnabled(), qPrintable(scan + ": " + name));
        }
        QVERIFY2(Find<QAction>("Action7")->isEnabled() && Find<QAction>("Action8")->isEnabled(),
                 qPrintable(scan));
    }

    // One scan of a random kind, stopped or run to its end, and its answer checked.
    void ScanOnce(int number, bool stopped) {
        const int first = number % 2 == 0 ? 0 : 2;  // equations and inequalities alternate
        const int count = number % 2 == 0 ? 2 : 3;
        const ScanKind& kind = ScanKinds[first + random.bounded(count)];
        const Grid& grid = stopped ? StoppedGrid : FinishedGrid;
        const QString scan = QStringLiteral("scan %1 (%2, %3)")
                                 .arg(number)
                                 .arg(QString::fromLatin1(kind.behaviour))
                                 .arg(stopped ? "stopped" : "finished");
        ChooseGrid(grid);
        QCOMPARE(Text("Label6"), QString::number(grid.VariantCount()));

        QTimer stop;
        if (stopped) {
            StopLater(stop);
        }
        StartScan(kind);
        QVERIFY2(!stop.isActive(), qPrintable(scan + ": ended before its stop"));
        ExpectIdle(scan);

        const QString memo = Find<QPlainTextEdit>("Memo2")->toPlainText();
        const QString complete = kind.answer(grid);
        if (stopped) {
            QVERIFY2(Text("Label30") != "0", qPrintable(scan + ": ran to its end"));
            QVERIFY2(IsStoppedAnswer(memo, complete, Text("Label29")),
                     qPrintable(scan + ": " + memo.left(200) + " at " + Text("Label29")));
            ++stops;
        } else {
            QCOMPARE(memo, complete);
            QCOMPARE(Text("Label29"), grid.Text(grid.High));
            QCOMPARE(Text("Label30"), QStringLiteral("0"));
        }
        ++scans;
        QVERIFY2(problems.isEmpty(), qPrintable(scan + ": " + problems.join("; ")));
        QVERIFY2(sink.errors.isEmpty(), qPrintable(scan + ": " + sink.errors.join("; ")));
        QVERIFY2(sink.messages.isEmpty(), qPrintable(scan + ": " + sink.messages.join("; ")));
    }

    // The next interleaved command, at a random moment; one that comes while another runs
    // (from inside a graph's trace) waits for the next turn, so each command's outcome is known.
    void InterleaveNext() {
        if (busy) {
            return;
        }
        busy = true;
        const std::function<void()> commands[] = {
            [this] { SolveExpression(); },
            [this] { functions.size() < MaxFunctions ? CreateFunction() : DeleteFunction(); },
            [this] { functions.empty() ? CreateFunction() : DeleteFunction(); },
            [this] { FilledGraphs() < 12 ? AddGraph() : DeleteGraph(); },
            [this] { FilledGraphs() == 0 ? AddGraph() : DeleteGraph(); },
            [this] {
                otherFunctions.size() < MaxFunctions ? CreateOtherFunction()
                                                     : DeleteOtherFunction();
            },
            [this] { otherFunctions.empty() ? CreateOtherFunction() : DeleteOtherFunction(); },
            [this] { ReopenOther(); },
        };
        commands[random.bounded(int(std::size(commands)))]();
        busy = false;
        interleave.start(1 + random.bounded(MaxInterleaveDelayMs));
    }

    void SolveExpression() {
        std::vector<std::pair<QString, QString>> cases = {
            {"2*3+1", "7"},
            {"1/0", "нельзя делить на ноль"},
            {"(2", "не хватает скобки \")\""},
            {"sqr(16)-1", "3"},
        };
        if (!functions.empty()) {
            const auto made = std::next(functions.begin(), random.bounded(int(functions.size())));
            cases.emplace_back(made->first + "(2)", QString::number(made->second + 2));
        }
        if (!deletedFunction.isEmpty() && !functions.contains(deletedFunction)) {
            cases.emplace_back(deletedFunction + "(2)", "замечин неизвестный оператор");
        }
        const auto& [expression, expected] = cases[random.bounded(int(cases.size()))];
        SetText(ExpressionEdit, expression);
        if (Chance(50)) {
            QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
        } else {
            Click(SolveExpressionButton);
        }
        const QString answer = Find<QLineEdit>(AnswerEdit)->text();
        if (answer != expected) {
            Problem(expression + " gave " + answer + ", not " + expected);
        }
        ++solves;
    }

    void CreateFunction() { CreateFunctionIn(*window, functions, QStringLiteral("fn")); }

    void DeleteFunction() { deletedFunction = DeleteFunctionIn(*window, functions); }

    void CreateOtherFunction() { CreateFunctionIn(*other, otherFunctions, QStringLiteral("gn")); }

    void DeleteOtherFunction() { DeleteFunctionIn(*other, otherFunctions); }

    // Makes a function in one of the windows; the windows' names differ in their prefix.
    void CreateFunctionIn(MainWindow& form, std::map<QString, int>& madeThere,
                          const QString& prefix) {
        ++made;
        // Names of letters only, apart from every built-in: "fnb", "fnc", … "fnz", "fnba", …
        QString name;
        for (int n = made; n > 0; n /= 26) {
            name.prepend(QChar('a' + n % 26));
        }
        name.prepend(prefix);
        tsifrant::Find<QLineEdit>(form, FunctionNameEdit)->setText(name);
        tsifrant::Find<QLineEdit>(form, FunctionFormulaEdit)
            ->setText(QStringLiteral("#+%1").arg(made));
        tsifrant::Find<QLineEdit>(form, FirstLimitEdit)->setText(QStringLiteral("0"));
        // 2 lies in the range of either kind: 0 <= 2 <= 2, and not 0 < 2 < 2.
        tsifrant::Find<QLineEdit>(form, SecondLimitEdit)->setText(QStringLiteral("2"));
        tsifrant::Find<QAbstractButton>(form, Chance(50) ? "RadioButton24" : "RadioButton25")
            ->click();
        tsifrant::Find<QAbstractButton>(form, CreateFunctionButton)->click();
        if (tsifrant::Find<QListWidget>(form, CreatedList)
                ->findItems(name, Qt::MatchExactly)
                .size() != 1) {
            Problem(name + " was not made");
        }
        madeThere[name] = made;
    }

    // Deletes one of a window's functions and gives its name.
    QString DeleteFunctionIn(MainWindow& form, std::map<QString, int>& madeThere) {
        const auto doomed = std::next(madeThere.begin(), random.bounded(int(madeThere.size())));
        const QString name = doomed->first;
        auto* list = tsifrant::Find<QListWidget>(form, CreatedList);
        const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
        if (items.size() != 1) {
            Problem(name + " is not listed");
            return {};
        }
        list->setCurrentItem(items.front());
        tsifrant::Find<QAbstractButton>(form, DeleteFunctionButton)->click();
        if (!list->findItems(name, Qt::MatchExactly).isEmpty()) {
            Problem(name + " was not deleted");
        }
        madeThere.erase(doomed);
        ++deletedFunctions;
        return name;
    }

    // The second window on the same data folder. It opens listing what the file holds; the
    // first window has not saved yet, so that is just what the second window's predecessors
    // saved.
    void OpenOther() {
        // Not shown: the first window keeps the keys that start its scans.
        other = std::make_unique<MainWindow>(sink, [](const QUrl&) {});
        QStringList listed;
        const auto* list = tsifrant::Find<QListWidget>(*other, CreatedList);
        for (int row = 0; row < list->count(); ++row) {
            listed << list->item(row)->text();
        }
        QStringList expected;
        for (const auto& [name, number] : otherFunctions) {
            expected << name;
        }
        if (listed != expected) {
            Problem("the second window opened with " + listed.join(' ') + ", not " +
                    expected.join(' '));
        }
    }

    void CloseOther() {
        if (!other->close()) {
            Problem(QStringLiteral("the second window did not close"));
        }
        other.reset();
        ++othersClosed;
    }

    void ReopenOther() {
        CloseOther();
        OpenOther();
    }

    int FilledGraphs() {
        int filled = 0;
        for (const auto& slot : graphs->Plot().Graphs.Slots) {
            filled += slot.FormulaText.empty() ? 0 : 1;
        }
        return filled;
    }

    void AddGraph() {
        const QString formulas[] = {"#", "#^2", "1/#", "sqr(#)", "int(#)"};
        const int before = FilledGraphs();
        SetText("Edit1", formulas[random.bounded(5)]);
        if (Chance(50)) {
            Click("Button1");
        } else {
            QTest::keyClick(window.get(), Qt::Key_F2);
        }
        if (FilledGraphs() != before + 1) {
            Problem(QStringLiteral("a graph was not added to %1").arg(before));
        }
        ++graphsAdded;
    }

    void DeleteGraph() {
        const int before = FilledGraphs();
        int line = 1 + random.bounded(12);
        while (graphs->Plot().Graphs.Slots[line - 1].FormulaText.empty()) {
            line = line % 12 + 1;
        }
        Find<QListWidget>("ListBox1")->setCurrentRow(line);
        Click("Button7");
        if (FilledGraphs() != before - 1) {
            Problem(QStringLiteral("the graph of line %1 was not deleted").arg(line));
        }
        ++graphsDeleted;
    }

    // Closes the window from inside a long scan: the close waits for the scan to stop.
    void CloseDuringScan() {
        interleave.stop();
        Find<QTabWidget>("PageControl1")->setCurrentWidget(solver);
        ChooseGrid(StoppedGrid);
        QTimer::singleShot(random.bounded(MaxStopDelayMs), window.get(), [this] {
            if (!window->close() && solver->IsScanning()) {
                closeWaited = true;
            }
        });
        StartScan(ScanKinds[1]);
        QVERIFY(closeWaited);
        QVERIFY2(Text("Label30") != "0", "the scan ran to its end");
        QTRY_VERIFY(!window->isVisible());
        QVERIFY2(sink.errors.isEmpty(), qPrintable(sink.errors.join("; ")));
    }

    static constexpr int MaxStopDelayMs = 300;
    static constexpr int MaxInterleaveDelayMs = 40;
    static constexpr std::size_t MaxFunctions = 12;

    RecordingSink sink;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<MainWindow> other;  // a second window on the same data folder
    SolverPage* solver = nullptr;
    GraphPage* graphs = nullptr;
    QRandomGenerator random;
    QTimer interleave;
    bool busy = false;
    bool closeWaited = false;
    QStringList problems;
    std::map<QString, int> functions;       // name → the number its formula adds
    std::map<QString, int> otherFunctions;  // the same for the second window
    QString deletedFunction;
    int made = 0;
    int scans = 0;
    int stops = 0;
    int solves = 0;
    int graphsAdded = 0;
    int graphsDeleted = 0;
    int deletedFunctions = 0;
    int othersClosed = 0;

  private slots:
    // Scans stopped and finished, with expression solves, graphs and functions made and removed
    // in between and from inside the scans, and functions made and removed in a second window on
    // the same data folder, closed and opened again now and then; then the window closed during
    // a scan, and the second window closed before or after it. The file keeps the functions of
    // both.
    void soak() {
        const int total = EnvironmentNumber("SOAK_SCANS", 20);
        const auto seed = quint32(
            EnvironmentNumber("SOAK_SEED", int(QRandomGenerator::global()->generate() >> 1)));
        random.seed(seed);
        qInfo("soak: %d scans, seed %u", total, seed);
        QElapsedTimer clock;
        clock.start();

        window = std::make_unique<MainWindow>(sink, [](const QUrl&) {});
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        solver = Find<SolverPage>(SolverTab);
        graphs = Find<GraphPage>(GraphsTab);
        OpenOther();
        Find<QTabWidget>("PageControl1")->setCurrentWidget(solver);
        interleave.setSingleShot(true);
        connect(&interleave, &QTimer::timeout, this, &SoakTest::InterleaveNext);
        interleave.start(1);

        // Two of every three scans are stopped, in a random order.
        QList<bool> stopped(total, false);
        for (int n = 0; n < total * 2 / 3; ++n) {
            stopped[n] = true;
        }
        std::shuffle(stopped.begin(), stopped.end(), random);
        for (int number = 0; number < total; ++number) {
            ScanOnce(number, stopped[number]);
            if (QTest::currentTestFailed()) {
                return;
            }
            QTest::qWait(random.bounded(20));
        }
        const bool otherClosesFirst = Chance(50);
        if (otherClosesFirst) {
            CloseOther();
        }
        CloseDuringScan();
        if (QTest::currentTestFailed()) {
            return;
        }
        if (!otherClosesFirst) {
            CloseOther();
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        QVERIFY2(sink.messages.isEmpty(), qPrintable(sink.messages.join("; ")));

        OperatorTable saved;
        const LoadResult loaded = LoadOperatorTable(saved, TestFunctionFile().toStdString());
        QVERIFY(loaded.Error.empty());
        std::set<QString> names;
        for (const OperatorEntry& entry : saved.Entries) {
            if (!entry.Name.empty()) {
                names.insert(QString::fromStdString(entry.Name) + " " +
                             QString::fromStdString(entry.Formula));
            }
        }
        std::set<QString> expected;
        for (const auto* madeThere : {&functions, &otherFunctions}) {
            for (const auto& [name, number] : *madeThere) {
                expected.insert(name + " #+" + QString::number(number));
            }
        }
        QCOMPARE(names, expected);
        window.reset();

        qInfo(
            "soak: %d scans (%d stopped) in %.1f s; %d expression solves, %d graphs added and "
            "%d deleted, %d functions made and %d deleted in two windows, the second closed %d "
            "times; the window closed during a scan",
            scans, stops, clock.elapsed() / 1000.0, solves, graphsAdded, graphsDeleted, made,
            deletedFunctions, othersClosed);
    }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
