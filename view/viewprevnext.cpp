// 前コード and 次コード: the employee before or after the one shown.
#include "view/viewcommands.h"

#include "module/commonservices.h"
#include "module/moduletexts.h"
#include "record/m7310doc.h"
#include "suite/controls/qmxedit.h"
#include "view/m7310view.h"
#include "view/viewheader.h"
#include "view/viewpageservices.h"
#include "view/viewparts.h"
#include "view/viewregistration.h"
#include "view/viewstates.h"

using namespace M7310;

void ViewCommands::Previous()
{
    prevNext(true);
}

void ViewCommands::Next()
{
    prevNext(false);
}

void ViewCommands::prevNext(bool backward)
{
    CM7310Doc *document = m_p.document;
    ViewHeader &header = *m_p.header;
    if (!document)
        return;
    header.FocusResetButton();
    QString current = ViewRules::TrimCode(header.CodeText());
    bool saved = false;
    if (document->GetMode() == CM7310Doc::ModeEdit && !m_p.registration->SaveBeforeLeaving(saved))
        return;
    WaitCursor wait;
    if (header.PeriodCount() > 0 && !header.IsCurrentPeriodSelected())
        current = document->GetCurrentCode();
    const QString shown = current;
    const bool wasShown = document->GetMode() != CM7310Doc::ModeEmpty;
    bool left = false; // the document left for an employee that could not be read
    for (;;) {
        const QString code = document->GetAdjacentCode(current, backward);
        if (code.isEmpty() || code == current) {
            endWithoutAdjacent(backward, shown, saved || left, left && !wasShown);
            return;
        }
        if (showAdjacent(*document, code, backward))
            return;
        current = code;
        left = true;
    }
}

// False when the employee could not be read: the walk goes on past it.
bool ViewCommands::showAdjacent(CM7310Doc &document, const QString &code, bool backward)
{
    ViewStates &states = *m_p.states;
    if (document.GetMode() != CM7310Doc::ModeEmpty) {
        // GetAdjacentCode left the employee's key in the document for LoadRecord.
        document.SetMode(states.IsSearchMode() ? CM7310Doc::ModeSearch : CM7310Doc::ModeView);
    } else if (document.LookupCode(code)) {
        return true; // the code does not exist (any more)
    }
    m_p.header->SelectCurrentPeriod();
    if (!backward)
        states.ShowReferenceDate(true, m_p.services->ReferenceDate());
    if (!document.LoadRecord(false))
        return false;
    states.ShowReferenceDate(true, m_p.services->ReferenceDate());
    states.SetLastCode(code);
    m_p.services->BeginEdit(false);
    m_p.header->FocusPeriods();
    return true;
}

// There is no employee before or after: told, and the one shown before comes back (nothing
// when nothing was shown and nothing could be read).
void ViewCommands::endWithoutAdjacent(bool backward,
                                      const QString &shown,
                                      bool showShownAgain,
                                      bool nothingShown)
{
    ViewHeader &header = *m_p.header;
    ShowMessage(m_p.view,
                backward ? ModuleText(ModuleTextId::NoPrevious) : ModuleText(ModuleTextId::NoNext),
                StyleNotice);
    if (!header.FocusPeriods())
        header.CodeField()->setFocus(Qt::OtherFocusReason);
    if (nothingShown)
        m_p.states->Reset();
    else if (showShownAgain)
        showAgain(shown);
}

// The employee shown before 前コード / 次コード (saved, or left for one that could not be
// read) when there was no other to show.
void ViewCommands::showAgain(const QString &code)
{
    CM7310Doc *document = m_p.document;
    m_p.states->SetLastCode(QString());
    m_p.header->SetCodeText(code);
    if (document->LookupCode(code))
        return;
    if (document->LoadRecord(false)) {
        if (document->IsLocked())
            document->SetMode(CM7310Doc::ModeEdit);
        m_p.states->SetLastCode(code);
        m_p.states->ShowReferenceDate(true, m_p.services->ReferenceDate());
    }
}
