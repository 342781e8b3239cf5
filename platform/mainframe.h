#pragma once

#include "platform/commandtarget.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMdiArea;

namespace Platform {

class ChildFrame;
class View;

// The application's top-level frame: an MDI area for child frames, a message bar whose first
// pane shows status guidance, and command actions routed to the active child frame. Command
// states are refreshed whenever the event loop goes idle.
class MainFrame
    : public QMainWindow
    , public CommandTarget
{
    Q_OBJECT

public:
    MainFrame();
    ~MainFrame() override;

    // The main frame that new child frames join; null when there is none.
    static MainFrame *Instance();
    // The main frame holding widget, or null.
    static MainFrame *Of(const QWidget *widget);

    QMdiArea *MdiArea() const { return m_mdiArea; }
    void AddChildFrame(ChildFrame *frame);
    ChildFrame *ActiveChildFrame() const;
    View *ActiveView() const;
    QList<ChildFrame *> ChildFrames() const;

    // Status guidance in the first pane of the message bar (the pane keeps its own copy).
    void SetMessageText(const QString &text);
    // Guidance of the screen holding from: kept by its child frame and shown while that frame
    // is the active one; the pane follows the active frame (empty for a frame without any).
    void SetMessageText(const QWidget *from, const QString &text);
    QString MessageText() const;
    // Leaves the message bar with count panes (at least the first).
    void SetMessagePanes(int count);
    int MessagePanes() const;

    // The action sends id to the active child frame (then to the main frame) when triggered
    // and takes its enabled state from the update rules.
    void AddCommandAction(QAction *action, uint id);
    void RemoveCommandAction(QAction *action);
    QAction *CommandAction(uint id) const;
    // Routes id; false when no target handled it.
    bool SendCommand(uint id);
    // Applies every update rule now (menu items, toolbar buttons and bound header buttons).
    void RefreshCommandStates();

    bool OnCmdMsg(uint id) override;
    bool OnUpdateCmdUI(CommandState &state) override;

private:
    void giveFocusBackFromMenu();
    void showActiveFramesMessage();

    QMdiArea *m_mdiArea;
    QList<QLabel *> m_panes;
    QHash<QAction *, uint> m_actions;
    bool m_refreshing = false;
    // The frame whose guidance the pane shows, and whether it shows a frame's at all.
    QPointer<ChildFrame> m_messageFrame;
    bool m_messageFromFrame = false;
};

} // namespace Platform
