/*
 * Keeps the from/to code ranges of the search complete and in order, and fills the code edits from
 * the reference lists. connectRanges() wires three sources: an edit's commit, key presses in the
 * code edits and the application's focus changes. openReference() opens the list for a button
 * through openReferenceList(), which loads each list on first use and keeps it. The choice comes
 * back later as a window message, which event() passes to referenceSelected(); the button's
 * ReferenceAnswer then names the edit to fill, the range step to run and the next focus.
 */
#include "dialogs/searchdlg.h"

#include "controls/inputrules.h"
#include "dialogs/searchdlgrules.h"
#include "module/commonservices.h"
#include "module/moduletexts.h"
#include "module/screenids.h"
#include "platform/windowmessage.h"
#include "record/searchcondition.h"
#include "suite/components/componentfactory.h"
#include "suite/controls/qmxedit.h"
#include "suite/dialogs/qmxmaster2.h"
#include "suite/dialogs/referencewindow.h"
#include "suite/schema/comerror.h"

#include <QApplication>
#include <QKeyEvent>

#include <functional>

// The search dialog's code ranges, reference key and reference lists.

using namespace SearchDlgIds;
using namespace SearchDlgRules;

namespace {

// Offers the key presses of the code edits to the dialog before the edit sees them.
class KeyHook : public QObject
{
public:
    using Handler = std::function<bool(QWidget *, int, Qt::KeyboardModifiers)>;
    // The parent owns the hook, so a handler that captures the parent dialog does not need a
    // lifetime of its own.
    KeyHook(QObject *parent, Handler handler)
        : QObject(parent)
        , m_handler(std::move(handler))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The event type has to be tested before the cast below, and false lets the event go on to
        // the edit.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // True from the handler swallows the key press, so the edit does not see it.
        return m_handler(static_cast<QWidget *>(watched), key->key(), key->modifiers());
    }

private:
    Handler m_handler;
};

} // namespace

void CSearchDlg::connectRanges()
{
    // IDC_SOSHIKI_ROOT has no partner edit and is left out here, but as a code edit it still gets
    // the key hook below.
    for (int id :
         {IDC_CODE_FROM, IDC_CODE_TO, IDC_SOSHIKI_FROM, IDC_SOSHIKI_TO, IDC_POST_FROM, IDC_POST_TO})
        connect(Edit(id), &CQmxEdit::committed, this, [this, id] { rangeCommitted(id); });
    auto *hook = new KeyHook(this, [this](QWidget *w, int key, Qt::KeyboardModifiers mods) {
        return referenceKeyPressed(w, key, mods);
    });
    for (int id : kCodeEdits)
        m_controls.value(id)->installEventFilter(hook);
    // The signal covers the whole application, so rangeLeft() has to sort out the changes that
    // concern this dialog. Passing this as context ends the connection with the dialog.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        rangeLeft(old, now);
    });
}

// ---- Code ranges --------------------------------------------------------------------------

int CSearchDlg::idOf(const QObject *control) const
{
    // A null control and a widget without the property both give 0, which stands for "no control
    // of this dialog".
    return control ? control->property(IdProperty).toInt() : 0;
}

bool CSearchDlg::focusInPair(int editId) const
{
    const int from = rangeFrom(editId);
    const int to = from + 1; // every to-edit directly follows its from-edit
    const int focus = idOf(QApplication::focusWidget());
    // The test for 0 keeps a focus widget without an id from matching a lookup that came back as
    // 0.
    return focus != 0
           && (focus == from || focus == to || focus == buttonOfEdit(from)
               || focus == buttonOfEdit(to));
}

void CSearchDlg::rangeCommitted(int editId)
{
    const RangeEnd end = editId == rangeFrom(editId) ? RangeEnd::From : RangeEnd::To;
    // Completion runs before ordering, so that an empty to-end is filled before the two ends are
    // compared. completeRange() takes editId as the from-end, so a step may ask for completion
    // only when the from-end was committed.
    const RangeStep step = rangeStepOnCommit(end, focusInPair(editId));
    if (step.complete)
        completeRange(editId);
    if (step.order)
        orderRange(editId);
}

// Leaving a range from one of its reference buttons puts it in order too (Tab from the to-edit
// reaches its button first); the reference window taking the focus is not leaving.
void CSearchDlg::rangeLeft(QWidget *old, QWidget *now)
{
    // Only a move from a range's reference button to another widget of this same window passes. A
    // null now means that no widget of the application has the focus, and that is not leaving the
    // range.
    const int oldId = idOf(old);
    if (!old || old->window() != this || !now || now->window() != this || !editOfButton(oldId)
        || !rangeFrom(editOfButton(oldId)))
        return;
    // The focus has already moved when the signal arrives, so focusInPair() judges the new place.
    if (!focusInPair(editOfButton(oldId)))
        orderRange(editOfButton(oldId));
}

void CSearchDlg::completeRange(int fromId)
{
    InputRules::CompleteCodeRange(*Edit(fromId), *Edit(fromId + 1));
}

void CSearchDlg::orderRange(int anyEndId)
{
    // Either end may be passed, because rangeFrom() leads both to the from-edit.
    const int from = rangeFrom(anyEndId);
    InputRules::OrderCodeRange(*Edit(from), *Edit(from + 1));
}

// ---- Reference lists ----------------------------------------------------------------------

bool CSearchDlg::referenceKeyPressed(QWidget *edit, int key, Qt::KeyboardModifiers modifiers)
{
    if (!isReferenceKey(m_referenceKey, key, modifiers))
        return false;
    const int button = buttonOfEdit(idOf(edit));
    QWidget *target = m_controls.value(button);
    // A missing or disabled button leaves the key press to the edit.
    if (!target || !target->isEnabled())
        return false;
    // The focus goes to the button before the list opens. The edit has thus lost the focus by the
    // time its text is read, and focusInPair() still counts the button as part of the range.
    target->setFocus(Qt::OtherFocusReason);
    openReference(button);
    return true;
}

void CSearchDlg::openReference(int buttonId)
{
    const int editId = editOfButton(buttonId);
    if (!editId)
        return;
    try {
        // A result of 1 is reported to the user as "no data"; other results show nothing here.
        if (openReferenceList(buttonId, Edit(editId)->Text()) == 1)
            M7310::ShowMessage(this,
                               M7310::ModuleText(M7310::ModuleTextId::NoData),
                               M7310::StyleNotice);
    } catch (const ComError &error) {
        M7310::ComErrorBox(this, error);
    }
}

qint32 CSearchDlg::openReferenceList(int buttonId, const QString &text)
{
    QmxDialogs::InstallReferenceWindow();
    const qint32 date = m_conditions->referenceDate;
    QWidget *button = m_controls.value(buttonId);
    // A void pointer can only be cast back to the type it was made from, so the dialog is turned
    // into a QObject pointer first.
    void *notify = static_cast<QObject *>(this);
    void *opener = button;
    if (buttonId == IDC_CODE_FROM_REF || buttonId == IDC_CODE_TO_REF) {
        if (!m_master) {
            // The member is set only after loading has succeeded. If LoadMaster() throws, m_master
            // stays null and the next request loads again.
            auto master = std::make_unique<CQMX88Master2>(QString::fromUtf16(M7310::ModuleName()));
            master->LoadMaster(74, M7310::ListStart, M7310::OpenEnd);
            m_master = std::move(master);
        }
        return m_master->OpenRefWnd(2, Variant(text), date, this, button);
    }
    const bool post = buttonId == IDC_POST_FROM_REF || buttonId == IDC_POST_TO_REF;
    // This is a reference to the member, so the assignment below stores the list in m_post or
    // m_soshiki. All three organisation buttons share m_soshiki.
    std::unique_ptr<ILookup> &lookup = post ? m_post : m_soshiki;
    if (!lookup) {
        auto created = ComponentFactory::Current().CreateLookup();
        created->LoadList(post ? 81 : 91, M7310::ListStart, M7310::OpenEnd);
        lookup = std::move(created);
    }
    return lookup->OpenList(2, Variant(text), date, notify, opener);
}

bool CSearchDlg::event(QEvent *event)
{
    if (Platform::WindowMessage *message = Platform::asWindowMessage(event)) {
        if (message->msg == M7310::UM_REF_SELECTED) {
            referenceSelected(*message);
            return true;
        }
        if (message->msg == M7310::UM_REF_FOCUS_BACK) {
            referenceFocusBack(*message);
            return true;
        }
    }
    return CQMX88Dialog::event(event);
}

void CSearchDlg::referenceSelected(Platform::WindowMessage &message)
{
    message.result = 0;
    const ReferenceAnswer *answer = referenceAnswer(buttonOfWindow(message.wParam));
    RecordsetPtr row = QmxDialogs::ReferenceRow(message);
    if (!answer || !row)
        return;
    try {
        QString value;
        // An empty recordset leaves value empty: the edit is then cleared, and the range step and
        // focus change still follow.
        if (!row->isEmpty())
            value = ComponentFactory::Current().CreateStringComponent()->Normalize(
                row->value(QString::fromLatin1(answer->column)).toString());
        row->close();
        // The text has to be in the edit before the range step, which works on the edits
        // themselves. ThenStep::Complete fits only a from-edit, as completeRange() also uses the
        // id after it.
        Edit(answer->edit)->SetText(value);
        if (answer->then == ThenStep::Complete)
            completeRange(answer->edit);
        else if (answer->then == ThenStep::Order)
            orderRange(answer->edit);
        QWidget *next = m_controls.value(answer->nextFocus);
        // A condition hidden by the reduced item set cannot take the focus, so the OK button takes
        // it instead.
        if (next && next->isVisible() && next->isEnabled())
            next->setFocus(Qt::OtherFocusReason);
        else
            OkButton()->setFocus(Qt::OtherFocusReason);
    } catch (const ComError &error) {
        M7310::ComErrorBox(this, error);
    }
}

void CSearchDlg::referenceFocusBack(Platform::WindowMessage &message)
{
    message.result = 0;
    // A window that is not one of the reference buttons finds no edit, and the focus stays where
    // it is.
    if (QWidget *edit = m_controls.value(editOfButton(buttonOfWindow(message.wParam))))
        edit->setFocus(Qt::OtherFocusReason);
}

// The reference button a message names by its window (0 for another window).
int CSearchDlg::buttonOfWindow(quintptr window) const
{
    for (auto it = m_controls.constBegin(); it != m_controls.constEnd(); ++it) {
        // The message carries the button widget's address as its window. The second test rejects a
        // control that matches but has no edit beside it.
        if (quintptr(it.value()) == window && editOfButton(it.key()))
            return it.key();
    }
    return 0;
}
