#include "view/m7310view.h"

#include "settings/initcfgmanager.h"
#include "dialogs/initcfgsheet.h"
#include "dialogs/orderdlg.h"
#include "dialogs/searchdlg.h"
#include "module/commandids.h"
#include "module/commonservices.h"
#include "platform/messagebox.h"
#include "suite/components/interfaces.h"
#include "module/moduleinstance.h"
#include "module/payrollbinding.h"
#include "module/screenids.h"
#include "pages/imagedlg.h"
#include "pages/imagedlg.h"
#include "pages/m7310page.h"
#include "platform/resourcemodule.h"
#include "record/m7310doc.h"
#include "record/searchcondition.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/dialogs/qmx88profile.h"
#include "suite/dialogs/qmxhcl.h"
#include "suite/tools/qmxtools.h"
#include "view/viewrules.h"

#include <QApplication>
#include <QComboBox>

using namespace M7310;

void CM7310View::registerCommands()
{
    AddCommand(ID_FILE_REGIST, [this] {
        m_regist->setFocus(Qt::OtherFocusReason);
        onRegister(false);
    });
    AddCommand(ID_FILE_REGIST_AS, [this] {
        m_registAs->setFocus(Qt::OtherFocusReason);
        onRegister(true);
    });
    AddCommand(ID_GET_STDDATE, [this] { onStandardDate(); });
    AddCommand(ID_MOD_CODE, [this] { onModifyCode(); });
    AddCommand(ID_PREV, [this] { onPrevNext(true); });
    AddCommand(ID_NEXT, [this] { onPrevNext(false); });
    AddCommand(ID_EDIT_DEL, [this] { onDelete(); });
    AddCommand(ID_EDIT_REFRESH, [this] { onRefresh(); });
    AddCommand(ID_OPEN_REF, [this] { onOpenReference(); });
    AddCommand(ID_FILE_CLOSE, [this] { RequestClose(this); });
    AddCommand(ID_SET_FIRST, [this] { onSetFirst(); });
    AddCommand(ID_HELP_OPEN, [this] { QMX88Profile::OpenHelp(this, 11144001); });
    AddCommand(ID_FACE, [this] { onImage(CM7310Doc::FacePhoto); });
    AddCommand(ID_MAP, [this] { onImage(CM7310Doc::MapImage); });
    AddCommand(ID_TURN_DISP, [this] { onTurnDisplay(); });
    AddCommand(ID_EDIT_DEFAULT, [this] { Reset(); });
    AddCommand(ID_COPY_MASTER, [this] { onCopyMaster(); });
    AddCommand(ID_FIND_MASTER, [this] { onFind(); });
    for (uint id : {ID_FILE_REGIST,
                    ID_FILE_REGIST_AS,
                    ID_EDIT_DEL,
                    ID_MOD_CODE,
                    ID_PREV,
                    ID_NEXT,
                    ID_FIND_MASTER,
                    ID_GET_STDDATE,
                    ID_COPY_MASTER,
                    ID_EDIT_DEFAULT,
                    ID_FACE,
                    ID_MAP}) {
        AddUpdateRule(id, [this](Platform::CommandState &state) { updateCommandState(state); });
    }
}

bool CM7310View::isOtherEmployeesCodeShown() const
{
    return m_code && ViewRules::IsOtherEmployeesCode(ViewRules::TrimCode(m_code->Text()));
}

void CM7310View::updateCommandState(Platform::CommandState &state)
{
    ViewRules::CommandContext c;
    if (m_document && m_initialised) {
        c.mode = m_document->GetMode();
        const uint id = state.Id();
        // The edit right is asked only where it counts (it asks the exclusive-use component).
        if (id == ID_EDIT_DEL && c.mode >= CM7310Doc::ModeView) {
            try {
                c.editRight = m_document->IsLocked();
            } catch (const std::exception &) {
                c.editRight = false;
            }
        }
        c.reduced = m_document->GetReducedItemSet() == 1;
    } else {
        state.Enable(false);
        return;
    }
    c.otherEmployeesCode = isOtherEmployeesCodeShown();
    c.searchMode = m_searchMode;
    c.resetVisible = m_reset && !m_reset->isHidden();
    const bool enabled = ViewRules::IsCommandEnabled(state.Id(), c);
    state.Enable(enabled);
    QWidget *button = state.Id() == ID_FILE_REGIST      ? m_regist
                      : state.Id() == ID_FILE_REGIST_AS ? m_registAs
                      : state.Id() == ID_EDIT_DEL       ? m_delete
                                                        : nullptr;
    if (button && button->isEnabled() != enabled)
        button->setEnabled(enabled);
}

// The code field commits when it loses the focus: through リセット (or 検索終了) and back.
void CM7310View::commitCodeFieldFocus()
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !(focused == m_code || m_code->isAncestorOf(focused)))
        return;
    focusResetButton();
    if (QApplication::focusWidget() != m_code)
        m_code->setFocus(Qt::OtherFocusReason);
}

int CM7310View::runDateDialog(tagDATECTRLINFO &request)
{
    CQMXDCDlg dialog(&request, this);
    CDlgFontInfo font = dialog.FontInfo();
    font.font = m_screenFont;
    dialog.SetFontInfo(font);
    return dialog.DoModal();
}

void CM7310View::onPrevNext(bool backward)
{
    if (!m_document)
        return;
    focusResetButton();
    QString current = ViewRules::TrimCode(m_code->Text());
    bool saved = false;
    if (m_document->GetMode() == CM7310Doc::ModeEdit && !saveBeforeLeaving(saved))
        return;
    WaitCursor wait;
    if (m_history->count() > 0 && !isCurrentPeriodSelected())
        current = m_document->GetCurrentCode();
    const QString shown = current;
    const bool wasShown = m_document->GetMode() != CM7310Doc::ModeEmpty;
    bool left = false; // the document left for an employee that could not be read
    for (;;) {
        const QString code = m_document->GetAdjacentCode(current, backward);
        if (code.isEmpty() || code == current) {
            ShowMessage(this,
                        backward ? QStringLiteral("前データはありません。")
                                 : QStringLiteral("次データはありません。"),
                        StyleNotice);
            if (m_history->isEnabled())
                m_history->setFocus(Qt::OtherFocusReason);
            else
                m_code->setFocus(Qt::OtherFocusReason);
            if (left && !wasShown) {
                Reset(); // nothing was shown, and nothing could be read
                return;
            }
            if (saved || left)
                showAgain(shown);
            return;
        }
        if (m_document->GetMode() != CM7310Doc::ModeEmpty) {
            // GetAdjacentCode left the employee's key in the document for LoadRecord.
            m_document->SetMode(m_searchMode ? CM7310Doc::ModeSearch : CM7310Doc::ModeView);
        } else if (m_document->LookupCode(code)) {
            return; // the code does not exist (any more)
        }
        if (m_currentPeriod >= 0 && m_currentPeriod < m_history->count())
            m_history->setCurrentIndex(m_currentPeriod);
        if (!backward)
            showReferenceDate(true, ReferenceDate());
        const bool loaded = m_document->LoadRecord(code, false);
        current = code;
        left = true;
        if (loaded) {
            showReferenceDate(true, ReferenceDate());
            m_lastCode = code;
            BeginEdit(false);
            if (m_history->isEnabled())
                m_history->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// The employee shown before 前コード / 次コード (saved, or left for one that could not be
// read) when there was no other to show.
void CM7310View::showAgain(const QString &code)
{
    m_lastCode.clear();
    m_code->SetText(code);
    if (m_document->LookupCode(code))
        return;
    if (m_document->LoadRecord(code, false)) {
        if (m_document->IsLocked())
            m_document->SetMode(CM7310Doc::ModeEdit);
        m_lastCode = code;
        showReferenceDate(true, ReferenceDate());
    }
}

void CM7310View::onStandardDate()
{
    if (!m_document)
        return;
    qint32 spanStart = 0;
    qint32 spanEnd = 0;
    m_basic->GetCodePeriod(1, employeeClassification(), 0, spanStart, spanEnd);
    const qint32 upper = QmxTools::AddDays(spanEnd, -1);
    if (spanStart < 1 || upper < 1)
        return;
    const qint32 earliest = m_document->GetEarliestDate();
    const qint32 before = ReferenceDate();
    tagDATECTRLINFO request;
    request.lowerBound = std::max(spanStart, earliest);
    request.upperBound = std::max(upper, earliest);
    request.initialDate = std::max(before, request.lowerBound);
    request.dateForm = DateForm() != 0 ? 1 : 2;
    request.kind = 2;
    request.option1 = m_settings->Recordable ? 1 : 0;
    const bool optionBefore = m_settings->Recordable;
    qint32 date = request.initialDate;
    if (runDateDialog(request) == 1) {
        m_settings->Recordable = request.option2 == 2;
        date = request.date;
    }
    if (!m_document->SetReferenceDate(date))
        return;
    if (date == before && m_settings->Recordable == optionBefore)
        return;
    if (!m_classification.isEmpty() && date != before)
        setEmployeeListFilter(m_classification, date);
    applySettings(false, date);
    Reset();
    showReferenceDate(true, date);
}

void CM7310View::onModifyCode()
{
    if (!m_document || m_document->GetMode() != CM7310Doc::ModeEdit)
        return;
    commitCodeFieldFocus();
    const QString oldCode = ViewRules::TrimCode(m_code->Text());
    if (ViewRules::IsOtherEmployeesCode(oldCode))
        return;
    const qint32 reference = ReferenceDate();
    const QString classification = employeeClassification();
    tagCODEINFO code;
    code.digits = m_basic->GetCodeDigits(1, classification, reference);
    code.codeKind = m_basic->GetCodeKind(1, classification, reference);
    code.inputKind = CQmxEdit::KindCode;
    const int period = m_document->FindPeriodIndex(reference, true);
    const HistoryList &history = m_document->GetHistory();
    const HistoryItem item = period >= 0 && period < history.size() ? history.at(period)
                                                                    : HistoryItem{};
    tagDATECTRLINFO date;
    date.initialDate = reference;
    date.dateForm = DateForm() != 0 ? 1 : 2;
    date.lowerBound = std::max(item.HMstStartDate, m_document->GetEarliestDate());
    date.upperBound = QmxTools::AddDays(item.HMstEndDate, -1);
    CQMXCCExDlg dialog(code, &date, this);
    dialog.SetCurrentCode(oldCode);
    CDlgFontInfo font = dialog.FontInfo();
    font.font = m_screenFont;
    dialog.SetFontInfo(font);
    const int result = dialog.DoModal();
    if (result != CQMXCCExDlg::ResultWholeHistory && result != CQMXCCExDlg::ResultFromDate)
        return;
    const bool fromDate = result == CQMXCCExDlg::ResultFromDate;
    const qint32 from = fromDate ? date.date : date.lowerBound;
    const QString newCode = dialog.NewCode();
    if (newCode.isEmpty())
        return;
    WaitCursor wait;
    if (!m_document->ChangeCode(oldCode, newCode, fromDate, from, m_updateTime))
        return;
    onRefresh();
    m_document->LoadRecord(newCode, true);
    // The list leaves out periods by a date of its own: find the entry by its start.
    const int changed = m_document->FindPeriodIndex(from, true);
    const int index = changed >= 0
                          ? m_history->findData(m_document->GetHistory().at(changed).HMstStartDate)
                          : -1;
    if (index >= 0 && index != m_history->currentIndex()) {
        m_history->setCurrentIndex(index); // applied as if the user chose it
        m_history->setFocus(Qt::OtherFocusReason);
    }
}

void CM7310View::onCopyMaster()
{
    if (!m_document)
        return;
    const int former = m_document->GetMode();
    if (former < CM7310Doc::ModeView)
        return;
    commitCodeFieldFocus();
    const qint32 reference = ReferenceDate();
    tagCODEINFO request;
    request.digits = m_basic->GetCodeDigits(1, employeeClassification(), reference);
    request.codeKind = m_basic->GetCodeKind(1, employeeClassification(), reference);
    request.inputKind = CQmxEdit::KindCode;
    CQMXCIDlg dialog(request, this);
    const bool ok = dialog.DoModal() == 1;
    const QString code = ok ? dialog.Code() : QString();
    m_document->SetMode(CM7310Doc::ModeNew);
    if (code.isEmpty()) {
        m_document->SetMode(former);
        return;
    }
    qint32 from = 0;
    if (!m_document->CheckCodeStart(code, from, true)) {
        ShowMessage(this, ViewRules::CodeNotUsableText(DateForm(), from), StyleNotice);
        m_document->SetMode(former);
        return;
    }
    applySettings(false, reference);
    showReferenceDate(true, reference);
    m_document->PrepareImagesForCopy();
    Platform::postMessage(this, UM_FOCUS_NEXT, Platform::WPARAM(m_code));
    m_code->SetText(code);
    m_lastCode = code;
    m_inPeriodFill = true;
    m_history->clear();
    m_inPeriodFill = false;
    m_history->setEnabled(false);
    m_currentPeriod = -1;
}

void CM7310View::onDelete()
{
    if (!m_document)
        return;
    m_delete->setFocus(Qt::OtherFocusReason);
    if (!m_delete->isEnabled())
        return;
    if (isOtherEmployeesCodeShown()) {
        ShowMessage(this, QStringLiteral("｢その他従業員｣を削除することはできません。"), StyleNotice);
        return;
    }
    qint32 first = 0;
    qint32 last = 0;
    m_document->GetHistorySpan(first, last);
    tagDATECTRLINFO request;
    request.initialDate = std::max(QmxTools::AddDays(ReferenceDate(), -1), first);
    request.lowerBound = first;
    request.upperBound = std::max(request.initialDate, QmxTools::AddDays(last, -1));
    request.dateForm = DateForm() != 0 ? 1 : 2;
    request.kind = 1;
    request.option1 = m_settings->Recordable ? 0 : 1;
    if (runDateDialog(request) != 1)
        return;
    const qint32 date = request.option1 == 1 ? first : QmxTools::AddDays(request.date, 1);
    if (ShowMessage(this, ResourceText(936), StyleConfirm) != Platform::IDYES)
        return;
    WaitCursor wait;
    if (!m_document->IsLocked()) {
        Platform::postMessage(this, UM_EDIT_REFUSED, RefusedNoEditRight);
        return;
    }
    if (m_document->GetMode() != CM7310Doc::ModeEdit)
        m_document->SetMode(CM7310Doc::ModeEdit);
    if (m_document->DeleteRecord(date, m_searchMode)) {
        if (!m_searchMode)
            Reset();
        setEmployeeListFilter(m_classification, ReferenceDate());
    }
}

void CM7310View::onRefresh()
{
    WaitCursor wait;
    if (!m_classification.isEmpty()) {
        setEmployeeListFilter(m_classification, ReferenceDate());
        if (m_document)
            m_document->Refresh();
    }
    prepareLookups(0xFFFF);
    for (IM7310Page *page : m_pages) {
        if (page)
            page->RedisplayLookups();
    }
}

void CM7310View::onFind()
{
    if (!m_document || !ViewRules::TrimCode(m_code->Text()).isEmpty())
        return;
    if (m_document->GetClassification().isEmpty()) {
        ShowMessage(this, QStringLiteral("分類コードを入力して下さい。"), StyleNotice);
        m_class->setFocus(Qt::OtherFocusReason);
        m_class->Select(0, -1);
        return;
    }
    CSearchCondition conditions(ReferenceDate());
    if (!runSearchDialog(conditions))
        return;
    WaitCursor wait;
    if (!m_document->Search(conditions)) {
        ShowMessage(this, QStringLiteral("対象データはありませんでした。"), StyleNotice);
        Reset();
    }
}

void CM7310View::onSetFirst()
{
    if (runInitialSettingsDialog() && m_document && m_document->GetMode() == CM7310Doc::ModeEmpty)
        clear(true);
}

void CM7310View::onImage(int kind)
{
    if (!m_document)
        return;
    const int result = runImageDialog(kind);
    if (kind == CM7310Doc::FacePhoto || result == 1)
        ShowMainPageAgain();
}

void CM7310View::onTurnDisplay()
{
    if (runSortOrderDialog() && m_document)
        m_document->SetOrder(m_settings->L1Order,
                             qint16(m_settings->L1TitleId),
                             m_settings->EmpOrder);
}

// ---- The dialogs of the module's other parts ----------------------------------------------
// Each runs with the module's own resources active and answers whether it ended with OK.

bool CM7310View::runSearchDialog(CSearchCondition &conditions)
{
    const Platform::ResourceScope resources(ModuleInstance());
    CSearchDlg dialog(&conditions, ReducedItemSet() == 1, this);
    return dialog.DoModal() == Platform::IDOK;
}

bool CM7310View::runInitialSettingsDialog()
{
    const Platform::ResourceScope resources(ModuleInstance());
    CInitCfgSheet sheet(m_settings.get(), IsFuyoAvailable(), this);
    return sheet.DoModal() == Platform::IDOK;
}

bool CM7310View::runSortOrderDialog()
{
    const Platform::ResourceScope resources(ModuleInstance());
    COrderDlg dialog(m_settings.get(), ReducedItemSet() == 1, this);
    return dialog.DoModal() == Platform::IDOK;
}

int CM7310View::runImageDialog(int kind)
{
    const Platform::ResourceScope resources(ModuleInstance());
    return CImageDlg::Run(*m_document, kind, this, [this] { ShowMainPageAgain(); });
}
