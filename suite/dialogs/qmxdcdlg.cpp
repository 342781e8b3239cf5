/*
 * Asks for a date, with the wording and the check box chosen by the kind in the request. The
 * constructor builds the controls for that kind, OnInitDialog loads the bounds, date and option,
 * and OnOK writes the answer into the same structure. The request belongs to the caller and is
 * read again after construction, so it must outlive the dialog and its kind must not change
 * meanwhile.
 */
#include "suite/dialogs/qmxhcl.h"

#include "suite/controls/qmxbutton.h"
#include "suite/dialogs/dateentry.h"
#include "suite/dialogs/dialogsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// These numbers are the ones callers put into the request, so they cannot be renumbered here
// alone. A value without a name, such as 3, takes the default texts.
enum Kind : int { KindRegistration = 0, KindDeletion = 1, KindReference = 2, KindNew = 4 };

// Registration has no case of its own and shares the default, so an unknown kind also gets the
// registration hint, whereas KindCaption and KindLabel give it neutral wording.
QString kindHint(qint32 kind)
{
    switch (kind) {
    case KindDeletion:
        return QStringLiteral("この日まで使用し、翌日から削除します。");
    case KindReference:
        return QStringLiteral("表示する内容の基準となる日付を指定します。");
    case KindNew:
        return QStringLiteral("新しいマスターを使用し始める日付を指定します。");
    default:
        return QStringLiteral("登録する内容を適用し始める日付を指定します。");
    }
}

} // namespace

CQMXDCDlg::CQMXDCDlg(tagDATECTRLINFO *info, QWidget *parent)
    : CQMX88Dialog(parent)
    , m_info(info)
{
    setObjectName(QStringLiteral("CQMXDCDlg"));
    setWindowTitle(KindCaption(info->kind));
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(12, 12, 12, 8);
    auto *label = new QLabel(KindLabel(info->kind), Body());
    label->setObjectName(QStringLiteral("IDC_DATE_LABEL"));
    m_entry = new CDateEntry(info->dateForm, Body());
    m_entry->setObjectName(QStringLiteral("IDC_DATE"));
    // The label's shortcut goes to the first field of the entry: the era list if there is one,
    // else the year.
    label->setBuddy(m_entry->EraList() ? static_cast<QWidget *>(m_entry->EraList())
                                       : m_entry->YearField());
    layout->addWidget(label);
    layout->addWidget(m_entry);
    // For the other kinds m_option stays null, which the code below has to allow for.
    if (info->kind == KindDeletion || info->kind == KindReference) {
        m_option = new QCheckBox(info->kind == KindDeletion ? QStringLiteral("全期間を削除する(&A)")
                                                            : QStringLiteral("履歴を管理する(&R)"),
                                 Body());
        m_option->setObjectName(QStringLiteral("IDC_OPTION"));
        layout->addWidget(m_option);
    }
    CQmxButton *ok = nullptr;
    CQmxButton *cancel = nullptr;
    addOkCancelRow(layout, &ok, &cancel);
    m_okButton = ok;
    m_cancelButton = cancel;
    connect(m_entry, &CDateEntry::inputRefused, this, [this](const QString &m) {
        HintLine()->setText(m);
    });
    if (m_option) {
        // Only the deletion box, which covers the whole period, makes the date pointless; the
        // reference box leaves the entry enabled.
        connect(m_option, &QCheckBox::toggled, this, [this](bool on) {
            if (m_info->kind == KindDeletion)
                m_entry->setEnabled(!on);
        });
    }
    SetContextHelp(m_entry, kindHint(info->kind));
    SetContextHelp(ok, QStringLiteral("入力した日付で確定します。"));
    SetContextHelp(cancel, QStringLiteral("日付を指定せずに閉じます。"));
}

QString CQMXDCDlg::KindCaption(qint32 kind)
{
    switch (kind) {
    case KindDeletion:
        return QStringLiteral("削除日の指定");
    case KindReference:
        return QStringLiteral("基準日の指定");
    case KindNew:
        return QStringLiteral("使用開始日の指定");
    case KindRegistration:
        return QStringLiteral("履歴登録日の指定");
    default:
        return QStringLiteral("日付の指定");
    }
}

QString CQMXDCDlg::KindLabel(qint32 kind)
{
    switch (kind) {
    case KindDeletion:
        return QStringLiteral("使用終了日(&D):");
    case KindReference:
        return QStringLiteral("基準日(&D):");
    case KindNew:
        return QStringLiteral("使用開始日(&D):");
    case KindRegistration:
        return QStringLiteral("適用開始日(&D):");
    default:
        return QStringLiteral("日付(&D):");
    }
}

bool CQMXDCDlg::OnInitDialog()
{
    SetHintText(kindHint(m_info->kind));
    m_entry->SetBounds(m_info->lowerBound, m_info->upperBound);
    m_entry->SetDate(DateRules::Clamp(m_info->initialDate, m_info->lowerBound, m_info->upperBound));
    if (m_option) {
        m_option->setChecked(m_info->option1 == 1);
        // Set directly as well, because setChecked emits no toggled signal when the box already
        // has that state.
        m_entry->setEnabled(!(m_info->kind == KindDeletion && m_option->isChecked()));
    }
    // The entry is disabled here only for a deletion with the box checked, so m_option exists
    // whenever it is chosen for the focus.
    QWidget *first = m_entry->isEnabled() ? static_cast<QWidget *>(m_entry->YearField())
                                          : static_cast<QWidget *>(m_option);
    first->setFocus(Qt::OtherFocusReason);
    // The year is selected so that typing replaces it; for the check box the cast gives null and
    // nothing is selected.
    if (auto *edit = qobject_cast<QLineEdit *>(first))
        edit->selectAll();
    return false;
}

void CQMXDCDlg::OnOK()
{
    const bool whole = m_info->kind == KindDeletion && m_option && m_option->isChecked();
    int date = 0;
    if (whole) {
        // The date does not count; hand back the first day that may be deleted.
        date = m_entry->Date();
        // A date of 0 means the entry has none to give. The lower bound then stands in, say
        // 20200401, or the initial date when the lower bound is 0.
        if (date == 0)
            date = m_info->lowerBound > 0 ? m_info->lowerBound : m_info->initialDate;
    } else if (!m_entry->Validate(this, windowTitle(), &date)) {
        // The dialog stays open and the request unchanged until the date is accepted.
        return;
    }
    m_info->date = date;
    // For the other kinds option1 keeps the value the caller passed in; the reference kind answers
    // in option2 instead.
    if (m_info->kind == KindDeletion)
        m_info->option1 = whole ? 1 : 0;
    // The box is read only for the reference kind, for which the constructor always creates it.
    // Checked gives 2 and unchecked 1, so 0 is left to mean that the question was not asked.
    m_info->option2 = m_info->kind == KindReference ? (m_option->isChecked() ? 2 : 1) : 0;
    CQMX88Dialog::OnOK();
}
