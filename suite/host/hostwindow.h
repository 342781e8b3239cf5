#pragma once

#include "platform/childframe.h"
#include "platform/mainframe.h"

#include <QList>
#include <memory>

class HostModule;
class QMenu;
class QToolBar;

// The frame class the host gives to every module's template.
class HostChildFrame : public Platform::ChildFrame
{
    Q_OBJECT
};

// The host's main window: MDI area, menu bar and toolbar with the modules' commands merged
// in by name, a window menu and the message bar. Remembers its geometry.
class HostWindow : public Platform::MainFrame
{
    Q_OBJECT

public:
    HostWindow();
    ~HostWindow() override;

    // Loads the module from folder and merges its commands; false (see ErrorString) on failure.
    bool LoadModule(const QString &name, const QString &folder);
    // The module loaded without a window (the start loads it while the fonts are still being
    // read), its commands merged by AddModule; null, with the reason in error, on failure.
    static std::unique_ptr<HostModule> LoadDetached(const QString &name,
                                                    const QString &folder,
                                                    QString *error);
    void AddModule(std::unique_ptr<HostModule> module);
    QString ErrorString() const { return m_error; }
    HostModule *Module(const QString &name) const;
    QList<HostModule *> Modules() const;
    // Opens the module's screen; false when it could not be opened.
    bool OpenScreen(const QString &name);
    // True when every open view has finished its start-up work.
    bool ScreensReady() const;
    // Safe order: close the modules' screens, delete their objects, remove their commands,
    // then unload them.
    void ShutDown();

    // The main window with its first menu opened over it, as a user sees it.
    QPixmap Screenshot(bool withMenu = true);

    QToolBar *ToolBar() const { return m_toolBar; }
    QMenu *WindowMenu() const { return m_windowMenu; }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Merged;

    void MergeCommands(HostModule &module);
    void RemoveCommands(HostModule &module);
    void FillWindowMenu();
    void SaveGeometry() const;
    void RestoreGeometry();

    QList<std::shared_ptr<Merged>> m_modules;
    QToolBar *m_toolBar;
    QMenu *m_windowMenu;
    QString m_error;
};
