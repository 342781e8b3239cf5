/*
 * Routes what reaches the employee screen, namely document notices, window messages and commands,
 * to helper parts that do the work. The view owns these parts and shares plain pointers to them
 * through m_parts, which the constructor fills. Commands and the messages handled here run inside
 * Guarded, which turns a ComError into a message box. Document notices run without it, so a
 * ComError raised there goes back to the sender of the notice. The initial load arrives as a
 * message of its own, so code here must allow for a missing document, focus director or
 * basic-information component.
 */
#include "view/m7310view.h"

#include "module/commandids.h"
#include "module/commonservices.h"
#include "module/screenids.h"
#include "platform/hostcontract.h"
#include "record/m7310doc.h"
#include "suite/components/componentfactory.h"
#include "suite/components/interfaces.h"
#include "suite/schema/comerror.h"
#include "suite/tools/qmxtools.h"
#include "view/viewcodeentry.h"
#include "view/viewcommands.h"
#include "view/viewheader.h"
#include "view/viewlookups.h"
#include "view/viewpageservices.h"
#include "view/viewpagestack.h"
#include "view/viewregistration.h"
#include "view/viewstates.h"

#include <QApplication>
#include <QPointer>
#include <QSysInfo>

using namespace M7310;

// The helpers are handed m_parts before the body below fills in its pointers, so their
// constructors cannot rely on them yet. The computer name kept for the usage log is cut to 15
// characters: a name of 20 loses its last 5.
CM7310View::CM7310View()
    : m_header(std::make_unique<ViewHeader>(Form()))
    , m_pages(std::make_unique<ViewPageStack>(Form()))
    , m_lookups(std::make_unique<ViewLookups>())
    , m_states(std::make_unique<ViewStates>(m_parts))
    , m_codeEntry(std::make_unique<ViewCodeEntry>(m_parts))
    , m_services(std::make_unique<ViewPageServices>(m_parts))
    , m_commands(std::make_unique<ViewCommands>(m_parts))
    , m_registration(std::make_unique<ViewRegistration>(m_parts))
    , m_computerName(QSysInfo::machineHostName().left(15))
{
    m_parts.view = this;
    m_parts.header = m_header.get();
    m_parts.pages = m_pages.get();
    m_parts.lookups = m_lookups.get();
    m_parts.states = m_states.get();
    m_parts.codeEntry = m_codeEntry.get();
    m_parts.services = m_services.get();
    m_parts.registration = m_registration.get();
    setObjectName(QStringLiteral("M7310View"));
    Form()->installEventFilter(this);
    registerCommands();
    // The usage log's row of the opening is written after the screen is shown; its failure is
    // told from there, over the screen opened last while it lives.
    SetBackgroundFailureHandler([view = QPointer<CM7310View>(this)](const ComError &error) {
        // The handler can outlive this view. The QPointer then yields null, and the box opens
        // without an owner instead of using a dangling pointer.
        ComErrorBox(view.data(), error);
    });
}

// Takes the screen down in dependency order. A destructor must not let an exception out, as that
// would end the program, so the calls expected to raise a ComError are caught here.
CM7310View::~CM7310View()
{
    qApp->removeEventFilter(this);
    // The window goes: the usage log hears that the screen closed.
    try {
        ComponentFactory::Current().CreateUsageLog()->LogEvent(35,
                                                               m_computerName,
                                                               QString::fromUtf16(ModuleName()),
                                                               999,
                                                               0);
        // Flushed inside the same try, so that a ComError raised by the flush is also told to the
        // user.
        ComponentFactory::Current().FlushUsageLog();
    } catch (const ComError &error) {
        // No owner window, because this view is already being destroyed.
        ComErrorBox(nullptr, error);
    }
    // The document forgets the view only if it still points to this one; a view that has taken its
    // place stays registered.
    if (m_parts.document && m_parts.document->GetView() == this)
        m_parts.document->SetView(nullptr);
    // The masters are released while the basic-information component is still alive, before its
    // Terminate.
    m_lookups->ReleaseMasters();
    if (m_basic) {
        try {
            m_basic->Terminate();
        } catch (const ComError &) {
            // The screen is going; nothing can be shown any more.
        }
    }
    // The pages go while the focus director, settings and basic-information component still exist.
    m_pages->DeletePages();
    m_lookups.reset();
    // Here and below the shared pointer is cleared before its owner is reset, so a helper looking
    // at m_parts meanwhile finds null and not a half-destroyed object.
    m_parts.focus = nullptr;
    m_focus.reset();
    m_parts.settings = nullptr;
    m_settings.reset();
    m_parts.basic = nullptr;
    m_basic.reset();
}

// One row of the command table per command; the rules speak only for rows that have one.
void CM7310View::registerCommands()
{
    for (const CommandRow &row : CommandRows()) {
        // The row holds a pointer to a ViewCommands method; it is called on m_commands when the
        // command arrives, not now.
        AddCommand(row.id, [this, handler = row.handler] { (m_commands.get()->*handler)(); });
        if (row.enabled)
            AddUpdateRule(row.id, [this](Platform::CommandState &state) {
                m_commands->UpdateState(state);
            });
    }
}

// Returns true when the work ran to its end and false after a ComError was shown. Exceptions of
// other types pass through to the caller.
bool CM7310View::Guarded(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const ComError &error) {
        ComErrorBox(this, error);
    }
    return false;
}

// ---- The document's notices ---------------------------------------------------------------

void CM7310View::OnDocumentNotice(int hint, const void *payload)
{
    switch (hint) {
    case NoticeReset:
        m_states->Reset();
        break;
    case NoticeRecord:
        m_states->ShowRecord(static_cast<const CDisplayInfo *>(payload));
        m_states->ShowReferenceDate(true, m_services->ReferenceDate());
        break;
    case NoticeHistory:
        if (payload)
            m_states->FillPeriods(*static_cast<const HistoryList *>(payload));
        break;
    case NoticeMode:
        if (payload)
            m_states->ApplyMode(*static_cast<const int *>(payload));
        break;
    case NoticeDate: {
        qint32 date = payload ? *static_cast<const int *>(payload) : 0;
        // A missing or invalid date is replaced. Without periods, or with the current one
        // selected, the reference date is used; otherwise the start of the selected period. So a
        // null payload while a non-current period starting 20150401 is selected gives 20150401.
        if (!QmxTools::IsValidDate(date))
            date = m_header->PeriodCount() == 0 || m_header->IsCurrentPeriodSelected()
                       ? m_services->ReferenceDate()
                       : m_header->SelectedPeriodStart();
        m_states->ApplySettings(false, date);
        break;
    }
    default:
        break;
    }
}

bool CM7310View::CheckOrganisation(qint32 organisationKey)
{
    return m_services->CheckOrganisation(organisationKey);
}

// ---- Window messages and commands ------------------------------------------------------------

bool CM7310View::OnWindowMessage(Platform::WindowMessage &message)
{
    bool handled = false;
    // After a ComError the message counts as handled with result -1, so the base class does not
    // process it a second time.
    if (!Guarded([&] { handled = handleWindowMessage(message); })) {
        message.result = -1;
        return true;
    }
    // The base class gets only what was not handled above, and it runs outside the guard.
    return handled || Platform::FormView::OnWindowMessage(message);
}

bool CM7310View::handleWindowMessage(Platform::WindowMessage &message)
{
    // Meaningful only for messages that carry a widget in wParam; the other cases must not use it,
    // since there wParam is a number or another pointer.
    auto *control = reinterpret_cast<QWidget *>(message.wParam);
    switch (message.msg) {
    case Platform::UM_QUERY_SHOWN_CODE:
        message.result = answerShownCode(reinterpret_cast<QString *>(message.wParam));
        return true;
    case UM_INITIAL_LOAD:
        message.result = onInitialLoad();
        return true;
    case UM_ANSWERED_ZERO_1:
    case UM_ANSWERED_ZERO_2:
        message.result = 0;
        return true;
    case UM_KEY_NAVIGATE:
        message.result = m_codeEntry->KeyNavigate(message.wParam, message.lParam);
        return true;
    case UM_REF_SELECTED:
        message.result = m_codeEntry->OnReferenceSelected(message);
        return true;
    case UM_REF_FOCUS_BACK:
        m_codeEntry->OnReferenceFocusBack(control);
        message.result = 0;
        return true;
    case UM_EDIT_REFUSED:
        message.result = m_states->OnEditRefused(int(message.wParam));
        return true;
    case UM_FOCUS_NEXT:
        // Without a focus director or a control nothing moves, yet the message is still answered
        // with 0.
        if (m_focus && control)
            m_focus->MoveFocus(control, false);
        message.result = 0;
        return true;
    case UM_BUTTON_FOCUS:
        onButtonFocus(control, int(message.lParam));
        message.result = 0;
        return true;
    default:
        return false;
    }
}

// The host's change-history entry asks which employee is shown.
Platform::LRESULT CM7310View::answerShownCode(QString *code) const
{
    const int mode = Document() ? Document()->GetMode() : 0;
    // Below mode 2 the answer is 0 and the caller's string stays untouched, for example in mode 1,
    // where a new code is being entered. No document counts as mode 0.
    if (mode < 2 || !code)
        return 0;
    *code = Document()->GetRecord().EmployeeCode;
    return 1;
}

// Posted: when the focus has moved on meanwhile (前コード passes リセット on its way to the
// usage periods), the guidance of where it is now stands.
void CM7310View::onButtonFocus(QWidget *button, int guidance)
{
    // This asks for the focus widget of the button's own window, so it also works while that
    // window is inactive. A null button passes the test, and its guidance is shown.
    if (!button || button->window()->focusWidget() == button) {
        m_services->SetStatusText(guidance, QString());
        m_services->ScrollIntoView(button);
    }
}

bool CM7310View::OnCmdMsg(uint id)
{
    // Commands without a handler leave early, so they do not refresh the buttons.
    if (!HasHandler(id))
        return false;
    // Preset to true so that a command stopped by a ComError still counts as handled; its error
    // has been shown by then.
    bool handled = true;
    Guarded([&] { handled = Platform::FormView::OnCmdMsg(id); });
    // Runs after failed commands too, since they may have changed the state before stopping.
    UpdateCommandButtons();
    return handled;
}

// ---- The parts' state, for the tests ---------------------------------------------------

IM7310Page *CM7310View::Page(int key) const
{
    return m_pages->Page(key);
}

bool CM7310View::IsSearchMode() const
{
    return m_states->IsSearchMode();
}

QString CM7310View::LastCode() const
{
    return m_states->LastCode();
}

int CM7310View::CurrentPeriodIndex() const
{
    return m_header->CurrentPeriodIndex();
}

qint16 CM7310View::DateForm()
{
    return m_services->DateForm();
}

bool CM7310View::BeginEdit(bool reload)
{
    return m_services->BeginEdit(reload);
}

QWidget *CM7310View::FocusPage(int page) const
{
    return m_services->FocusPage(page);
}

void CM7310View::ShowFocusPage(int page)
{
    m_services->ShowFocusPage(page);
}

void CM7310View::SetHeaderName(const QString &lastName,
                               const QString &lastReading,
                               const QString &firstName,
                               const QString &firstReading)
{
    m_states->SetHeaderName(lastName, lastReading, firstName, firstReading);
}

void CM7310View::OnCodeEntered()
{
    m_codeEntry->OnCodeEntered();
}

void CM7310View::SelectPage(int key)
{
    // Without a tab control there is no page to select, and the focus stays where it is.
    if (!m_pages->Tab())
        return;
    // The page is selected first, so that the focus goes to the page now shown.
    m_pages->SelectPage(key);
    m_services->FocusOfPage(key);
}
