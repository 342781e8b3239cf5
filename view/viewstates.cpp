/*
 * Turns changes of the document into what the header and the pages show, reaching all of them
 * through the shared ViewParts. A mode becomes enable states, a record becomes header texts and
 * page contents, and a chosen usage period makes the document load again before the date text and
 * mode follow. The search flag, last code and update time live here between calls, so the order in
 * which they are read and changed matters. Refused edits end here too, either with a focus move or
 * with a full reset.
 */
#include "view/viewstates.h"

#include "module/commonservices.h"
#include "module/moduletexts.h"
#include "module/screenids.h"
#include "pages/m7310page.h"
#include "platform/messagebox.h"
#include "record/displayinfo.h"
#include "record/m7310doc.h"
#include "suite/components/componentfactory.h"
#include "suite/components/interfaces.h"
#include "suite/controls/qmxedit.h"
#include "suite/tools/qmxtools.h"
#include "view/m7310view.h"
#include "view/viewheader.h"
#include "view/viewpageservices.h"
#include "view/viewpagestack.h"
#include "view/viewparts.h"
#include "view/viewrules.h"

using namespace M7310;

ViewStates::ViewStates(ViewParts &parts)
    : m_p(parts)
{}

void ViewStates::ApplyMode(int mode)
{
    // Entries of the page list can be null, so each loop over the pages tests before calling.
    for (IM7310Page *page : m_p.pages->Pages()) {
        if (page)
            page->SetScreenMode(mode);
    }
    // Set before the header state is worked out, and kept when the mode later becomes view or
    // edit; only Reset clears it. The header rules can thus still tell an employee opened from a
    // search result.
    if (mode == CM7310Doc::ModeSearch)
        m_searchMode = true;
    m_p.header->ApplyState(ViewRules::HeaderForMode(mode, m_searchMode),
                           ViewRules::StateDisplayOf(mode));
}

void ViewStates::ShowRecord(const CDisplayInfo *record)
{
    // A null record empties the whole screen, code field and last code included.
    if (!record) {
        Clear(true);
        return;
    }
    m_p.header->SetDeleteEnabled(true);
    m_p.header->SetCodeText(record->EmployeeCode);
    SetHeaderName(record->EmployeeLastName,
                  record->EmployeeLastKana,
                  record->Employee1stName,
                  record->Employee1stKana);
    for (IM7310Page *page : m_p.pages->Pages()) {
        if (page)
            page->ShowRecord(*record);
    }
    MatchClassification(&record->EmployeeMainGroupCode);
    m_lastCode = record->EmployeeCode;
    m_updateTime = record->EmployeeUpdateTime;
}

// With emptyCode false, the code field and last code survive while the name, periods, images, page
// contents and update time go.
void ViewStates::Clear(bool emptyCode)
{
    ViewHeader &header = *m_p.header;
    header.ClearPeriods();
    m_updateTime = 0.0;
    header.SetDeleteEnabled(false);
    if (emptyCode) {
        header.SetCodeText(QString());
        m_lastCode.clear();
    }
    if (m_p.document) {
        m_p.document->SetImageFile(CM7310Doc::FacePhoto, QString());
        m_p.document->SetImageFile(CM7310Doc::MapImage, QString());
    }
    header.ClearName();
    for (IM7310Page *page : m_p.pages->Pages()) {
        if (page)
            page->ClearForNew();
    }
    // No employee is shown now, so there is no group code to differ and the names count as
    // matching.
    MatchClassification(nullptr);
    if (emptyCode)
        postSetFocus(header.CodeField());
    else if (header.CodeField()->isEnabled())
        header.CodeField()->setFocus(Qt::OtherFocusReason);
    ShowReferenceDate(true, m_p.services->ReferenceDate());
}

void ViewStates::Reset()
{
    if (!m_p.document)
        return;
    // Edit mode is left through SetModeAfterView while the search flag still holds, since that
    // flag picks the mode to return to.
    if (m_p.document->GetMode() == CM7310Doc::ModeEdit)
        SetModeAfterView();
    m_p.document->SetMode(CM7310Doc::ModeEmpty);
    if (m_searchMode) {
        m_p.header->EndSearchButtons();
        m_searchMode = false;
    }
    Clear(true);
    // Comes last because it reads the document's mode and the search flag, both changed above, to
    // decide whether the code field is enabled.
    ApplySettings(false, m_p.services->ReferenceDate());
}

// Needs a document; Reset and OnPeriodSelected return early without one.
void ViewStates::SetModeAfterView()
{
    m_p.document->SetMode(m_searchMode ? CM7310Doc::ModeSearch : CM7310Doc::ModeView);
}

void ViewStates::ShowReferenceDate(bool plain, qint32 date)
{
    // An invalid date falls back to the service's reference date; if that is invalid too, the old
    // text stays.
    if (!QmxTools::IsValidDate(date))
        date = m_p.services->ReferenceDate();
    if (!QmxTools::IsValidDate(date))
        return;
    const qint16 form = m_p.services->DateForm();
    const bool latest = m_p.header->IsLatestPeriodSelected();
    m_p.header->SetReferenceDateText(
        ViewRules::ReferenceDateText(plain, latest, form, DateText(form, date)));
}

void ViewStates::FillPeriods(const HistoryList &periods)
{
    m_p.header->ClearPeriods();
    const qint32 earliest = m_p.basic->GetEarliestListDate();
    const qint16 form = m_p.services->DateForm();
    const qint32 reference = m_p.services->ReferenceDate();
    QList<ViewHeader::Period> entries;
    int current = -1;
    for (const HistoryItem &period : periods) {
        // End dates are exclusive: a period ending on 1 April last covers 31 March, so with 1
        // April as the earliest date it is left out.
        if (period.HMstEndDate <= earliest)
            continue;
        // Taken before the append, this is the row in the filtered list, not in the history. If
        // the first of three periods is skipped and the third holds the reference date, the row is
        // 1. It stays -1 when no listed period matches.
        if (period.Contains(reference))
            current = int(entries.size());
        entries.append(
            {ViewRules::PeriodEntryText(form, period.HMstStartDate, period.HMstEndDate, reference),
             period.HMstStartDate});
    }
    m_p.header->SetPeriods(entries, current);
    if (!entries.isEmpty() && m_searchMode)
        m_p.header->FocusPeriods();
}

void ViewStates::OnPeriodSelected(int index)
{
    CM7310Doc *document = m_p.document;
    ViewHeader &header = *m_p.header;
    if (!document || index < 0)
        return;
    const bool current = index == header.CurrentPeriodIndex();
    // The current period is read at the reference date, any other at its first day.
    const qint32 date = current ? m_p.services->ReferenceDate() : header.PeriodStartAt(index);
    if (document->GetMode() == CM7310Doc::ModeEdit)
        SetModeAfterView();
    {
        WaitCursor wait;
        if (!document->SelectPeriod(date)) {
            // For this reason code OnEditRefused shows a message and resets the screen, so nothing
            // more is updated here.
            Platform::postMessage(m_p.view, UM_EDIT_REFUSED, RefusedPeriodUnreadable);
            return;
        }
    }
    m_lastCode = ViewRules::TrimCode(header.CodeText());
    if (current) {
        ShowReferenceDate(true, m_p.services->ReferenceDate());
    } else {
        // The history holds the end of the selected period: its last day is shown.
        qint32 end = 0;
        // On this branch the date is the selected period's start, which identifies it in the
        // history.
        for (const HistoryItem &period : document->GetHistory()) {
            if (period.HMstStartDate == date)
                end = period.HMstEndDate;
        }
        ShowReferenceDate(false, QmxTools::AddDays(end, -1));
    }
    // Editing resumes only for the current period and only while the document is locked; otherwise
    // the mode is view or search.
    if (current && document->IsLocked())
        document->SetMode(CM7310Doc::ModeEdit);
    else
        SetModeAfterView();
    header.FocusPeriods();
}

void ViewStates::SetHeaderName(const QString &lastName,
                               const QString &lastReading,
                               const QString &firstName,
                               const QString &firstReading)
{
    const QString name = ViewRules::HeaderName(lastName, firstName);
    QString reading = ViewRules::HeaderReading(lastReading, firstReading);
    if (!reading.isEmpty())
        reading = ComponentFactory::Current()
                      .CreateStringComponent()
                      ->DisplayKana(reading, m_p.services->KanaForm());
    m_p.header->SetNameCell(ViewRules::HeaderNameCell(name, reading));
}

void ViewStates::ApplySettings(bool firstTime, qint32 date)
{
    const qint32 at = QmxTools::IsValidDate(date) ? date : m_p.services->ReferenceDate();
    const QString classification = employeeClassification();
    const qint16 digits = m_p.basic->GetCodeDigits(1, classification, at);
    const qint16 kind = m_p.basic->GetCodeKind(1, classification, at);
    // No digits, no code; a search result keeps the field off whatever the date.
    const int mode = m_p.document ? m_p.document->GetMode() : CM7310Doc::ModeEmpty;
    m_p.header->SetUpCodeField(digits,
                               kind,
                               digits != 0 && ViewRules::HeaderForMode(mode, m_searchMode).code);
    for (IM7310Page *page : m_p.pages->Pages()) {
        if (page)
            page->ApplyInputFormats(firstTime, date);
    }
}

void ViewStates::MatchClassification(const QString *groupCode)
{
    const QString classification = m_p.document ? m_p.document->GetClassification() : QString();
    const bool match = ViewRules::ClassificationMatches(classification, groupCode);
    if (IM7310Page *main = m_p.pages->Page(M7310ViewPages::MainPage))
        main->SetNamesEditable(match);
    // A reduced item set of 1 keeps the contact page locked even when the classification matches.
    if (IM7310Page *contact = m_p.pages->Page(M7310ViewPages::ContactPage))
        contact->SetEditable(m_p.services->ReducedItemSet() == 1 ? false : match);
}

qint64 ViewStates::OnEditRefused(int reason)
{
    QString text;
    switch (reason) {
    case RefusedNoEditRight:
        text = ResourceText(4301);
        break;
    case RefusedOutsidePeriod:
        text = ModuleText(ModuleTextId::OutsideEditablePeriod);
        break;
    case RefusedPeriodUnreadable:
        text = ModuleText(ModuleTextId::RecordGone);
        break;
    case RefusedLoadFailed:
        text = ResourceText(5749);
        break;
    // An unknown reason neither shows a message nor changes the screen.
    default:
        return 0;
    }
    if (!text.isEmpty())
        ShowMessage(m_p.view, text, StyleNotice);
    // These two refusals leave the record on screen and only move the focus, to the reset button
    // if the period list cannot take it. The other reasons mean the record could not be read, so
    // the screen is reset.
    if (reason == RefusedNoEditRight || reason == RefusedOutsidePeriod) {
        if (!m_p.header->FocusPeriods())
            m_p.header->FocusResetButton();
    } else {
        Reset();
    }
    return 0;
}
