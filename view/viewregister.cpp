/*
 * Turns what the pages show into a registered record, for the register commands and for the prompt
 * before an edited record is left. Both paths gather the pages into a CDisplayInfo, run CheckData
 * and then checkDateCells, settle the start date and hand the record to the document.
 * registerRecord may ask for the start date through decideStartDate; saveBeforeLeaving uses the
 * selected period. A CInvalidException from the checks or the registration ends in showInvalid,
 * which reports it and moves the focus.
 */
#include "view/m7310view.h"

#include "controls/tabctrlex.h"
#include "module/commonservices.h"
#include "platform/messagebox.h"
#include "suite/components/interfaces.h"
#include "module/screenids.h"
#include "pages/m7310page.h"
#include "record/displayinfo.h"
#include "record/invalidexception.h"
#include "record/m7310doc.h"
#include "suite/controls/qmxedit.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/dialogs/qmxhcl.h"
#include "suite/tools/qmxtools.h"
#include "view/eratablecheck.h"
#include "view/viewrules.h"

#include <QComboBox>

using namespace M7310;

namespace {

// The date cells of the basic-information page that must agree with the record.
struct DateCheck
{
    const char *grid;
    // Put before the part names: "ENTER" gives ENTERYEAR, ENTERMONTH, ENTERDAY and, in era form,
    // ENTERGENGO.
    const char16_t *prefix;
    qint32 CDisplayInfo::*member;
    const char16_t *message;
};

const DateCheck dateChecks[] = {
    {"IDC_PERSONAL", u"", &CDisplayInfo::EmployeeBirthday, u"生年月日が不正です。"},
    {"IDC_CAREER", u"ENTER", &CDisplayInfo::EmployeeEnterDate, u"入社日が不正です。"},
    {"IDC_CAREER", u"RETIRE", &CDisplayInfo::EmployeeRetireDate, u"退職日が不正です。"},
};

// The page and objectName of a control a record check names.
struct FocusTarget
{
    int page;
    const char *name;
};

// An unknown id yields page -1, which pageWidget answers with nullptr, so showInvalid then shows
// the message without moving the focus.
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

void CM7310View::onRegister(bool asHistory)
{
    if (!m_document)
        return;
    const bool questionEnded = !registerRecord(asHistory);
    // KeyNavigate compares the code field with m_lastCode. Clearing it makes the next Enter or Tab
    // there enter the code again, even an unchanged one. A cancelled dialog leaves it alone, and
    // so does search mode.
    if (!m_searchMode && !questionEnded)
        m_lastCode.clear();
}

// False only when a dialog or a question ended the command.
bool CM7310View::registerRecord(bool asHistory)
{
    IM7310Page *main = m_pages[M7310ViewPages::MainPage];
    IM7310Page *pay = m_pages[M7310ViewPages::PayPage];
    // A refusal returns true, since no dialog or question ended the command. The pay page is not
    // asked once the main page has refused.
    if ((main && !main->CommitPendingInput()) || (pay && !pay->CommitPendingInput()))
        return true;
    if (IM7310Page *contact = m_pages[M7310ViewPages::ContactPage])
        contact->CommitPendingInput();
    if (EraTableCheck::Unusable(DateForm())) {
        ShowMessage(this, EraTableCheck::UnusableText(), StyleError);
        return true;
    }
    CDisplayInfo record;
    try {
        GatherRecord(record);
        // A false result ends the command quietly; a CInvalidException thrown in this block goes
        // to showInvalid instead.
        if (!record.CheckData(ReferenceDate()) || !checkDateCells(record))
            return true;
        qint32 start = 0;
        {
            WaitCursor wait;
            if (!decideStartDate(asHistory, start))
                return false;
        }
        record.EmployeeStartDate = start;
        record.EmployeeUpdateTime = m_updateTime;
        WaitCursor wait;
        if (m_document->Register(record, asHistory, m_searchMode)) {
            if (!m_searchMode)
                Reset();
            setEmployeeListFilter(m_classification, start);
        }
    } catch (const CInvalidException &error) {
        showInvalid(error);
    }
    return true;
}

void CM7310View::raiseToEarliest(qint32 &date) const
{
    if (m_document)
        date = std::max(date, m_document->GetEarliestDate());
}

// start counts only when the result is true. A history registration asks for the date; a new
// record takes the start of the code's period or, if the code is still in use, the first free day
// after a question; an existing record keeps the selected period's start.
bool CM7310View::decideStartDate(bool asHistory, qint32 &start)
{
    const bool isNew = m_document->GetMode() == CM7310Doc::ModeNew;
    const qint32 reference = ReferenceDate();
    const qint32 earliest = m_document->GetEarliestDate();
    const QString classification = employeeClassification();
    auto askLaterDate = [&](qint32 from) {
        if (from <= 0) { // never free: there is no date to offer
            ShowMessage(this, ViewRules::CodeNotUsableText(DateForm(), from), StyleNotice);
            return false;
        }
        // The question names the day before the first free one: a from of 20240401 shows 20240331.
        // Yes takes from as the start.
        const QString text = ResourceText(1639, DateText(DateForm(), QmxTools::AddDays(from, -1)));
        if (ShowMessage(this, text, StyleConfirm) != Platform::IDYES)
            return false;
        start = from;
        return true;
    };
    if (asHistory) {
        tagDATECTRLINFO request;
        request.initialDate = std::max(reference, earliest);
        qint32 lower = 0;
        qint32 end = 0;
        if (isNew) {
            const qint16 digits = m_basic->GetCodeDigits(1, classification, reference);
            m_basic->GetCodePeriod(1, classification, digits, lower, end);
        } else {
            const int index = m_document->FindPeriodIndex(request.initialDate, true);
            if (index >= 0) {
                lower = m_document->GetHistory().at(index).HMstStartDate;
                end = m_document->GetHistory().at(index).HMstEndDate;
            }
        }
        request.lowerBound = std::max(lower, earliest);
        // Period ends are exclusive, so an end of 20250401 lets the dialog go up to 20250331.
        request.upperBound = QmxTools::AddDays(end, -1);
        request.dateForm = DateForm() != 0 ? 1 : 2;
        request.kind = isNew ? 4 : 0;
        if (runDateDialog(request) != 1)
            return false;
        start = request.date;
        if (isNew) {
            qint32 from = 0;
            if (!m_document->CheckCodeStart(ViewRules::TrimCode(m_code->Text()), from, false)
                && start < from && !askLaterDate(from))
                return false;
        }
    } else if (isNew) {
        qint32 from = 0;
        if (m_document->CheckCodeStart(ViewRules::TrimCode(m_code->Text()), from, false)) {
            const qint16 digits = m_basic->GetCodeDigits(1, classification, reference);
            qint32 end = 0;
            m_basic->GetCodePeriod(1, classification, digits, start, end);
        } else if (!askLaterDate(from)) {
            return false;
        }
    } else {
        start = selectedPeriodStart();
    }
    // Applies to whichever branch set the date: 20200101 with an earliest date of 20210401 becomes
    // 20210401.
    raiseToEarliest(start);
    return true;
}

// Compares the cells as they stand on the page with the date gathered into the record. The first
// mismatch is reported and ends the check, so the order of dateChecks decides which message
// appears.
bool CM7310View::checkDateCells(const CDisplayInfo &record)
{
    QWidget *main = pageWidget(M7310ViewPages::MainPage);
    if (!main)
        return true;
    const bool era = DateForm() == 1;
    for (const DateCheck &check : dateChecks) {
        auto *grid = main->findChild<CQmxTbl2 *>(QLatin1String(check.grid));
        if (!grid)
            continue;
        const QString prefix = QString::fromUtf16(check.prefix);
        auto text = [&](const char *part) {
            const QString cell = prefix + QLatin1String(part);
            return grid->HasCell(cell) ? grid->CellValue(0, cell).toString().trimmed() : QString();
        };
        const QString year = text("YEAR");
        const QString month = text("MONTH");
        const QString day = text("DAY");
        const int filled = int(!year.isEmpty()) + int(!month.isEmpty()) + int(!day.isEmpty());
        // 2024, 3 and 5 give 20240305; text that is not a number counts as 0. In era form 6, 3 and
        // 5 give 60305, which is converted with the era code before the comparison.
        int value = year.toInt() * 10000 + month.toInt() * 100 + day.toInt();
        if (era && value != 0) {
            int eraCode = text("GENGO").toInt();
            value = QmxTools::ConvertEraDate(QmxTools::EraToWestern, eraCode, value);
        }
        // Three blank cells give 0 and pass only if the record also holds 0. One or two filled
        // cells fail whatever their value.
        const bool consistent = (filled == 0 || filled == 3)
                                && (value == 0 || QmxTools::IsValidDate(value))
                                && value == record.*check.member;
        if (!consistent) {
            ShowMessage(this, QString::fromUtf16(check.message), StyleNotice);
            return false;
        }
    }
    return true;
}

void CM7310View::showInvalid(const CInvalidException &error)
{
    ShowMessage(this, error.Message(), StyleError);
    QWidget *control = nullptr;
    int page = -1;
    if (error.ControlId() == FocusIds::IDC_CODE) {
        control = m_code;
    } else {
        const FocusTarget target = targetOf(error.ControlId());
        if (QWidget *widget = pageWidget(target.page)) {
            control = widget->findChild<QWidget *>(QLatin1String(target.name));
            page = target.page;
        }
    }
    if (!control || !control->isEnabled())
        return;
    // The page must come first: SelectPage moves the focus itself through focusOfPage, which would
    // undo a focus set earlier.
    if (page >= 0)
        SelectPage(page);
    control->setFocus(Qt::OtherFocusReason);
    ScrollIntoView(control);
}

// Before 前コード / 次コード leave an edited record. False stops the command.
bool CM7310View::saveBeforeLeaving(bool &saved)
{
    // Needs m_document. saved is set to true after a registration and otherwise left untouched, so
    // the caller has to initialise it.
    CDisplayInfo record;
    GatherRecord(record);
    const bool noEraTable = EraTableCheck::Unusable(DateForm());
    if (noEraTable)
        EraTableCheck::KeepStoredDates(record, m_document->GetRecord());
    if (!m_document->IsChanged(record))
        return true;
    const int answer = ShowMessage(this, ResourceText(3014), StyleSaveChanges);
    if (answer == Platform::IDCANCEL)
        return false;
    if (answer == Platform::IDNO)
        return true;
    // Tested after Yes alone: without the era table a record can still be left unchanged or
    // unsaved, just not registered.
    if (noEraTable) {
        ShowMessage(this, EraTableCheck::UnusableText(), StyleError);
        return false;
    }
    try {
        if (!record.CheckData(ReferenceDate()) || !checkDateCells(record))
            return false;
        record.EmployeeStartDate = selectedPeriodStart();
        raiseToEarliest(record.EmployeeStartDate);
        record.EmployeeUpdateTime = m_updateTime;
        WaitCursor wait;
        if (!m_document->Register(record, false, false))
            return false;
        setEmployeeListFilter(m_classification, ReferenceDate());
        saved = true;
        return true;
    } catch (const CInvalidException &error) {
        showInvalid(error);
    }
    return false;
}
