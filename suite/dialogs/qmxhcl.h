#pragma once

#include "suite/dialogs/qmx88dlg.h"

#include <QString>
#include <QtGlobal>

class CQmxEdit;
class CDateEntry;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;

// Request of the date dialog: nine 32-bit fields in this order. Dates are yyyymmdd.
struct tagDATECTRLINFO
{
    qint32 initialDate = 0; // shown first (raised or lowered into the bounds)
    qint32 date = 0;        // out: the chosen date (written only on OK)
    qint32 lowerBound = 0;  // first date allowed (0: none)
    qint32 upperBound = 0;  // last date allowed (0: none)
    qint32 dateForm = 1;    // 1 era (元号) entry, 2 Western entry
    qint32 kind = 0;        // 1 deletion date, 2 reference date, 0 or 4 registration date
    // Kind 1: in and out, 1 = "全期間を削除する" checked (delete from the first start).
    // Kind 2: in, the initial state of the check box "履歴を管理する".
    qint32 option1 = 0;
    // Kind 2: out, 2 = "履歴を管理する" checked, 1 = not checked. Other kinds: 0.
    qint32 option2 = 0;
    qint32 reserved = 0; // always 0
};

// Request of the code-input and code-change dialogs.
struct tagCODEINFO
{
    qint32 digits = 0;    // number of code digits (the most characters a code may have)
    qint32 codeKind = 0;  // not 0: codes are filled with leading zeros to the digits
    qint32 inputKind = 0; // the code rules of the edit control; 0 means 2048 (code)
    qint32 reserved = 0;
};

// The date dialog: era (era list of the era table, year, month, day) or Western entry,
// a calendar to pick from, the weekday shown, the bounds enforced with a message that
// names the allowed range. DoModal returns IDOK (1) and fills `date` (and the options)
// on OK; anything else leaves the request untouched.
class CQMXDCDlg : public CQMX88Dialog
{
    Q_OBJECT

public:
    explicit CQMXDCDlg(tagDATECTRLINFO *info, QWidget *parent = nullptr);

    static QString KindCaption(qint32 kind); // caption of the dialog for a kind
    static QString KindLabel(qint32 kind);   // label of the date entry for a kind

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    tagDATECTRLINFO *m_info;
    CDateEntry *m_entry = nullptr;
    QCheckBox *m_option = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

// The code-input dialog: one code under the rules of the request. DoModal returns
// IDOK with Code() the code, or IDCANCEL with Code() empty.
class CQMXCIDlg : public CQMX88Dialog
{
    Q_OBJECT

public:
    explicit CQMXCIDlg(const tagCODEINFO &info, QWidget *parent = nullptr);

    QString Code() const { return m_code; }
    void SetCaption(const QString &caption);
    void SetPrompt(const QString &prompt);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    tagCODEINFO m_info;
    QString m_code;
    QLabel *m_prompt = nullptr;
    CQmxEdit *m_edit = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

// The code-change dialog: a new code, changed for the whole history (result 101, the
// request's `date` set to its lower bound, option1 0) or from a chosen date (result
// 102, `date` the chosen date, option1 1); IDCANCEL leaves everything untouched.
class CQMXCCExDlg : public CQMX88Dialog
{
    Q_OBJECT

public:
    enum : int { ResultWholeHistory = 101, ResultFromDate = 102 };

    CQMXCCExDlg(const tagCODEINFO &code, tagDATECTRLINFO *date, QWidget *parent = nullptr);

    QString NewCode() const { return m_code; }
    // The code shown now; a new code equal to it is refused.
    void SetCurrentCode(const QString &code) { m_current = code; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QHBoxLayout *buildCodeRow();
    QGroupBox *buildRangeGroup();
    void setHelpTexts(QWidget *ok, QWidget *cancel);
    void modeChanged();

    tagCODEINFO m_codeInfo;
    tagDATECTRLINFO *m_dateInfo;
    QString m_code;
    QString m_current;
    CQmxEdit *m_edit = nullptr;
    QRadioButton *m_whole = nullptr;
    QRadioButton *m_fromDate = nullptr;
    CDateEntry *m_entry = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
