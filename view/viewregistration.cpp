/*
 * Turns what the pages hold into a registered record. OnRegister commits pending page input,
 * gathers a CDisplayInfo, checks it, settles the start date and only then hands it to the
 * document. SaveBeforeLeaving goes a shorter way: it asks whether to save, and keeps the start of
 * the selected period. Both use checkDateCells, and both pass a CInvalidException to showInvalid,
 * which shows the message and moves the focus to the control concerned. The other parts are
 * reached through the shared ViewParts, so those must be filled in before a command runs.
 */
#include "view/viewregistration.h"

#include "controls/inputrules.h"
#include "controls/tabctrlex.h"
#include "module/commonservices.h"
#include "module/moduletexts.h"
#include "module/screenids.h"
#include "pages/m7310page.h"
#include "platform/messagebox.h"
#include "record/displayinfo.h"
#include "record/invalidexception.h"
#include "record/m7310doc.h"
#include "suite/components/interfaces.h"
#include "suite/controls/qmxedit.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/dialogs/qmxhcl.h"
#include "suite/tools/qmxtools.h"
#include "view/eratablecheck.h"
#include "view/m7310view.h"
#include "view/viewcodeentry.h"
#include "view/viewdialogs.h"
#include "view/viewheader.h"
#include "view/viewpageservices.h"
#include "view/viewpagestack.h"
#include "view/viewparts.h"
#include "view/viewrules.h"
#include "view/viewstates.h"

#include <QComboBox>

using namespace M7310;

namespace {

// The date cells of the basic-information page that must agree with the record.
struct DateCheck
{
    // The objectName by which the grid is found on the page.
    const char *grid;
    // Put before YEAR, MONTH, DAY and GENGO to form the cell names: ENTER gives ENTERYEAR, and an
    // empty prefix gives plain YEAR.
    const char16_t *prefix;
    // A pointer to member, so that one loop can read a different date of the record for each row.
    qint32 CDisplayInfo::*member;
    InputRules::DateField field;
};

// Checked in this order, and the first row that fails ends the check with its message.
const DateCheck dateChecks[] = {
    {"IDC_PERSONAL", u"", &CDisplayInfo::EmployeeBirthday, InputRules::DateField::Birth},
    {"IDC_CAREER", u"ENTER", &CDisplayInfo::EmployeeEnterDate, InputRules::DateField::Enter},
    {"IDC_CAREER", u"RETIRE", &CDisplayInfo::EmployeeRetireDate, InputRules::DateField::Retire},
};

// The page and objectName of a control a record check names.
struct FocusTarget
{
    int page;
    const char *name;
};

// The page number returned is used both to get the page's widget and to select its tab. An id that
// is not listed gives page -1 and no name.
FocusTarget targetOf(int controlId)
{
    switch (controlId) {
    case FocusIds::IDC_NAMES:
        return {0, "IDC_NAMES"};
    case FocusIds::IDC_PERSONAL:
        return {0, "IDC_PERSONAL"};
    case FocusIds::IDC_CAREER:
        return {0, "IDC_CAREER"};
    case FocusIds::IDC_ZIPCODE:
        return {1, "IDC_ZIPCODE"};
    case FocusIds::IDC_ADDRESS:
        return {1, "IDC_ADDRESS"};
    case FocusIds::IDC_CONTACT:
        return {1, "IDC_CONTACT"};
    case FocusIds::IDC_FUYOLIST:
        return {2, "IDC_FUYOLIST"};
    default:
        return {-1, nullptr};
    }
}

} // namespace

// Only the reference is kept, so parts the view fills in later are seen here, and the ViewParts
// object must outlive this one.
ViewRegistration::ViewRegistration(ViewParts &parts)
    : m_p(parts)
{}

// Outside search mode the last code is forgotten after the command, also when a check refused the
// record. It is kept only when the user ended a dialog or question, or the code could not be used
// from any date.
void ViewRegistration::OnRegister(bool asHistory)
{
    if (!m_p.document)
        return;
    const bool questionEnded = !registerRecord(asHistory);
    if (!m_p.states->IsSearchMode() && !questionEnded)
        m_p.states->SetLastCode(QString());
}

// False only when a dialog or a question ended the command.
bool ViewRegistration::registerRecord(bool asHistory)
{
    ViewPageStack &pages = *m_p.pages;
    ViewStates &states = *m_p.states;
    IM7310Page *main = pages.Page(M7310ViewPages::MainPage);
    IM7310Page *pay = pages.Page(M7310ViewPages::PayPage);
    // Either page can refuse its pending input and so stop the command. This must come before
    // GatherRecord, which would otherwise miss a value still being typed.
    if ((main && !main->CommitPendingInput()) || (pay && !pay->CommitPendingInput()))
        return true;
    // The contact page commits only after the other two have accepted, and its result does not
    // stop the command.
    if (IM7310Page *contact = pages.Page(M7310ViewPages::ContactPage))
        contact->CommitPendingInput();
    if (EraTableCheck::Unusable(m_p.services->DateForm())) {
        ShowMessage(m_p.view, EraTableCheck::UnusableText(), StyleError);
        return true;
    }
    CDisplayInfo record;
    try {
        m_p.services->GatherRecord(record);
        // The date cells are compared only once the record's own checks have passed, so the user
        // gets one message at a time.
        if (!record.CheckData(m_p.services->ReferenceDate()) || !checkDateCells(record))
            return true;
        qint32 start = 0;
        {
            WaitCursor wait;
            if (!decideStartDate(asHistory, start))
                return false;
        }
        // The start date and update time are set last, because the start is known only after the
        // questions have been answered.
        record.EmployeeStartDate = start;
        record.EmployeeUpdateTime = states.UpdateTime();
        WaitCursor wait;
        if (m_p.document->Register(record, asHistory, states.IsSearchMode())) {
            if (!states.IsSearchMode())
                states.Reset();
            // The list is filtered by the start date just registered, not by the reference date.
            m_p.codeEntry->SetEmployeeListFilter(m_p.codeEntry->Classification(), start);
        }
    } catch (const CInvalidException &error) {
        showInvalid(error);
    }
    return true;
}

// Moves a date before the document's earliest date up to it and leaves later ones alone: with an
// earliest date of 20200401, 20190101 becomes 20200401.
void ViewRegistration::raiseToEarliest(qint32 &date) const
{
    if (m_p.document)
        date = std::max(date, m_p.document->GetEarliestDate());
}

// The code is free only from a later date: the user is asked to register from then.
bool ViewRegistration::askLaterDate(qint32 from, qint32 &start)
{
    const qint16 form = m_p.services->DateForm();
    if (from <= 0) { // never free: there is no date to offer
        ShowMessage(m_p.view, ViewRules::CodeNotUsableText(form, from), StyleNotice);
        return false;
    }
    // The text names the last day on which the code is not free: for a from of 20240401 it shows
    // 20240331.
    const QString text = ResourceText(1639, DateText(form, QmxTools::AddDays(from, -1)));
    if (ShowMessage(m_p.view, text, StyleConfirm) != Platform::IDYES)
        return false;
    // start changes only after a yes, so a refusal leaves the caller's value as it was.
    start = from;
    return true;
}

// Finds the day from which the registration counts. As history, the user chooses it; for a new
// employee it comes from the code's period or from the day the code becomes free; otherwise it is
// the start of the selected period. Returns false when the user gives up or the code cannot be
// used.
bool ViewRegistration::decideStartDate(bool asHistory, qint32 &start)
{
    CM7310Doc &document = *m_p.document;
    const bool isNew = document.GetMode() == CM7310Doc::ModeNew;
    const QString code = ViewRules::TrimCode(m_p.header->CodeText());
    if (asHistory) {
        if (!askHistoryStart(isNew, start))
            return false;
        if (isNew) {
            qint32 from = 0;
            // The question is asked only when the chosen start is too early: with the code free
            // from 20240401, a start of 20240301 asks and one of 20240501 does not.
            if (!document.CheckCodeStart(code, from, false) && start < from
                && !askLaterDate(from, start))
                return false;
        }
    } else if (isNew) {
        qint32 from = 0;
        if (document.CheckCodeStart(code, from, false)) {
            const QString classification = employeeClassification();
            const qint32 reference = m_p.services->ReferenceDate();
            const qint16 digits = m_p.basic->GetCodeDigits(1, classification, reference);
            qint32 end = 0;
            // Only the start of the code's period is needed; end is there to take the second
            // result.
            m_p.basic->GetCodePeriod(1, classification, digits, start, end);
        } else if (!askLaterDate(from, start)) {
            return false;
        }
    } else {
        start = m_p.header->SelectedPeriodStart();
    }
    // Applied to all three cases, so no start before the earliest date leaves this method.
    raiseToEarliest(start);
    return true;
}

// 履歴登録 asks for the start within the code's period (a new employee) or within the usage
// period at the reference date.
bool ViewRegistration::askHistoryStart(bool isNew, qint32 &start)
{
    CM7310Doc &document = *m_p.document;
    const qint32 reference = m_p.services->ReferenceDate();
    const qint32 earliest = document.GetEarliestDate();
    tagDATECTRLINFO request;
    request.initialDate = std::max(reference, earliest);
    qint32 lower = 0;
    qint32 end = 0;
    if (isNew) {
        const QString classification = employeeClassification();
        const qint16 digits = m_p.basic->GetCodeDigits(1, classification, reference);
        m_p.basic->GetCodePeriod(1, classification, digits, lower, end);
    } else {
        // For an existing employee the choice stays inside the period that holds the offered day,
        // so the new start falls within one history entry.
        const int index = document.FindPeriodIndex(request.initialDate, true);
        if (index >= 0) {
            lower = document.GetHistory().at(index).HMstStartDate;
            end = document.GetHistory().at(index).HMstEndDate;
        }
    }
    request.lowerBound = std::max(lower, earliest);
    // The end of a period is exclusive, so the last day offered is the one before it.
    request.upperBound = QmxTools::AddDays(end, -1);
    request.dateForm = m_p.services->DateForm() != 0 ? 1 : 2;
    request.kind = isNew ? 4 : 0;
    if (ViewDialogs::RunDateDialog(request, m_p.font, m_p.view) != 1)
        return false;
    start = request.date;
    return true;
}

// Builds each date again from its cells and compares it with the one gathered into the record,
// because an entry that cannot be converted would otherwise look like an empty date.
bool ViewRegistration::checkDateCells(const CDisplayInfo &record)
{
    // PageWidget builds the page if necessary; without a widget there are no cells to compare.
    QWidget *main = m_p.pages->PageWidget(M7310ViewPages::MainPage);
    if (!main)
        return true;
    const bool era = m_p.services->DateForm() == 1;
    for (const DateCheck &check : dateChecks) {
        auto *grid = main->findChild<CQmxTbl2 *>(QLatin1String(check.grid));
        if (!grid)
            continue;
        const QString prefix = QString::fromUtf16(check.prefix);
        auto text = [&](const char *part) {
            const QString cell = prefix + QLatin1String(part);
            // A cell the grid does not have reads as empty and so counts as 0 in the sum below.
            return grid->HasCell(cell) ? grid->CellValue(0, cell).toString().trimmed() : QString();
        };
        const QString year = text("YEAR");
        const QString month = text("MONTH");
        const QString day = text("DAY");
        // Year 2024, month 4 and day 1 give 20240401; three empty cells give 0.
        int value = year.toInt() * 10000 + month.toInt() * 100 + day.toInt();
        // In the era form the year counts within its era, so the number must be converted before
        // it can be compared. Zero is left out, since an empty entry has no era to convert from.
        if (era && value != 0) {
            int eraCode = text("GENGO").toInt();
            value = QmxTools::ConvertEraDate(QmxTools::EraToWestern, eraCode, value);
        }
        // A day the calendar (or the era) does not have converts to 0: refused, never
        // stored as no date.
        if (!InputRules::dateEntryComplete(year, month, day, value, record.*check.member)) {
            ShowMessage(m_p.view, InputRules::dateEntryMessage(check.field), StyleNotice);
            return false;
        }
    }
    return true;
}

void ViewRegistration::showInvalid(const CInvalidException &error)
{
    ShowMessage(m_p.view, error.Message(), StyleError);
    QWidget *control = nullptr;
    int page = -1;
    // The code field belongs to the header, so page stays -1 and the shown page is not changed.
    if (error.ControlId() == FocusIds::IDC_CODE) {
        control = m_p.header->CodeField();
    } else {
        const FocusTarget target = targetOf(error.ControlId());
        if (QWidget *widget = m_p.pages->PageWidget(target.page)) {
            control = widget->findChild<QWidget *>(QLatin1String(target.name));
            page = target.page;
        }
    }
    // A control that is missing or disabled cannot take the focus; the message alone must do.
    if (!control || !control->isEnabled())
        return;
    // The page is brought forward first, so that the control is visible when it gets the focus and
    // is scrolled to.
    if (page >= 0)
        m_p.view->SelectPage(page);
    control->setFocus(Qt::OtherFocusReason);
    m_p.services->ScrollIntoView(control);
}

// Before 前コード / 次コード leave an edited record. False stops the command.
bool ViewRegistration::SaveBeforeLeaving(bool &saved)
{
    CM7310Doc &document = *m_p.document;
    CDisplayInfo record;
    m_p.services->GatherRecord(record);
    const bool noEraTable = EraTableCheck::Unusable(m_p.services->DateForm());
    // Without a usable era table the date cells cannot be converted, so the stored dates are put
    // back; otherwise they would count as changes and raise the question for nothing.
    if (noEraTable)
        EraTableCheck::KeepStoredDates(record, document.GetRecord());
    if (!document.IsChanged(record))
        return true;
    const int answer = ShowMessage(m_p.view, ResourceText(3014), StyleSaveChanges);
    if (answer == Platform::IDCANCEL)
        return false;
    // No lets the command go on with saved still false, just as for an unchanged record.
    if (answer == Platform::IDNO)
        return true;
    // The user wants to save, but the dates cannot be converted, so the command stops and the
    // edited record stays on the screen.
    if (noEraTable) {
        ShowMessage(m_p.view, EraTableCheck::UnusableText(), StyleError);
        return false;
    }
    try {
        if (!record.CheckData(m_p.services->ReferenceDate()) || !checkDateCells(record))
            return false;
        record.EmployeeStartDate = m_p.header->SelectedPeriodStart();
        raiseToEarliest(record.EmployeeStartDate);
        record.EmployeeUpdateTime = m_p.states->UpdateTime();
        WaitCursor wait;
        if (!document.Register(record, false, false))
            return false;
        m_p.codeEntry->SetEmployeeListFilter(m_p.codeEntry->Classification(),
                                             m_p.services->ReferenceDate());
        // Set only after Register has succeeded; prevNext uses it to decide whether the employee
        // must be shown again when there is no neighbour.
        saved = true;
        return true;
    } catch (const CInvalidException &error) {
        showInvalid(error);
    }
    // Reached only after an exception: the record was not saved, so the command must not leave it.
    return false;
}
