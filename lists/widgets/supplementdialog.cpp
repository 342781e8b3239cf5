/*
 * Edits the supplement of one worker: reason for leaving, date and cause of death, and kind of
 * work. The constructor only keeps the values; the fields are built from them in OnInitDialog.
 * OnOK checks the date, writes the fields back into m_value and ends with 1, the result on which
 * the caller may take the supplement.
 */
#include "lists/widgets/supplementdialog.h"

#include "platform/messagebox.h"
#include "suite/dialogs/dateentry.h"
#include "suite/dialogs/daterules.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

SupplementDialog::SupplementDialog(const QString &worker,
                                   const RegisterSupplement &supplement,
                                   qint16 dateForm,
                                   QWidget *parent)
    : CQMX88Dialog(parent)
    , m_worker(worker)
    , m_value(supplement)
    , m_dateForm(dateForm)
{
    setObjectName(QStringLiteral("SupplementDialog"));
}

QStringList SupplementDialog::commonReasons()
{
    return {QStringLiteral("自己都合退職"),
            QStringLiteral("会社都合退職"),
            QStringLiteral("定年退職"),
            QStringLiteral("契約期間満了"),
            QStringLiteral("解雇"),
            QStringLiteral("死亡")};
}

bool SupplementDialog::OnInitDialog()
{
    setWindowTitle(QStringLiteral("名簿の補足"));
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(12, 12, 12, 8);
    auto *who = new QLabel(m_worker, Body());
    who->setObjectName(QStringLiteral("IDC_WORKER"));
    layout->addWidget(who);
    // The fields must exist before the form lays them out and before help and focus are set on
    // them.
    createFields();
    layout->addLayout(formOfFields());
    addOkCancelRow(layout);
    SetContextHelp(m_reason,
                   QStringLiteral(
                       "退職・解雇の事由を選ぶか入力します。解雇のときはその理由も記載します。"));
    SetContextHelp(m_workKind, QStringLiteral("役職と異なる業務の種類を記載するときに入力します。"));
    m_reason->setFocus();
    // False goes with having set the focus here, as is the custom for OnInitDialog in MFC.
    return false;
}

void SupplementDialog::createFields()
{
    m_reason = new QComboBox(Body());
    m_reason->setObjectName(QStringLiteral("IDC_LEAVE_REASON"));
    // Editable, so that a reason outside the common ones can be typed and a stored one shown.
    m_reason->setEditable(true);
    m_reason->addItems(commonReasons());
    // Has to follow addItems, which makes the first reason current: a worker without a reason
    // would otherwise show 自己都合退職.
    m_reason->setCurrentText(m_value.leaveReason);
    // Any date form other than 0 gives entry by era.
    m_death = new CDateEntry(m_dateForm != 0 ? DateRules::FormEra : DateRules::FormWestern, Body());
    m_death->setObjectName(QStringLiteral("IDC_DEATH_DATE"));
    m_death->SetDate(m_value.deathDate);
    // An empty date starts in the present era, not the first one.
    if (m_value.deathDate == 0 && m_death->EraList() && m_death->EraList()->count() > 0)
        m_death->EraList()->setCurrentIndex(m_death->EraList()->count() - 1);
    m_cause = new QLineEdit(m_value.deathCause, Body());
    m_cause->setObjectName(QStringLiteral("IDC_DEATH_CAUSE"));
    m_workKind = new QLineEdit(m_value.workKind, Body());
    m_workKind->setObjectName(QStringLiteral("IDC_WORK_KIND"));
    m_workKind->setPlaceholderText(QStringLiteral("空欄のときは役職を記載します"));
}

QFormLayout *SupplementDialog::formOfFields()
{
    auto *form = new QFormLayout;
    // Field and buddy are separate because the date entry is made of several inputs, and the
    // label's key has to reach one that takes typing.
    const auto row = [&](const QString &text, QWidget *field, QWidget *buddy) {
        auto *label = new QLabel(text, Body());
        label->setBuddy(buddy);
        form->addRow(label, field);
    };
    row(QStringLiteral("退職等の事由(&R):"), m_reason, m_reason);
    // The key goes to the era list, or to the year field when the entry has no era list.
    row(QStringLiteral("死亡の年月日(&D):"),
        m_death,
        m_death->EraList() ? static_cast<QWidget *>(m_death->EraList()) : m_death->YearField());
    row(QStringLiteral("死亡の原因(&C):"), m_cause, m_cause);
    row(QStringLiteral("従事する業務の種類(&K):"), m_workKind, m_workKind);
    return form;
}

void SupplementDialog::OnOK()
{
    int date = 0;
    // An empty date is allowed, so it is sorted out first; only a date that is filled in but not
    // accepted goes on to Validate, and the dialog stays open if that fails too.
    const DateRules::Check check = m_death->Check(&date);
    if (check != DateRules::Check::Ok && check != DateRules::Check::Empty) {
        if (!m_death->Validate(this, windowTitle(), &date))
            return;
    }
    m_value.leaveReason = m_reason->currentText().trimmed();
    // 0 stands for no date, as it does when the field is filled in createFields().
    m_value.deathDate = check == DateRules::Check::Empty ? 0 : date;
    m_value.deathCause = m_cause->text().trimmed();
    m_value.workKind = m_workKind->text().trimmed();
    // A cause without a date is refused, while a date without a cause passes. m_value is already
    // changed here, but the caller reads it only after a result of 1.
    if (m_value.deathDate == 0 && !m_value.deathCause.isEmpty()) {
        Platform::messageBox(this,
                             QStringLiteral("死亡の原因には死亡の年月日も入力してください。"),
                             windowTitle(),
                             48);
        m_death->setFocus();
        return;
    }
    EndDialog(1);
}
