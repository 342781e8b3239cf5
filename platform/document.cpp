#include "platform/document.h"

#include "platform/childframe.h"
#include "platform/doctemplate.h"
#include "platform/view.h"

namespace Platform {

Document::Document() = default;

Document::~Document()
{
    for (View *view : std::as_const(m_views))
        view->m_document = nullptr;
    if (m_template)
        m_template->RemoveDocument(this);
}

void Document::AddView(View *view)
{
    if (!view || m_views.contains(view))
        return;
    if (view->m_document)
        view->m_document->RemoveView(view);
    m_views.append(view);
    view->m_document = this;
}

void Document::RemoveView(View *view)
{
    if (m_views.removeOne(view))
        view->m_document = nullptr;
}

void Document::UpdateAllViews(View *sender, int hint, void *payload)
{
    // A view may close the document while it updates; walk a copy.
    const QList<View *> views = m_views;
    for (View *view : views) {
        if (view != sender && m_views.contains(view))
            view->OnUpdate(sender, hint, payload);
    }
}

void Document::OnCloseDocument()
{
    if (m_closing)
        return;
    m_closing = true;
    // Leave the template at once so that nobody opens or routes to a closing document.
    if (m_template) {
        m_template->RemoveDocument(this);
        m_template = nullptr;
    }
    const QList<View *> views = m_views;
    for (View *view : views) {
        if (ChildFrame *frame = view->GetParentFrame()) {
            frame->MarkClosing();
            frame->hide();
            frame->deleteLater();
        }
        RemoveView(view);
    }
    deleteLater();
}

} // namespace Platform
