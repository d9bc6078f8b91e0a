// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it is drawn: every caption and control whole, with and without a window
// manager's frame, the plot picture never covered, disabled controls grey, and the designed
// colours kept on a dark desktop.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "about_window.h"
#include "application_setup.h"
#include "control_names.h"
#include "main_window.h"
#include "recording_sink.h"
#include "test_data_folder.h"
#include "window_test.h"

using namespace tsifrant;
using namespace tsifrant::controls;

namespace {

// A window manager's frame: borders and a title bar take this much of the outer size that
// each page sets, and the page's content has to fit what is left.
const QSize ManagerFrame(8, 40);

// Names a widget in a failure message, as in "Image1 in GroupBox2". A widget without a name goes
// by its class, and one without a parent leaves the end of the text empty.
QString Describe(const QWidget* widget) {
    QString name = widget->objectName();
    if (name.isEmpty()) {
        name = QString::fromLatin1(widget->metaObject()->className());
    }
    return name + QStringLiteral(" in ") +
           (widget->parentWidget() != nullptr ? widget->parentWidget()->objectName() : QString());
}

// The widget's rectangle in the coordinates of its top-level window, so that widgets with
// different parents can be compared. It is the full size, not cut by the edges of the parents.
QRect InWindow(const QWidget* widget) {
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// The width a single line of text takes in the widget's font.
int TextWidth(const QWidget* widget, const QString& text) {
    QString shown = text;
    // The ampersand marks the shortcut letter and is not drawn, so it must not add to the width.
    shown.remove(QLatin1Char('&'));
    return widget->fontMetrics().horizontalAdvance(shown);
}

// The height the letters of a text take in the widget's font.
int InkHeight(const QWidget* widget, const QString& text) {
    // Measures the drawn shapes and not the line height of the font: a text without descenders may
    // stand in a lower widget and still be whole.
    return widget->fontMetrics().tightBoundingRect(text).height();
}

// Where a widget's own text does not fit the room the style gives it, a fault.
QString TextFault(const QWidget* widget) {
    // The first kind that matches decides how the text is measured. An empty result means that it
    // fits, or that the widget is of a kind not measured here.
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        // A label that shows a picture has no text to cut.
        if (label->text().isEmpty() || !label->pixmap().isNull()) {
            return {};
        }
        // The room inside the label's frame, not its whole rectangle.
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            // A wrapped text can always be made narrower by more lines, so the question is whether
            // the lines needed at this width fit the height.
            return label->heightForWidth(room.width()) > room.height() ? QStringLiteral("wrapped")
                                                                       : QString();
        }
        if (TextWidth(label, label->text()) > room.width() ||
            InkHeight(label, label->text()) > room.height()) {
            return QStringLiteral("label");
        }
        return {};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->text().isEmpty()) {
            return {};
        }
        // The style is asked where it would put the caption, so borders and margins are taken off
        // as they are really drawn.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QRadioButton*>(button) != nullptr) {
            // For a radio button the style leaves out the room of the round mark beside the
            // caption.
            contents = QStyle::SE_RadioButtonContents;
        } else if (qobject_cast<const QToolButton*>(button) != nullptr) {
            // Tool buttons are measured by width alone, with two pixels kept free on each side: a
            // button 40 wide has 36 for its text.
            const QRect room = button->rect().adjusted(2, 2, -2, -2);
            return TextWidth(button, button->text()) > room.width() ? QStringLiteral("tool button")
                                                                    : QString();
        }
        const QRect room = button->style()->subElementRect(contents, &option, button);
        if (TextWidth(button, button->text()) > room.width() ||
            InkHeight(button, button->text()) > room.height()) {
            return QStringLiteral("button");
        }
        return {};
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        // Keeps four pixels free on the left and right, so a group 100 wide may carry a title of
        // up to 92.
        const QRect room = group->rect().adjusted(4, 0, -4, 0);
        return TextWidth(group, group->title()) > room.width() ? QStringLiteral("group title")
                                                               : QString();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        // A long text scrolls inside an edit field and is no fault. A field lower than its minimum
        // hint would cut the letters.
        return edit->minimumSizeHint().height() > edit->height() ? QStringLiteral("edit height")
                                                                 : QString();
    }
    if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            // Hidden tabs are passed over. Eight pixels of a tab's width are kept free, so a tab
            // 60 wide has room for 52.
            if (tabs->isTabVisible(i) &&
                TextWidth(tabs, tabs->tabText(i)) > tabs->tabRect(i).width() - 8) {
                return QStringLiteral("tab ") + tabs->tabText(i);
            }
        }
    }
    return {};
}

// Every fault of the shown widgets under root: a text cut by its widget's edges, a widget
// cut by its parent's edges, and two neighbours that cover each other.
QStringList LayoutFaults(QWidget* root) {
    QStringList faults;
    QList<QWidget*> shown;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // isVisible() also asks the ancestors, so the controls of pages not shown are left out,
        // and the page to be checked has to be shown first. Dialogs are windows of their own and
        // are left out too, as are Qt's internal widgets.
        if (widget->isVisible() && !widget->isWindow() &&
            !widget->objectName().startsWith(QStringLiteral("qt_"))) {
            shown << widget;
        }
    }
    for (const QWidget* widget : shown) {
        if (const QString fault = TextFault(widget); !fault.isEmpty()) {
            faults << QStringLiteral("%1 cut (%2)").arg(Describe(widget), fault);
        }
        // Widgets placed by a layout stay inside their parent; placed by hand, they stand
        // where they are put.
        const QWidget* parent = widget->parentWidget();
        // A shown widget that is not a window has a parent, so the pointer needs no check.
        if (parent->layout() != nullptr && !parent->rect().contains(widget->geometry())) {
            faults << QStringLiteral("%1 outside its parent").arg(Describe(widget));
        }
    }
    for (const QWidget* one : shown) {
        if (one->parentWidget()->layout() == nullptr) {
            continue;
        }
        for (const QWidget* other : shown) {
            // Ordering the pointers takes each pair once and never a widget with itself. Geometry
            // is relative to the parent, so just siblings can be compared this way. Widgets that
            // merely touch do not intersect: one at x 0 and 10 wide leaves x 10 free for the next.
            if (one < other && one->parentWidget() == other->parentWidget() &&
                one->geometry().intersects(other->geometry())) {
                faults << QStringLiteral("%1 covers %2").arg(Describe(one), Describe(other));
            }
        }
    }
    return faults;
}

// A desktop's dark theme, as a platform theme would hand it to the application.
QPalette DarkPalette() {
    QPalette dark;
    const QColor window(53, 53, 53);
    for (const auto& [role, colour] : std::initializer_list<std::pair<QPalette::ColorRole, QColor>>{
             {QPalette::Window, window},
             {QPalette::WindowText, Qt::white},
             {QPalette::Base, QColor(35, 35, 35)},
             {QPalette::AlternateBase, window},
             {QPalette::Text, Qt::white},
             {QPalette::Button, window},
             {QPalette::ButtonText, Qt::white},
             {QPalette::Highlight, QColor(42, 130, 218)},
             {QPalette::HighlightedText, Qt::black},
             {QPalette::Light, QColor(80, 80, 80)},
             {QPalette::Midlight, QColor(70, 70, 70)},
             {QPalette::Mid, QColor(40, 40, 40)},
             {QPalette::Dark, QColor(25, 25, 25)},
             {QPalette::Shadow, Qt::black},
             {QPalette::PlaceholderText, QColor(150, 150, 150)},
         }) {
        // Without a colour group setColor() sets active, inactive and disabled alike, so the
        // disabled colours are dark as well.
        dark.setColor(role, colour);
    }
    return dark;
}

// The order matters: Colours() lists the colours in it, and the test of the dark desktop picks
// them by index, with 0 for Window, 1 for WindowText, 2 for Base and 4 for Button. Add new roles
// at the end.
const QPalette::ColorRole DesignedRoles[] = {
    QPalette::Window,        QPalette::WindowText, QPalette::Base,      QPalette::Text,
    QPalette::Button,        QPalette::ButtonText, QPalette::Highlight, QPalette::HighlightedText,
    QPalette::AlternateBase, QPalette::Light,      QPalette::Mid,       QPalette::Dark,
};

// The colours each named widget is drawn with.
QMap<QString, QList<QColor>> Colours(const QWidget& window) {
    QMap<QString, QList<QColor>> colours;
    // findChildren() does not return the window itself, so it is put in first.
    QList<const QWidget*> widgets{&window};
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        widgets << child;
    }
    for (const QWidget* widget : widgets) {
        // Without a name there is nothing by which to find the same widget in a second window.
        if (widget->objectName().isEmpty()) {
            continue;
        }
        // Widgets that share a name add to one list. Each widget gives 24 colours, the 12 active
        // ones first and then the 12 disabled, so index 12 is the first disabled colour.
        QList<QColor>& list = colours[widget->objectName()];
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
            for (const QPalette::ColorRole role : DesignedRoles) {
                list << widget->palette().color(group, role);
            }
        }
    }
    return colours;
}

}  // namespace

class WindowLookTest : public WindowTest {
    Q_OBJECT

  private:
    std::unique_ptr<MainWindow> Start() { return StartWindow(sink); }

    // Shows a page; with a frame, the window's content gets what a window manager leaves of
    // the outer size.
    void ShowPage(MainWindow& window, const QString& page, bool framed) {
        auto* pages = Find<QTabWidget>(window, "PageControl1");
        pages->setCurrentWidget(pages->findChild<QWidget*>(page));
        if (framed) {
            // The size is read after the page has become current, because each page sets its own.
            // A window of 700 by 500 is left with 692 by 460.
            window.setFixedSize(window.size() - ManagerFrame);
        }
        // Layouts take up a new size through posted events, so positions read before these are
        // handled would be the old ones.
        QApplication::processEvents();
    }

    // StartWindow() needs a sink to report to. The tests of this class do not read it back.
    RecordingSink sink;

  private slots:
    // Nothing saved by an earlier test may change what the next window shows.
    void init() { RemoveDataFolder(); }

    void everythingIsWhole_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("pointsPanel");
        QTest::addColumn<bool>("framed");
        // Gives each of the five page states twice, plain and framed. The suffix keeps the row
        // names apart, which QTest needs to run one by name.
        for (const bool framed : {false, true}) {
            const char* frame = framed ? ", under a window manager" : "";
            QTest::addRow("Примеры%s", frame) << "TabSheet1" << false << framed;
            QTest::addRow("Графики%s", frame) << "TabSheet2" << false << framed;
            QTest::addRow("Графики with the points panel%s", frame)
                << "TabSheet2" << true << framed;
            QTest::addRow("Уравнения и неравенства%s", frame) << "TabSheet3" << false << framed;
            QTest::addRow("Создание компонента%s", frame) << "TabSheet4" << false << framed;
        }
    }

    void everythingIsWhole() {
        QFETCH(QString, page);
        QFETCH(bool, pointsPanel);
        QFETCH(bool, framed);
        const auto window = Start();
        // The panel is opened before the page is shown, so ShowPage() lays the page out with the
        // panel already in it.
        if (pointsPanel) {
            Find<QAction>(*window, "N15")->trigger();
        }
        ShowPage(*window, page, framed);
        // The faults are gathered first and told together, so one failed run names them all.
        const QStringList faults = LayoutFaults(window.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Under a dark widget style the keypad, the buttons and the check marks keep the designed
    // light look with navy text, and the tool bar shows all its buttons.
    void darkStyleKeepsTheDesignedLookAndTheWholeToolBar() {
        // The style belongs to the whole application, so its name is kept to bring it back at the
        // end.
        const QString before = QApplication::style()->name();
        QStyle* dark = QStyleFactory::create(QStringLiteral("Adwaita-Dark"));
        QVERIFY2(dark != nullptr, "the Adwaita-Dark style (adwaita-qt6) is not installed");
        QVERIFY(IsDarkStyle(*dark));
        // Shows that the check tells a light style from a dark one, since a function that always
        // said dark would pass the line before.
        QVERIFY(!IsDarkStyle(*QApplication::style()));
        // The application takes ownership of the style and deletes it when another is set, so the
        // pointer must not be used after the set-up below.
        QApplication::setStyle(dark);
        SetUpApplication(*qApp);
        QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
        {
            // The block ends the window before the former style comes back.
            const auto window = Start();
            for (const char* name : {"Button29", "button2", "fractionModeCheck"}) {
                auto* button = Find<QAbstractButton>(*window, name);
                // grab() draws the widget into a picture of its own, so it works for buttons on
                // pages not shown too.
                const QImage drawn = button->grab().toImage();
                // The background beside the caption, a few pixels in from the left edge.
                const QColor background = drawn.pixelColor(4, drawn.height() / 2);
                // Lightness runs from 0 to 255, and the grey of a dark theme lies far below this
                // bound.
                QVERIFY2(background.lightness() > 180, name);
            }
            auto* bar = Find<QWidget>(*window, "ActionToolBar1");
            // Qt makes the extension button itself and shows it when the tool bar is too narrow
            // for its buttons.
            for (const QToolButton* extension : bar->findChildren<QToolButton*>()) {
                QVERIFY2(extension->objectName() != QLatin1String("qt_toolbar_ext_button") ||
                             !extension->isVisible(),
                         "the tool bar hides buttons behind its extension");
            }
            const QWidget* last =
                qobject_cast<QToolBar*>(bar)->widgetForAction(Find<QAction>(*window, "Action8"));
            QVERIFY(last->isVisible());
        }
        QApplication::setStyle(before);
    }

    void aboutWindowIsWhole() {
        // Links are handed to the given function. This one does nothing, so the clicks below open
        // no browser.
        AboutWindow about([](const QUrl&) {});
        for (const char* panel : {"Label1", "Label2"}) {
            // Shown for each panel anew, because LayoutFaults() sees visible widgets alone: a
            // hidden window would give no faults and pass. Showing a window that is already shown
            // changes nothing.
            about.show();
            QTest::mouseClick(Find<QLabel>(about, panel), Qt::LeftButton);
            QApplication::processEvents();
            const QStringList faults = LayoutFaults(&about);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        }
    }

    void pictureIsNeverCovered_data() {
        QTest::addColumn<bool>("framed");
        QTest::newRow("no window manager") << false;
        QTest::newRow("under a window manager") << true;
    }

    void pictureIsNeverCovered() {
        QFETCH(bool, framed);
        const auto window = Start();
        ShowPage(*window, QString::fromLatin1(GraphsTab), framed);
        const auto* picture = Find<QWidget>(*window, "Image1");
        const auto* graphGroup = Find<QWidget>(*window, "GroupBox2");
        // Taken before the panel is opened, as the base for the shift measured at the end.
        const int groupWithoutPanel = InWindow(graphGroup).x();
        // The panel comes second, so it is still open when the shift and its width are measured
        // after the loop.
        for (const bool panel : {false, true}) {
            Find<QAction>(*window, panel ? "N15" : "N16")->trigger();
            ShowPage(*window, QString::fromLatin1(GraphsTab), framed);
            const QRect shown = InWindow(picture);
            QCOMPARE(shown.size(), QSize(400, 400));
            QVERIFY(window->rect().contains(shown));
            for (const QWidget* other : window->findChildren<QWidget*>()) {
                // The widgets that contain the picture naturally overlap it, and separate windows
                // have coordinates of their own. Both are left out.
                if (other->isVisible() && !other->isWindow() && other != picture &&
                    !other->isAncestorOf(picture)) {
                    QVERIFY2(!InWindow(other).intersects(shown), qPrintable(Describe(other)));
                }
            }
        }
        // Showing the panel moves the graph group by the panel's width.
        QCOMPARE(InWindow(graphGroup).x() - groupWithoutPanel, 146);
        // Ties the shift to the panel: if its width changes, both numbers have to change together.
        QCOMPARE(Find<QWidget>(*window, "GroupBox4")->width(), 146);
    }

    void disabledControlsAreGrey() {
        const auto window = Start();
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            for (const QPalette::ColorRole role :
                 {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
                const QColor enabled = widget->palette().color(QPalette::Active, role);
                const QColor disabled = widget->palette().color(QPalette::Disabled, role);
                // Only texts that are coloured when enabled can lose their colour. Black and grey
                // have a saturation of 0 and are passed over, while navy has 255.
                if (enabled.hsvSaturation() > 60) {
                    QVERIFY2(
                        disabled.hsvSaturation() < 30,
                        qPrintable(Describe(widget) + QStringLiteral(": coloured when disabled")));
                }
            }
        }
        // "Создать" is disabled at start and drawn without its navy text.
        auto* create = Find<QPushButton>(*window, CreateFunctionButton);
        // The button is drawn as on its own page, so that page is made current first.
        Find<QTabWidget>(*window, "PageControl1")
            ->setCurrentWidget(Find<QWidget>(*window, FunctionsTab));
        QVERIFY(!create->isEnabled());
        const QImage drawn = create->grab().toImage();
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                // Looks at the drawn pixels, since a style could ignore the palette. Navy, with a
                // saturation of 255 and a blue of 128, fails both halves, while greys pass by the
                // first and very dark pixels by the second.
                QVERIFY2(pixel.hsvSaturation() < 60 || pixel.blue() < 100,
                         qPrintable(QStringLiteral("navy pixel at %1,%2").arg(x).arg(y)));
            }
        }
    }

    void designedColoursOnADarkDesktop() {
        QMap<QString, QList<QColor>> light;
        {
            // The reference window is gone before the palettes change, so its colours are those of
            // the designed look alone.
            const auto window = Start();
            light = Colours(*window);
        }
        // A desktop theme gives the application a palette, and some kinds of widget palettes
        // of their own.
        const QPalette desktop = QApplication::palette();
        QApplication::setPalette(DarkPalette());
        const char* const themedKinds[] = {"QLineEdit",      "QPushButton", "QAbstractItemView",
                                           "QPlainTextEdit", "QMenuBar",    "QMenu",
                                           "QTabBar",        "QToolButton", "QGroupBox"};
        for (const char* kind : themedKinds) {
            // A palette given for a kind of widget goes before the application's, so a window that
            // set colours just for the application would still turn dark in these controls.
            QApplication::setPalette(DarkPalette(), kind);
        }
        QMap<QString, QList<QColor>> dark;
        QMap<QString, QList<QColor>> menus;
        {
            const auto window = Start();
            dark = Colours(*window);
            for (const QMenu* menu : window->findChildren<QMenu*>()) {
                if (menu->objectName().isEmpty()) {
                    continue;  // a menu of Qt's own
                }
                const QColor text = menu->palette().color(QPalette::Text);
                const QColor base = menu->palette().color(QPalette::Window);
                // The HSV value is the largest of the three channels, so below 100 the text is
                // dark in each of them. Menus are checked apart because they must stay light with
                // dark text, whatever their names.
                QVERIFY2(base.value() > 200 && text.value() < 100, qPrintable(menu->objectName()));
            }
            auto* about = window->findChild<AboutWindow*>();
            // The information window has a background of its own, while its buttons take the
            // colour of the main window, found at index 4.
            QCOMPARE(about->palette().color(QPalette::Window), QColor(0, 255, 255));
            QCOMPARE(about->palette().color(QPalette::Button), light["Form1"][4]);
        }
        // Undoes each of the palettes set above, so that the list of kinds serves both ways and
        // cannot fall out of step.
        for (const char* kind : themedKinds) {
            QApplication::setPalette(desktop, kind);
        }
        QApplication::setPalette(desktop);
        // Comes before the loop because dark[name] would quietly make an empty list for a missing
        // name.
        QCOMPARE(dark.keys(), light.keys());
        for (const QString& name : light.keys()) {
            QVERIFY2(dark[name] == light[name], qPrintable(name));
        }
        // The navy texts stay on light fields.
        const QList<QColor>& form = light["Form1"];
        // Equal colours in both windows could still be wrong in both, so the text, window and
        // field colours are compared with fixed values too.
        QCOMPARE(form[1], QColor(0, 0, 128));
        QCOMPARE(form[0], QColor(239, 239, 239));
        QCOMPARE(form[2], QColor(Qt::white));
    }
};

// Makes the application object that qApp stands for, then runs the private slots as tests.
QTEST_MAIN(WindowLookTest)
#include "window_look_test.moc"
