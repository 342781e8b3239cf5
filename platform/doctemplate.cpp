/*
 * Creates a document, a frame and a view from their runtime classes and joins them into an open
 * screen. OpenDocumentFile takes the document from newDocument, which hands over a prepared one if
 * PrepareDocument ran before. Until the view is created, local smart pointers own the document and
 * frame; afterwards closing goes through OnCloseDocument. m_documents lists the open documents
 * without owning them.
 */
#include "platform/doctemplate.h"

#include "platform/childframe.h"
#include "platform/document.h"
#include "platform/mainframe.h"
#include "platform/view.h"

#include <memory>

namespace Platform {

namespace {

// Returns null for a missing class or an object of the wrong type, which is deleted here;
// otherwise the caller owns the result.
template<class T>
T *create(const RuntimeClass *runtimeClass)
{
    if (!runtimeClass || !runtimeClass->createObject)
        return nullptr;
    QObject *object = runtimeClass->createObject();
    if (auto *typed = qobject_cast<T *>(object))
        return typed;
    delete object;
    return nullptr;
}

} // namespace

DocTemplate::DocTemplate(uint resourceId,
                         const RuntimeClass *documentClass,
                         const RuntimeClass *frameClass,
                         const RuntimeClass *viewClass,
                         const ResourceModule &resources)
    : m_resourceId(resourceId)
    , m_documentClass(documentClass)
    , m_frameClass(frameClass)
    , m_viewClass(viewClass)
    , m_resources(resources)
{}

DocTemplate::~DocTemplate()
{
    // A prepared document is not yet in m_documents, so closing the open ones would not reach it.
    m_prepared.reset();
    // Documents must not outlive the code that made them.
    CloseAllDocuments(false);
    // Clears the back pointer of any document still listed, whose destructor would otherwise call
    // RemoveDocument on a destroyed template.
    for (Document *document : std::as_const(m_documents))
        document->m_template = nullptr;
}

MenuResource DocTemplate::Menu() const
{
    return m_resources.LoadMenu(m_resourceId);
}

void DocTemplate::PrepareDocument()
{
    // A second call before the next opening keeps the first result, even a failed one.
    if (m_prepared)
        return;
    auto prepared = std::make_unique<Prepared>();
    try {
        prepared->document = newDocument();
    } catch (...) {
        prepared->error = std::current_exception();
    }
    m_prepared = std::move(prepared);
}

std::unique_ptr<Document> DocTemplate::newDocument()
{
    // Moving m_prepared out empties it, so a prepared result or its stored exception is used once.
    if (const std::unique_ptr<Prepared> prepared = std::move(m_prepared)) {
        if (prepared->error)
            std::rethrow_exception(prepared->error);
        return std::move(prepared->document);
    }
    std::unique_ptr<Document> document(create<Document>(m_documentClass));
    if (!document || !document->OnNewDocument())
        return nullptr;
    return document;
}

Document *DocTemplate::OpenDocumentFile()
{
    std::unique_ptr<Document> document = newDocument();
    if (!document)
        return nullptr;
    std::unique_ptr<ChildFrame> frame(create<ChildFrame>(m_frameClass));
    if (!frame)
        return nullptr;
    View *view = create<View>(m_viewClass);
    if (!view)
        return nullptr;
    MainFrame *main = MainFrame::Instance();
    if (main)
        main->AddChildFrame(frame.get());
    frame->SetView(view);
    document->AddView(view);
    if (!view->OnCreate())
        return nullptr; // the frame deletes the view
    // The title may live in the module's memory; the frame keeps its own copy.
    const QString title = document->GetTitle();
    frame->setWindowTitle(QString(title.constData(), title.size()));
    // Set only now, so a document dropped by an earlier return has no template to unregister from.
    document->m_template = this;
    m_documents.append(document.get());
    // Ownership is released before the first update because OnCloseDocument schedules the deletion
    // itself; a smart pointer would delete a second time.
    ChildFrame *shown = frame.release();
    Document *opened = document.release();
    try {
        view->OnInitialUpdate();
    } catch (...) {
        // A half-opened screen goes away with its document; the caller hears why.
        opened->OnCloseDocument();
        throw;
    }
    // The view may have closed its document during the first update; that frame must not be shown
    // again.
    if (!shown->IsClosing()) {
        shown->show();
        view->setFocus();
    }
    return opened;
}

void DocTemplate::CloseAllDocuments(bool)
{
    // Walks a copy, since OnCloseDocument removes the document from m_documents.
    const QList<Document *> documents = m_documents;
    for (Document *document : documents)
        document->OnCloseDocument();
}

void DocTemplate::RemoveDocument(Document *document)
{
    m_documents.removeOne(document);
}

} // namespace Platform
