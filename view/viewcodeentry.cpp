/*
 * Turns what the user enters or picks in the header, a classification or an employee code, into a
 * loaded, new or refused record. Typed commits, key navigation and rows picked from a reference
 * list all meet in OnCodeEntered and OnClassificationEntered. A classification must be in force
 * before a code is looked up. The last code held by ViewStates is the shared sign of success: it
 * is set to the entered code once that is accepted, and KeyNavigate compares the two to decide
 * whether the focus may move on. Component errors are caught by the view's Guarded.
 */
#include "view/viewcodeentry.h"

#include "module/commonservices.h"
#include "module/moduletexts.h"
#include "module/screenids.h"
#include "pages/m7310page.h"
#include "platform/messagebox.h"
#include "record/m7310doc.h"
#include "suite/components/componentfactory.h"
#include "suite/components/interfaces.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxcontrols.h"
#include "suite/controls/qmxedit.h"
#include "suite/dialogs/qmxmaster2.h"
#include "suite/dialogs/referencewindow.h"
#include "view/m7310view.h"
#include "view/viewheader.h"
#include "view/viewlookups.h"
#include "view/viewpageservices.h"
#include "view/viewpagestack.h"
#include "view/viewparts.h"
#include "view/viewrules.h"
#include "view/viewstates.h"

#include <QApplication>
#include <QComboBox>

using namespace M7310;

// OnClassificationEntered compares m_classification with the applied one, which starts empty, so a
// classification that is not empty is applied at the end of the initial load.
ViewCodeEntry::ViewCodeEntry(ViewParts &parts)
    : m_p(parts)
    , m_classification(employeeClassification())
{}

// Does nothing in search mode, without a document or before the initial load has succeeded.
// Otherwise an empty code resets the screen, and any other is looked up and handled as new or
// existing.
void ViewCodeEntry::OnCodeEntered()
{
    CM7310Doc *document = m_p.document;
    ViewStates &states = *m_p.states;
    if (states.IsSearchMode() || !document || !m_p.view->IsInitialised())
        return;
    // The trimmed code is written back first, so that the field and the last code are compared in
    // the same form.
    const QString code = ViewRules::TrimCode(m_p.header->CodeText());
    m_p.header->SetCodeText(code);
    // A repeated commit of the same code ends here and does not load the record again.
    if (code == states.LastCode())
        return;
    if (code.isEmpty()) {
        // The last code is cleared outside the guarded call, so this happens even when the reset
        // fails.
        m_p.view->Guarded([&] { states.Reset(); });
        states.SetLastCode(QString());
        return;
    }
    // The last code is left as it was, so KeyNavigate sees the refusal and does not move the focus
    // away from the classification field.
    if (document->GetClassification().isEmpty()) {
        ShowMessage(m_p.view, ModuleText(ModuleTextId::EnterClassification), StyleNotice);
        postSetFocus(m_p.header->ClassificationField());
        return;
    }
    bool isNew = false;
    // Edit mode is left before the lookup. If either step fails, isNew says nothing about the
    // code, so the screen is reset instead of taking one of the two paths.
    const bool looked = m_p.view->Guarded([&] {
        if (document->GetMode() == CM7310Doc::ModeEdit)
            document->SetMode(CM7310Doc::ModeView);
        isNew = document->LookupCode(code);
    });
    if (!looked) {
        m_p.view->Guarded([&] { states.Reset(); });
        return;
    }
    // codeEnteredNew guards itself because it has its own recovery after an error; the existing
    // path has none and is guarded here.
    if (isNew)
        codeEnteredNew(code);
    else
        m_p.view->Guarded([&] { codeEnteredExisting(code); });
}

// Accepts a code without a record if the document finds it usable, or tells the user why not and
// empties the field. The start date filled in by CheckCodeStart goes into that message.
void ViewCodeEntry::codeEnteredNew(const QString &code)
{
    ViewStates &states = *m_p.states;
    const bool done = m_p.view->Guarded([&] {
        qint32 from = 0;
        const bool usable = m_p.document->CheckCodeStart(code, from, true);
        if (!usable)
            ShowMessage(m_p.view,
                        ViewRules::CodeNotUsableText(m_p.services->DateForm(), from),
                        StyleNotice);
        states.Clear(!usable);
        states.ApplySettings(false, m_p.services->ReferenceDate());
        if (usable) {
            // Posted, so the focus moves only after the new record's state below has been set.
            Platform::postMessage(m_p.view,
                                  UM_FOCUS_NEXT,
                                  Platform::WPARAM(m_p.header->CodeField()));
            states.ShowReferenceDate(true, m_p.services->ReferenceDate());
            states.SetLastCode(code);
        } else {
            // The field and the last code both become empty, so committing the empty field
            // afterwards changes nothing.
            m_p.document->SetMode(CM7310Doc::ModeEmpty);
            postSetFocus(m_p.header->CodeField());
            m_p.header->SetCodeText(QString());
            states.SetLastCode(QString());
        }
    });
    // The error may have struck halfway through the steps above, so the screen is brought back to
    // a known state. This runs guarded too, as it calls the same components.
    if (!done) {
        m_p.view->Guarded([&] {
            states.Reset();
            states.ApplySettings(false, m_p.services->ReferenceDate());
        });
    }
}

void ViewCodeEntry::codeEnteredExisting(const QString &code)
{
    ViewStates &states = *m_p.states;
    CM7310Doc *document = m_p.document;
    WaitCursor wait;
    // On failure the last code is not set to this code, and the message is posted so that it is
    // handled after the screen has been cleared.
    if (!document->LoadRecord(false)) {
        Platform::postMessage(m_p.view, UM_EDIT_REFUSED, RefusedLoadFailed);
        states.Clear(true);
        document->SetMode(CM7310Doc::ModeEmpty);
        return;
    }
    // Edit mode is entered only when the document reports the record as locked; otherwise the mode
    // stays as it is.
    if (document->IsLocked())
        document->SetMode(CM7310Doc::ModeEdit);
    states.ShowReferenceDate(true, m_p.services->ReferenceDate());
    // The commit came with Enter or Tab: the key navigation moves the focus on once the
    // record is shown (a mouse commit leaves the focus where the user put it).
    const int key = m_p.services->LastKey();
    QWidget *field = m_p.header->CodeField();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab
         || key == Qt::Key_Backtab)
        && QApplication::focusWidget() == field)
        Platform::postMessage(m_p.view, UM_FOCUS_NEXT, Platform::WPARAM(field));
    states.SetLastCode(code);
}

// Has three outcomes: a changed classification is applied or refused, an empty one clears the
// filter and the screen, and one that is already applied does nothing.
void ViewCodeEntry::OnClassificationEntered()
{
    if (!m_p.view->IsInitialised() || !m_p.header->ClassificationField() || !m_p.document)
        return;
    ViewStates &states = *m_p.states;
    m_p.view->Guarded([&] {
        const QString classification = m_classification;
        if (!classification.isEmpty() && classification != m_appliedClassification) {
            if (m_p.document->GetMode() == CM7310Doc::ModeEdit)
                states.SetModeAfterView();
            // The document decides first. m_appliedClassification changes only on acceptance, so
            // after a refusal it still holds the previous value, which is put back into the field.
            // The screen is cleared in both cases.
            if (m_p.document->SetClassification(classification)) {
                SetEmployeeListFilter(classification, m_p.services->ReferenceDate());
                m_appliedClassification = classification;
            } else {
                ShowMessage(m_p.view, ModuleText(ModuleTextId::UnknownClassification), StyleNotice);
                m_p.header->SetClassificationText(m_appliedClassification);
                postSetFocus(m_p.header->ClassificationField());
            }
            states.Clear(true);
        } else if (classification.isEmpty()) {
            SetEmployeeListFilter(QString(), 0);
            states.Reset();
            m_p.document->SetClassification(QString());
            m_appliedClassification.clear();
        }
    });
}

// With an empty code a component error goes to the caller. Otherwise it is shown here and the
// answer is false.
bool ViewCodeEntry::SetEmployeeListFilter(const QString &code, qint32 date)
{
    if (code.isEmpty()) {
        m_p.lookups->SetEmployeeListFilter(code, date);
        return true;
    }
    return m_p.view->Guarded([&] { m_p.lookups->SetEmployeeListFilter(code, date); });
}

// Handles a key that a control offers. wParam is the control; lParam holds the key above the low
// 16 bits and Shift in them, so 0x000D0001 is key 13 with Shift. Answers -1 when the key has been
// dealt with here and 0 when it has not.
Platform::LRESULT ViewCodeEntry::KeyNavigate(Platform::WPARAM wParam, Platform::LPARAM lParam)
{
    auto *field = reinterpret_cast<QWidget *>(wParam);
    const int key = int(lParam >> 16);
    const bool shift = (lParam & 0xFFFF) != 0;
    ViewStates &states = *m_p.states;
    QWidget *codeField = m_p.header->CodeField();
    // Stands before the step test, so it also runs for keys that do not move the focus.
    if (field == codeField && ViewRules::TrimCode(m_p.header->CodeText()) != states.LastCode())
        states.MatchClassification(nullptr);
    const int step = ViewRules::NavigationStep(key, shift);
    if (step == 0 || !field)
        return 0;
    // Enter and Tab commit the code before the focus moves: a field reached first would be
    // entered for editing while the employee is still loading, perhaps read-only.
    const QString code = ViewRules::TrimCode(m_p.header->CodeText());
    // Only Enter and Tab commit here; other keys with a step go on without this commit.
    if (field == codeField && (key == QmxControls::VK_RETURN || key == QmxControls::VK_TAB)
        && code != states.LastCode()) {
        OnCodeEntered();
        // OnCodeEntered returns nothing, so the last code tells the outcome: it equals the entered
        // code only if that was accepted.
        if (states.LastCode() != code)
            return -1; // refused: the focus stays where the refusal put it
    }
    // Forwards from the code field, an enabled period list comes next. For a new record it is
    // passed over and the director chooses the next field.
    if (step > 0 && field == codeField && m_p.header->PeriodList()->isEnabled()
        && m_p.services->DocumentMode() != CM7310Doc::ModeNew) {
        m_p.header->PeriodList()->setFocus(Qt::TabFocusReason);
        return -1;
    }
    return m_p.focus && m_p.focus->MoveFocus(field, step < 0) ? -1 : 0;
}

void ViewCodeEntry::OnCodeLookup()
{
    CQMX88Master2 *employees = m_p.lookups->EmployeeList();
    // A missing employee list is treated as a missing classification: the user is asked for one
    // and the focus goes to its field if that is enabled.
    if (!employees) {
        ShowMessage(m_p.view, ModuleText(ModuleTextId::EnterClassification), StyleNotice);
        if (m_p.header->ClassificationField()->isEnabled())
            m_p.header->ClassificationField()->setFocus(Qt::OtherFocusReason);
        return;
    }
    WaitCursor wait;
    // The button passed here comes back as the opener in OnReferenceSelected and tells there which
    // field the chosen row belongs to.
    m_p.services->OpenMasterReferenceList(employees,
                                          m_p.header->CodeLookupButton(),
                                          m_p.view,
                                          m_p.services->ReferenceDate(),
                                          2,
                                          m_p.header->CodeText());
}

void ViewCodeEntry::OnClassificationLookup()
{
    if (ILookup *lookup = m_p.lookups->Classification())
        m_p.services->OpenReferenceList(lookup,
                                        m_p.header->ClassificationLookupButton(),
                                        m_p.view,
                                        0,
                                        0,
                                        QString());
}

// Opens the list for the field with the focus. The header's two fields are tried first; the test
// covers inner children, as the focus may sit inside a composite control. Otherwise every page is
// asked, and a page not yet built ignores it.
void ViewCodeEntry::OnOpenReference()
{
    QWidget *focused = QApplication::focusWidget();
    auto inside = [focused](QWidget *control) {
        return focused && control && (focused == control || control->isAncestorOf(focused));
    };
    if (inside(m_p.header->ClassificationField())) {
        OnClassificationLookup();
        return;
    }
    if (inside(m_p.header->CodeField())) {
        OnCodeLookup();
        return;
    }
    for (IM7310Page *page : m_p.pages->Pages()) {
        if (page)
            page->OpenReferenceForFocus();
    }
}

Platform::LRESULT ViewCodeEntry::OnReferenceSelected(Platform::WindowMessage &message)
{
    RecordsetPtr row = QmxDialogs::ReferenceRow(message);
    // The opener is only compared with the two buttons and not used as a widget, so a row from
    // another opener changes nothing.
    auto *opener = reinterpret_cast<QWidget *>(message.wParam);
    if (!row)
        return 0;
    ViewHeader &header = *m_p.header;
    const bool ok = m_p.view->Guarded([&] {
        auto strings = ComponentFactory::Current().CreateStringComponent();
        if (opener == header.ClassificationLookupButton()) {
            header.SetClassificationText(
                strings->Normalize(row->value(QStringLiteral("H1GroupCode")).toString()));
            // The text is set first and then committed as if typed; the focus moves on from the
            // field afterwards.
            OnClassificationEntered();
            if (m_p.focus)
                m_p.focus->MoveFocus(header.ClassificationField(), false);
        } else if (opener == header.CodeLookupButton()) {
            const QString code = strings->Normalize(
                row->value(QStringLiteral("EmployeeCode")).toString());
            m_p.states->ApplySettings(false, m_p.services->ReferenceDate());
            header.SetCodeText(code);
            // Without this, an Enter or Tab pressed earlier could still count as the last key, and
            // codeEnteredExisting might post a focus move in addition to the MoveFocus below.
            m_p.services->ForgetKey();
            OnCodeEntered();
            if (m_p.focus)
                m_p.focus->MoveFocus(header.CodeField(), false);
        }
    });
    // Guarded keeps a component error from leaving the function, so the row is closed after a
    // failure too.
    row->close();
    return ok ? 0 : -1;
}

// Returns the focus to the field that belongs to the opening button; any other opener is ignored.
void ViewCodeEntry::OnReferenceFocusBack(QWidget *opener)
{
    ViewHeader &header = *m_p.header;
    if (opener == header.ClassificationLookupButton())
        header.ClassificationField()->setFocus(Qt::OtherFocusReason);
    else if (opener == header.CodeLookupButton())
        header.CodeField()->setFocus(Qt::OtherFocusReason);
}
