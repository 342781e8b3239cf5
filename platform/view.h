#pragma once

#include "platform/commandtarget.h"
#include "platform/windowmessage.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QScrollArea;

namespace Platform {

class ChildFrame;
class Document;

// A window on a document inside a child frame. Commands reach the active view first.
class View
    : public QWidget
    , public CommandTarget
{
    Q_OBJECT

public:
    View();
    ~View() override;

    Document *GetDocument() const { return m_document; }
    ChildFrame *GetParentFrame() const;

    // Window creation, before the view is shown: false makes the template give up the frame.
    virtual bool OnCreate() { return true; }
    // Once, after the view joined its document; the default calls OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    virtual void OnUpdate(View *sender, int hint, void *payload);
    // False while the view still has start-up work queued (hosts wait for it before a screenshot).
    virtual bool IsReady() const { return true; }

    // A header button that sends id when clicked and follows id's update rule on refresh.
    void BindCommandButton(QAbstractButton *button, uint id);
    // Applies the update rules to the bound buttons.
    void UpdateCommandButtons();

protected:
    bool event(QEvent *event) override;
    // Window messages posted or sent to the view; true when handled (answer in message.result).
    virtual bool OnWindowMessage(WindowMessage &message);

private:
    friend class Document;
    Document *m_document = nullptr;
    QList<QPair<QPointer<QAbstractButton>, uint>> m_buttons;
};

// A view whose controls sit on a scrollable form.
class FormView : public View
{
    Q_OBJECT

public:
    FormView();

    // The widget that carries the form's controls.
    QWidget *Form() const { return m_form; }
    QScrollArea *ScrollArea() const { return m_scroll; }
    // Total size of the form, page and line steps of the scroll bars (pixels).
    void SetScrollSizes(const QSize &total, const QSize &page, const QSize &line);
    // Scrolls so that the child control is visible.
    void ScrollIntoView(QWidget *control);

protected:
    bool event(QEvent *event) override;

private:
    QScrollArea *m_scroll;
    QWidget *m_form;
};

} // namespace Platform
