#pragma once

#include <QObject>
#include <QStringList>

class HostWindow;
class QMenu;

// The host's menu of screens: every installed module (lib<M and four digits>.so beside the
// host) with its screen's title. Choosing one opens its screen, or brings an open one to
// the front; several screens stay open side by side in the MDI frame.
class ModuleMenu : public QObject
{
    Q_OBJECT

public:
    explicit ModuleMenu(HostWindow &window);

    // The module names found in the folder, in name order.
    static QStringList InstalledModules(const QString &folder);
    // The screen's title shown in the menu (the module's name when unknown).
    static QString ScreenTitle(const QString &module);

    // Loads the installed modules not loaded yet and fills the menu; returns an error text
    // for each module that would not load (the others still do).
    QStringList LoadInstalled(const QString &folder);
    QMenu *Menu() const { return m_menu; }
    // Opens the module's screen or activates the open one; false when it could not be opened.
    bool Open(const QString &name);

private:
    void fill();

    HostWindow &m_window;
    QMenu *m_menu;
};
