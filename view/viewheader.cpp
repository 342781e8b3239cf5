/*
 * Keeps the header and the pages of the view in step with the document. Notices from the document
 * arrive at OnDocumentNotice and lead to a new record, period list, mode or date on screen; a
 * period chosen in the list goes the other way, through onPeriodSelected to the document. These
 * paths share the history list, m_currentPeriod, m_searchMode and m_lastCode. Code that empties or
 * fills the list therefore sets m_inPeriodFill around it and keeps m_currentPeriod in line with
 * it.
 */
#include "view/m7310view.h"

#include "controls/tabctrlex.h"
#include "module/commonservices.h"
#include "platform/messagebox.h"
#include "suite/components/interfaces.h"
#include "module/screenids.h"
#include "pages/m7310page.h"
#include "record/displayinfo.h"
#include "record/m7310doc.h"
#include "suite/components/componentfactory.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/controls/statestatic.h"
#include "suite/tools/qmxtools.h"
#include "view/viewrules.h"

#include <QComboBox>
#include <QLabel>

using namespace M7310;

namespace {

void postSetFocus(QWidget *control)
{
    // Queued, so the focus is set only when control returns to the event loop. The QPointer turns
    // null if the control is deleted before then, and the enabled state is tested at that later
    // moment.
    QMetaObject::invokeMethod(
        control,
        [c = QPointer<QWidget>(control)] {
            if (c && c->isEnabled())
                c->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

} // namespace

// The one place where the document's notices are decoded.
void CM7310View::OnDocumentNotice(int hint, const void *payload)
{
    // The hint alone fixes the type behind payload, so a sender must pass exactly the type cast to
    // here. A null record is allowed and clears the screen; a null history or mode is ignored.
    switch (hint) {
    case NoticeReset:
        Reset();
        break;
    case NoticeRecord:
        showRecord(static_cast<const CDisplayInfo *>(payload));
        showReferenceDate(true, ReferenceDate());
        break;
    case NoticeHistory:
        if (payload)
            fillPeriods(*static_cast<const HistoryList *>(payload));
        break;
    case NoticeMode:
        if (payload)
            applyMode(*static_cast<const int *>(payload));
        break;
    case NoticeDate: {
        qint32 date = payload ? *static_cast<const int *>(payload) : 0;
        // A missing or invalid date is replaced by the reference date, or by the start of the
        // selected period when the user is looking at one that is not current.
        if (!QmxTools::IsValidDate(date))
            date = m_history->count() == 0 || isCurrentPeriodSelected() ? ReferenceDate()
                                                                        : selectedPeriodStart();
        applySettings(false, date);
        break;
    }
    default:
        break;
    }
}

void CM7310View::applyMode(int mode)
{
    for (IM7310Page *page : m_pages) {
        if (page)
            page->SetScreenMode(mode);
    }
    // Set before HeaderForMode is asked, because the header depends on it. The flag stays on when
    // the mode changes later, until Reset takes it off.
    if (mode == CM7310Doc::ModeSearch)
        m_searchMode = true;
    const ViewRules::HeaderState s = ViewRules::HeaderForMode(mode, m_searchMode);
    m_class->setEnabled(s.classification);
    m_classRef->setEnabled(s.classificationRef);
    m_code->setEnabled(s.code);
    m_codeRef->setEnabled(s.codeRef);
    m_regist->setEnabled(s.regist);
    m_registAs->setEnabled(s.registAs);
    m_delete->setEnabled(s.remove);
    m_reset->setEnabled(s.reset);
    // These two steps work in one direction only: leaving search mode brings the reset button back
    // and hides the search end button in Reset.
    if (s.resetHidden)
        m_reset->hide();
    if (s.searchEndShown)
        m_searchEnd->show();
    m_stateDisplay->SetState(ViewRules::StateDisplayOf(mode));
}

void CM7310View::showRecord(const CDisplayInfo *record)
{
    if (!record) {
        clear(true);
        return;
    }
    setDeleteEnabled(true);
    m_code->SetText(record->EmployeeCode);
    SetHeaderName(record->EmployeeLastName,
                  record->EmployeeLastKana,
                  record->Employee1stName,
                  record->Employee1stKana);
    for (IM7310Page *page : m_pages) {
        if (page)
            page->ShowRecord(*record);
    }
    matchClassification(&record->EmployeeMainGroupCode);
    // Kept for later commands: onModifyCode hands this update time to ChangeCode along with the
    // old and the new code.
    m_lastCode = record->EmployeeCode;
    m_updateTime = record->EmployeeUpdateTime;
}

// Empties header, history and pages. With emptyCode false the text of the code field and
// m_lastCode survive, for a caller that still needs the code.
void CM7310View::clear(bool emptyCode)
{
    m_inPeriodFill = true;
    m_history->clear();
    m_inPeriodFill = false;
    m_history->setEnabled(false);
    m_currentPeriod = -1;
    m_updateTime = 0.0;
    setDeleteEnabled(false);
    if (emptyCode) {
        m_code->SetText(QString());
        m_lastCode.clear();
    }
    if (m_document) {
        m_document->SetImageFile(CM7310Doc::FacePhoto, QString());
        m_document->SetImageFile(CM7310Doc::MapImage, QString());
    }
    m_headName->ClearAll();
    for (IM7310Page *page : m_pages) {
        if (page)
            page->ClearForNew();
    }
    matchClassification(nullptr);
    // The field may still be disabled here and be enabled only by the applySettings call that
    // follows in Reset. Setting the focus at once would then have no effect, so it is queued.
    if (emptyCode)
        postSetFocus(m_code);
    else if (m_code->isEnabled())
        m_code->setFocus(Qt::OtherFocusReason);
    showReferenceDate(true, ReferenceDate());
}

void CM7310View::Reset()
{
    if (!m_document)
        return;
    // Editing ends in two steps, first back to viewing or search and then to empty.
    if (m_document->GetMode() == CM7310Doc::ModeEdit)
        setModeAfterView();
    m_document->SetMode(CM7310Doc::ModeEmpty);
    // The search flag must be off before applySettings below, which uses it to decide whether the
    // code field is enabled.
    if (m_searchMode) {
        m_reset->show();
        m_searchEnd->hide();
        m_searchMode = false;
    }
    clear(true);
    applySettings(false, ReferenceDate());
}

void CM7310View::setModeAfterView()
{
    m_document->SetMode(m_searchMode ? CM7310Doc::ModeSearch : CM7310Doc::ModeView);
}

void CM7310View::setDeleteEnabled(bool enabled)
{
    if (m_delete->isEnabled() != enabled)
        m_delete->setEnabled(enabled);
}

void CM7310View::showReferenceDate(bool plain, qint32 date)
{
    // An invalid date falls back to the reference date; if that is invalid too, the old text
    // stays.
    if (!QmxTools::IsValidDate(date))
        date = ReferenceDate();
    if (!QmxTools::IsValidDate(date))
        return;
    const qint16 form = DateForm();
    // The count is tested because an empty list has index -1, which equals count - 1 and would
    // pass as the latest period.
    const bool latest = m_history->count() > 0
                        && m_history->currentIndex() == m_history->count() - 1;
    m_stdDate->setText(ViewRules::ReferenceDateText(plain, latest, form, DateText(form, date)));
}

void CM7310View::fillPeriods(const HistoryList &periods)
{
    m_inPeriodFill = true;
    m_history->clear();
    m_history->setEnabled(false);
    m_currentPeriod = -1;
    const qint32 earliest = m_basic->GetEarliestListDate();
    const qint16 form = DateForm();
    const qint32 reference = ReferenceDate();
    for (const HistoryItem &period : periods) {
        // Periods that ended by the earliest list date are left out, so a list index is not a
        // history index. The start date stored with each entry links the two.
        if (period.HMstEndDate <= earliest)
            continue;
        // The count before the entry is added is the index it will get: with two entries present,
        // the new one is 2.
        if (period.Contains(reference))
            m_currentPeriod = m_history->count();
        m_history->addItem(ViewRules::PeriodEntryText(form,
                                                      period.HMstStartDate,
                                                      period.HMstEndDate,
                                                      reference),
                           period.HMstStartDate);
    }
    if (m_history->count() > 0) {
        m_history->setEnabled(true);
        // When no listed period contains the reference date, this index is -1 and the list shows
        // no selection.
        m_history->setCurrentIndex(m_currentPeriod);
        if (m_searchMode)
            m_history->setFocus(Qt::OtherFocusReason);
    }
    m_inPeriodFill = false;
}

bool CM7310View::isCurrentPeriodSelected() const
{
    // Also true for an empty list, where both values are -1.
    return m_history->currentIndex() == m_currentPeriod;
}

qint32 CM7310View::selectedPeriodStart() const
{
    // Without a selection the data is an invalid QVariant, and the answer is 0.
    return m_history->currentData().toInt();
}

void CM7310View::onPeriodSelected(int index)
{
    if (!m_document || index < 0)
        return;
    const bool current = index == m_currentPeriod;
    // The current period is read as of the reference date, another one as of its first day.
    const qint32 date = current ? ReferenceDate() : m_history->itemData(index).toInt();
    if (m_document->GetMode() == CM7310Doc::ModeEdit)
        setModeAfterView();
    {
        WaitCursor wait;
        // The failure is posted, so its message and the reset that follows it run after this
        // handler has returned.
        if (!m_document->SelectPeriod(date)) {
            Platform::postMessage(this, UM_EDIT_REFUSED, RefusedPeriodUnreadable);
            return;
        }
    }
    m_lastCode = ViewRules::TrimCode(m_code->Text());
    if (current) {
        showReferenceDate(true, ReferenceDate());
    } else {
        // The history holds the end of the selected period: its last day is shown.
        qint32 end = 0;
        for (const HistoryItem &period : m_document->GetHistory()) {
            if (period.HMstStartDate == date)
                end = period.HMstEndDate;
        }
        showReferenceDate(false, QmxTools::AddDays(end, -1));
    }
    // Only the current period can be opened for editing, and only with the lock. For other periods
    // the lock is not even asked for.
    if (current && m_document->IsLocked())
        m_document->SetMode(CM7310Doc::ModeEdit);
    else
        setModeAfterView();
    if (m_history->isEnabled())
        m_history->setFocus(Qt::OtherFocusReason);
}

void CM7310View::SetHeaderName(const QString &lastName,
                               const QString &lastReading,
                               const QString &firstName,
                               const QString &firstReading)
{
    const QString name = ViewRules::HeaderName(lastName, firstName);
    QString reading = ViewRules::HeaderReading(lastReading, firstReading);
    if (!reading.isEmpty())
        reading = ComponentFactory::Current().CreateStringComponent()->DisplayKana(reading,
                                                                                   KanaForm());
    m_headName->SetCellValue(0,
                             QStringLiteral("NAME0"),
                             0,
                             ViewRules::HeaderNameCell(name, reading));
    m_headName->Redraw();
}

void CM7310View::applySettings(bool firstTime, qint32 date)
{
    // The code rules are asked with a valid date, while the pages below receive the date as it was
    // passed in.
    const qint32 at = QmxTools::IsValidDate(date) ? date : ReferenceDate();
    const QString classification = employeeClassification();
    const qint16 digits = m_basic->GetCodeDigits(1, classification, at);
    const qint16 kind = m_basic->GetCodeKind(1, classification, at);
    m_code->SetInputKind(CQmxEdit::KindCode);
    m_code->SetIndexedSetting(1, digits);
    m_code->SetCharMode(1);
    m_code->SetCodeForm(kind != 0);
    // No digits, no code; a search result keeps the field off whatever the date.
    const int mode = m_document ? m_document->GetMode() : CM7310Doc::ModeEmpty;
    m_code->setEnabled(digits != 0 && ViewRules::HeaderForMode(mode, m_searchMode).code);
    for (IM7310Page *page : m_pages) {
        if (page)
            page->ApplyInputFormats(firstTime, date);
    }
}

// Names can be edited only if the record's group code fits the document's classification; clear
// passes null because it has no record. The reduced item set keeps the contact page closed even on
// a match.
void CM7310View::matchClassification(const QString *groupCode)
{
    const QString classification = m_document ? m_document->GetClassification() : QString();
    const bool match = ViewRules::ClassificationMatches(classification, groupCode);
    if (IM7310Page *main = m_pages[M7310ViewPages::MainPage])
        main->SetNamesEditable(match);
    if (IM7310Page *contact = m_pages[M7310ViewPages::ContactPage])
        contact->SetEditable(ReducedItemSet() == 1 ? false : match);
}

Platform::LRESULT CM7310View::onEditRefused(int reason)
{
    QString text;
    switch (reason) {
    case RefusedNoEditRight:
        text = ResourceText(4301);
        break;
    case RefusedOutsidePeriod:
        text = QStringLiteral("修正可能な使用期間の範囲外のため修正できません。");
        break;
    case RefusedPeriodUnreadable:
        text = QStringLiteral("このデータの最新の情報を取得できません。"
                              "別のユーザーによって削除された可能性があります。");
        break;
    case RefusedLoadFailed:
        text = ResourceText(5749);
        break;
    default:
        return 0;
    }
    if (!text.isEmpty())
        ShowMessage(this, text, StyleNotice);
    // The first two reasons leave the employee on screen and only move the focus. After a record
    // that could not be read or loaded, the screen is emptied.
    if (reason == RefusedNoEditRight || reason == RefusedOutsidePeriod) {
        if (m_history->isEnabled())
            m_history->setFocus(Qt::OtherFocusReason);
        else
            focusResetButton();
    } else {
        Reset();
    }
    return 0;
}

// Tries the reset button first, then the search end button that takes its place during a search.
// If neither can be used the focus stays where it is, so callers cannot count on a field losing
// it.
void CM7310View::focusResetButton()
{
    if (!m_reset->isHidden() && m_reset->isEnabled())
        m_reset->setFocus(Qt::OtherFocusReason);
    else if (!m_searchEnd->isHidden() && m_searchEnd->isEnabled())
        m_searchEnd->setFocus(Qt::OtherFocusReason);
}
