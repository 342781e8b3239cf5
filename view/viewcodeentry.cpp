/*
 * Turns what the user types or picks as classification and employee code into a loaded record, a
 * new entry or a cleared screen. The classification comes first: once accepted it filters the
 * employee list, and without it a code is refused. A code then goes through LookupCode to either
 * the new or the existing path. Reference lists report back through onReferenceSelected, which
 * fills the field and runs the same commit as typing does. m_lastCode and m_appliedClassification
 * hold the last accepted values, so an unchanged commit does nothing.
 */
#include "view/m7310view.h"

#include "module/commonservices.h"
#include "platform/messagebox.h"
#include "suite/components/interfaces.h"
#include "module/screenids.h"
#include "pages/m7310page.h"
#include "record/m7310doc.h"
#include "suite/components/componentfactory.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/dialogs/qmxmaster2.h"
#include "suite/dialogs/referencewindow.h"
#include "suite/schema/comerror.h"
#include "view/viewrules.h"

#include <QApplication>
#include <QComboBox>

using namespace M7310;

namespace {

// Flags for prepareLookups that can be combined, so 2 + 16 = 18 prepares types 0 and 3 in one
// call.
enum PrepareBits : int {
    PrepareClassification = 1,
    PrepareType0 = 2,
    PrepareType1 = 4,
    PrepareType2 = 8,
    PrepareType3 = 16,
};

void postSetFocus(QWidget *control)
{
    // Queued so that the focus moves after the current event is finished. The control may be gone
    // or disabled by then, so both are checked when the call runs.
    QMetaObject::invokeMethod(
        control,
        [c = QPointer<QWidget>(control)] {
            if (c && c->isEnabled())
                c->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

} // namespace

void CM7310View::OnCodeEntered()
{
    if (m_searchMode || !m_document || !m_initialised)
        return;
    const QString code = ViewRules::TrimCode(m_code->Text());
    m_code->SetText(code);
    // A repeated commit of the accepted code ends here, which avoids loading the record again and
    // losing what is on the screen. Paths that refuse a code must therefore not leave it in
    // m_lastCode, or it could not be tried again.
    if (code == m_lastCode)
        return;
    if (code.isEmpty()) {
        Guarded([this] { Reset(); });
        m_lastCode.clear();
        return;
    }
    if (m_document->GetClassification().isEmpty()) {
        ShowMessage(this, QStringLiteral("分類コードを入力して下さい。"), StyleNotice);
        postSetFocus(m_class);
        return;
    }
    bool isNew = false;
    const bool looked = Guarded([&] {
        // Edit mode is left before the lookup, so the new code is not looked up while the document
        // is still editing the previous record.
        if (m_document->GetMode() == CM7310Doc::ModeEdit)
            m_document->SetMode(CM7310Doc::ModeView);
        isNew = m_document->LookupCode(code);
    });
    // After an error isNew has no meaning, so neither path may be taken.
    if (!looked) {
        Guarded([this] { Reset(); });
        return;
    }
    if (isNew)
        codeEnteredNew(code);
    else
        Guarded([&] { codeEnteredExisting(code); });
}

void CM7310View::codeEnteredNew(const QString &code)
{
    const bool done = Guarded([&] {
        qint32 from = 0;
        const bool usable = m_document->CheckCodeStart(code, from, true);
        // A refused code is reported with the date CheckCodeStart put into from, then wiped from
        // the field and from m_lastCode, with the mode set to empty. A usable code stays and
        // becomes m_lastCode.
        if (!usable)
            ShowMessage(this, ViewRules::CodeNotUsableText(DateForm(), from), StyleNotice);
        clear(!usable);
        applySettings(false, ReferenceDate());
        if (usable) {
            Platform::postMessage(this, UM_FOCUS_NEXT, Platform::WPARAM(m_code));
            showReferenceDate(true, ReferenceDate());
            m_lastCode = code;
        } else {
            m_document->SetMode(CM7310Doc::ModeEmpty);
            postSetFocus(m_code);
            m_code->SetText(QString());
            m_lastCode.clear();
        }
    });
    if (!done) {
        // Guarded a second time because the recovery itself can raise a component error.
        Guarded([this] {
            Reset();
            applySettings(false, ReferenceDate());
        });
    }
}

void CM7310View::codeEnteredExisting(const QString &code)
{
    WaitCursor wait;
    if (!m_document->LoadRecord(code, false)) {
        // Posted, so the refusal is handled after the screen is cleared and the mode is empty.
        // m_lastCode is not set on this path.
        Platform::postMessage(this, UM_EDIT_REFUSED, RefusedLoadFailed);
        clear(true);
        m_document->SetMode(CM7310Doc::ModeEmpty);
        return;
    }
    if (m_document->IsLocked())
        m_document->SetMode(CM7310Doc::ModeEdit);
    showReferenceDate(true, ReferenceDate());
    // The commit came with Enter or Tab: the key navigation moves the focus on once the
    // record is shown (a mouse commit leaves the focus where the user put it).
    const int key = m_navigationKey;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab
         || key == Qt::Key_Backtab)
        && QApplication::focusWidget() == m_code)
        Platform::postMessage(this, UM_FOCUS_NEXT, Platform::WPARAM(m_code));
    // Set last, so an error in the steps above leaves the code open for another attempt.
    m_lastCode = code;
}

void CM7310View::OnClassificationEntered()
{
    if (!m_initialised || !m_class || !m_document)
        return;
    Guarded([this] {
        // Works from m_classification and not from the field's text, so that member must be
        // current before the call. With "A" applied and "B" entered, acceptance filters the
        // employee list by "B" and makes it the applied value, while refusal puts "A" back into
        // the field. The record is cleared in both cases. Entering "A" again matches neither
        // branch.
        const QString classification = m_classification;
        if (!classification.isEmpty() && classification != m_appliedClassification) {
            if (m_document->GetMode() == CM7310Doc::ModeEdit)
                setModeAfterView();
            if (m_document->SetClassification(classification)) {
                setEmployeeListFilter(classification, ReferenceDate());
                m_appliedClassification = classification;
            } else {
                ShowMessage(this, QStringLiteral("指定した分類コードは存在しません。"), StyleNotice);
                m_class->SetText(m_appliedClassification);
                postSetFocus(m_class);
            }
            clear(true);
        } else if (classification.isEmpty()) {
            // Drops the employee list, so onCodeLookup asks for a classification until one is
            // accepted.
            setEmployeeListFilter(QString(), 0);
            Reset();
            m_document->SetClassification(QString());
            m_appliedClassification.clear();
        }
    });
}

bool CM7310View::setEmployeeListFilter(const QString &code, qint32 date)
{
    if (code.isEmpty()) {
        m_employeeList.reset();
        return true;
    }
    return Guarded([&] {
        if (!m_employeeList)
            m_employeeList = std::make_unique<CQMX88Master2>(QString::fromUtf16(ModuleName()));
        // The list object is reused between classifications, so the old filter has to go before
        // the new one is added.
        m_employeeList->ClearRefWndFilter();
        m_employeeList->LoadMaster(74, date, date);
        m_employeeList->AddRefWndFilter(QStringLiteral("EmployeeGroupCode"), 0, Variant(code));
    });
}

void CM7310View::prepareLookups(int bits)
{
    ComponentFactory &factory = ComponentFactory::Current();
    // Built once and then kept, unlike the other lookups, which reload on each request. The member
    // is assigned only after filter and load have succeeded, so an error leaves it null and the
    // next call tries again.
    if (bits & PrepareClassification && !m_classLookup) {
        auto lookup = factory.CreateLookup();
        lookup->AddListFilter(QStringLiteral("H1GroupCode"), 0, Variant(employeeClassification()));
        lookup->LoadList(4, 0, 0);
        m_classLookup = std::move(lookup);
    }
    auto prepare = [&](std::unique_ptr<ILookup> &lookup, qint32 kind, bool option) {
        if (!lookup)
            lookup = factory.CreateLookup();
        if (option) {
            lookup->LoadList(kind, ListStart, OpenEnd);
            lookup->SetListOption(0);
        } else {
            lookup->LoadList(kind, 0, 0);
        }
    };
    if (bits & PrepareType0)
        prepare(m_lookup0, 88, true);
    if (bits & PrepareType1)
        prepare(m_lookup1, 81, true);
    if (bits & PrepareType2) {
        if (!m_master2)
            m_master2 = std::make_unique<CQMX88Master2>(QString::fromUtf16(ModuleName()));
        m_master2->LoadMaster(71, ListStart, OpenEnd);
        m_master2->SetRefWndValidDate(0);
    }
    if (bits & PrepareType3)
        prepare(m_lookup3, 53, false);
}

// The view keeps ownership. The result is null for a type that is not prepared yet or not listed
// here; OpenReferenceList accepts null and does nothing.
ILookup *CM7310View::lookupOfType(int type) const
{
    switch (type) {
    case LookupOrganisation:
        return m_lookup0.get();
    case LookupPost:
        return m_lookup1.get();
    case LookupFourth:
        return m_lookup3.get();
    default:
        return nullptr;
    }
}

void CM7310View::onCodeLookup()
{
    if (!m_employeeList) {
        ShowMessage(this, QStringLiteral("分類コードを入力して下さい。"), StyleNotice);
        if (m_class->isEnabled())
            m_class->setFocus(Qt::OtherFocusReason);
        return;
    }
    WaitCursor wait;
    // m_codeRef is passed as the opener because onReferenceSelected compares the opener to decide
    // which field receives the selection.
    if (m_employeeList->OpenRefWnd(2, Variant(m_code->Text()), ReferenceDate(), this, m_codeRef)
        == 1)
        ShowMessage(this, ResourceText(1795), StyleNotice);
}

void CM7310View::onClassificationLookup()
{
    if (!m_classLookup)
        return;
    OpenReferenceList(m_classLookup.get(), m_classRef, this, 0, 0, QString());
}

void CM7310View::onOpenReference()
{
    QWidget *focused = QApplication::focusWidget();
    auto inside = [focused](QWidget *control) {
        // The focus can sit in a child widget of the control, so comparing the control alone is
        // not enough.
        return focused && control && (focused == control || control->isAncestorOf(focused));
    };
    if (inside(m_class)) {
        onClassificationLookup();
        return;
    }
    if (inside(m_code)) {
        onCodeLookup();
        return;
    }
    // Each page decides for itself whether it holds the focus. A LazyPage without a built page
    // ignores the call, so no page is built here.
    for (IM7310Page *page : m_pages) {
        if (page)
            page->OpenReferenceForFocus();
    }
}

Platform::LRESULT CM7310View::onReferenceSelected(Platform::WindowMessage &message)
{
    RecordsetPtr row = QmxDialogs::ReferenceRow(message);
    // The opener is only compared with the two header buttons, never dereferenced.
    auto *opener = reinterpret_cast<QWidget *>(message.wParam);
    if (!row)
        return 0;
    Platform::LRESULT result = 0;
    const bool ok = Guarded([&] {
        auto strings = ComponentFactory::Current().CreateStringComponent();
        if (opener == m_classRef) {
            m_class->SetText(
                strings->Normalize(row->value(QStringLiteral("H1GroupCode")).toString()));
            OnClassificationEntered();
            if (m_focus)
                m_focus->MoveFocus(m_class, false);
        } else if (opener == m_codeRef) {
            const QString code = strings->Normalize(
                row->value(QStringLiteral("EmployeeCode")).toString());
            applySettings(false, ReferenceDate());
            m_code->SetText(code);
            // A key left over from earlier input could make codeEnteredExisting post UM_FOCUS_NEXT
            // in addition to the MoveFocus below.
            m_navigationKey = 0;
            OnCodeEntered();
            if (m_focus)
                m_focus->MoveFocus(m_code, false);
        }
    });
    // Outside the guarded part, so the row is closed after an error too. The -1 covers only errors
    // that reach this Guarded; those already shown inside OnCodeEntered still give 0.
    row->close();
    if (!ok)
        result = -1;
    return result;
}

void CM7310View::onReferenceFocusBack(QWidget *opener)
{
    if (opener == m_classRef)
        m_class->setFocus(Qt::OtherFocusReason);
    else if (opener == m_codeRef)
        m_code->setFocus(Qt::OtherFocusReason);
}

void CM7310View::OpenReferenceList(ILookup *lookup,
                                   QWidget *opener,
                                   QObject *caller,
                                   qint32 date,
                                   int openType,
                                   const QString &initialText)
{
    if (!lookup)
        return;
    Guarded([&] {
        WaitCursor wait;
        Variant initial;
        // This list takes a number as its start value: "007" becomes 7, and empty or non-numeric
        // text becomes 0. In the other cases empty text leaves the variant unset.
        if (lookup == m_lookup3.get() && openType == 2)
            initial = Variant(qint32(initialText.toLong()));
        else if (!initialText.isEmpty())
            initial = Variant(initialText);
        if (lookup->OpenList(openType, initial, date, caller, opener) == 1)
            ShowMessage(this, ResourceText(1795), StyleNotice);
    });
}

void CM7310View::OpenMasterReferenceList(CQMX88Master2 *master,
                                         QWidget *opener,
                                         QObject *caller,
                                         qint32 date,
                                         int fieldKind,
                                         const QString &initialText)
{
    if (!master)
        return;
    Guarded([&] {
        // Unlike in OpenReferenceList, the text is passed on even when it is empty.
        if (master->OpenRefWnd(fieldKind, Variant(initialText), date, caller, opener) == 1)
            ShowMessage(this, ResourceText(1795), StyleNotice);
    });
}
