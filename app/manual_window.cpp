// SPDX-License-Identifier: GPL-3.0-or-later
#include "manual_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <iterator>

#include "control_naming.h"
#include "designed_palette.h"

namespace tsifrant {

namespace {

// Runs a manual viewer in which the text browser's source is the one record of the page shown. The
// contents list, the history buttons, ShowPage and FindNext all change that source, and its
// sourceChanged signal brings PageChanged in to set the title, clear the search note and move the
// list's selection. A static table gives both the rows of the list and the order in which a search
// walks on to further pages.
struct ManualPage {
    // The bare file name is the page's key: PageUrl builds its address from it, and list items and
    // ShownPage are compared with it.
    const char* file;
    QString title;
};

// The order here is the order of the list's rows and of the search across pages. A page left out
// can still be shown, but gets no row and is not searched.
const ManualPage ManualPages[] = {
    {"index.html", QStringLiteral("Содержание")},
    {"expression.html", QStringLiteral("Вкладка «Примеры»")},
    {"graphs.html", QStringLiteral("Вкладка «Графики»")},
    {"solvers.html", QStringLiteral("Вкладка «Уравнения и неравенства»")},
    {"functions.html", QStringLiteral("Вкладка «Создание компонента»")},
    {"builtins.html", QStringLiteral("Встроенные функции")},
    {"cli.html", QStringLiteral("tsifrant-cli")},
};

QUrl PageUrl(const QString& page) {
    return QUrl(QStringLiteral("qrc:/manual/") + page);
}

// The toolkit tells a plain widget that is a window as a "filler"; the manual is a window.
QAccessibleInterface* ManualWindowInterface(const QString& className, QObject* object) {
    // Qt asks a factory about other classes too; null leaves those to the other factories. A match
    // also makes the cast below valid.
    if (className != QLatin1String(ManualWindow::staticMetaObject.className())) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

// Whether a page of the manual holds the text, as the page's own search would find it.
bool PageHolds(const QString& page, const QString& wanted) {
    // QFile wants the ":/" form of a resource path, where the browser is given a "qrc:" URL for
    // the same file.
    QFile file(QStringLiteral(":/manual/") + page);
    if (!file.open(QIODevice::ReadOnly)) {
        // A page that can't be opened counts as not holding the text, so the search passes over
        // it.
        return false;
    }
    QTextDocument document;
    // Parsing the HTML first keeps tags and attributes from matching; only text the reader would
    // see is searched.
    document.setHtml(QString::fromUtf8(file.readAll()));
    return !document.find(wanted).isNull();
}

QToolButton* NewToolButton(const QString& name, const QString& caption, const QKeySequence& key) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    // The text goes before the shortcut, because setText on a button replaces its shortcut with
    // the one the text defines, or with none.
    button->setText(caption);
    button->setShortcut(key);
    button->setToolTip(
        QStringLiteral("%1 (%2)").arg(caption, key.toString(QKeySequence::NativeText)));
    button->setAccessibleName(caption);
    return button;
}

}  // namespace

ManualWindow::ManualWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    // The static initialiser runs once per process, so further manual windows don't install the
    // factory again.
    static const bool roleKnown = [] {
        QAccessible::installFactory(ManualWindowInterface);
        return true;
    }();
    static_cast<void>(roleKnown);
    setObjectName(QStringLiteral("ManualWindow"));
    setWindowTitle(QStringLiteral("Справка — Цифрант"));
    // The pages are drawn in light colours of their own: the window keeps the designed light
    // palette on any desktop theme, so that text on them stays readable.
    setPalette(DesignedPalette());
    resize(900, 640);

    contents_ = new QListWidget;
    contents_->setObjectName(QStringLiteral("manualContents"));
    contents_->setAccessibleName(QStringLiteral("Содержание"));
    for (const ManualPage& page : ManualPages) {
        auto* item = new QListWidgetItem(page.title, contents_);
        // The file name travels with the row, so a selection leads to its page without counting on
        // row numbers.
        item->setData(Qt::UserRole, QString::fromLatin1(page.file));
    }
    page_ = new QTextBrowser;
    page_->setObjectName(QStringLiteral("manualPage"));
    page_->setAccessibleName(QStringLiteral("Страница справки"));

    auto* back = NewToolButton(QStringLiteral("manualBack"), QStringLiteral("Назад"),
                               QKeySequence(QKeySequence::Back));
    auto* forward = NewToolButton(QStringLiteral("manualForward"), QStringLiteral("Вперёд"),
                                  QKeySequence(QKeySequence::Forward));
    auto* home = NewToolButton(QStringLiteral("manualHome"), QStringLiteral("Содержание"),
                               QKeySequence(Qt::ALT | Qt::Key_Home));
    // Both start disabled as there is no history yet; the browser's availability signals switch
    // them from then on.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QToolButton::clicked, page_, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, page_, &QTextBrowser::forward);
    connect(home, &QToolButton::clicked, this, [this] { ShowPage(QStringLiteral("index.html")); });
    connect(page_, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(page_, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);

    findField_ = new QLineEdit;
    findField_->setObjectName(QStringLiteral("manualFind"));
    findField_->setPlaceholderText(QStringLiteral("Найти в справке"));
    findField_->setAccessibleName(QStringLiteral("Найти в справке"));
    findField_->setClearButtonEnabled(true);
    NameClearButton(*findField_);
    auto* findNext = NewToolButton(QStringLiteral("manualFindNext"), QStringLiteral("Найти далее"),
                                   QKeySequence(QKeySequence::FindNext));
    findState_ = new QLabel;
    findState_->setObjectName(QStringLiteral("manualFindState"));
    connect(findField_, &QLineEdit::returnPressed, this, &ManualWindow::FindNext);
    connect(findNext, &QToolButton::clicked, this, &ManualWindow::FindNext);
    connect(findField_, &QLineEdit::textChanged, this, [this] {
        // A new search starts from the top of the page.
        page_->moveCursor(QTextCursor::Start);
        findState_->clear();
    });
    auto* findKey = new QAction(this);
    findKey->setShortcut(QKeySequence::Find);
    connect(findKey, &QAction::triggered, this, [this] {
        findField_->setFocus(Qt::ShortcutFocusReason);
        findField_->selectAll();
    });
    // The action has no button or menu, so its shortcut works only because it is added to the
    // window.
    addAction(findKey);
    auto* closeKey = new QAction(this);
    closeKey->setShortcut(QKeySequence(Qt::Key_Escape));
    closeKey->setShortcutContext(Qt::WindowShortcut);
    connect(closeKey, &QAction::triggered, this, &QWidget::close);
    addAction(closeKey);

    auto* tools = new QHBoxLayout;
    tools->addWidget(back);
    tools->addWidget(forward);
    tools->addWidget(home);
    tools->addSpacing(16);
    tools->addWidget(findField_, 1);
    tools->addWidget(findNext);
    tools->addWidget(findState_);

    auto* splitter = new QSplitter;
    splitter->addWidget(contents_);
    splitter->addWidget(page_);
    splitter->setStretchFactor(1, 1);
    // The two widths add up to the window's initial 900; on resizing, the stretch factor gives the
    // extra width to the page.
    splitter->setSizes({270, 630});

    // The widgets above were made without a parent; this layout makes them children of the window,
    // which then deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(splitter, 1);

    connect(page_, &QTextBrowser::sourceChanged, this, &ManualWindow::PageChanged);
    connect(contents_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // The item is null when no row is current. The comparison avoids loading a page that is
        // already shown.
        if (item != nullptr && item->data(Qt::UserRole).toString() != ShownPage()) {
            page_->setSource(PageUrl(item->data(Qt::UserRole).toString()));
        }
    });
    // Loaded after the connections are made, so that PageChanged also sets the title and selects
    // the row for this first page.
    page_->setSource(PageUrl(QStringLiteral("index.html")));
}

void ManualWindow::ShowPage(const QString& page) {
    // A page already shown isn't loaded again, so the reader keeps the place in it.
    if (page != ShownPage()) {
        page_->setSource(PageUrl(page));
    }
    show();
    raise();
    activateWindow();
}

QString ManualWindow::ShownPage() const {
    return page_->source().fileName();
}

bool ManualWindow::FindNext() {
    const QString wanted = findField_->text();
    if (wanted.isEmpty()) {
        return false;
    }
    // The browser searches on from its text cursor, so repeated calls step through the matches of
    // one page.
    bool found = page_->find(wanted);
    // Past the page's last match: the next page that holds the text, in the contents' order,
    // and at last this page again from the top.
    const int count = static_cast<int>(std::size(ManualPages));
    // If the shown page isn't in the table, this ends equal to count, and the walk below begins at
    // entry 1 and ends at entry 0.
    int shown = 0;
    while (shown < count && QLatin1String(ManualPages[shown].file) != ShownPage()) {
        ++shown;
    }
    // With 7 pages and entry 4 shown, the steps visit 5, 6, 0, 1, 2, 3 and finally 4 again, the
    // remainder wrapping the index.
    for (int step = 1; !found && step <= count; ++step) {
        const QString next = QString::fromLatin1(ManualPages[(shown + step) % count].file);
        // Pages are tested off screen first, so those without a match neither flash by nor enter
        // the history. The last step skips the test, since the search on the page itself gives the
        // answer.
        if (step < count && !PageHolds(next, wanted)) {
            continue;
        }
        if (next != ShownPage()) {
            page_->setSource(PageUrl(next));
        }
        // Needed above all when the walk returns to the same page: its cursor still stands at the
        // last match, and a search from there would miss the earlier ones.
        page_->moveCursor(QTextCursor::Start);
        found = page_->find(wanted);
    }
    // Set last because loading a page runs PageChanged, which clears this label.
    findState_->setText(found ? QString() : QStringLiteral("Не найдено"));
    return found;
}

// Runs for every change of source, whether from a link, the history, the list or a search, so
// title and list can't fall behind the page.
void ManualWindow::PageChanged(const QUrl& source) {
    // The contents page is the manual itself; any other page comes first in the title.
    const QString manual = QStringLiteral("Справка — Цифрант");
    setWindowTitle(source.fileName() == QStringLiteral("index.html")
                       ? manual
                       : QStringLiteral("%1 — %2").arg(page_->documentTitle(), manual));
    findState_->clear();
    for (int row = 0; row < contents_->count(); ++row) {
        if (contents_->item(row)->data(Qt::UserRole).toString() == source.fileName()) {
            // Without the blocker, selecting the row would signal currentItemChanged back into the
            // handler that loads pages. A page with no row leaves the selection as it was.
            const QSignalBlocker quiet(contents_);
            contents_->setCurrentRow(row);
        }
    }
}

}  // namespace tsifrant
