/*
 * Asks for a single code under the digit count and rules of the request, which is copied at
 * construction. OnOK finishes the typed text, checks it and stores it in m_code only when it
 * passes, then lets the base class close the dialog. Code() therefore stays empty after a cancel.
 */
#include "suite/dialogs/qmxhcl.h"

#include "platform/messagebox.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/dialogs/coderules.h"
#include "suite/dialogs/dialogsupport.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

CQMXCIDlg::CQMXCIDlg(const tagCODEINFO &info, QWidget *parent)
    : CQMX88Dialog(parent)
    , m_info(info)
{
    setObjectName(QStringLiteral("CQMXCIDlg"));
    setWindowTitle(QStringLiteral("コードの入力"));
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(12, 12, 12, 8);
    auto *row = new QHBoxLayout;
    m_prompt = new QLabel(QStringLiteral("コード(&C):"), Body());
    m_prompt->setObjectName(QStringLiteral("IDC_PROMPT"));
    m_edit = new CQmxEdit(Body());
    m_edit->setObjectName(QStringLiteral("IDC_CODE"));
    DialogSupport::ConfigureCodeEdit(m_edit, info);
    const int w = m_edit->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Short codes still get a field of useful size: 3 digits are treated as 4, giving the width of
    // 7 zeros.
    m_edit->setMinimumWidth(w * (qMax(4, info.digits) + 3));
    m_prompt->setBuddy(m_edit);
    auto *digits = new QLabel(QStringLiteral("（%1桁以内）").arg(info.digits), Body());
    digits->setObjectName(QStringLiteral("IDC_DIGITS"));
    row->addWidget(m_prompt);
    row->addWidget(m_edit, 1);
    row->addWidget(digits);
    layout->addLayout(row);
    layout->addSpacing(8);
    CQmxButton *ok = nullptr;
    CQmxButton *cancel = nullptr;
    // Hands back the two buttons through the pointers, which the help texts below need.
    addOkCancelRow(layout, &ok, &cancel);
    m_okButton = ok;
    m_cancelButton = cancel;
    new DialogSupport::CodeKeyGuard(m_edit, info, [this](const QString &m) {
        HintLine()->setText(m);
    });
    SetContextHelp(m_edit, QStringLiteral("コードを%1桁以内で入力します。").arg(info.digits));
    SetContextHelp(ok, QStringLiteral("入力したコードで確定します。"));
    SetContextHelp(cancel, QStringLiteral("コードを入力せずに閉じます。"));
}

// The caption is also the title of the message box that OnOK shows for a refused code.
void CQMXCIDlg::SetCaption(const QString &caption)
{
    setWindowTitle(caption);
}

// The label stays the buddy of the code field, but the Alt shortcut comes from the text, so a new
// prompt needs its own "&" letter to keep one.
void CQMXCIDlg::SetPrompt(const QString &prompt)
{
    m_prompt->setText(prompt);
}

bool CQMXCIDlg::OnInitDialog()
{
    SetHintText(QStringLiteral("コードを%1桁以内で入力します。").arg(m_info.digits));
    m_edit->setFocus(Qt::OtherFocusReason);
    return false;
}

void CQMXCIDlg::OnOK()
{
    const int kind = m_info.inputKind != 0 ? m_info.inputKind : CodeRules::KindCode;
    // Finishing comes before the check, so the code that is checked is exactly the one Code()
    // returns.
    const QString code = CodeRules::Finish(m_edit->text(), m_info.digits, m_info.codeKind != 0);
    const CodeRules::Check check = CodeRules::CheckCode(code, m_info.digits, kind);
    if (check != CodeRules::Check::Ok) {
        Platform::messageBox(this,
                             CodeRules::Message(check, m_info.digits, kind),
                             windowTitle(),
                             Platform::MB_OK | Platform::MB_ICONEXCLAMATION);
        // The dialog stays open with the refused text selected, ready to be typed over.
        m_edit->setFocus(Qt::OtherFocusReason);
        m_edit->selectAll();
        return;
    }
    // Stored before the base class ends the dialog, so the code is in place when the caller
    // regains control.
    m_code = code;
    CQMX88Dialog::OnOK();
}
