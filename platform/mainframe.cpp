#include "platform/mainframe.h"

#include "platform/childframe.h"
#include "platform/view.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <exception>

namespace Platform {

namespace {

MainFrame *&instance()
{
    static MainFrame *frame = nullptr;
    return frame;
}

} // namespace

MainFrame::MainFrame()
    : m_mdiArea(new QMdiArea(this))
{
    if (!instance())
        instance() = this;
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    // A screen taller or wider than the client area can still be scrolled to its end.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    statusBar()->setObjectName(QStringLiteral("messageBar"));
    SetMessagePanes(1);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MainFrame::RefreshCommandStates);
    // Idle: the event loop is about to wait for the next event.
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher,
                &QAbstractEventDispatcher::aboutToBlock,
                this,
                &MainFrame::RefreshCommandStates);
}

MainFrame::~MainFrame()
{
    if (instance() == this)
        instance() = nullptr;
    // The child frames go after this frame's members: their activation changes must not reach
    // the panes and actions that are gone by then.
    disconnect(m_mdiArea, nullptr, this, nullptr);
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        disconnect(dispatcher, nullptr, this, nullptr);
}

MainFrame *MainFrame::Instance()
{
    return instance();
}

MainFrame *MainFrame::Of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *frame = qobject_cast<MainFrame *>(const_cast<QWidget *>(w)))
            return frame;
    }
    return nullptr;
}

void MainFrame::AddChildFrame(ChildFrame *frame)
{
    m_mdiArea->addSubWindow(frame);
}

ChildFrame *MainFrame::ActiveChildFrame() const
{
    auto *frame = qobject_cast<ChildFrame *>(m_mdiArea->activeSubWindow());
    if (!frame) {
        // Offscreen and right after opening no window is active: take the top one.
        const QList<QMdiSubWindow *> frames = m_mdiArea->subWindowList(QMdiArea::StackingOrder);
        for (auto it = frames.rbegin(); it != frames.rend() && !frame; ++it) {
            if (!(*it)->isHidden())
                frame = qobject_cast<ChildFrame *>(*it);
        }
    }
    return frame && !frame->IsClosing() ? frame : nullptr;
}

View *MainFrame::ActiveView() const
{
    ChildFrame *frame = ActiveChildFrame();
    return frame ? frame->GetActiveView() : nullptr;
}

QList<ChildFrame *> MainFrame::ChildFrames() const
{
    QList<ChildFrame *> frames;
    for (QMdiSubWindow *window : m_mdiArea->subWindowList()) {
        auto *frame = qobject_cast<ChildFrame *>(window);
        if (frame && !frame->IsClosing())
            frames.append(frame);
    }
    return frames;
}

void MainFrame::SetMessageText(const QString &text)
{
    // The text may live in a module's memory; the pane outlives the module.
    m_panes.front()->setText(QString(text.constData(), text.size()));
}

void MainFrame::SetMessageText(const QWidget *from, const QString &text)
{
    ChildFrame *frame = nullptr;
    for (const QWidget *w = from; w && !frame; w = w->parentWidget())
        frame = qobject_cast<ChildFrame *>(const_cast<QWidget *>(w));
    if (!frame) {
        SetMessageText(text);
        return;
    }
    frame->SetMessageText(text);
    ChildFrame *active = ActiveChildFrame();
    if (active && active != frame)
        return;
    m_messageFrame = frame;
    m_messageFromFrame = true;
    SetMessageText(frame->MessageText());
}

// Another screen became the active one (or the last one closed): its own guidance, never the
// guidance of a screen behind it.
void MainFrame::showActiveFramesMessage()
{
    ChildFrame *active = ActiveChildFrame();
    if (active == m_messageFrame && (active || !m_messageFromFrame))
        return;
    m_messageFrame = active;
    m_messageFromFrame = active != nullptr;
    m_panes.front()->setText(active ? active->MessageText() : QString());
}

QString MainFrame::MessageText() const
{
    return m_panes.front()->text();
}

void MainFrame::SetMessagePanes(int count)
{
    count = qMax(1, count);
    while (m_panes.size() > count)
        delete m_panes.takeLast();
    while (m_panes.size() < count) {
        auto *pane = new QLabel(statusBar());
        pane->setObjectName(QStringLiteral("messagePane%1").arg(m_panes.size()));
        if (m_panes.isEmpty())
            statusBar()->addWidget(pane, 1);
        else
            statusBar()->addPermanentWidget(pane);
        m_panes.append(pane);
    }
}

int MainFrame::MessagePanes() const
{
    return int(m_panes.size());
}

void MainFrame::AddCommandAction(QAction *action, uint id)
{
    m_actions.insert(action, id);
    // The action belongs to the host; the handler is a member of this frame, not module code.
    connect(action, &QAction::triggered, this, [this, id] {
        giveFocusBackFromMenu();
        SendCommand(id);
    });
    connect(action, &QObject::destroyed, this, [this, action] { m_actions.remove(action); });
}

// A menu chosen with the keyboard (Alt) leaves the focus on the menu bar; the command acts
// on the field the user was in, as where menus never take the focus.
void MainFrame::giveFocusBackFromMenu()
{
    QWidget *focused = QApplication::focusWidget();
    if (!qobject_cast<QMenuBar *>(focused) && !qobject_cast<QMenu *>(focused))
        return;
    ChildFrame *frame = ActiveChildFrame();
    QWidget *target = frame ? frame->focusWidget() : nullptr;
    // A grid's editor closed when the focus left it: its grid takes the focus instead.
    while (target && target != frame && !(target->isVisible() && target->isEnabled()))
        target = target->parentWidget();
    if (target && target != focused)
        target->setFocus(Qt::MenuBarFocusReason);
}

void MainFrame::RemoveCommandAction(QAction *action)
{
    if (m_actions.remove(action))
        action->disconnect(this);
}

QAction *MainFrame::CommandAction(uint id) const
{
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        if (it.value() == id)
            return it.key();
    }
    return nullptr;
}

bool MainFrame::SendCommand(uint id)
{
    bool handled = false;
    // An exception must not unwind through the event loop; the screen stays as it is.
    try {
        handled = OnCmdMsg(id);
    } catch (const std::exception &error) {
        // Logged whole: a component error's what() carries its description.
        qWarning().noquote() << QStringLiteral("command %1 failed:").arg(id)
                             << QString::fromUtf8(error.what());
        handled = true;
    } catch (...) {
        qWarning("command %u failed", id);
        handled = true;
    }
    RefreshCommandStates();
    return handled;
}

bool MainFrame::OnCmdMsg(uint id)
{
    if (ChildFrame *frame = ActiveChildFrame(); frame && frame->OnCmdMsg(id))
        return true;
    return CommandTarget::OnCmdMsg(id);
}

bool MainFrame::OnUpdateCmdUI(CommandState &state)
{
    if (ChildFrame *frame = ActiveChildFrame(); frame && frame->OnUpdateCmdUI(state))
        return true;
    return CommandTarget::OnUpdateCmdUI(state);
}

void MainFrame::RefreshCommandStates()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    showActiveFramesMessage();
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        CommandState state(it.value());
        const bool enabled = OnUpdateCmdUI(state) && state.IsEnabled();
        if (it.key()->isEnabled() != enabled)
            it.key()->setEnabled(enabled);
        if (it.key()->isCheckable() && it.key()->isChecked() != state.IsChecked())
            it.key()->setChecked(state.IsChecked());
    }
    for (ChildFrame *frame : ChildFrames()) {
        if (View *view = frame->GetActiveView())
            view->UpdateCommandButtons();
    }
    m_refreshing = false;
}

} // namespace Platform
