/*
 * Asks for a new code and for the span it applies to, the whole history or from a date on. The
 * constructor builds the fields, OnInitDialog fills the date from the caller's request, and OnOK
 * checks the code first and then the date. Only when both pass are m_code and the request written
 * and the dialog ended with a result that tells the two spans apart. The code rules are copied,
 * but the date request is kept by pointer and must outlive the dialog.
 */
#include "suite/dialogs/qmxhcl.h"

#include "platform/messagebox.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/dialogs/coderules.h"
#include "suite/dialogs/dateentry.h"
#include "suite/dialogs/dialogsupport.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

CQMXCCExDlg::CQMXCCExDlg(const tagCODEINFO &code, tagDATECTRLINFO *date, QWidget *parent)
    : CQMX88Dialog(parent)
    , m_codeInfo(code)
    , m_dateInfo(date)
{
    setObjectName(QStringLiteral("CQMXCCExDlg"));
    setWindowTitle(QStringLiteral("コード変更"));
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(12, 12, 12, 8);

    // The two builders create m_edit, m_fromDate and m_entry, so they have to run before the
    // connections and the key guard below use them.
    layout->addLayout(buildCodeRow());
    layout->addWidget(buildRangeGroup());
    CQmxButton *ok = nullptr;
    CQmxButton *cancel = nullptr;
    addOkCancelRow(layout, &ok, &cancel);
    m_okButton = ok;
    m_cancelButton = cancel;
    connect(m_fromDate, &QRadioButton::toggled, this, &CQMXCCExDlg::modeChanged);
    connect(m_entry, &CDateEntry::inputRefused, this, [this](const QString &m) {
        HintLine()->setText(m);
    });
    new DialogSupport::CodeKeyGuard(m_edit, code, [this](const QString &m) {
        HintLine()->setText(m);
    });
    setHelpTexts(ok, cancel);
}

// The new code's field with its prompt and its number of digits.
QHBoxLayout *CQMXCCExDlg::buildCodeRow()
{
    auto *row = new QHBoxLayout;
    auto *prompt = new QLabel(QStringLiteral("新しいコード(&C):"), Body());
    m_edit = new CQmxEdit(Body());
    m_edit->setObjectName(QStringLiteral("IDC_CODE"));
    DialogSupport::ConfigureCodeEdit(m_edit, m_codeInfo);
    const int w = m_edit->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Room for at least four digits and three more as margin: a 2-digit code gets the width of 7
    // zeros, an 8-digit code that of 11.
    m_edit->setMinimumWidth(w * (qMax(4, m_codeInfo.digits) + 3));
    prompt->setBuddy(m_edit);
    row->addWidget(prompt);
    row->addWidget(m_edit, 1);
    row->addWidget(new QLabel(QStringLiteral("（%1桁以内）").arg(m_codeInfo.digits), Body()));
    return row;
}

// The whole history, or from a date on.
QGroupBox *CQMXCCExDlg::buildRangeGroup()
{
    auto *group = new QGroupBox(QStringLiteral("変更の範囲"), Body());
    group->setObjectName(QStringLiteral("IDC_RANGE"));
    auto *inner = new QVBoxLayout(group);
    m_whole = new QRadioButton(QStringLiteral("全履歴のコードを変更する(&A)"), group);
    m_whole->setObjectName(QStringLiteral("IDC_WHOLE"));
    m_fromDate = new QRadioButton(QStringLiteral("指定日以降のコードを変更する(&F)"), group);
    m_fromDate->setObjectName(QStringLiteral("IDC_FROM_DATE"));
    auto *buttons = new QButtonGroup(group);
    buttons->addButton(m_whole);
    buttons->addButton(m_fromDate);
    m_entry = new CDateEntry(m_dateInfo->dateForm, group);
    m_entry->setObjectName(QStringLiteral("IDC_DATE"));
    inner->addWidget(m_whole);
    inner->addWidget(m_fromDate);
    inner->addWidget(m_entry);
    return group;
}

void CQMXCCExDlg::setHelpTexts(QWidget *ok, QWidget *cancel)
{
    SetContextHelp(m_edit,
                   QStringLiteral("新しいコードを%1桁以内で入力します。").arg(m_codeInfo.digits));
    SetContextHelp(m_whole, QStringLiteral("すべての使用期間のコードを新しいコードにします。"));
    SetContextHelp(m_fromDate, QStringLiteral("指定した日以降の使用期間だけ新しいコードにします。"));
    SetContextHelp(m_entry, QStringLiteral("新しいコードを使い始める日付を入力します。"));
    SetContextHelp(ok, QStringLiteral("コードを変更します。"));
    SetContextHelp(cancel, QStringLiteral("コードを変更せずに閉じます。"));
}

bool CQMXCCExDlg::OnInitDialog()
{
    SetHintText(QStringLiteral("新しいコードと変更の範囲を指定します。"));
    m_entry->SetBounds(m_dateInfo->lowerBound, m_dateInfo->upperBound);
    // The first date is brought into the bounds: with a lower bound of 20240401, an initial
    // 20240101 is shown as 20240401.
    m_entry->SetDate(
        DateRules::Clamp(m_dateInfo->initialDate, m_dateInfo->lowerBound, m_dateInfo->upperBound));
    m_whole->setChecked(true);
    // Called directly because m_fromDate emits no toggled signal when it was unchecked from the
    // start, and the date entry would then stay enabled.
    modeChanged();
    m_edit->setFocus(Qt::OtherFocusReason);
    // The focus has been placed by hand, which in the MFC convention goes with returning false.
    return false;
}

void CQMXCCExDlg::modeChanged()
{
    m_entry->setEnabled(m_fromDate->isChecked());
}

void CQMXCCExDlg::OnOK()
{
    // An input kind of 0 in the request stands for the ordinary code rules.
    const int kind = m_codeInfo.inputKind != 0 ? m_codeInfo.inputKind : CodeRules::KindCode;
    // The check below sees the finished code, not the raw text. With zero filling on, 12 in a
    // 6-digit field counts as 000012, also when compared with the current code.
    const QString code = CodeRules::Finish(m_edit->text(),
                                           m_codeInfo.digits,
                                           m_codeInfo.codeKind != 0);
    const CodeRules::Check check = CodeRules::CheckCode(code, m_codeInfo.digits, kind, m_current);
    if (check != CodeRules::Check::Ok) {
        Platform::messageBox(this,
                             CodeRules::Message(check, m_codeInfo.digits, kind),
                             windowTitle(),
                             Platform::MB_OK | Platform::MB_ICONEXCLAMATION);
        // The whole text is selected so that the next key replaces the refused code; the request
        // is still untouched.
        m_edit->setFocus(Qt::OtherFocusReason);
        m_edit->selectAll();
        return;
    }
    // For the whole history the lower bound is handed back as the date, and the date entry is not
    // validated at all. Otherwise Validate supplies the value.
    int date = m_dateInfo->lowerBound;
    const bool fromDate = m_fromDate->isChecked();
    if (fromDate && !m_entry->Validate(this, windowTitle(), &date))
        return;
    // Nothing is stored above this point, so a refused code or date leaves the caller's request as
    // it was.
    m_code = code;
    m_dateInfo->date = date;
    m_dateInfo->option1 = fromDate ? 1 : 0;
    // Ends with its own result instead of the base class's OnOK, so that the caller learns the
    // span from the return value alone.
    EndDialog(fromDate ? ResultFromDate : ResultWholeHistory);
}
