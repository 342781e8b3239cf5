// The screen's key routing before dispatch.
#include "view/m7310view.h"

#include "module/commonservices.h"
#include "pages/m7310page.h"
#include "suite/controls/qmxedit.h"
#include "suite/controls/qmxtbl2.h"
#include "view/viewheader.h"
#include "view/viewpageservices.h"
#include "view/viewpagestack.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>

using namespace M7310;

// OnInitialUpdate installs this filter on the application, so it sees the events of widgets
// outside the screen too and each branch must check whose event it has. Returning true ends the
// event's delivery.
bool CM7310View::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Form()) {
        // The controls on the form send their messages to their parent: the view answers.
        if (Platform::WindowMessage *message = Platform::asWindowMessage(event)) {
            // The event counts as answered whatever OnWindowMessage returns, so the form itself
            // does not handle a window message.
            OnWindowMessage(*message);
            return true;
        }
        return false;
    }
    QComboBox *periods = m_header->PeriodList();
    if (periods && watched == periods && event->type() == QEvent::FocusIn) {
        m_services->SetStatusText(2765, QString());
        m_services->ScrollIntoView(periods);
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The key is noted before it is routed, because routing can commit the code, and
        // codeEnteredExisting then asks for the last key to decide whether to move the focus.
        m_services->NoteKey(key->key(), key->modifiers() & Qt::ShiftModifier);
        auto *widget = static_cast<QWidget *>(watched);
        // isAncestorOf is true only within one window, so keys typed in a separate dialog pass by
        // even when the view is its parent.
        if (isAncestorOf(widget) && (routePageMnemonic(widget, key) || routeKey(watched, key)))
            return true;
    }
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && isAncestorOf(static_cast<QWidget *>(watched))) {
        // Ctrl+Tab switches pages here, not the frame's windows.
        auto *key = static_cast<QKeyEvent *>(event);
        // Accepting the override makes Qt deliver the key as an ordinary key press instead of
        // firing a shortcut. That press comes back through this filter and reaches the Ctrl branch
        // of routeKey. With Shift held, Tab arrives as Key_Backtab, hence both keys.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && (key->modifiers() & Qt::ControlModifier)) {
            event->accept();
            return true;
        }
    }
    return Platform::FormView::eventFilter(watched, event);
}

namespace {

// The suite's controls offer their keys to the view themselves (UM_KEY_NAVIGATE).
bool offersOwnKeys(const QWidget *widget)
{
    // The focus may sit in an inner child of a control, so the walk goes upwards and the nearest
    // control of a known kind decides.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const CQmxEdit *>(w) || qobject_cast<const CQmxTbl2 *>(w))
            return true;
        if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractButton *>(w))
            return false;
    }
    return false;
}

} // namespace

// The shown page's mnemonics work from the header's fields too (a page sees only the keys
// typed inside it). The header's own mnemonics are shortcuts and never arrive here.
bool CM7310View::routePageMnemonic(QWidget *focused, const QKeyEvent *key)
{
    // Shift and the keypad flag are ignored, and Alt must be the only other modifier: Alt+Shift+A
    // passes, Ctrl+Alt+A does not.
    if ((key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::AltModifier
        || key->key() < Qt::Key_A || key->key() > Qt::Key_Z)
        return false;
    for (int k = 0; k < M7310ViewPages::PageCount; ++k) {
        QWidget *page = m_pages->BuiltPageWidget(k);
        if (page && (page == focused || page->isAncestorOf(focused)))
            return false; // the page's own
    }
    IM7310Page *shown = m_pages->Page(m_pages->SelectedKey());
    return shown && shown->takeMnemonic(key->key());
}

bool CM7310View::routeKey(QObject *receiver, QKeyEvent *key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if ((!enter && !tab) || !m_focus)
        return false;
    auto *focused = qobject_cast<QWidget *>(receiver);
    if (!focused || !focused->isEnabled())
        return false;
    // Shift+Enter goes backwards just as Shift+Tab does.
    const bool shift = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    QComboBox *periods = m_header->PeriodList();
    QWidget *code = m_header->CodeField();
    if (periods && (focused == periods || periods->isAncestorOf(focused))) {
        if (periods->view() && periods->view()->isVisible())
            return false; // the open drop-down takes its own Enter
        // Backwards leads straight to the code field. Forwards asks the director to move on from
        // the code field, as the period list is a stop this class adds after it. The key is taken
        // whatever the director answers.
        if (shift)
            postSetFocus(code, Qt::BacktabFocusReason);
        else
            m_focus->MoveFocus(code, false);
        return true;
    }
    if (tab && (key->modifiers() & Qt::ControlModifier)) {
        // The climb finds the page that holds the focus; from the header no page is found and the
        // key is left alone.
        for (QWidget *w = focused; w && w != this; w = w->parentWidget()) {
            for (int k = 0; k < M7310ViewPages::PageCount; ++k) {
                if (w == m_pages->PageWidget(k))
                    return m_focus->MoveToPage(k, shift);
            }
        }
        return false;
    }
    // Moving the focus here as well would advance it twice for one key.
    if (offersOwnKeys(focused))
        return false;
    QWidget *parent = focused->parentWidget();
    const int shown = m_pages->SelectedKey();
    // Only direct children of the form, the view or the shown page are moved from; a widget nested
    // deeper keeps its key. The test for shown keeps a missing selection, a negative key, from
    // being used to ask for a page.
    if (parent == Form() || parent == this || (shown >= 0 && parent == m_pages->PageWidget(shown)))
        return m_focus->MoveFocus(focused, shift);
    return false;
}
