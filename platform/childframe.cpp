/*
 * Turns closing the window into closing its document and stops commands once m_closing is set. The
 * frame keeps no document pointer: it reaches the document through the view given to SetView, so
 * with no view only its own handlers answer.
 */
#include "platform/childframe.h"

#include "platform/document.h"
#include "platform/view.h"

#include <QCloseEvent>

namespace Platform {

ChildFrame::ChildFrame()
{
    // Frames go away through deleteLater, so Qt must not also delete them on close.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

ChildFrame::~ChildFrame() = default;

View *ChildFrame::GetActiveView() const
{
    return qobject_cast<View *>(widget());
}

Document *ChildFrame::GetActiveDocument() const
{
    View *view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

void ChildFrame::SetView(View *view)
{
    setWidget(view);
}

bool ChildFrame::OnCmdMsg(uint id)
{
    if (m_closing)
        return false;
    if (View *view = GetActiveView(); view && view->OnCmdMsg(id))
        return true;
    if (Document *document = GetActiveDocument(); document && document->OnCmdMsg(id))
        return true;
    return CommandTarget::OnCmdMsg(id);
}

bool ChildFrame::OnUpdateCmdUI(CommandState &state)
{
    if (m_closing)
        return false;
    if (View *view = GetActiveView(); view && view->OnUpdateCmdUI(state))
        return true;
    if (Document *document = GetActiveDocument(); document && document->OnUpdateCmdUI(state))
        return true;
    return CommandTarget::OnUpdateCmdUI(state);
}

void ChildFrame::closeEvent(QCloseEvent *event)
{
    // Closing the frame closes its document (one frame per document), which deletes both later.
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // OnCloseDocument marks, hides and later deletes this frame. It also detaches the view, so a
    // repeated close finds no document and m_closing set, and does nothing.
    if (Document *document = GetActiveDocument())
        document->OnCloseDocument();
    else if (!m_closing) {
        m_closing = true;
        deleteLater();
    }
}

} // namespace Platform
