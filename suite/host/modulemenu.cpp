#include "suite/host/modulemenu.h"

#include "platform/childframe.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/hostcontract.h"
#include "platform/view.h"
#include "platform/windowmessage.h"
#include "suite/host/hostmodule.h"
#include "suite/host/hostwindow.h"

#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>

ModuleMenu::ModuleMenu(HostWindow &window)
    : QObject(&window)
    , m_window(window)
    , m_menu(new QMenu(QStringLiteral("画面(&S)"), window.menuBar()))
{
    m_menu->setObjectName(QStringLiteral("screensMenu"));
    window.menuBar()->insertMenu(window.WindowMenu()->menuAction(), m_menu);
}

QStringList ModuleMenu::InstalledModules(const QString &folder)
{
    static const QRegularExpression name(QStringLiteral("^lib(M\\d{4})\\.so$"));
    QStringList modules;
    for (const QString &file :
         QDir(folder).entryList({QStringLiteral("libM*.so")}, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = name.match(file);
        if (m.hasMatch())
            modules.append(m.captured(1));
    }
    return modules;
}

QString ModuleMenu::ScreenTitle(const QString &module)
{
    // The suite's screens by module; a module the host does not know shows its name.
    static const QList<std::pair<const char16_t *, const char16_t *>> titles = {
        {u"M7310", u"従業員の登録"},
        {u"M7320", u"従業員名簿"},
    };
    for (const auto &[name, title] : titles) {
        if (module == QStringView(name))
            return QString::fromUtf16(title);
    }
    return module;
}

void ModuleMenu::OfferInstalled(const QString &folder)
{
    m_folder = folder;
    QStringList names;
    for (HostModule *module : m_window.Modules())
        names.append(module->Name());
    for (const QString &module : InstalledModules(folder)) {
        if (!names.contains(module))
            names.append(module);
    }
    fill(names);
}

void ModuleMenu::fill(const QStringList &names)
{
    place();
    m_menu->clear();
    m_offered = names;
    int number = 1;
    for (const QString &name : names) {
        QAction *action = m_menu->addAction(
            QStringLiteral("&%1 %2").arg(number++).arg(ScreenTitle(name)));
        action->setObjectName(QStringLiteral("screen_%1").arg(name));
        connect(action, &QAction::triggered, this, [this, name] {
            if (!Open(name))
                m_window.statusBar()->showMessage(m_window.ErrorString());
        });
    }
    if (names.contains(QString::fromLatin1(HistoryScreen))) {
        m_menu->addSeparator();
        QAction *history = m_menu->addAction(QStringLiteral("表示中の従業員の変更履歴(&H)"));
        history->setObjectName(QStringLiteral("showChangeHistory"));
        history->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
        connect(history, &QAction::triggered, this, [this] { ShowChangeHistory(); });
    }
}

bool ModuleMenu::ShowChangeHistory()
{
    QString code;
    Platform::View *shown = m_window.ActiveView();
    if (shown)
        Platform::sendMessage(shown, Platform::UM_QUERY_SHOWN_CODE, Platform::WPARAM(&code));
    if (code.isEmpty()) {
        m_window.statusBar()->showMessage(QStringLiteral(
                                              "変更履歴を見る従業員を画面に表示してください。"),
                                          5000);
        return false;
    }
    if (!Open(QString::fromLatin1(HistoryScreen))) {
        m_window.statusBar()->showMessage(m_window.ErrorString());
        return false;
    }
    Platform::View *lists = m_window.ActiveView();
    return lists
           && Platform::sendMessage(lists, Platform::UM_SHOW_CHANGE_HISTORY, Platform::WPARAM(&code))
                  == 1;
}

void ModuleMenu::place()
{
    // Right before the window menu, after every module's own menus.
    m_window.menuBar()->removeAction(m_menu->menuAction());
    m_window.menuBar()->insertMenu(m_window.WindowMenu()->menuAction(), m_menu);
}

bool ModuleMenu::Open(const QString &name)
{
    HostModule *module = m_window.Module(name);
    if (!module) {
        if (!m_offered.contains(name) || !m_window.LoadModule(name, m_folder))
            return false;
        module = m_window.Module(name);
        place();
    }
    // A screen of the module that is open already comes to the front.
    if (Platform::DocTemplate *t = module->Template(); t && !t->Documents().isEmpty()) {
        for (Platform::ChildFrame *frame : m_window.ChildFrames()) {
            if (frame->GetActiveDocument() && frame->GetActiveDocument()->GetDocTemplate() == t) {
                m_window.MdiArea()->setActiveSubWindow(frame);
                return true;
            }
        }
    }
    return m_window.OpenScreen(name);
}
