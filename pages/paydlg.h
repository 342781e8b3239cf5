#pragma once

#include "pages/m7310page.h"
#include "platform/windowmessage.h"
#include "suite/dialogs/furiaccount.h"

#include <QFont>
#include <QWidget>

class CBevelLine;
class CDisplayInfo;
class CFocusDirector;
class CInitCfgManager;
class CQmxButton;
class CQmxEdit;
class IPageHost;
class QLabel;

// "支払情報": the closing-day code, the handling account the employee is paid from, and the
// employee's own transfer account (edited in the bank-transfer sheet, shown read-only).
class CPayDlg
    : public QWidget
    , public IM7310Page
{
    Q_OBJECT

public:
    enum : int { IDD = 19084 };

    CPayDlg(CFocusDirector &director,
            CInitCfgManager &settings,
            const QFont &font,
            IPageHost &host,
            QWidget *parent = nullptr);
    ~CPayDlg() override;

    // ---- Page interface ------------------------------------------------------------------
    void ShowRecord(const CDisplayInfo &record) override;
    void GatherRecord(CDisplayInfo &record) override;
    void ClearForNew() override;
    void RedisplayLookups() override;
    void OpenReferenceForFocus() override;
    void SetScreenMode(int mode) override;
    void ApplyInputFormats(bool firstTime, qint32 date) override;
    // Finishes the handling-account input; false when the code was refused.
    bool CommitPendingInput() override;

    int ClosingDayDigits() const { return m_closingDayDigits; }
    QString ConfirmedAccountCode() const { return m_accountCode; }
    qint32 ConfirmedAccountId() const { return m_accountId; }
    const tagFURIACCOUNT &Transfer() const { return m_transfer; }

    // The buttons' commands.
    void EditTransfer();
    void ClearTransfer();

protected:
    bool event(QEvent *event) override;

private:
    // paydlg.cpp: creation, layout, record exchange
    void initialise();
    void createControls();
    void placeControls();
    void showTransfer();
    void setTransferTexts(const QStringList &texts);
    QString closingDayText(long value) const;

    // paydlgevents.cpp: lookups, references, messages
    void connectControls();
    bool closingDayLookup();
    bool accountLookup(const QString &code, qint32 id);
    void applyAccountCode(qint32 id);
    bool codeById();
    qint32 accountIdForSaving();
    void openReference(QWidget *button);
    void referenceSelected(const Platform::WindowMessage &message);
    void focusBack(Platform::WPARAM opener);
    bool focusIsIn(QWidget *control) const;

    CFocusDirector &m_director;
    CInitCfgManager &m_settings;
    IPageHost &m_host;
    QFont m_font;
    int m_unitWidth = 0;
    int m_unitHeight = 0;
    int m_closingDayDigits = 4;

    QString m_accountCode;  // confirmed handling-account code
    qint32 m_accountId = 0; // its id; 0: resolve from the code
    tagFURIACCOUNT m_transfer;
    bool m_inputAccepted = true;
    bool m_refusalPending = false; // refused since the edit last had the focus

    QLabel *m_smbCaption = nullptr;
    CQmxEdit *m_smb = nullptr;
    CQmxButton *m_smbRef = nullptr;
    QLabel *m_smbName = nullptr;
    CBevelLine *m_line = nullptr;
    QLabel *m_accountCaption = nullptr;
    CQmxEdit *m_account = nullptr;
    CQmxButton *m_accountRef = nullptr;
    QLabel *m_accountName = nullptr;
    QLabel *m_transferCaption = nullptr;
    CQmxButton *m_transferSet = nullptr;
    CQmxButton *m_transferClear = nullptr;
    QLabel *m_captions[7] = {};
    QLabel *m_values[7] = {}; // bank, branch, kind, account no, recipient, fee, remit
};
