// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_window.h"

#include <QFont>
#include <QFrame>
#include <QImageReader>
#include <QPixmap>
#include <functional>
#include <utility>

#include "clickable_label.h"
#include "control_naming.h"
#include "designed_palette.h"

namespace tsifrant {

namespace {

// Builds a small fixed-size dialog: a banner on top, two panels that share one place in the
// middle, and clickable labels below. The constructor makes the child widgets once, and afterwards
// ShowPanel just switches which panel is visible. Both Create...Panel methods have to run before
// ShowPanel, which dereferences the panel pointers they set. Clicks on the links and the banner go
// out through shellOpen_, while the button labels act on the dialog itself.
const QColor Aqua(0, 255, 255);
const QColor Blue(0, 0, 255);
const QColor Purple(128, 0, 128);
const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);
const QColor White(255, 255, 255);

// The size is in pixels rather than points, so the text keeps its proportion to the fixed pixel
// geometry whatever the screen's logical DPI.
QFont PixelFont(const QString& family, int pixels, bool bold = false) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The text colour is set after setPalette: the local palette was copied beforehand, and putting it
// back later would undo that colour.
void SetColours(QWidget& widget, const QColor& background, const QColor& text) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, background);
    widget.setPalette(palette);
    SetEnabledColour(widget, QPalette::WindowText, text);
    // A child label or frame does not paint its Window colour unless it fills its background;
    // without this the parent would show through.
    widget.setAutoFillBackground(true);
}

// Callers pass just the horizontal alignment, and the vertical centring is added here. The parent
// owns the label; the pointer is returned for further settings such as word wrap.
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                 const QColor& colour, const QRect& place, Qt::Alignment alignment) {
    auto* label = Named(new QLabel(text, parent), name, text);
    label->setFont(font);
    SetEnabledColour(*label, QPalette::WindowText, colour);
    label->setGeometry(place);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

}  // namespace

AboutWindow::AboutWindow(ShellOpener shellOpen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      shellOpen_(std::move(shellOpen)) {
    setObjectName(QStringLiteral("AboutFrm"));
    setWindowTitle(QStringLiteral("Информация"));
    // The children are placed at absolute pixel positions without a layout, so a resizable window
    // would not rearrange them.
    setFixedSize(279, 358);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
    // A window of its own takes no colours from the main window: it keeps the designed ones.
    setPalette(DesignedPalette());
    SetColours(*this, Aqua, Qt::black);

    auto* image = Named(new ClickableLabel(this), QStringLiteral("Image1"),
                        QStringLiteral("Цифрант"), QStringLiteral("Goto ") + ShownSiteAddress());
    // The banner is decoded here, once, from the copy that travels inside the program.
    QImageReader banner(QStringLiteral(":/banner.jpg"));
    image->setPixmap(QPixmap::fromImageReader(&banner));
    // The banner covers rows 0 to 105 and the panels start at row 104. They are made later and so
    // lie above it, hiding its last two rows.
    image->setGeometry(0, 0, 275, 106);
    image->setCursor(Qt::PointingHandCursor);
    image->ActAs(ClickableLabel::Role::Link);
    connect(image, &ClickableLabel::Clicked, this, [this] { shellOpen_(QUrl(SiteAddress())); });

    CreateProgramPanel();
    CreateFeedbackPanel();
    CreateButtonLabels();
    // Both panels have the same geometry; until one is hidden, the one made last would cover the
    // other.
    ShowPanel(AboutPanel::Program);
}

// The line breaks belong to the text, because Qt does not wrap a plain-text tool tip by itself.
QString AboutWindow::LicenceNotice() {
    return QStringLiteral(
        "Свободная программа: её можно распространять и изменять\n"
        "на условиях GNU General Public License версии 3\n"
        "или (по вашему выбору) любой более поздней версии.\n"
        "Без каких-либо гарантий.");
}

// It has no breaks of its own: the label that shows it wraps it to its width.
QString AboutWindow::ShortLicenceNotice() {
    return QStringLiteral(
        "Свободная программа по лицензии GNU General Public License версии 3 или более поздней; "
        "без каких-либо гарантий.");
}

// Each pair of backslashes in the literal is one in the string, so two are shown after the colon.
// This form is for reading; the click handlers build their QUrl from SiteAddress().
QString AboutWindow::ShownSiteAddress() {
    return QStringLiteral("http:\\\\") + QString::fromUtf8(TSIFRANT_SITE_HOST);
}

QString AboutWindow::SiteAddress() {
    return QStringLiteral("http://") + QString::fromUtf8(TSIFRANT_SITE_HOST);
}

QString AboutWindow::MailAddress() {
    return QString::fromUtf8(TSIFRANT_MAIL);
}

// Built on SiteAddress(), so a change of host reaches this address too.
QString AboutWindow::SupportAddress() {
    return SiteAddress() + QStringLiteral("/Information.cgi?type=support");
}

// The panel is chosen before exec(), which blocks in its own event loop until the dialog closes.
// The same window is shown again later, so without this choice it would open on the panel last
// used.
void AboutWindow::ShowAboutWindow(AboutPanel panel) {
    ShowPanel(panel);
    exec();
}

// Both panels are compared with the same value, so showing one hides the other. A new AboutPanel
// value needs a line here, or it would leave the middle of the window empty.
void AboutWindow::ShowPanel(AboutPanel panel) {
    programPanel_->setVisible(panel == AboutPanel::Program);
    feedbackPanel_->setVisible(panel == AboutPanel::Feedback);
}

void AboutWindow::CreateButtonLabels() {
    struct ButtonLabel {
        const char* name;
        QString caption;
        int top;
        QColor hover;
        std::function<void()> click;
    };
    // The first two entries switch panels in the open window; the third calls reject(), which ends
    // the loop that ShowAboutWindow waits in.
    const ButtonLabel buttons[] = {
        {"Label1", QStringLiteral("О программе"), 280, Purple,
         [this] { ShowPanel(AboutPanel::Program); }},
        {"Label2", QStringLiteral("Обратная связь"), 304, Purple,
         [this] { ShowPanel(AboutPanel::Feedback); }},
        {"Label3", QStringLiteral("Закрыть"), 328, Red, [this] { reject(); }},
    };
    for (const ButtonLabel& button : buttons) {
        auto* label = Named(new ClickableLabel(button.caption, this), button.name, button.caption);
        // Tops 24 pixels apart and a height of 17 leave 7 pixels between neighbours: the first
        // label ends at 297 and the next starts at 304.
        label->setGeometry(0, button.top, 289, 17);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(PixelFont(QStringLiteral("Arial"), 13, true));
        label->setCursor(Qt::PointingHandCursor);
        label->ActAs(ClickableLabel::Role::Button);
        SetColours(*label, Blue, Yellow);
        // Copied out of the table, which is local to this method and gone by the time the pointer
        // enters the label.
        const QColor hover = button.hover;
        // The label is also the connection's context, so the captured pointer cannot outlive it.
        connect(label, &ClickableLabel::Entered, label,
                [label, hover] { SetColours(*label, hover, Yellow); });
        connect(label, &ClickableLabel::Left, label, [label] { SetColours(*label, Blue, Yellow); });
        connect(label, &ClickableLabel::Clicked, this, button.click);
    }
}

void AboutWindow::CreateProgramPanel() {
    // The licence is the panel's hint, over any of its lines, and its last lines as well.
    programPanel_ = Named(new QFrame(this), QStringLiteral("Panel1"), QStringLiteral("О программе"),
                          LicenceNotice());
    programPanel_->setGeometry(0, 104, 281, 169);
    programPanel_->setFrameShape(QFrame::NoFrame);
    SetColours(*programPanel_, Aqua, Qt::black);

    struct Line {
        const char* titleName;
        QString title;
        const char* valueName;
        QString value;
        int height;  // the developer's name may take two lines
    };
    const Line lines[] = {
        {"Label4", QStringLiteral("Программа:"), "Label5", QStringLiteral("\"Цифрант\""), 22},
        {"Label6", QStringLiteral("Версия:"), "Label7", QStringLiteral(TSIFRANT_VERSION), 22},
        {"Label8", QStringLiteral("Главный разработчик:"), "Label9",
         QString::fromUtf8(TSIFRANT_DEVELOPER), 30},
        {"Label10", QStringLiteral("Дата создания:"), "Label13", QStringLiteral("29.03.2004"), 22},
        {"Label11", QStringLiteral("Последние обновление:"), "Label12",
         QStringLiteral("06.02.2007"), 22},
    };
    const QFont titleFont = PixelFont(QStringLiteral("Times New Roman"), 16);
    const QFont valueFont = PixelFont(QStringLiteral("MS Sans Serif"), 11);
    // The rows start at 4, 26, 48, 78 and 100, as the third is 30 high and the others 22; after
    // the loop top is 122.
    int top = 4;
    for (const Line& line : lines) {
        AddLabel(programPanel_, line.titleName, line.title, titleFont, White,
                 QRect(6, top, 168, line.height), Qt::AlignLeft);
        QLabel* value = AddLabel(programPanel_, line.valueName, line.value, valueFont, Blue,
                                 QRect(174, top, 100, line.height), Qt::AlignRight);
        value->setWordWrap(true);
        top += line.height;
    }
    // The licence takes what the rows leave: with top at 122 it starts at 124 and is 169 - 122 - 3
    // = 44 high, ending at 168 in a panel of 169. Another row would shrink it by that row's
    // height.
    QLabel* licence = AddLabel(programPanel_, "licenceText", ShortLicenceNotice(), valueFont,
                               Qt::black, QRect(6, top + 2, 270, 169 - top - 3), Qt::AlignLeft);
    licence->setWordWrap(true);
    licence->setAccessibleDescription(LicenceNotice());
}

// Gives the link its look and place but no target: the caller connects Clicked. The top is counted
// from the panel's edge, not the window's.
ClickableLabel* AboutWindow::AddLink(QWidget* panel, const QString& name, const QString& text,
                                     const QString& family, int top) {
    auto* link = Named(new ClickableLabel(text, panel), name, text);
    QFont font = PixelFont(family, 11);
    font.setUnderline(true);
    link->setFont(font);
    SetEnabledColour(*link, QPalette::WindowText, Blue);
    link->setGeometry(10, top, 265, 18);
    link->setCursor(Qt::PointingHandCursor);
    link->ActAs(ClickableLabel::Role::Link);
    return link;
}

void AboutWindow::CreateFeedbackPanel() {
    feedbackPanel_ =
        Named(new QFrame(this), QStringLiteral("Panel2"), QStringLiteral("Обратная связь"));
    feedbackPanel_->setGeometry(0, 104, 281, 169);
    feedbackPanel_->setFrameShape(QFrame::NoFrame);
    SetColours(*feedbackPanel_, Aqua, Qt::black);

    const QFont titleFont = PixelFont(QStringLiteral("Times New Roman"), 15);
    // One box is shifted down for the titles. With tops at 8 and 52 and a height of 22, the first
    // two end at 30 and 74, just where their links begin.
    const QRect titleBox(6, 0, 270, 22);
    AddLabel(feedbackPanel_, "Label14", QStringLiteral("Сайт программы:"), titleFont, White,
             titleBox.translated(0, 8), Qt::AlignLeft);
    AddLabel(feedbackPanel_, "Label16", QStringLiteral("Написать автору:"), titleFont, White,
             titleBox.translated(0, 52), Qt::AlignLeft);
    AddLabel(feedbackPanel_, "Label18", QStringLiteral("Вам понравилась программа???"), titleFont,
             White, titleBox.translated(0, 96), Qt::AlignLeft);
    AddLabel(feedbackPanel_, "Label19", QStringLiteral("Вы поддержать проэкт по адресу"), titleFont,
             White, titleBox.translated(0, 118), Qt::AlignLeft);

    // The site link keeps its written form with backslashes, which only the Windows shell
    // understands; it opens the same site by its proper address.
    connect(AddLink(feedbackPanel_, QStringLiteral("Label15"), ShownSiteAddress(),
                    QStringLiteral("Arial"), 30),
            &ClickableLabel::Clicked, this, [this] { shellOpen_(QUrl(SiteAddress())); });
    connect(AddLink(feedbackPanel_, QStringLiteral("Label17"), MailAddress(),
                    QStringLiteral("Arial"), 74),
            &ClickableLabel::Clicked, this,
            [this] { shellOpen_(QUrl(QStringLiteral("mailto:") + MailAddress())); });
    // The support address is longer than the window is wide; it goes on on a second line.
    ClickableLabel* support = AddLink(feedbackPanel_, QStringLiteral("Label22"), SupportAddress(),
                                      QStringLiteral("MS Sans Serif"), 142);
    support->setWordWrap(true);
    // Doubles the 18 pixels that AddLink gave, to 36, so it has to come after that call.
    support->resize(support->width(), 2 * support->height());
    // Top alignment keeps the first line of the address close under its title instead of centring
    // the text in the taller box.
    support->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(support, &ClickableLabel::Clicked, this,
            [this] { shellOpen_(QUrl(SupportAddress())); });
}

}  // namespace tsifrant
