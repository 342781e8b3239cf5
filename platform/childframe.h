#pragma once

#include "platform/commandtarget.h"

#include <QMdiSubWindow>

namespace Platform {

class Document;
class View;

// The frame around one view inside the main frame's MDI area. Routes commands
// view -> document -> frame.
class ChildFrame
    : public QMdiSubWindow
    , public CommandTarget
{
    Q_OBJECT

public:
    ChildFrame();
    ~ChildFrame() override;

    View *GetActiveView() const;
    Document *GetActiveDocument() const;
    void SetView(View *view);

    bool OnCmdMsg(uint id) override;
    bool OnUpdateCmdUI(CommandState &state) override;

    // The screen's last status guidance (a copy: the text may live in a module's memory).
    void SetMessageText(const QString &text)
    {
        m_messageText = QString(text.constData(), text.size());
    }
    QString MessageText() const { return m_messageText; }

    bool IsClosing() const { return m_closing; }
    void MarkClosing() { m_closing = true; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_closing = false;
    QString m_messageText;
};

} // namespace Platform
