/*
 * Routes a view's header buttons through the command system and receives window messages as Qt
 * events. A click goes to the enclosing child frame when there is one, otherwise to the view
 * itself, and the enabled state of bound buttons is worked out along the same route. FormView puts
 * a form inside a scroll area and hands its events on to View. A view that still has a document
 * signs off from it when destroyed.
 */
#include "platform/view.h"

#include "platform/childframe.h"
#include "platform/document.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <exception>

namespace Platform {

View::View() = default;

View::~View()
{
    if (m_document)
        m_document->RemoveView(this);
}

ChildFrame *View::GetParentFrame() const
{
    // Walks up the widget parents, since the frame need not be the direct parent.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *frame = qobject_cast<ChildFrame *>(w))
            return frame;
    }
    return nullptr;
}

void View::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void View::OnUpdate(View *, int, void *)
{
    update();
}

void View::BindCommandButton(QAbstractButton *button, uint id)
{
    // The list holds a QPointer, so a button deleted before the view turns null instead of
    // dangling.
    m_buttons.append({button, id});
    // The button belongs to the view, so this connection ends with the view.
    connect(button, &QAbstractButton::clicked, this, [this, id] {
        if (ChildFrame *frame = GetParentFrame())
            frame->OnCmdMsg(id);
        else
            OnCmdMsg(id);
    });
}

void View::UpdateCommandButtons()
{
    for (const auto &[button, id] : std::as_const(m_buttons)) {
        if (!button)
            continue;
        CommandState state(id);
        ChildFrame *frame = GetParentFrame();
        // A command that nobody handles disables its button, whatever the state itself says.
        const bool handled = frame ? frame->OnUpdateCmdUI(state) : OnUpdateCmdUI(state);
        const bool enabled = handled && state.IsEnabled();
        if (button->isEnabled() != enabled)
            button->setEnabled(enabled);
    }
}

bool View::event(QEvent *event)
{
    if (WindowMessage *message = asWindowMessage(event)) {
        // An exception must not unwind through the event loop.
        try {
            OnWindowMessage(*message);
        } catch (const std::exception &error) {
            // Logged whole: a component error's what() carries its description.
            qWarning().noquote() << QStringLiteral("window message 0x%1 failed:")
                                        .arg(message->msg, 0, 16)
                                 << QString::fromUtf8(error.what());
        } catch (...) {
            qWarning("window message 0x%x failed", message->msg);
        }
        // Consumed even when OnWindowMessage returned false or threw; the answer travels in
        // message.result, which is 0 until a handler sets it.
        return true;
    }
    return QWidget::event(event);
}

bool View::OnWindowMessage(WindowMessage &)
{
    return false;
}

FormView::FormView()
    : m_scroll(new QScrollArea(this))
    , m_form(new QWidget)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Not resizable, so the form keeps the size from SetScrollSizes instead of following the
    // viewport.
    m_scroll->setWidgetResizable(false);
    m_scroll->setWidget(m_form);
    m_form->setObjectName(QStringLiteral("form"));
    m_form->setAutoFillBackground(true);
}

bool FormView::event(QEvent *event)
{
    // The form takes the focus: a screen reader names it after the frame's title.
    if (event->type() == QEvent::Show && m_scroll->accessibleName().isEmpty()) {
        if (ChildFrame *frame = GetParentFrame())
            m_scroll->setAccessibleName(frame->windowTitle());
    }
    return View::event(event);
}

void FormView::SetScrollSizes(const QSize &total, const QSize &page, const QSize &line)
{
    m_form->resize(total);
    m_form->setMinimumSize(total);
    // An invalid size, such as a default QSize, leaves the steps as they are.
    if (page.isValid()) {
        m_scroll->horizontalScrollBar()->setPageStep(page.width());
        m_scroll->verticalScrollBar()->setPageStep(page.height());
    }
    if (line.isValid()) {
        m_scroll->horizontalScrollBar()->setSingleStep(line.width());
        m_scroll->verticalScrollBar()->setSingleStep(line.height());
    }
}

void FormView::ScrollIntoView(QWidget *control)
{
    if (control && m_form->isAncestorOf(control))
        m_scroll->ensureWidgetVisible(control, 0, 0);
}

} // namespace Platform
