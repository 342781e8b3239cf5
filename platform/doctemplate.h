#pragma once

#include "platform/resourcemodule.h"

#include <QList>

#include <exception>
#include <memory>

class QObject;

namespace Platform {

class ChildFrame;
class Document;
class View;

// A class that the framework creates by itself (document, frame, view).
struct RuntimeClass
{
    const char *className;
    QObject *(*createObject)();

    template<class T>
    static const RuntimeClass *Of()
    {
        static const RuntimeClass descriptor{T::staticMetaObject.className(),
                                             []() -> QObject * { return new T; }};
        return &descriptor;
    }
};

// Opens documents of one kind: each in a new frame of the frame class with a new view.
class DocTemplate
{
public:
    DocTemplate(uint resourceId,
                const RuntimeClass *documentClass,
                const RuntimeClass *frameClass,
                const RuntimeClass *viewClass,
                const ResourceModule &resources = {});
    virtual ~DocTemplate();
    DocTemplate(const DocTemplate &) = delete;
    DocTemplate &operator=(const DocTemplate &) = delete;

    uint GetResourceId() const { return m_resourceId; }
    const RuntimeClass *FrameClass() const { return m_frameClass; }
    const ResourceModule &Resources() const { return m_resources; }
    // The template's menu (the resource with the template's id).
    MenuResource Menu() const;

    // A new document in a new frame (added to the main frame's MDI area when there is one);
    // null when a part could not be created. An exception of the document or view leaves
    // nothing open behind it and reaches the caller.
    Document *OpenDocumentFile();
    // Creates the next document and reads it now (OnNewDocument), ahead of its frame and view,
    // so that the reading overlaps other start-up work; the next OpenDocumentFile opens it.
    // Whatever went wrong is kept for that call, which fails then as it would have.
    void PrepareDocument();
    // Closes every open document of the template.
    void CloseAllDocuments(bool endSession);
    const QList<Document *> &Documents() const { return m_documents; }

private:
    friend class Document;
    void RemoveDocument(Document *document);
    // A prepared document, or a new one; null when it could not be created or read.
    std::unique_ptr<Document> newDocument();

    uint m_resourceId;
    const RuntimeClass *m_documentClass;
    const RuntimeClass *m_frameClass;
    const RuntimeClass *m_viewClass;
    ResourceModule m_resources;
    QList<Document *> m_documents;
    struct Prepared
    {
        std::unique_ptr<Document> document; // null when it failed
        std::exception_ptr error;
    };
    std::unique_ptr<Prepared> m_prepared;
};

} // namespace Platform
