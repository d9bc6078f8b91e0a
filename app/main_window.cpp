// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "about_window.h"
#include "big_graph_window.h"
#include "control_names.h"
#include "control_naming.h"
#include "derivative_page.h"
#include "designed_palette.h"
#include "expression_page.h"
#include "file_messages.h"
#include "file_save_lock.h"
#include "function_file_place.h"
#include "function_page.h"
#include "graph_page.h"
#include "guarded_handler.h"
#include "history_file.h"
#include "manual_window.h"
#include "menu_keys_style.h"
#include "picture_icon.h"
#include "solver_page.h"
#include "standard_error_sink.h"

namespace tsifrant {

namespace {

const QColor Navy(0, 0, 128);
const QColor SkyBlue(166, 202, 240);

// Tells which functions this window and another one on the same data folder both made.
QString MadeInBothMessage(const std::vector<std::string>& names) {
    QStringList quoted;
    for (const std::string& name : names) {
        quoted << QStringLiteral("«%1»").arg(QString::fromStdString(name));
    }
    return names.size() == 1 ? QStringLiteral(
                                   "Функция %1 создана и в другом окне программы; в файле "
                                   "сохранена функция этого окна.")
                                   .arg(quoted.front())
                             : QStringLiteral(
                                   "Функции %1 созданы и в другом окне программы; в файле "
                                   "сохранены функции этого окна.")
                                   .arg(quoted.join(QStringLiteral(", ")));
}

QString PathText(const std::filesystem::path& file) {
    return QFile::decodeName(QByteArray::fromStdString(file.string()));
}

// Tells that the file of functions is full: which functions did not fit and where they are.
QString NotFittedMessage(const SaveOutcome& outcome) {
    const QString keptIn = PathText(outcome.NotFittedKeptIn);
    if (outcome.NamesNotFitted.empty()) {
        return QStringLiteral(
                   "В файле функций больше %1 функций: функции сверх первых %1 (%2) "
                   "сохранены в файле «%3».")
            .arg(FunctionTableSize)
            .arg(outcome.RecordsNotFitted)
            .arg(keptIn);
    }
    QStringList quoted;
    for (const std::string& name : outcome.NamesNotFitted) {
        quoted << QStringLiteral("«%1»").arg(QString::fromStdString(name));
    }
    return QStringLiteral(
               "В файле функций уже %1 функций, и функции этого окна %2 в него не "
               "поместились. Они сохранены в файле «%3»; удалите ненужные функции и "
               "создайте их снова.")
        .arg(FunctionTableSize)
        .arg(quoted.join(QStringLiteral(", ")), keptIn);
}

// Tells at the start that the file holds more functions than the table takes.
QString NotLoadedMessage(std::size_t notLoaded) {
    return QStringLiteral(
               "В файле функций больше %1 функций: загружены первые %1, ещё %2 не "
               "загружены. При закрытии окна они будут сохранены в копии файла рядом "
               "с ним.")
        .arg(FunctionTableSize)
        .arg(notLoaded);
}

}  // namespace

MainWindow::MainWindow(MessageSink& messages, ShellOpener shellOpen, QWidget* parent)
    : QMainWindow(parent),
      messages_(messages),
      shellOpen_(std::move(shellOpen)),
      functionFile_(FunctionFilePath()),
      place_(QFileInfo(QFile::decodeName(functionFile_.Path().c_str())).dir()),
      settingsFile_(QFile::encodeName(SettingsFilePath()).toStdString()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Цифрант"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    setFont(font);
    // The designed colours on any desktop theme: navy text while enabled, grey when not.
    setPalette(DesignedPalette(Navy));

    CreatePages();
    CreateActions();
    CreateToolBar();
    CreateMenu();
    // Menus open in windows of their own, which take no colours from the main window.
    for (QMenu* menu : findChildren<QMenu*>()) {
        menu->setPalette(DesignedPalette());
    }
    SetStartValues();
    aboutWindow_ = new AboutWindow(shellOpen_, this);

    // Every key of the window acts wherever the focus is, edit fields included.
    qApp->installEventFilter(this);
    move(place_.TopLeft());
    PageShown(pageControl_->currentIndex());
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // The pages hold references to the engine state, which ends with this object; child
    // widgets would otherwise outlive it until the base class's destructor. The big graph
    // reads the graph page's list.
    delete bigGraphWindow_;
    delete pageControl_;
    delete pages_.derivative;
}

void MainWindow::CreatePages() {
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    pages_.expression = new ExpressionPage(engine_, messages_);
    pages_.graphs = new GraphPage(engine_, messages_);
    pages_.solver = new SolverPage(engine_, messages_);
    pages_.functions = new FunctionPage(engine_, messages_);
    const struct {
        QWidget* page;
        const char* name;
        QString caption;
    } pages[] = {
        {pages_.expression, controls::ExpressionTab, QStringLiteral("Примеры")},
        {pages_.graphs, controls::GraphsTab, QStringLiteral("Графики")},
        {pages_.solver, controls::SolverTab, QStringLiteral("Уравнения и неравенства")},
        {pages_.functions, controls::FunctionsTab, QStringLiteral("Создание компонента")},
    };
    for (const auto& page : pages) {
        page.page->setObjectName(QString::fromLatin1(page.name));
        pageControl_->addTab(page.page, page.caption);
    }
    pageControl_->setCurrentIndex(0);
    // The derivative page has no tab, and nothing shows it: it is made with the window but kept
    // out of the page control, so that no page key or command reaches it, and as a window of
    // its own that is never shown, so that assistive technology does not list it either.
    pages_.derivative = Named(new DerivativePage(engine_, messages_, this), controls::DerivativeTab,
                              QStringLiteral("Производная"));
    HideFromAssistiveTechnology(*pages_.derivative);
    // A window takes neither font nor colours from its parent: it keeps the window's design.
    pages_.derivative->setFont(font());
    pages_.derivative->setPalette(palette());
    setCentralWidget(pageControl_);
    connect(pageControl_, &QTabWidget::currentChanged, this, &MainWindow::PageShown);

    connect(pages_.expression, &ExpressionPage::AngleModeClicked, this, &MainWindow::SetAngleMode);
    connect(pages_.solver, &SolverPage::AngleModeClicked, this, &MainWindow::SetAngleMode);
    connect(pages_.expression, &ExpressionPage::FractionModeClicked, this,
            &MainWindow::SetFractionMode);
    connect(pages_.solver, &SolverPage::ScanningChanged, this, &MainWindow::ScanningChanged);
    connect(pages_.functions, &FunctionPage::FunctionCreated, pages_.expression,
            &ExpressionPage::AddFunctionViews);
}

void MainWindow::CreateActions() {
    struct ActionData {
        QAction* Actions::*slot;
        QString hint;
        QKeySequence key;
        QString symbol;   // the button's text where its picture cannot be shown
        QString picture;  // in the resources' "pictures" folder
        std::function<void()> run;
    };
    const ActionData actions[10] = {
        {&Actions::drawSelectedGraph, QStringLiteral("Чертить выделеный график"),
         QKeySequence(Qt::Key_F3), QStringLiteral("ƒ"), QStringLiteral("draw-selected-graph"),
         [this] { pages_.graphs->DrawSelectedGraph(); }},
        {&Actions::addGraph, QStringLiteral("Добавить новый график"), QKeySequence(Qt::Key_F2),
         QStringLiteral("+ƒ"), QStringLiteral("add-graph"), [this] { pages_.graphs->AddGraph(); }},
        {&Actions::drawAllGraphs, QStringLiteral("Чертить все графики"),
         QKeySequence(Qt::CTRL | Qt::Key_A), QStringLiteral("ƒƒ"),
         QStringLiteral("draw-all-graphs"), [this] { pages_.graphs->DrawAllGraphs(); }},
        {&Actions::deleteGraph, QStringLiteral("Удалить график"),
         QKeySequence(Qt::CTRL | Qt::Key_D), QStringLiteral("−ƒ"), QStringLiteral("delete-graph"),
         [this] { pages_.graphs->DeleteSelectedGraph(); }},
        {&Actions::deleteAllGraphs, QStringLiteral("Удалить все графики"),
         QKeySequence(Qt::SHIFT | Qt::Key_Delete), QStringLiteral("−ƒƒ"),
         QStringLiteral("delete-all-graphs"), [this] { pages_.graphs->DeleteAllGraphs(); }},
        {&Actions::solveExpression, QStringLiteral("Решить выражение"),
         QKeySequence(Qt::CTRL | Qt::Key_R), QStringLiteral("="),
         QStringLiteral("solve-expression"), [this] { pages_.expression->SolveExpression(); }},
        {&Actions::solveEquation, QStringLiteral("Решить уравнение"), QKeySequence(Qt::Key_F4),
         QStringLiteral("x="), QStringLiteral("solve-equation"),
         [this] { pages_.solver->SolveEquation(); }},
        {&Actions::solveInequality, QStringLiteral("Решить неравенство"), QKeySequence(Qt::Key_F5),
         QStringLiteral("x>"), QStringLiteral("solve-inequality"),
         [this] { pages_.solver->SolveInequality(); }},
        {&Actions::createFunction, QStringLiteral("Создать"), QKeySequence(), QString(), QString(),
         [this] { pages_.functions->CreateFunction(); }},
        {&Actions::savePicture, QStringLiteral("Сохранить изображение"),
         QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("⇩"), QStringLiteral("save-picture"),
         [this] { pages_.graphs->SavePicture(); }},
    };
    for (int i = 0; i < 10; ++i) {
        const ActionData& data = actions[i];
        auto* action = new QAction(data.hint, this);
        action->setObjectName(QStringLiteral("Action%1").arg(i + 1));
        action->setIconText(data.symbol);
        if (!data.picture.isEmpty()) {
            action->setIcon(PictureIcon(data.picture));
        }
        action->setShortcut(data.key);
        action->setShortcutContext(Qt::WindowShortcut);
        // "Создать" has no hint of its own. The tool bar's tip names the key as well.
        if (data.slot != &Actions::createFunction) {
            action->setToolTip(QStringLiteral("%1 (%2)").arg(
                data.hint, data.key.toString(QKeySequence::NativeText)));
            action->setStatusTip(data.hint);
        }
        connect(action, &QAction::triggered, this, data.run);
        addAction(action);
        actions_.*data.slot = action;
    }
}

void MainWindow::CreateToolBar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ActionToolBar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setFixedWidth(66);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(32, 32));
    bar->layout()->setSpacing(0);
    // The buttons start 40 pixels below the top edge.
    auto* topMargin = new QWidget(bar);
    topMargin->setFixedHeight(40);
    bar->addWidget(topMargin);
    bar->addSeparator();
    bar->addAction(actions_.savePicture);
    bar->addSeparator();
    bar->addAction(actions_.solveExpression);
    bar->addSeparator();
    bar->addActions({actions_.addGraph, actions_.drawSelectedGraph, actions_.drawAllGraphs,
                     actions_.deleteGraph, actions_.deleteAllGraphs});
    bar->addSeparator();
    bar->addAction(actions_.solveEquation);
    bar->addAction(actions_.solveInequality);
    for (QAction* shown : bar->actions()) {
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(shown))) {
            button->setAccessibleName(shown->text());
            button->setMinimumWidth(60);
        }
    }
    bar->widgetForAction(actions_.savePicture)
        ->setStyleSheet(QStringLiteral("background-color: %1;").arg(SkyBlue.name()));
    addToolBar(Qt::LeftToolBarArea, bar);
}

void MainWindow::CreateMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const auto item = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* added = menu->addAction(caption);
        added->setObjectName(QString::fromLatin1(name));
        return added;
    };
    const auto separator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    // The menus take the bar's keyboard look; the '&' marks the letter that opens an item
    // from the keyboard and leaves its caption as it reads.
    // The window, not the bar, owns the style, so that it outlives the bar and its menus.
    menuKeysStyle_ = new MenuKeysStyle(*bar);
    menuKeysStyle_->setParent(this);
    bar->setStyle(menuKeysStyle_);
    const auto submenu = [this](auto* parent, const char* name, const QString& caption) {
        QMenu* menu = parent->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        menu->setStyle(menuKeysStyle_);
        connect(menu, &QMenu::aboutToHide, this, &MainWindow::MenuClosed, Qt::QueuedConnection);
        return menu;
    };
    // A pair of radio items; the second one is checked at start.
    const auto radioPair = [this, &item](QMenu* menu, const char* firstName, const QString& first,
                                         const char* secondName, const QString& second) {
        auto* group = new QActionGroup(this);
        QAction* on = item(menu, firstName, first);
        QAction* off = item(menu, secondName, second);
        for (QAction* radio : {on, off}) {
            radio->setCheckable(true);
            group->addAction(radio);
        }
        off->setChecked(true);
        return std::pair{on, off};
    };

    // A menu item shows the key of the window's action that runs the same command; the key
    // acts on the item only while its menu is open, so the window's action keeps it.
    const auto showKey = [](QAction* shown, const QKeySequence& key) {
        shown->setShortcut(key);
        shown->setShortcutContext(Qt::WidgetShortcut);
        return shown;
    };

    QMenu* file = submenu(bar, "N1", QStringLiteral("&Файл"));
    connect(showKey(item(file, "N4", QStringLiteral("&Сохранить график")),
                    actions_.savePicture->shortcut()),
            &QAction::triggered, pages_.graphs, &GraphPage::SavePicture);
    file->addAction(pages_.graphs->CopyPictureAction());
    separator(file, "N5");
    connect(item(file, "N6", QStringLiteral("&Выход")), &QAction::triggered, this, &QWidget::close);

    // Beside the designed menus: the expression page's commands with their keys.
    QMenu* expression = submenu(bar, "expressionMenu", QStringLiteral("Пр&имер"));
    const struct {
        const char* name;
        QString caption;
        QAction* command;
    } expressionItems[] = {
        {"solveExpressionItem", QStringLiteral("&Решить выражение"), actions_.solveExpression},
        {"copyAnswerItem", QStringLiteral("&Копировать ответ"),
         pages_.expression->CopyAnswerAction()},
        {"insertAnswerItem", QStringLiteral("&Вставить последний ответ"),
         pages_.expression->InsertAnswerAction()},
    };
    for (const auto& shown : expressionItems) {
        QAction* command = shown.command;
        connect(showKey(item(expression, shown.name, shown.caption), command->shortcut()),
                &QAction::triggered, this, [this, command] {
                    // The answer and the field are on the expression page: it comes forward.
                    pageControl_->setCurrentWidget(pages_.expression);
                    command->trigger();
                });
    }

    QMenu* settings = submenu(bar, "N13", QStringLiteral("&Настройки"));
    const auto [panelShown, panelHidden] =
        radioPair(submenu(settings, "N14", QStringLiteral("&Панель точек")), "N15",
                  QStringLiteral("&Отображена"), "N16", QStringLiteral("&Не отображена"));
    connect(panelShown, &QAction::triggered, this, [this] { SetPointsPanelVisible(true); });
    connect(panelHidden, &QAction::triggered, this, [this] { SetPointsPanelVisible(false); });
    const auto [irrationalOn, irrationalOff] =
        radioPair(submenu(settings, "N17", QStringLiteral("&Обработка иррационального числа")),
                  "N18", QStringLiteral("&Включена"), "N19", QStringLiteral("&Отключена"));
    fractionItems_ = {irrationalOn, irrationalOff};
    connect(irrationalOn, &QAction::triggered, this, [this] { SetFractionMode(true); });
    connect(irrationalOff, &QAction::triggered, this, [this] { SetFractionMode(false); });
    // Beside the designed items, after them: the solved expressions with their answers, and
    // the graphs' crossings refined.
    settings->addSeparator();
    QAction* history = item(settings, "historyAction", QStringLiteral("&История решений"));
    history->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    history->setShortcutContext(Qt::WindowShortcut);
    addAction(history);
    connect(history, &QAction::triggered, this, [this] {
        pageControl_->setCurrentWidget(pages_.expression);
        pages_.expression->ShowHistory();
    });
    settings->addAction(pages_.graphs->CrossingsAction());
    QAction* bigGraph = item(settings, "bigGraphAction", QStringLiteral("&Большой график"));
    bigGraph->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    bigGraph->setShortcutContext(Qt::WindowShortcut);
    addAction(bigGraph);
    connect(bigGraph, &QAction::triggered, this, &MainWindow::ShowBigGraph);
    connect(pages_.graphs, &GraphPage::BigGraphRequested, this, &MainWindow::ShowBigGraph);
    // The crossings belong to the picture: its page comes forward with them.
    connect(pages_.graphs->CrossingsAction(), &QAction::triggered, this,
            [this] { pageControl_->setCurrentWidget(pages_.graphs); });

    QMenu* help = submenu(bar, "N2", QStringLiteral("С&правка"));
    connect(showKey(item(help, "N21", QStringLiteral("&Справка")), QKeySequence(Qt::Key_F1)),
            &QAction::triggered, this, &MainWindow::ShowHelp);
    separator(help, "N20");
    connect(item(help, "N22", QStringLiteral("О&братная связь")), &QAction::triggered, this,
            [this] { aboutWindow_->ShowAboutWindow(AboutPanel::Feedback); });
    separator(help, "N23");
    connect(item(help, "N3", QStringLiteral("&О программе")), &QAction::triggered, this,
            [this] { aboutWindow_->ShowAboutWindow(AboutPanel::Program); });

    auto* openMenu = new QAction(this);
    openMenu->setObjectName(QStringLiteral("openMenuAction"));
    openMenu->setShortcut(QKeySequence(Qt::Key_F10));
    connect(openMenu, &QAction::triggered, this, &MainWindow::OpenMenuFromKeyboard);
    addAction(openMenu);

    auto* pageHelp = new QAction(this);
    pageHelp->setObjectName(QStringLiteral("pageHelpAction"));
    pageHelp->setShortcut(QKeySequence(Qt::Key_F1));
    connect(pageHelp, &QAction::triggered, this,
            [this] { ShowManualPage(ManualPageOf(pageControl_->currentWidget())); });
    addAction(pageHelp);
}

void MainWindow::OpenMenuFromKeyboard() {
    menuKeysStyle_->SetKeyboardMenus(true);
    menuBar()->update();
    menuBar()->setActiveAction(menuBar()->actions().constFirst());
}

void MainWindow::MenuClosed() {
    if (QApplication::activePopupWidget() == nullptr) {
        menuKeysStyle_->SetKeyboardMenus(false);
        menuBar()->update();
    }
}

void MainWindow::SetStartValues() {
    // The pages set their own start values when they are made: the graph list, the plot's
    // scale and background, the scan settings and the relation. The engine's follow, and the
    // user's functions come last.
    // The angle mode and the fraction mode are those of the last run, the designed ones at the
    // first.
    const SettingsFile::Loaded settings = settingsFile_.Load();
    settings_ = settings.Settings;
    ShowSettings();
    if (settings.Fault) {
        messages_.ShowError(FileFaultMessage(*settings.Fault));
    }
    LoadFunctionsOnStart();
    pages_.expression->KeepHistoryIn(HistoryFilePath());
}

void MainWindow::LoadFunctionsOnStart() {
    const LoadResult loaded = functionFile_.Load(engine_.Functions);
    for (const ViewLines& lines : loaded.Lines) {
        pages_.expression->AddFunctionViews(QString::fromStdString(lines.NameItem),
                                            QString::fromStdString(lines.DescriptionLine));
        pages_.functions->AddCreatedLine(QString::fromStdString(lines.DefinitionLine));
    }
    if (loaded.Fault) {
        messages_.ShowError(FileFaultMessage(*loaded.Fault));
    }
    if (loaded.RecordsNotLoaded > 0) {
        messages_.ShowMessage(NotLoadedMessage(loaded.RecordsNotLoaded));
    }
}

bool MainWindow::SaveFunctionsOnClose(MessageSink& messages) {
    SaveOutcome outcome;
    const bool saved = RunGuarded(messages, [&] {
        // At a session's end nobody can remove a lock that no window made: the functions are
        // saved without it rather than lost.
        const FileSaveLock lock(
            functionFile_.Path(), FileSaveLock::DefaultWaitMs,
            closingForSession_ ? FileSaveLock::Foreign::GoOn : FileSaveLock::Foreign::Refuse);
        if (lock.ForeignFault()) {
            messages.ShowError(LockPassedByMessage(*lock.ForeignFault()));
        }
        outcome = functionFile_.Save(engine_.Functions);
    });
    if (!outcome.NamesMadeInBoth.empty()) {
        messages.ShowMessage(MadeInBothMessage(outcome.NamesMadeInBoth));
    }
    if (outcome.RecordsNotFitted > 0) {
        messages.ShowMessage(NotFittedMessage(outcome));
    }
    return saved;
}

void MainWindow::CloseForSession() {
    closingForSession_ = true;
    close();
}

void MainWindow::SaveForSession() {
    StandardErrorSink standardError;
    closingForSession_ = true;
    SaveFunctionsOnClose(standardError);
    closingForSession_ = false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (pages_.solver->IsScanning()) {
        // The close arrives from inside the scan's own event processing, so the scan can end
        // only after this handler returns: ask it to stop, and close again once it has.
        closeAfterScan_ = true;
        pages_.solver->RequestStop();
        event->ignore();
        return;
    }
    // A failed save leaves the window open unless the user chooses to close it all the same.
    StandardErrorSink standardError;
    MessageSink& messages = closingForSession_ ? standardError : messages_;
    if (!SaveFunctionsOnClose(messages) &&
        !messages.Confirm(QStringLiteral("Закрыть без сохранения?"))) {
        event->ignore();
        return;
    }
    pages_.graphs->StopPlotting();
    event->accept();
}

void MainWindow::ScanningChanged(bool scanning) {
    actions_.solveEquation->setEnabled(!scanning);
    actions_.solveInequality->setEnabled(!scanning);
    if (!scanning && closeAfterScan_) {
        closeAfterScan_ = false;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void MainWindow::PageShown(int index) {
    const QWidget* page = pageControl_->widget(index);
    if (page == pages_.expression) {
        SetOuterSize(1000, 526);
    } else if (page == pages_.graphs) {
        SetOuterSize(pages_.graphs->WindowWidth(), 674);
    } else if (page == pages_.solver) {
        SetOuterSize(1000, 559);
    } else if (page == pages_.functions) {
        SetOuterSize(1000, 482);
    }
}

void MainWindow::SetOuterSize(int width, int height) {
    outerSize_ = QSize(width, height);
    ApplyOuterSize();
}

void MainWindow::ApplyOuterSize() {
    // The frame's size is known only once the window is on the screen, and may change then.
    const QSize frame = frameGeometry().size() - geometry().size();
    setFixedSize(outerSize_ - frame);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    ApplyOuterSize();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    ApplyOuterSize();
}

void MainWindow::SetAngleMode(AngleUnit mode) {
    settings_.AngleMode = mode;
    ShowSettings();
    SaveSettings();
}

void MainWindow::SetFractionMode(bool on) {
    settings_.Fractions = on;
    ShowSettings();
    SaveSettings();
}

void MainWindow::ShowSettings() {
    engine_.AngleMode = settings_.AngleMode;
    pages_.expression->ShowAngleMode(settings_.AngleMode);
    pages_.solver->ShowAngleMode(settings_.AngleMode);
    engine_.IrrationalProcessing = settings_.Fractions;
    pages_.expression->ShowFractionMode(settings_.Fractions);
    (settings_.Fractions ? fractionItems_.on : fractionItems_.off)->setChecked(true);
}

void MainWindow::SaveSettings() {
    try {
        settingsFile_.Save(settings_);
    } catch (const FileError& failure) {
        if (!settingsFailureTold_) {
            settingsFailureTold_ = true;
            messages_.ShowMessage(FileFaultMessage(failure.Fault()) +
                                  QStringLiteral(".\rНастройки не сохраняются до конца работы."));
        }
    }
}

void MainWindow::SetPointsPanelVisible(bool visible) {
    pages_.graphs->SetPointsPanelVisible(visible);
    SetOuterSize(pages_.graphs->WindowWidth(), outerSize_.height());
}

void MainWindow::ShowHelp() {
    // A help file beside the program opens with its own application; without one, the
    // program's manual shows.
    const QString help =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help.chm"));
    if (QFileInfo::exists(help)) {
        shellOpen_(QUrl::fromLocalFile(help));
    } else {
        ShowManualPage(QStringLiteral("index.html"));
    }
}

QString MainWindow::ManualPageOf(const QWidget* page) const {
    if (page == pages_.expression) {
        return QStringLiteral("expression.html");
    }
    if (page == pages_.graphs) {
        return QStringLiteral("graphs.html");
    }
    if (page == pages_.solver || page == pages_.derivative) {
        return QStringLiteral("solvers.html");
    }
    if (page == pages_.functions) {
        return QStringLiteral("functions.html");
    }
    return QStringLiteral("index.html");
}

void MainWindow::ShowBigGraph() {
    if (bigGraphWindow_ == nullptr) {
        const QString settings = QFileInfo(QFile::decodeName(functionFile_.Path().c_str()))
                                     .dir()
                                     .filePath(QStringLiteral("big-graph.ini"));
        bigGraphWindow_ = new BigGraphWindow(
            engine_, pages_.graphs->Plot(), messages_, settings,
            [this](const QString& page) { ShowManualPage(page); }, this);
        connect(pages_.graphs, &GraphPage::GraphsChanged, bigGraphWindow_,
                &BigGraphWindow::GraphsChanged);
    }
    bigGraphWindow_->Open();
}

void MainWindow::ShowManualPage(const QString& page) {
    if (manualWindow_ == nullptr) {
        manualWindow_ = new ManualWindow(this);
    }
    manualWindow_->ShowPage(page);
}

namespace {

QKeySequence Pressed(const QKeyEvent& key) {
    return QKeySequence(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
}

// Where text is typed or lines are chosen. The graph list is left out: the graph commands are
// its own.
bool IsTextFieldOrList(const QObject& widget) {
    if (widget.objectName() == QLatin1String(controls::GraphList)) {
        return false;
    }
    return qobject_cast<const QLineEdit*>(&widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(&widget) != nullptr ||
           qobject_cast<const QTextEdit*>(&widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(&widget) != nullptr;
}

}  // namespace

bool MainWindow::IsWindowKey(const QKeyEvent& key) const {
    const QKeySequence pressed = Pressed(key);
    for (const QAction* action : actions()) {
        if (!action->shortcut().isEmpty() && action->shortcut() == pressed) {
            return true;
        }
    }
    return false;
}

bool MainWindow::IsFieldKey(const QKeyEvent& key) const {
    const QKeySequence pressed = Pressed(key);
    return pressed == actions_.drawAllGraphs->shortcut() ||
           pressed == actions_.deleteGraph->shortcut() ||
           pressed == actions_.deleteAllGraphs->shortcut();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The menu bar underlines its letters while Alt is held.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
        menuBar()->update();
    }
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // A text field or list keeps Ctrl+A, Shift+Del and Ctrl+D: selecting all before
        // typing must not draw the graphs, nor a cut delete them.
        if (IsTextFieldOrList(*watched) && IsFieldKey(key)) {
            event->accept();
            return true;
        }
        // The other keys of the window that fields claim (Ctrl+R, Ctrl+S...): refusing their
        // claim lets the window's action run instead.
        if (IsWindowKey(key)) {
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tsifrant
