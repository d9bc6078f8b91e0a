// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "main_window.h"
#include "recording_sink.h"
#include "test_data_folder.h"
#include "window_test.h"

using namespace tsifrant;

namespace {

// A picture drawn at the given size: not blank, and with more than one colour in it.
bool IsDrawn(const QIcon& icon, int size) {
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    if (image.size() != QSize(size, size)) {
        return false;
    }
    QSet<QRgb> colours;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    return colours.size() > 2;
}

}  // namespace

// The tool bar, the graph page's buttons and the program's icon show pictures of their own,
// drawn crisp at any size from their SVG.
class PicturesTest : public WindowTest {
    Q_OBJECT

  private slots:
    void toolBarAndGraphButtonsShowPictures() {
        RecordingSink sink;
        MainWindow window(sink, [](const QUrl&) {});
        auto* bar = window.findChild<QToolBar*>(QStringLiteral("ActionToolBar1"));
        QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
        int shown = 0;
        for (QAction* action : bar->actions()) {
            if (action->isSeparator() || !action->objectName().startsWith("Action")) {
                continue;
            }
            ++shown;
            QVERIFY2(IsDrawn(action->icon(), 32), qPrintable(action->objectName()));
            QVERIFY2(IsDrawn(action->icon(), 128), qPrintable(action->objectName()));
            // The hint stays that of the action.
            QCOMPARE(bar->widgetForAction(action)->toolTip(), action->toolTip());
        }
        QCOMPARE(shown, 9);
        for (const char* name :
             {"Button3", "Button4", "Button5", "Button6", "SpeedButton1", "SpeedButton2"}) {
            auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(name));
            QVERIFY2(IsDrawn(button->icon(), 16), name);
            QVERIFY2(button->text().isEmpty(), name);
        }
    }

    void programIconAtEverySize() {
        const QIcon scalable(QStringLiteral(":/tsifrant.svg"));
        QVERIFY(IsDrawn(scalable, 512));
        for (const int size : {16, 32, 48, 64, 128, 256}) {
            const QImage image(QStringLiteral(":/icons/%1x%1/tsifrant.png").arg(size));
            QCOMPARE(image.size(), QSize(size, size));
        }
    }
};

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
