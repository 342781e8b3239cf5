#pragma once

#include "platform/commandtarget.h"

#include <QList>
#include <QObject>
#include <QString>

namespace Platform {

class DocTemplate;
class View;

// The data behind one screen; tells its views about changes through UpdateAllViews.
class Document
    : public QObject
    , public CommandTarget
{
    Q_OBJECT

public:
    Document();
    ~Document() override;

    DocTemplate *GetDocTemplate() const { return m_template; }
    const QList<View *> &Views() const { return m_views; }
    View *FirstView() const { return m_views.value(0); }

    QString GetTitle() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }

    void AddView(View *view);
    void RemoveView(View *view);

    // Calls OnUpdate(sender, hint, payload) of every view but the sender.
    void UpdateAllViews(View *sender, int hint, void *payload = nullptr);
    void UpdateAllViews(int hint, void *payload = nullptr)
    {
        UpdateAllViews(nullptr, hint, payload);
    }

    virtual bool OnNewDocument() { return true; }
    // Closes every frame showing the document, then the document itself (both deleted later).
    virtual void OnCloseDocument();
    bool IsClosing() const { return m_closing; }

private:
    friend class DocTemplate;
    DocTemplate *m_template = nullptr;
    QList<View *> m_views;
    QString m_title;
    bool m_closing = false;
};

} // namespace Platform
