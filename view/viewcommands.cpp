/*
 * Maps the host's commands to the screen's collaborators and decides when each may run. A fixed
 * table pairs each id with a handler and an optional enabling rule. On a state refresh the current
 * document, header and display state are gathered into a context, the rule is evaluated, and the
 * header's own button is set to the same answer. The handlers hold little state themselves: they
 * reach the document, settings, header and dialogs through the shared ViewParts, and those needing
 * a document check for it because it can be absent.
 */
#include "view/viewcommands.h"

#include "module/commandids.h"
#include "module/commonservices.h"
#include "module/moduletexts.h"
#include "module/payrollbinding.h"
#include "module/screenids.h"
#include "pages/m7310page.h"
#include "platform/commandtarget.h"
#include "record/m7310doc.h"
#include "record/searchcondition.h"
#include "settings/initcfgmanager.h"
#include "suite/components/interfaces.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/dialogs/qmx88profile.h"
#include "suite/dialogs/qmxhcl.h"
#include "suite/tools/qmxtools.h"
#include "view/m7310view.h"
#include "view/viewcodeentry.h"
#include "view/viewdialogs.h"
#include "view/viewheader.h"
#include "view/viewlookups.h"
#include "view/viewpageservices.h"
#include "view/viewpagestack.h"
#include "view/viewparts.h"
#include "view/viewregistration.h"
#include "view/viewstates.h"

#include <QApplication>

using namespace M7310;
using Context = ViewRules::CommandContext;

namespace {

// Modes 1 and 4 are the ones in which the register commands are enabled; mode 4 also satisfies
// whileShown, mode 1 does not.
bool whileEditable(const Context &c)
{
    return c.mode == 1 || c.mode == 4;
}

// Tests the three modes one by one, so a new mode stays excluded until it is added here. Delete
// adds further conditions on top of this rule.
bool whileShown(const Context &c)
{
    return c.mode == 2 || c.mode == 3 || c.mode == 4;
}

} // namespace

// The table is built at compile time and lives as long as the program, so the returned reference
// stays valid. CommandCount must match the number of rows: too many fail to compile, too few leave
// trailing entries with a null name and handler.
const std::array<CommandRow, CommandCount> &CommandRows()
{
    using C = ViewCommands;
    static constexpr std::array<CommandRow, CommandCount> rows{{
        {u"ID_FILE_REGIST", ID_FILE_REGIST, &C::Register, whileEditable},
        {u"ID_FILE_REGIST_AS", ID_FILE_REGIST_AS, &C::RegisterAsHistory, whileEditable},
        {u"ID_GET_STDDATE",
         ID_GET_STDDATE,
         &C::StandardDate,
         [](const Context &c) { return !c.searchMode; }},
        {u"ID_MOD_CODE",
         ID_MOD_CODE,
         &C::ModifyCode,
         [](const Context &c) { return c.mode == 4 && !c.otherEmployeesCode; }},
        {u"ID_PREV", ID_PREV, &C::Previous, [](const Context &c) { return c.mode != 1; }},
        {u"ID_NEXT", ID_NEXT, &C::Next, [](const Context &c) { return c.mode != 1; }},
        {u"ID_COPY_MASTER", ID_COPY_MASTER, &C::CopyMaster, whileShown},
        {u"ID_EDIT_DEL",
         ID_EDIT_DEL,
         &C::Delete,
         [](const Context &c) { return whileShown(c) && c.editRight && !c.otherEmployeesCode; }},
        {u"ID_EDIT_REFRESH", ID_EDIT_REFRESH, &C::Refresh, nullptr},
        {u"ID_FIND_MASTER", ID_FIND_MASTER, &C::Find, [](const Context &c) { return c.mode == 0; }},
        {u"ID_OPEN_REF", ID_OPEN_REF, &C::OpenReference, nullptr},
        {u"ID_FILE_CLOSE", ID_FILE_CLOSE, &C::Close, nullptr},
        {u"ID_SET_FIRST", ID_SET_FIRST, &C::SetFirst, nullptr},
        {u"ID_HELP_OPEN", ID_HELP_OPEN, &C::Help, nullptr},
        {u"ID_EDIT_DEFAULT",
         ID_EDIT_DEFAULT,
         &C::Reset,
         [](const Context &c) { return c.resetVisible; }},
        {u"ID_TURN_DISP", ID_TURN_DISP, &C::TurnDisplay, nullptr},
        {u"ID_FACE", ID_FACE, &C::Face, [](const Context &c) { return !c.reduced; }},
        {u"ID_MAP", ID_MAP, &C::Map, [](const Context &c) { return !c.reduced; }},
    }};
    return rows;
}

// A linear search by id. An id without a row, or a row without a rule, counts as enabled. For
// example, ID_PREV in mode 1 gives false, while ID_EDIT_REFRESH gives true in every mode.
bool ViewRules::IsCommandEnabled(uint id, const CommandContext &context)
{
    for (const CommandRow &row : CommandRows()) {
        if (row.id == id)
            return !row.enabled || row.enabled(context);
    }
    return true;
}

ViewCommands::ViewCommands(ViewParts &parts)
    : m_p(parts)
{}

// The field pointer is tested first because the controls may not have been created yet; the answer
// is then false. The text is trimmed, so surrounding padding does not affect the check.
bool ViewCommands::isOtherEmployeesCodeShown() const
{
    return m_p.header->CodeField()
           && ViewRules::IsOtherEmployeesCode(ViewRules::TrimCode(m_p.header->CodeText()));
}

void ViewCommands::UpdateState(Platform::CommandState &state)
{
    CM7310Doc *document = m_p.document;
    // Until the view is initialised the header and states are not consulted; every command is
    // simply disabled.
    if (!document || !m_p.view->IsInitialised()) {
        state.Enable(false);
        return;
    }
    Context c;
    c.mode = document->GetMode();
    const uint id = state.Id();
    // The edit right is asked only where it counts (it asks the exclusive-use component).
    if (id == ID_EDIT_DEL && c.mode >= CM7310Doc::ModeView) {
        // A failing lock query must not break the host's refresh. It counts as having no edit
        // right, which leaves Delete disabled. No other rule reads editRight.
        try {
            c.editRight = document->IsLocked();
        } catch (const std::exception &) {
            c.editRight = false;
        }
    }
    c.reduced = document->GetReducedItemSet() == 1;
    c.otherEmployeesCode = isOtherEmployeesCodeShown();
    c.searchMode = m_p.states->IsSearchMode();
    c.resetVisible = m_p.header->IsResetVisible();
    const bool enabled = ViewRules::IsCommandEnabled(id, c);
    state.Enable(enabled);
    QWidget *button = m_p.header->CommandButton(id);
    // CommandButton knows only register, register as history and delete, so the pointer is null
    // for other ids. The comparison avoids touching a button whose state is already right.
    if (button && button->isEnabled() != enabled)
        button->setEnabled(enabled);
}

// The result can be ignored, since SetEmployeeListFilter has already shown a component error to
// the user.
void ViewCommands::setEmployeeListFilter(qint32 date)
{
    m_p.codeEntry->SetEmployeeListFilter(m_p.codeEntry->Classification(), date);
}

// The code field commits when it loses the focus: through リセット (or 検索終了) and back.
void ViewCommands::commitCodeFieldFocus()
{
    QWidget *code = m_p.header->CodeField();
    QWidget *focused = QApplication::focusWidget();
    // The focus may sit on a child widget inside the code field, so descendants count too. With
    // the focus anywhere else there is no pending code to commit.
    if (!focused || !(focused == code || code->isAncestorOf(focused)))
        return;
    m_p.header->FocusResetButton();
    // The commit triggered by losing the focus may have moved it somewhere else; it is brought
    // back unless it is already on the field. If neither button could take the focus, it never
    // left.
    if (QApplication::focusWidget() != code)
        code->setFocus(Qt::OtherFocusReason);
}

int ViewCommands::runDateDialog(tagDATECTRLINFO &request)
{
    return ViewDialogs::RunDateDialog(request, m_p.font, m_p.view);
}

// ---- The commands ---------------------------------------------------------------------------

void ViewCommands::Register()
{
    // Taking the focus away from the code field makes it commit, so this has to happen before the
    // registration starts.
    m_p.header->CommandButton(ID_FILE_REGIST)->setFocus(Qt::OtherFocusReason);
    m_p.registration->OnRegister(false);
}

void ViewCommands::RegisterAsHistory()
{
    m_p.header->CommandButton(ID_FILE_REGIST_AS)->setFocus(Qt::OtherFocusReason);
    m_p.registration->OnRegister(true);
}

void ViewCommands::StandardDate()
{
    CM7310Doc *document = m_p.document;
    CInitCfgManager &settings = *m_p.settings;
    if (!document)
        return;
    qint32 spanStart = 0;
    qint32 spanEnd = 0;
    m_p.basic->GetCodePeriod(1, employeeClassification(), 0, spanStart, spanEnd);
    // The period's end is exclusive: with an end of 1 April the last date offered is 31 March.
    const qint32 upper = QmxTools::AddDays(spanEnd, -1);
    if (spanStart < 1 || upper < 1)
        return;
    const qint32 earliest = document->GetEarliestDate();
    const qint32 before = m_p.services->ReferenceDate();
    tagDATECTRLINFO request;
    // Both bounds are raised to the document's earliest date, and the initial date is raised to
    // the lower bound. If the period starts on 1 April, the earliest date is 1 June and the
    // present date is 1 May, the dialog opens on 1 June.
    request.lowerBound = std::max(spanStart, earliest);
    request.upperBound = std::max(upper, earliest);
    request.initialDate = std::max(before, request.lowerBound);
    request.dateForm = m_p.services->DateForm() != 0 ? 1 : 2;
    request.kind = 2;
    request.option1 = settings.Recordable ? 1 : 0;
    const bool optionBefore = settings.Recordable;
    qint32 date = request.initialDate;
    if (runDateDialog(request) == 1) {
        // The flag goes in as 1 or 0 through option1 but comes back in option2, where 2 means set.
        // On cancel the setting is untouched and date keeps the initial date.
        settings.Recordable = request.option2 == 2;
        date = request.date;
    }
    if (!document->SetReferenceDate(date))
        return;
    // With neither the date nor the flag changed, the screen is not reset and its contents stay.
    if (date == before && settings.Recordable == optionBefore)
        return;
    // The employee list depends on the date but not on the flag, so only a new date filters it
    // again.
    if (!m_p.codeEntry->Classification().isEmpty() && date != before)
        setEmployeeListFilter(date);
    m_p.states->ApplySettings(false, date);
    m_p.states->Reset();
    m_p.states->ShowReferenceDate(true, date);
}

void ViewCommands::Refresh()
{
    WaitCursor wait;
    if (!m_p.codeEntry->Classification().isEmpty()) {
        setEmployeeListFilter(m_p.services->ReferenceDate());
        if (m_p.document)
            m_p.document->Refresh();
    }
    // Lookups are prepared before the pages redisplay them; the reverse order would show the old
    // contents. Null entries in the page list are skipped.
    m_p.lookups->Prepare(ViewLookups::PrepareAll);
    for (IM7310Page *page : m_p.pages->Pages()) {
        if (page)
            page->RedisplayLookups();
    }
}

void ViewCommands::Find()
{
    CM7310Doc *document = m_p.document;
    // Searching is for an empty code field only; a code consisting of blanks counts as empty.
    if (!document || !ViewRules::TrimCode(m_p.header->CodeText()).isEmpty())
        return;
    if (document->GetClassification().isEmpty()) {
        ShowMessage(m_p.view, ModuleText(ModuleTextId::EnterClassification), StyleNotice);
        m_p.header->ClassificationField()->setFocus(Qt::OtherFocusReason);
        m_p.header->ClassificationField()->Select(0, -1);
        return;
    }
    CSearchCondition conditions(m_p.services->ReferenceDate());
    // Cancelling leaves the screen as it was. A search that finds nothing resets it after the
    // message.
    if (!ViewDialogs::RunSearchDialog(conditions, m_p.services->ReducedItemSet() == 1, m_p.view))
        return;
    WaitCursor wait;
    if (!document->Search(conditions)) {
        ShowMessage(m_p.view, ModuleText(ModuleTextId::NothingFound), StyleNotice);
        m_p.states->Reset();
    }
}

void ViewCommands::OpenReference()
{
    m_p.codeEntry->OnOpenReference();
}

void ViewCommands::Close()
{
    RequestClose(m_p.view);
}

void ViewCommands::SetFirst()
{
    // The dialog runs even without a document. The screen is cleared only after OK and in the
    // empty mode, so a displayed employee is not lost.
    if (ViewDialogs::RunInitialSettingsDialog(*m_p.settings, IsFuyoAvailable(), m_p.view)
        && m_p.document && m_p.document->GetMode() == CM7310Doc::ModeEmpty)
        m_p.states->Clear(true);
}

void ViewCommands::Help()
{
    QMX88Profile::OpenHelp(m_p.view, 11144001);
}

void ViewCommands::Reset()
{
    m_p.states->Reset();
}

void ViewCommands::TurnDisplay()
{
    CInitCfgManager &settings = *m_p.settings;
    // The dialog has already stored the new orders in the settings on OK; they are passed on so
    // that the document follows at once.
    if (ViewDialogs::RunSortOrderDialog(settings, m_p.services->ReducedItemSet() == 1, m_p.view)
        && m_p.document)
        m_p.document->SetOrder(settings.L1Order, qint16(settings.L1TitleId), settings.EmpOrder);
}

void ViewCommands::Face()
{
    image(CM7310Doc::FacePhoto);
}

void ViewCommands::Map()
{
    image(CM7310Doc::MapImage);
}

void ViewCommands::image(int kind)
{
    if (!m_p.document)
        return;
    // The callback redisplays the main page while the dialog is still open.
    const int result = ViewDialogs::RunImageDialog(*m_p.document, kind, m_p.view, [this] {
        m_p.services->ShowMainPageAgain();
    });
    // A face photo redisplays the main page whatever the result; a map does so only for result 1.
    if (kind == CM7310Doc::FacePhoto || result == 1)
        m_p.services->ShowMainPageAgain();
}
