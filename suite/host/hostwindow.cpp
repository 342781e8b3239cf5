#include "suite/host/hostwindow.h"

#include "platform/doctemplate.h"
#include "platform/view.h"
#include "platform/windowmessage.h"
#include "suite/host/hostmodule.h"
#include "suite/host/screenopening.h"
#include "suite/resources/paletteicon.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QToolBar>

#include <exception>

namespace {

// The host's toolbar, by command name; a module fills in the ids it registered.
struct ToolButton
{
    const char16_t *name;
    QStyle::StandardPixmap icon;
};

// The order here is the order of a module's buttons; MergeCommands passes over a name that has no
// menu action in the module.
const ToolButton kToolBar[] = {
    {u"ID_FILE_REGIST", QStyle::SP_DialogSaveButton},
    {u"ID_FILE_REGIST_AS", QStyle::SP_FileDialogNewFolder},
    {u"ID_EDIT_DEL", QStyle::SP_TrashIcon},
    {u"ID_PREV", QStyle::SP_ArrowBack},
    {u"ID_NEXT", QStyle::SP_ArrowForward},
    {u"ID_FIND_MASTER", QStyle::SP_FileDialogContentsView},
    {u"ID_OPEN_REF", QStyle::SP_FileDialogDetailedView},
    {u"ID_EDIT_DEFAULT", QStyle::SP_BrowserReload},
    {u"ID_FILE_CLOSE", QStyle::SP_DialogCloseButton},
    {u"ID_HELP_OPEN", QStyle::SP_DialogHelpButton},
};

// A tool bar picture of the style, read when it is first drawn: reading every size of every
// button's picture when the commands merge was a large part of the host's start.
class StandardIconEngine final : public QIconEngine
{
public:
    StandardIconEngine(const QWidget *owner, QStyle::StandardPixmap which)
        : m_owner(owner)
        , m_which(which)
    {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size,
                         QIcon::Mode mode,
                         QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Answered without reading the picture, so that a test for an empty icon does not undo the
    // delay.
    bool isNull() override { return false; }
    QIconEngine *clone() const override { return new StandardIconEngine(*this); }

private:
    // The drawing and size overrides all come through here: the first call reads the picture,
    // later calls reuse it.
    QIcon &icon()
    {
        // A flag of its own, because a null m_icon can also mean that the style has no such
        // picture; that answer is kept too.
        if (!m_read) {
            // The owner is held by QPointer, so an icon that outlives its window falls back to the
            // application's style.
            const QStyle *style = m_owner ? m_owner->style() : QApplication::style();
            m_icon = style->standardIcon(m_which);
            m_read = true;
        }
        return m_icon;
    }

    QPointer<const QWidget> m_owner;
    QStyle::StandardPixmap m_which;
    QIcon m_icon;
    bool m_read = false;
};

// ~/.config/qmx88/qmxhost.conf, or under $XDG_CONFIG_HOME.
#define HOST_SETTINGS(name) \
    QSettings name(QSettings::NativeFormat, \
                   QSettings::UserScope, \
                   QStringLiteral("qmx88"), \
                   QStringLiteral("qmxhost"))

} // namespace

// One loaded module and what the window made for it. The lists do not own their entries: the
// window, the menu bar or a menu is the parent, and RemoveCommands deletes them early. The header
// only declares this type, which is enough for the shared_ptr that holds it.
struct HostWindow::Merged
{
    std::unique_ptr<HostModule> module;
    QList<QAction *> actions;
    QList<QMenu *> menus;
};

HostWindow::HostWindow()
{
    setObjectName(QStringLiteral("hostWindow"));
    setWindowTitle(QStringLiteral("QMX88"));
    // Tall enough for a whole employee screen where the desktop allows it.
    QSize size(1024, 960);
    // Each side is cut on its own: an available area of 1366 by 728 gives a window of 1024 by 728.
    // Without a screen the full size stands.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    resize(size);
    m_toolBar = addToolBar(QStringLiteral("commands"));
    // saveState and restoreState recognise a toolbar by its object name, so changing the name
    // loses the stored position.
    m_toolBar->setObjectName(QStringLiteral("commandBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setMovable(false);

    m_windowMenu = menuBar()->addMenu(QStringLiteral("ウィンドウ(&W)"));
    m_windowMenu->setObjectName(QStringLiteral("windowMenu"));
    // Frames come and go without telling the menu, so it is rebuilt each time it is about to open.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &HostWindow::FillWindowMenu);
    FillWindowMenu();

    auto *quit = new QAction(QStringLiteral("終了(&X)"), this);
    quit->setObjectName(QStringLiteral("quitAction"));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    // The action sits in no menu; adding it to the window itself is what makes its shortcut work.
    addAction(quit);

    // Comes last, because restoreState can only place a toolbar that already exists, and a stored
    // geometry has to win over the default size set above.
    RestoreGeometry();
}

// Runs while the child widgets still exist. The base destructor would otherwise delete the
// modules' frames after m_modules had gone. After an explicit ShutDown there are no modules left
// to handle.
HostWindow::~HostWindow()
{
    ShutDown();
}

bool HostWindow::LoadModule(const QString &name, const QString &folder)
{
    if (Module(name))
        return true;
    std::unique_ptr<HostModule> module = LoadDetached(name, folder, &m_error);
    if (!module)
        return false;
    AddModule(std::move(module));
    return true;
}

std::unique_ptr<HostModule> HostWindow::LoadDetached(const QString &name,
                                                     const QString &folder,
                                                     QString *error)
{
    auto module = std::make_unique<HostModule>(name);
    if (!module->Load(folder, Platform::RuntimeClass::Of<HostChildFrame>())) {
        *error = module->ErrorString();
        return nullptr;
    }
    return module;
}

void HostWindow::AddModule(std::unique_ptr<HostModule> module)
{
    auto merged = std::make_shared<Merged>();
    merged->module = std::move(module);
    m_modules.append(merged);
    MergeCommands(*merged->module);
    RefreshCommandStates();
}

HostModule *HostWindow::Module(const QString &name) const
{
    for (const auto &merged : m_modules) {
        if (merged->module->Name() == name)
            return merged->module.get();
    }
    return nullptr;
}

QList<HostModule *> HostWindow::Modules() const
{
    QList<HostModule *> modules;
    for (const auto &merged : m_modules)
        modules.append(merged->module.get());
    return modules;
}

bool HostWindow::OpenScreen(const QString &name)
{
    // An unknown name is no special case: opened stays null and the failure branch reports it
    // without a reason.
    HostModule *module = Module(name);
    Platform::Document *opened = nullptr;
    QString reason;
    if (module) {
        const auto open = [module] { return module->OpenScreen(); };
        opened = openScreenGuarded(this, open, reason);
    }
    if (!opened) {
        // Whatever the module left for deletion goes while its code is loaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // With the reason "unknown failure", M7310 gives "M7310: the screen could not be opened
        // (unknown failure)".
        m_error = QStringLiteral("%1: the screen could not be opened").arg(name);
        if (!reason.isEmpty())
            m_error += QStringLiteral(" (%1)").arg(reason);
        return false;
    }
    RefreshCommandStates();
    return true;
}

// A frame without an active view does not hold this back, and with no frames at all the answer is
// true.
bool HostWindow::ScreensReady() const
{
    for (Platform::ChildFrame *frame : ChildFrames()) {
        if (Platform::View *view = frame->GetActiveView(); view && !view->IsReady())
            return false;
    }
    return true;
}

void HostWindow::MergeCommands(HostModule &module)
{
    Merged *merged = nullptr;
    for (const auto &m : std::as_const(m_modules)) {
        if (m->module.get() == &module)
            merged = m.get();
    }
    // The template's menu gives the texts and the order; the names give the ids.
    const Platform::MenuResource menu = module.Template()->Menu();
    QHash<uint, QAction *> byId;
    QList<uint> registered;
    for (const HostModule::Command &command : module.Commands())
        registered.append(command.id);
    for (const Platform::MenuResource::Popup &popup : menu.popups) {
        QMenu *target = nullptr;
        for (QAction *action : menuBar()->actions()) {
            if (action->menu() && action->text() == popup.title)
                target = action->menu();
        }
        if (!target) {
            target = new QMenu(QString(popup.title.constData(), popup.title.size()), menuBar());
            target->setObjectName(QStringLiteral("menu_%1").arg(module.Name()));
            menuBar()->insertMenu(m_windowMenu->menuAction(), target);
            merged->menus.append(target);
        }
        for (const Platform::MenuResource::Item &item : popup.items) {
            if (item.id == 0) {
                merged->actions.append(target->addSeparator());
                continue;
            }
            if (!registered.contains(item.id))
                continue;
            auto *action = new QAction(QString(item.text.constData(), item.text.size()), this);
            action->setObjectName(QStringLiteral("command_%1").arg(item.id));
            target->addAction(action);
            AddCommandAction(action, item.id);
            merged->actions.append(action);
            byId.insert(item.id, action);
        }
    }
    for (const ToolButton &button : kToolBar) {
        QAction *action = byId.value(module.CommandId(QString::fromUtf16(button.name)));
        if (!action)
            continue;
        // On a dark tool bar the style's dark pictures (the close cross) are drawn light.
        action->setIcon(Q88Resource::PaletteIcon(QIcon(new StandardIconEngine(this, button.icon))));
        m_toolBar->addAction(action);
    }
}

void HostWindow::RemoveCommands(HostModule &module)
{
    for (const auto &merged : std::as_const(m_modules)) {
        if (merged->module.get() != &module)
            continue;
        // Actions go before menus: a separator is a child of its menu, and deleting the menu first
        // would leave its pointer in this list dangling.
        for (QAction *action : std::as_const(merged->actions)) {
            RemoveCommandAction(action);
            delete action;
        }
        merged->actions.clear();
        qDeleteAll(merged->menus);
        merged->menus.clear();
    }
}

void HostWindow::FillWindowMenu()
{
    // Clearing also deletes the entries of the previous filling, which the menu owns.
    m_windowMenu->clear();
    m_windowMenu->addAction(QStringLiteral("重ねて表示(&C)"),
                            MdiArea(),
                            &QMdiArea::cascadeSubWindows);
    m_windowMenu->addAction(QStringLiteral("並べて表示(&T)"), MdiArea(), &QMdiArea::tileSubWindows);
    m_windowMenu->addAction(QStringLiteral("次のウィンドウ(&N)"),
                            MdiArea(),
                            &QMdiArea::activateNextSubWindow);
    const QList<Platform::ChildFrame *> frames = ChildFrames();
    if (!frames.isEmpty())
        m_windowMenu->addSeparator();
    int number = 1;
    for (Platform::ChildFrame *frame : frames) {
        const QString title = frame->windowTitle();
        // The number becomes the access key: a first frame titled "A" reads "&1 A" and is chosen
        // with 1.
        QAction *action = m_windowMenu->addAction(
            QStringLiteral("&%1 %2").arg(number++).arg(QString(title.constData(), title.size())));
        action->setCheckable(true);
        action->setChecked(frame == ActiveChildFrame());
        QMdiSubWindow *window = frame;
        connect(action, &QAction::triggered, MdiArea(), [area = MdiArea(), window] {
            area->setActiveSubWindow(window);
        });
    }
    m_windowMenu->addSeparator();
    QAction *quit = m_windowMenu->addAction(QStringLiteral("終了(&X)"), this, &QWidget::close);
    quit->setObjectName(QStringLiteral("windowQuit"));
}

QPixmap HostWindow::Screenshot(bool withMenu)
{
    RefreshCommandStates();
    // A picture shows every screen whole: the window grows until each frame fits.
    QSize missing;
    // right() is the last column inside the frame, hence the + 1: a frame from 0 with width 900 in
    // a viewport 800 wide has right() 899 and lacks 100.
    for (const QMdiSubWindow *frame : MdiArea()->subWindowList()) {
        const QRect inArea = frame->geometry();
        missing = missing.expandedTo(QSize(inArea.right() + 1 - MdiArea()->viewport()->width(),
                                           inArea.bottom() + 1 - MdiArea()->viewport()->height()));
    }
    if (missing.width() > 0 || missing.height() > 0) {
        // A side that already fits is negative or zero here and must not shrink the window.
        // Lacking 100 across with 50 to spare below, missing is (100, -1) and the window grows by
        // (100, 0).
        resize(size() + missing.expandedTo(QSize(0, 0)));
        // Delivers the pending layout events now, so that the picture shows the new size.
        QCoreApplication::sendPostedEvents();
    }
    QPixmap window = grab();
    if (!withMenu)
        return window;
    QMenu *menu = nullptr;
    // Takes the first menu other than the window menu; without one the plain window picture is
    // returned.
    for (QAction *action : menuBar()->actions()) {
        if (action->menu() && action->menu() != m_windowMenu) {
            menu = action->menu();
            break;
        }
    }
    if (!menu)
        return window;
    // The menu is never opened on screen, so it has to be styled and sized by hand before it can
    // be pictured.
    menu->ensurePolished();
    menu->adjustSize();
    const QPixmap opened = menu->grab();
    const QPoint at = menuBar()->mapTo(this,
                                       menuBar()->actionGeometry(menu->menuAction()).bottomLeft());
    // A long menu may hang below the window: starting at 30 with a height of 800 over a window of
    // 700, the picture becomes 830 high. The white fill shows beside it there.
    QPixmap shot(window.width(), qMax(window.height(), at.y() + opened.height()));
    shot.fill(Qt::white);
    QPainter painter(&shot);
    painter.drawPixmap(0, 0, window);
    painter.drawPixmap(at, opened);
    return shot;
}

void HostWindow::ShutDown()
{
    // Has an effect only while the window is still visible, as when the loop ended without closing
    // it.
    SaveGeometry();
    // Each step covers all modules before the next begins, so no library is unloaded while another
    // module still has screens or commands.
    for (const auto &merged : std::as_const(m_modules))
        merged->module->CloseScreens();
    for (const auto &merged : std::as_const(m_modules))
        RemoveCommands(*merged->module);
    for (const auto &merged : std::as_const(m_modules))
        merged->module->Unload();
    m_modules.clear();
}

bool HostWindow::event(QEvent *event)
{
    if (Platform::WindowMessage *message = Platform::asWindowMessage(event)) {
        // wParam points to the module's name as null-terminated UTF-16. Only its screens close;
        // the module stays loaded and its commands stay merged.
        if (message->msg == Platform::UM_CLOSE_MODULE && message->wParam) {
            const QString name = QString::fromUtf16(
                reinterpret_cast<const char16_t *>(message->wParam));
            if (HostModule *module = Module(name))
                module->CloseScreens();
            RefreshCommandStates();
        }
        // Window messages of other kinds also end here with result 0 and do not reach the base
        // class.
        message->result = 0;
        return true;
    }
    return Platform::MainFrame::event(event);
}

void HostWindow::closeEvent(QCloseEvent *event)
{
    // Saved before the base class handles the close, since SaveGeometry ignores a window that is
    // already hidden.
    SaveGeometry();
    Platform::MainFrame::closeEvent(event);
}

void HostWindow::SaveGeometry() const
{
    // A window that was never shown, as when the module fails to load, must not overwrite the
    // stored geometry.
    if (!isVisible())
        return;
    HOST_SETTINGS(s);
    // Each write is a synced rewrite of the file: only what changed is written.
    const auto keep = [&s](const QString &key, const QByteArray &value) {
        if (s.value(key).toByteArray() != value)
            s.setValue(key, value);
    };
    keep(QStringLiteral("MainWindow/geometry"), saveGeometry());
    keep(QStringLiteral("MainWindow/state"), saveState());
}

void HostWindow::RestoreGeometry()
{
    // On a first run both values are empty; Qt rejects them and the constructor's defaults stay.
    HOST_SETTINGS(s);
    restoreGeometry(s.value(QStringLiteral("MainWindow/geometry")).toByteArray());
    restoreState(s.value(QStringLiteral("MainWindow/state")).toByteArray());
}
