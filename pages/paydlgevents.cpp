/*
 * Handles what happens on the payment page after it is built: commits, lookups, reference lists,
 * the transfer sheet and the final check before saving. A typed or picked account code goes
 * through applyAccountCode, which either confirms it together with its id or restores the last
 * confirmed one. CommitPendingInput then reports a refusal through two flags, one for a commit it
 * triggers itself and one for a commit that came earlier. Query errors are shown in a box and
 * count as nothing found.
 */
#include "pages/paydlg.h"

#include "module/commonservices.h"
#include "module/screenids.h"
#include "pages/focusdirector.h"
#include "pages/pagehost.h"
#include "pages/pagemessages.h"
#include "pages/payrules.h"
#include "platform/messagebox.h"
#include "suite/components/componentfactory.h"
#include "suite/components/interfaces.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/dialogs/furisheet.h"
#include "suite/dialogs/qmxmaster2.h"
#include "suite/dialogs/referencewindow.h"
#include "suite/schema/comerror.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

using namespace PayPageRules;

namespace {

// Field kinds of the lookups: by code, by id.
constexpr qint32 ByCode = 2;
constexpr qint32 ById = 3;
// Open type of the closing-day reference list.
constexpr int OpenTypeList = 2;

bool found(const RecordsetPtr &rows)
{
    return rows && !rows->isEmpty();
}

// Accepts null and closed sets, so callers can run it after the catch whether or not the query
// succeeded.
void closeRows(const RecordsetPtr &rows)
{
    if (rows && rows->isOpen())
        rows->close();
}

QString normalized(const Variant &value)
{
    return ComponentFactory::Current().CreateStringComponent()->Normalize(value.toString());
}

} // namespace

void CPayDlg::connectControls()
{
    connect(m_smb, &CQmxEdit::focusGained, this, [this] {
        m_host.BeginEdit(true);
        m_host.SetStatusText(0, closingDayGuide());
    });
    connect(m_account, &CQmxEdit::focusGained, this, [this] {
        // Returning to the edit gives the user a new try, so an earlier refusal no longer blocks
        // the registration.
        m_refusalPending = false;
        m_host.BeginEdit(true);
        m_host.SetStatusText(0, accountGuide());
    });
    connect(m_smb, &CQmxEdit::committed, this, [this] { closingDayLookup(); });
    // A typed code carries no id; 0 makes applyAccountCode search by the code.
    connect(m_account, &CQmxEdit::committed, this, [this] { applyAccountCode(0); });
    connect(m_smbRef, &QPushButton::clicked, this, [this] { openReference(m_smbRef); });
    connect(m_accountRef, &QPushButton::clicked, this, [this] { openReference(m_accountRef); });
    connect(m_transferSet, &QPushButton::clicked, this, &CPayDlg::EditTransfer);
    connect(m_transferClear, &QPushButton::clicked, this, &CPayDlg::ClearTransfer);
}

bool CPayDlg::event(QEvent *event)
{
    Platform::WindowMessage *message = Platform::asWindowMessage(event);
    if (message
        && answerPageMessage(*message,
                             m_host,
                             {.referenceSelected = [this](const auto &m) { referenceSelected(m); },
                              .referenceFocusBack = [this](const auto &m) { focusBack(m.wParam); }}))
        return true;
    return QWidget::event(event);
}

bool CPayDlg::focusIsIn(QWidget *control) const
{
    // The focus may sit in a child of the control, so descendants count too.
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

// ---- Lookups -------------------------------------------------------------------------------

bool CPayDlg::closingDayLookup()
{
    const QString text = m_smb->Text();
    QString name;
    // An empty text is valid and just clears the name. Otherwise only a found row gives true; an
    // unknown code, a missing lookup or an error gives false and clears the name as well.
    bool result = text.isEmpty();
    if (!text.isEmpty()) {
        if (ILookup *lookup = m_host.Lookup(IPageHost::LookupFourth)) {
            RecordsetPtr rows;
            try {
                Variant reserved;
                rows = lookup->QueryList(ByCode,
                                         Variant(closingDayKey(text)),
                                         m_host.ReferenceDate(),
                                         reserved);
                if (found(rows)) {
                    name = normalized(rows->value(QStringLiteral("NSmbMei")));
                    result = true;
                }
            } catch (const ComError &error) {
                M7310::ComErrorBox(this, error);
            }
            closeRows(rows);
        }
    }
    m_smbName->setText(name);
    return result;
}

bool CPayDlg::accountLookup(const QString &code, qint32 id)
{
    // In these modes any code is accepted and the name label stays untouched.
    if (accountLookupSkipped(m_host.DocumentMode()))
        return true;
    CQMX88Master2 *master = m_host.MasterLookup();
    if (!code.isEmpty() && !master)
        return true; // without the lookup nothing can be checked
    QString name, canonical;
    bool result = code.isEmpty();
    if (!code.isEmpty()) {
        RecordsetPtr rows;
        try {
            // A positive id wins over the text, which then only has to be non-empty.
            rows = id > 0 ? master->GetMaster(ById, Variant(id), m_host.ReferenceDate())
                          : master->GetMaster(ByCode, Variant(code), m_host.ReferenceDate());
            if (found(rows)) {
                name = normalized(rows->value(QStringLiteral("AccountName")));
                canonical = normalized(rows->value(QStringLiteral("AccountCode")));
                result = true;
            }
        } catch (const ComError &error) {
            M7310::ComErrorBox(this, error);
        }
        closeRows(rows);
    }
    m_accountName->setText(name);
    // The edit takes the master's spelling: if 12 finds a row with the code 0012, the edit shows
    // 0012. Callers therefore read the text again after this call.
    if (!canonical.isEmpty() && canonical != m_account->Text())
        m_account->SetText(canonical);
    return result;
}

void CPayDlg::applyAccountCode(qint32 id)
{
    // Unchanged text needs no check, which also spares a restored code a second message. A
    // positive id, as it comes from a reference row, is looked up even if the text is the same.
    if (m_account->Text() == m_accountCode && id <= 0)
        return;
    if (accountLookup(m_account->Text(), id)) {
        // Code and id are confirmed as a pair. After typing the id is 0, and accountIdForSaving
        // resolves it from the code.
        m_accountCode = m_account->Text();
        m_accountId = id;
        return;
    }
    M7310::ShowMessage(this, unknownAccountMessage(), M7310::StyleNotice);
    // The failed lookup has blanked the name, so for a typed code the second lookup brings back
    // the name of the restored one.
    m_account->SetText(m_accountCode);
    accountLookup(m_account->Text(), id);
    // Queued, so that the focus returns only after the focus change in progress has run its
    // course. The QPointer is null if the edit is gone by then.
    QMetaObject::invokeMethod(
        m_account,
        [edit = QPointer<CQmxEdit>(m_account)] {
            if (edit)
                edit->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
    // The first flag answers a CommitPendingInput that is running now, the second one that comes
    // after the edit has lost the focus.
    m_inputAccepted = false;
    m_refusalPending = true;
}

// Fetches the code for the confirmed id and sets confirmed code and edit text together, so that
// the new code does not look like user input. Skipped lookups and a missing master count as
// success; a missing row or a failed query does not.
bool CPayDlg::codeById()
{
    if (accountLookupSkipped(m_host.DocumentMode()))
        return true;
    CQMX88Master2 *master = m_host.MasterLookup();
    if (!master)
        return true;
    RecordsetPtr rows;
    bool result = false;
    try {
        rows = master->GetMaster(ById, Variant(m_accountId), m_host.ReferenceDate());
        if (found(rows)) {
            m_accountCode = normalized(rows->value(QStringLiteral("AccountCode")));
            m_account->SetText(m_accountCode);
            result = true;
        }
    } catch (const ComError &error) {
        M7310::ComErrorBox(this, error);
    }
    closeRows(rows);
    return result;
}

void CPayDlg::RedisplayLookups()
{
    if (m_accountId > 0 && !codeById())
        M7310::ShowMessage(this, redisplayFailedMessage(), M7310::StyleError);
    // Runs after codeById because it needs the refreshed text: an empty edit would end in a blank
    // name whatever the id.
    accountLookup(m_account->Text(), m_accountId);
}

// Tries the confirmed id first, then the code in the edit. A disabled edit, a missing master, an
// unknown code or a failed query gives 0. An id found by code is returned but not kept in the
// page.
qint32 CPayDlg::accountIdForSaving()
{
    if (!m_account->isEnabled())
        return 0;
    if (m_accountId > 0)
        return m_accountId;
    CQMX88Master2 *master = m_host.MasterLookup();
    if (!master)
        return 0;
    RecordsetPtr rows;
    qint32 id = 0;
    try {
        rows = master->GetMaster(ByCode, Variant(m_account->Text()), m_host.ReferenceDate());
        if (found(rows))
            id = rows->value(QStringLiteral("AccountOldID")).toInt32();
    } catch (const ComError &error) {
        M7310::ComErrorBox(this, error);
    }
    closeRows(rows);
    return id;
}

bool CPayDlg::CommitPendingInput()
{
    if (!focusIsIn(m_account)) {
        // The edit was left (say by a click on 登録) and its code refused before the focus
        // could come back: the registration must stop all the same.
        const bool accepted = !m_refusalPending;
        m_refusalPending = false;
        return accepted;
    }
    // applyAccountCode clears this flag if it refuses the code while the focus leaves the edit, so
    // it must be set before the focus moves.
    m_inputAccepted = true;
    setFocus(Qt::OtherFocusReason);
    if (focusIsIn(m_account))
        m_account->clearFocus(); // a page that cannot take the focus still ends the input
    return m_inputAccepted;
}

// ---- References ----------------------------------------------------------------------------

void CPayDlg::OpenReferenceForFocus()
{
    if (focusIsIn(m_account) && m_accountRef->isEnabled())
        openReference(m_accountRef);
    else if (focusIsIn(m_smb) && m_smbRef->isEnabled())
        openReference(m_smbRef);
}

void CPayDlg::openReference(QWidget *button)
{
    // The button goes along as the opener; referenceSelected and focusBack compare it with wParam
    // to find the edit concerned. Without a lookup object nothing opens.
    if (button == m_accountRef) {
        if (CQMX88Master2 *master = m_host.MasterLookup()) {
            M7310::WaitCursor wait;
            m_host.OpenMasterReferenceList(master,
                                           m_accountRef,
                                           this,
                                           m_host.ReferenceDate(),
                                           ByCode,
                                           m_account->Text());
        }
    } else if (button == m_smbRef) {
        if (ILookup *lookup = m_host.Lookup(IPageHost::LookupFourth)) {
            M7310::WaitCursor wait;
            m_host.OpenReferenceList(lookup,
                                     m_smbRef,
                                     this,
                                     m_host.ReferenceDate(),
                                     OpenTypeList,
                                     m_smb->Text());
        }
    }
}

void CPayDlg::referenceSelected(const Platform::WindowMessage &message)
{
    RecordsetPtr row = QmxDialogs::ReferenceRow(message);
    // The pointer is only compared, so a message naming another opener changes no field here.
    const auto opener = reinterpret_cast<QWidget *>(message.wParam);
    try {
        if (row && opener == m_smbRef) {
            m_smb->SetText(closingDayText(row->value(QStringLiteral("NSmbCode")).toInt16()));
            m_smbName->setText(normalized(row->value(QStringLiteral("NSmbMei"))));
            m_director.MoveFocus(m_smb, false);
        } else if (row && opener == m_accountRef) {
            m_account->SetText(normalized(row->value(QStringLiteral("AccountCode"))));
            // The text must be in the edit first, as applyAccountCode reads it there. A positive
            // id from the row makes it check even a code that is already confirmed.
            applyAccountCode(row->value(QStringLiteral("AccountOldID")).toInt32());
            m_director.MoveFocus(m_account, false);
        }
    } catch (const ComError &error) {
        M7310::ComErrorBox(this, error);
    }
    closeRows(row);
}

void CPayDlg::focusBack(Platform::WPARAM opener)
{
    const auto button = reinterpret_cast<QWidget *>(opener);
    if (button == m_smbRef)
        m_smb->setFocus(Qt::OtherFocusReason);
    else if (button == m_accountRef)
        m_account->setFocus(Qt::OtherFocusReason);
}

// ---- Transfer sheet ------------------------------------------------------------------------

void CPayDlg::EditTransfer()
{
    try {
        CFuriSheet sheet(QString::fromUtf16(M7310::ModuleNameText), 1, this);
        sheet.SetInitValue(m_transfer);
        // Only OK changes the page's copy; otherwise data and labels stay as they were. The record
        // itself is not touched until GatherRecord.
        if (sheet.DoModal() == Platform::IDOK) {
            sheet.GetResultValue(m_transfer);
            showTransfer();
        }
    } catch (const ComError &error) {
        M7310::ComErrorBox(this, error);
    }
}
