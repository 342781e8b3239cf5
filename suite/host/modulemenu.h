#pragma once

#include <QObject>
#include <QStringList>

class HostWindow;
class QMenu;

// The host's menu of screens: every installed module (lib<M and four digits>.so beside the
// host) with its screen's title. Choosing one loads its module when it is not loaded yet and
// opens its screen, or brings an open one to the front; several screens stay open side by side
// in the MDI frame. Modules are loaded when first chosen, not at start.
class ModuleMenu : public QObject
{
    Q_OBJECT

public:
    explicit ModuleMenu(HostWindow &window);

    // The module names found in the folder, in name order.
    static QStringList InstalledModules(const QString &folder);
    // The screen's title shown in the menu (the module's name when unknown).
    static QString ScreenTitle(const QString &module);

    // Fills the menu with the modules loaded already and those installed in folder, which are
    // loaded when chosen.
    void OfferInstalled(const QString &folder);
    QMenu *Menu() const { return m_menu; }
    // Loads the module if needed and opens its screen or activates the open one; false (see
    // the window's ErrorString) when it could not be loaded or opened.
    bool Open(const QString &name);
    // The change history of the employee the active screen shows, on the lists screen
    // (Ctrl+Shift+H); false when no employee is shown or the screen would not open.
    bool ShowChangeHistory();

    static constexpr const char *HistoryScreen = "M7320";

private:
    void fill(const QStringList &names);
    void place();

    HostWindow &m_window;
    QMenu *m_menu;
    QString m_folder;
    QStringList m_offered;
};
