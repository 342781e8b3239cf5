// コード変更, 複写 and 削除: the commands that change the employee's record through a dialog.
#include "view/viewcommands.h"

#include "module/commandids.h"
#include "module/commonservices.h"
#include "module/moduletexts.h"
#include "module/screenids.h"
#include "platform/messagebox.h"
#include "record/m7310doc.h"
#include "settings/initcfgmanager.h"
#include "suite/components/interfaces.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/dialogs/qmxhcl.h"
#include "suite/tools/qmxtools.h"
#include "view/m7310view.h"
#include "view/viewheader.h"
#include "view/viewpageservices.h"
#include "view/viewparts.h"
#include "view/viewstates.h"

#include <QComboBox>

using namespace M7310;

// Works only on a record open for editing. The dialog returns either a change of the whole history
// or one from a chosen date, and any other result leaves the record as it is. After ChangeCode
// succeeds the screen is refreshed, the record loaded again and the changed period selected.
void ViewCommands::ModifyCode()
{
    CM7310Doc *document = m_p.document;
    if (!document || document->GetMode() != CM7310Doc::ModeEdit)
        return;
    commitCodeFieldFocus();
    const QString oldCode = ViewRules::TrimCode(m_p.header->CodeText());
    // A code of zeros only is left alone here without a message, while Delete tells the user.
    if (ViewRules::IsOtherEmployeesCode(oldCode))
        return;
    const qint32 reference = m_p.services->ReferenceDate();
    const QString classification = employeeClassification();
    tagCODEINFO code;
    code.digits = m_p.basic->GetCodeDigits(1, classification, reference);
    code.codeKind = m_p.basic->GetCodeKind(1, classification, reference);
    code.inputKind = CQmxEdit::KindCode;
    const int period = document->FindPeriodIndex(reference, true);
    const HistoryList &history = document->GetHistory();
    // FindPeriodIndex may find no period, so the index is tested before at() and a default item
    // stands in.
    const HistoryItem item = period >= 0 && period < history.size() ? history.at(period)
                                                                    : HistoryItem{};
    tagDATECTRLINFO date;
    date.initialDate = reference;
    date.dateForm = m_p.services->DateForm() != 0 ? 1 : 2;
    date.lowerBound = std::max(item.HMstStartDate, document->GetEarliestDate());
    // HMstEndDate is the first day after the period, so the last day that can be chosen is the one
    // before: an end of 20240401 gives 20240331.
    date.upperBound = QmxTools::AddDays(item.HMstEndDate, -1);
    CQMXCCExDlg dialog(code, &date, m_p.view);
    dialog.SetCurrentCode(oldCode);
    // The dialog's font information is read first and only the font replaced, so its other values
    // stay as the dialog set them.
    CDlgFontInfo font = dialog.FontInfo();
    font.font = m_p.font;
    dialog.SetFontInfo(font);
    const int result = dialog.DoModal();
    if (result != CQMXCCExDlg::ResultWholeHistory && result != CQMXCCExDlg::ResultFromDate)
        return;
    const bool fromDate = result == CQMXCCExDlg::ResultFromDate;
    // The dialog got the address of date, so the chosen day is read from it after DoModal. For the
    // whole history the lower bound is used, which also serves below to find the period again.
    const qint32 from = fromDate ? date.date : date.lowerBound;
    const QString newCode = dialog.NewCode();
    if (newCode.isEmpty())
        return;
    WaitCursor wait;
    if (!document->ChangeCode(oldCode, newCode, fromDate, from, m_p.states->UpdateTime()))
        return;
    Refresh();
    document->LoadRecord(true);
    // The list leaves out periods by a date of its own: find the entry by its start.
    const int changed = document->FindPeriodIndex(from, true);
    if (changed >= 0
        && m_p.header->SelectPeriodStarting(document->GetHistory().at(changed).HMstStartDate))
        m_p.header->PeriodList()->setFocus(Qt::OtherFocusReason); // applied as if chosen
}

// Starts a new employee from the record on the screen: the document goes to ModeNew under another
// code. The mode at the start is kept in former because both ways out after the dialog must put it
// back.
void ViewCommands::CopyMaster()
{
    CM7310Doc *document = m_p.document;
    if (!document)
        return;
    const int former = document->GetMode();
    if (former < CM7310Doc::ModeView)
        return;
    commitCodeFieldFocus();
    const qint32 reference = m_p.services->ReferenceDate();
    tagCODEINFO request;
    request.digits = m_p.basic->GetCodeDigits(1, employeeClassification(), reference);
    request.codeKind = m_p.basic->GetCodeKind(1, employeeClassification(), reference);
    request.inputKind = CQmxEdit::KindCode;
    CQMXCIDlg dialog(request, m_p.view);
    const bool ok = dialog.DoModal() == 1;
    // A cancelled dialog gives an empty code, so cancelling and entering nothing leave by the same
    // way.
    const QString code = ok ? dialog.Code() : QString();
    document->SetMode(CM7310Doc::ModeNew);
    if (code.isEmpty()) {
        document->SetMode(former);
        return;
    }
    qint32 from = 0;
    // On refusal, from holds the first day the code is free, or nothing above zero when there is
    // no such day; the message depends on it.
    if (!document->CheckCodeStart(code, from, true)) {
        ShowMessage(m_p.view,
                    ViewRules::CodeNotUsableText(m_p.services->DateForm(), from),
                    StyleNotice);
        document->SetMode(former);
        return;
    }
    m_p.states->ApplySettings(false, reference);
    m_p.states->ShowReferenceDate(true, reference);
    document->PrepareImagesForCopy();
    // Posted, not called directly, so it is handled after this method has set the code and cleared
    // the periods.
    Platform::postMessage(m_p.view, UM_FOCUS_NEXT, Platform::WPARAM(m_p.header->CodeField()));
    m_p.header->SetCodeText(code);
    m_p.states->SetLastCode(code);
    m_p.header->ClearPeriods();
}

// Deletes from a chosen day on, or the whole history. The dialog asks for the last day to keep,
// and the deletion begins on the day after it.
void ViewCommands::Delete()
{
    CM7310Doc *document = m_p.document;
    if (!document)
        return;
    QWidget *button = m_p.header->CommandButton(ID_EDIT_DEL);
    // The focus moves before the enabled test, so that the test sees the button as it is after the
    // previous field has lost the focus.
    button->setFocus(Qt::OtherFocusReason);
    if (!button->isEnabled())
        return;
    if (isOtherEmployeesCodeShown()) {
        ShowMessage(m_p.view, ModuleText(ModuleTextId::OtherEmployeesNotDeleted), StyleNotice);
        return;
    }
    qint32 first = 0;
    qint32 last = 0;
    document->GetHistorySpan(first, last);
    tagDATECTRLINFO request;
    // With a reference date of 20240401 the dialog offers 20240331, and accepting it deletes from
    // 20240401. The offer is never earlier than the first day of the history.
    request.initialDate = std::max(QmxTools::AddDays(m_p.services->ReferenceDate(), -1), first);
    request.lowerBound = first;
    // Taking the larger value keeps the offered day within the bounds even when it lies after the
    // end of the history.
    request.upperBound = std::max(request.initialDate, QmxTools::AddDays(last, -1));
    request.dateForm = m_p.services->DateForm() != 0 ? 1 : 2;
    request.kind = 1;
    request.option1 = m_p.settings->Recordable ? 0 : 1;
    if (runDateDialog(request) != 1)
        return;
    // option1 comes back from the dialog: 1 means everything from the first day, and the chosen
    // date is then ignored.
    const qint32 date = request.option1 == 1 ? first : QmxTools::AddDays(request.date, 1);
    if (ShowMessage(m_p.view, ResourceText(936), StyleConfirm) != Platform::IDYES)
        return;
    WaitCursor wait;
    if (!document->IsLocked()) {
        Platform::postMessage(m_p.view, UM_EDIT_REFUSED, RefusedNoEditRight);
        return;
    }
    if (document->GetMode() != CM7310Doc::ModeEdit)
        document->SetMode(CM7310Doc::ModeEdit);
    const bool searchMode = m_p.states->IsSearchMode();
    // In search mode the screen is not reset, but the employee list is filtered again in both
    // modes.
    if (document->DeleteRecord(date, searchMode)) {
        if (!searchMode)
            m_p.states->Reset();
        setEmployeeListFilter(m_p.services->ReferenceDate());
    }
}
