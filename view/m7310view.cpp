#include "view/m7310view.h"

#include "controls/tabctrlex.h"
#include "module/commandids.h"
#include "module/commonservices.h"
#include "module/moduletexts.h"
#include "module/payrollbinding.h"
#include "module/screenids.h"
#include "pages/focusdirector.h"
#include "pages/m7310page.h"
#include "platform/childframe.h"
#include "platform/hostcontract.h"
#include "platform/mainframe.h"
#include "platform/unitsize.h"
#include "record/m7310doc.h"
#include "settings/initcfgmanager.h"
#include "suite/components/componentfactory.h"
#include "suite/components/interfaces.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/dialogs/qmx88profile.h"
#include "suite/schema/comerror.h"
#include "suite/tools/qmxtools.h"
#include "view/eratablecheck.h"
#include "view/viewcodeentry.h"
#include "view/viewcommands.h"
#include "view/viewheader.h"
#include "view/viewlookups.h"
#include "view/viewpageservices.h"
#include "view/viewpagestack.h"
#include "view/viewregistration.h"
#include "view/viewrules.h"
#include "view/viewstates.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>
#include <QSysInfo>

using namespace M7310;

namespace {

CM7310View::UnitMeasure &unitMeasure()
{
    static CM7310View::UnitMeasure measure;
    return measure;
}

CM7310View::PartMakers &partMakers()
{
    static CM7310View::PartMakers makers;
    return makers;
}

} // namespace

CM7310View::PartMakers CM7310View::SetPartMakers(PartMakers makers)
{
    PartMakers previous = partMakers();
    partMakers() = std::move(makers);
    return previous;
}

CM7310View::UnitMeasure CM7310View::SetUnitMeasure(UnitMeasure measure)
{
    UnitMeasure previous = unitMeasure();
    unitMeasure() = std::move(measure);
    return previous;
}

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
        ComErrorBox(view.data(), error);
    });
}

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
        ComponentFactory::Current().FlushUsageLog();
    } catch (const ComError &error) {
        ComErrorBox(nullptr, error);
    }
    if (m_parts.document && m_parts.document->GetView() == this)
        m_parts.document->SetView(nullptr);
    m_lookups->ReleaseMasters();
    if (m_basic) {
        try {
            m_basic->Terminate();
        } catch (const ComError &) {
            // The screen is going; nothing can be shown any more.
        }
    }
    m_pages->DeletePages();
    m_lookups.reset();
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
        AddCommand(row.id, [this, handler = row.handler] { (m_commands.get()->*handler)(); });
        if (row.enabled)
            AddUpdateRule(row.id, [this](Platform::CommandState &state) {
                m_commands->UpdateState(state);
            });
    }
}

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

// ---- Window creation, initial update, initial load ------------------------------------

bool CM7310View::OnCreate()
{
    m_parts.font = QMX88Profile::GetDialogFont();
    setFont(m_parts.font);
    QSize unit;
    if (unitMeasure())
        unit = unitMeasure()(m_parts.font);
    else
        unit = Platform::unitSize(m_parts.font);
    m_parts.unit = unit;
    if (Platform::ChildFrame *frame = GetParentFrame()) {
        QStyle *style = frame->style();
        const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, frame);
        const int caption = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
        frame->resize(ViewRules::FrameSize(unit.width(), unit.height(), border, caption));
    }
    logUsage(34);
    return true;
}

void CM7310View::logUsage(int event)
{
    Guarded([&] {
        ComponentFactory::Current().CreateUsageLog()->LogEvent(event,
                                                               m_computerName,
                                                               QString::fromUtf16(ModuleName()),
                                                               999,
                                                               0);
    });
}

void CM7310View::failInitialUpdate(const QString &text)
{
    if (!text.isEmpty())
        ShowMessage(this, text, StyleError);
    m_closeRequested = true;
    RequestClose(this);
}

void CM7310View::OnInitialUpdate()
{
    Platform::FormView::OnInitialUpdate();
    m_parts.document = qobject_cast<CM7310Doc *>(GetDocument());
    if (m_parts.document)
        m_parts.document->SetView(this);
    try {
        m_basic.reset();
        m_basic = ComponentFactory::Current().CreateBasicInfo();
    } catch (const ComError &) {
        m_basic.reset();
    }
    m_parts.basic = m_basic.get();
    if (!m_basic) {
        failInitialUpdate(ModuleText(ModuleTextId::BasicInfoNotCreated));
        return;
    }
    try {
        m_basic->Initialize(112);
        if (!createSettingsAndFocus())
            return;
        const QSize unit = m_parts.unit;
        SetScrollSizes(QSize(53 * unit.width(), 46 * unit.height()), QSize(), unit);
        createScreen();
        if (Platform::MainFrame *main = Platform::MainFrame::Of(this))
            main->SetMessagePanes(1);
        sendFontToChildren();
        const QString status = m_basic->GetStatusText();
        if (!status.isEmpty()) {
            failInitialUpdate(status);
            return;
        }
        if (CM7310Doc *document = m_parts.document)
            document->SetOrder(m_settings->L1Order,
                               qint16(m_settings->L1TitleId),
                               m_settings->EmpOrder);
        qApp->installEventFilter(this);
        Platform::postMessage(this, UM_INITIAL_LOAD);
    } catch (const ComError &error) {
        QString status;
        try {
            status = m_basic->GetStatusText();
        } catch (const ComError &again) {
            status = ComErrorText(again);
        }
        // A ready component has no status text: the error itself tells what went wrong.
        failInitialUpdate(status.isEmpty() ? ComErrorText(error) : status);
    }
}

// False when either part cannot be created (the user has been told). A component error
// goes to the caller.
bool CM7310View::createSettingsAndFocus()
{
    const PartMakers &makers = partMakers();
    m_parts.focus = nullptr;
    m_parts.settings = nullptr;
    m_focus.reset();
    m_settings.reset();
    try {
        m_settings = makers.settings
                         ? makers.settings(QString::fromUtf16(ModuleName()))
                         : std::make_unique<CInitCfgManager>(QString::fromUtf16(ModuleName()));
    } catch (const ComError &) {
        throw;
    } catch (const std::exception &) {
        m_settings.reset();
    }
    m_parts.settings = m_settings.get();
    if (!m_settings) {
        failInitialUpdate(ModuleText(ModuleTextId::SettingsNotCreated));
        return false;
    }
    try {
        m_focus = makers.focus ? makers.focus(*m_settings, *m_services)
                               : std::make_unique<CFocusDirector>(*m_settings, *m_services);
    } catch (const ComError &) {
        throw;
    } catch (const std::exception &) {
        m_focus.reset();
    }
    m_parts.focus = m_focus.get();
    if (!m_focus) {
        failInitialUpdate(ModuleText(ModuleTextId::FocusNotCreated));
        return false;
    }
    return true;
}

// The pages as objects, the header's controls, the tab control, their first-time set-up and
// layout; the first page is shown.
void CM7310View::createScreen()
{
    m_pages->CreatePages({*m_focus, *m_settings, m_parts.font, *m_services, Form()});
    m_header->CreateControls();
    m_pages->CreateTabControl();
    connectHeader();
    m_header->SetUpFirstTime();
    m_pages->CreateTabs();
    m_pages->RemoveUnavailableTabs(IsFuyoAvailable(),
                                   m_parts.document && m_parts.document->GetReducedItemSet() == 1);
    layoutControls(true);
    m_services->ShowFocusPage(0);
}

void CM7310View::connectHeader()
{
    ViewHeader *header = m_header.get();
    for (uint id : {ID_FILE_REGIST, ID_FILE_REGIST_AS, ID_EDIT_DEL})
        BindCommandButton(header->CommandButton(id), id);
    connect(header, &ViewHeader::resetClicked, this, [this] { OnCmdMsg(ID_EDIT_DEFAULT); });
    connect(header, &ViewHeader::codeCommitted, this, [this] { m_codeEntry->OnCodeEntered(); });
    connect(header, &ViewHeader::codeFocused, this, [this] {
        m_services->SetStatusText(2786, QString());
        m_services->ScrollIntoView(m_header->CodeField());
    });
    connect(header, &ViewHeader::classificationCommitted, this, [this] {
        m_codeEntry->OnClassificationEntered();
    });
    connect(header, &ViewHeader::codeLookupClicked, this, [this] {
        Guarded([this] { m_codeEntry->OnCodeLookup(); });
    });
    connect(header, &ViewHeader::classificationLookupClicked, this, [this] {
        Guarded([this] { m_codeEntry->OnClassificationLookup(); });
    });
    connect(header, &ViewHeader::periodChosen, this, [this](int index) {
        Guarded([&] { m_states->OnPeriodSelected(index); });
    });
    connect(m_pages.get(), &ViewPageStack::pageChosen, this, [this](int key) { SelectPage(key); });
}

void CM7310View::layoutControls(bool firstTime)
{
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize unit = m_parts.unit;
    const ViewRules::HeaderLayout l = ViewRules::LayoutFor(unit.width(), unit.height(), scrollBar);
    m_header->Place(firstTime, l);
    m_pages->PlaceTabControl(l.tab);
    sendFontToChildren();
    m_pages->PlacePages(l.tab);
}

void CM7310View::sendFontToChildren()
{
    Form()->setFont(m_parts.font);
    for (QWidget *child : Form()->findChildren<QWidget *>())
        child->setFont(m_parts.font);
    Form()->update();
}

Platform::LRESULT CM7310View::onInitialLoad()
{
    CM7310Doc *document = m_parts.document;
    if (!document)
        return -1;
    const qint32 date = std::max(QmxTools::Today(), document->GetEarliestDate());
    if (!document->SetReferenceDate(date)) {
        ShowMessage(this, ResourceText(895), StyleNotice);
        m_closeRequested = true;
        RequestClose(this);
        return -1;
    }
    m_states->ShowReferenceDate(true, date);
    m_states->ApplyMode(CM7310Doc::ModeEmpty);
    m_states->ApplySettings(true, date);
    m_lookups->Prepare(ViewLookups::PrepareAll);
    m_initialised = true;
    m_codeEntry->OnClassificationEntered();
    // Told once here, and again only when a registration is refused for it.
    if (EraTableCheck::Unusable(m_services->DateForm()))
        ShowMessage(this, EraTableCheck::UnusableText(), StyleError);
    return 0;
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
    if (!Guarded([&] { handled = handleWindowMessage(message); })) {
        message.result = -1;
        return true;
    }
    return handled || Platform::FormView::OnWindowMessage(message);
}

bool CM7310View::handleWindowMessage(Platform::WindowMessage &message)
{
    auto *control = reinterpret_cast<QWidget *>(message.wParam);
    switch (message.msg) {
    case Platform::UM_QUERY_SHOWN_CODE: {
        // The host's change-history entry asks which employee is shown.
        const int mode = Document() ? Document()->GetMode() : 0;
        message.result = mode >= 2 && message.wParam ? 1 : 0;
        if (message.result)
            *reinterpret_cast<QString *>(message.wParam) = Document()->GetRecord().EmployeeCode;
        return true;
    }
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
        if (m_focus && control)
            m_focus->MoveFocus(control, false);
        message.result = 0;
        return true;
    case UM_BUTTON_FOCUS:
        // Posted: when the focus has moved on meanwhile (前コード passes リセット on its way
        // to the usage periods), the guidance of where it is now stands.
        if (!control || control->window()->focusWidget() == control) {
            m_services->SetStatusText(int(message.lParam), QString());
            m_services->ScrollIntoView(control);
        }
        message.result = 0;
        return true;
    default:
        return false;
    }
}

bool CM7310View::OnCmdMsg(uint id)
{
    if (!HasHandler(id))
        return false;
    bool handled = true;
    Guarded([&] { handled = Platform::FormView::OnCmdMsg(id); });
    UpdateCommandButtons();
    return handled;
}

// ---- Key routing before dispatch ---------------------------------------------------------

bool CM7310View::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Form()) {
        // The controls on the form send their messages to their parent: the view answers.
        if (Platform::WindowMessage *message = Platform::asWindowMessage(event)) {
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
        m_services->NoteKey(key->key(), key->modifiers() & Qt::ShiftModifier);
        auto *widget = static_cast<QWidget *>(watched);
        if (isAncestorOf(widget) && (routePageMnemonic(widget, key) || routeKey(watched, key)))
            return true;
    }
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && isAncestorOf(static_cast<QWidget *>(watched))) {
        // Ctrl+Tab switches pages here, not the frame's windows.
        auto *key = static_cast<QKeyEvent *>(event);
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
    const bool shift = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    QComboBox *periods = m_header->PeriodList();
    QWidget *code = m_header->CodeField();
    if (periods && (focused == periods || periods->isAncestorOf(focused))) {
        if (periods->view() && periods->view()->isVisible())
            return false; // the open drop-down takes its own Enter
        if (shift)
            postSetFocus(code, Qt::BacktabFocusReason);
        else
            m_focus->MoveFocus(code, false);
        return true;
    }
    if (tab && (key->modifiers() & Qt::ControlModifier)) {
        for (QWidget *w = focused; w && w != this; w = w->parentWidget()) {
            for (int k = 0; k < M7310ViewPages::PageCount; ++k) {
                if (w == m_pages->PageWidget(k))
                    return m_focus->MoveToPage(k, shift);
            }
        }
        return false;
    }
    if (offersOwnKeys(focused))
        return false;
    QWidget *parent = focused->parentWidget();
    const int shown = m_pages->SelectedKey();
    if (parent == Form() || parent == this || (shown >= 0 && parent == m_pages->PageWidget(shown)))
        return m_focus->MoveFocus(focused, shift);
    return false;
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
    if (!m_pages->Tab())
        return;
    m_pages->SelectPage(key);
    m_services->FocusOfPage(key);
}
