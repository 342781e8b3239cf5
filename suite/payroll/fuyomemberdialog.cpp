#include "suite/payroll/fuyomemberdialog.h"

#include "suite/controls/qmxcontrols.h"
#include "suite/payroll/fuyolisttexts.h"
#include "suite/payroll/fuyomembers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

QDate toDate(qint32 date)
{
    // Splits a date held as the number yyyymmdd: 20000115 gives 2000, 1 and 15. A date of 0 gives
    // an invalid QDate, which SetMember checks for.
    return QDate(date / 10000, date / 100 % 100, date % 100);
}

qint32 fromDate(const QDate &date)
{
    // The reverse of toDate: 15 January 2000 becomes 20000000 + 100 + 15 = 20000115.
    return date.year() * 10000 + date.month() * 100 + date.day();
}

} // namespace

CFuyoMemberDialog::CFuyoMemberDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FuyoMemberDialog"));
    setWindowTitle(QStringLiteral("扶養情報"));
    createFields();
    QFormLayout *form = buildForm();
    QDialogButtonBox *buttons = buildButtons();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_birthdayEntered, &QCheckBox::toggled, m_birthday, &QWidget::setEnabled);
    connect(m_birthdayEntered, &QCheckBox::toggled, this, &CFuyoMemberDialog::showBirthdayText);
    connect(m_birthday, &QDateEdit::dateChanged, this, &CFuyoMemberDialog::showBirthdayText);
    connect(m_kind, &QComboBox::currentIndexChanged, this, &CFuyoMemberDialog::UpdateKindFields);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    UpdateKindFields();
    // Alt with a letter is a mnemonic or nothing, never a character of a name.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->installEventFilter(this);
}

void CFuyoMemberDialog::createFields()
{
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("kind"));
    m_kind->addItems({QStringLiteral("配偶者"), QStringLiteral("扶養親族")});
    m_lastName = lineEdit(this, "lastName", FuyoMembers::NameWidth);
    m_firstName = lineEdit(this, "firstName", FuyoMembers::NameWidth);
    m_lastKana = lineEdit(this, "lastKana", FuyoMembers::KanaWidth);
    m_firstKana = lineEdit(this, "firstKana", FuyoMembers::KanaWidth);
    m_relation = lineEdit(this, "relation", FuyoMembers::RelationWidth);
    createBirthdayFields();
    m_deductionSpouse = new QCheckBox(QStringLiteral("控除対象配偶者"), this);
    m_deductionSpouse->setObjectName(QStringLiteral("deductionSpouse"));
    m_specialDependent = new QCheckBox(QStringLiteral("特定扶養親族"), this);
    m_specialDependent->setObjectName(QStringLiteral("specialDependent"));
    m_handicap = new QComboBox(this);
    m_handicap->setObjectName(QStringLiteral("handicap"));
    m_handicap->addItems({QStringLiteral("なし"),
                          QStringLiteral("一般障害者"),
                          QStringLiteral("特別障害者"),
                          QStringLiteral("同居特別障害者")});
    m_occupation = lineEdit(this, "occupation", FuyoMembers::OccupationWidth);
    m_address = lineEdit(this, "address", FuyoMembers::AddressWidth);
    m_remark = lineEdit(this, "remark", FuyoMembers::RemarkWidth);

    // Two fields share a row's caption: each says which part it holds.
    m_lastName->setAccessibleName(QStringLiteral("氏名 姓"));
    m_firstName->setAccessibleName(QStringLiteral("氏名 名"));
    m_lastKana->setAccessibleName(QStringLiteral("ふりがな 姓"));
    m_firstKana->setAccessibleName(QStringLiteral("ふりがな 名"));
    m_birthday->setAccessibleName(QStringLiteral("生年月日"));
}

// Whether the birthday is known, the date, and the date as the screen writes it.
void CFuyoMemberDialog::createBirthdayFields()
{
    m_birthdayEntered = new QCheckBox(QStringLiteral("入力"), this);
    m_birthdayEntered->setObjectName(QStringLiteral("birthdayEntered"));
    m_birthday = new QDateEdit(this);
    m_birthday->setObjectName(QStringLiteral("birthday"));
    m_birthday->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    m_birthday->setDateRange(QDate(1868, 9, 8), QDate(4000, 12, 30));
    m_birthday->setDate(QDate(2000, 1, 1));
    m_birthday->setEnabled(false);
    m_birthdayText = new QLabel(this);
    m_birthdayText->setObjectName(QStringLiteral("birthdayText"));
}

// Each field under its caption; the parts of a name and the birthday's share a row.
QFormLayout *CFuyoMemberDialog::buildForm()
{
    auto *names = new QHBoxLayout;
    names->addWidget(m_lastName);
    names->addWidget(m_firstName);
    auto *kanas = new QHBoxLayout;
    kanas->addWidget(m_lastKana);
    kanas->addWidget(m_firstKana);
    auto *birthday = new QHBoxLayout;
    birthday->addWidget(m_birthdayEntered);
    birthday->addWidget(m_birthday);
    birthday->addWidget(m_birthdayText, 1);
    auto *flags = new QHBoxLayout;
    flags->addWidget(m_deductionSpouse);
    flags->addWidget(m_specialDependent);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("区分"), m_kind);
    form->addRow(QStringLiteral("氏名"), names);
    form->addRow(QStringLiteral("氏名ふりがな"), kanas);
    form->addRow(QStringLiteral("続柄"), m_relation);
    form->addRow(QStringLiteral("生年月日"), birthday);
    form->addRow(QString(), flags);
    form->addRow(QStringLiteral("障害者等"), m_handicap);
    form->addRow(QStringLiteral("職業"), m_occupation);
    form->addRow(QStringLiteral("住所"), m_address);
    form->addRow(QStringLiteral("備考"), m_remark);
    return form;
}

QDialogButtonBox *CFuyoMemberDialog::buildButtons()
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    return buttons;
}

// Only enables and disables; a check mark on the disabled box stays, so switching the kind back
// and forth loses nothing. GetMember leaves out the mark that does not fit the kind.
void CFuyoMemberDialog::UpdateKindFields()
{
    const bool spouse = m_kind->currentIndex() == 0;
    m_deductionSpouse->setEnabled(spouse);
    m_specialDependent->setEnabled(!spouse);
}

void CFuyoMemberDialog::SetEraForm(bool eraForm)
{
    m_eraForm = eraForm;
    // The text depends on the form, so it is rebuilt at once; SetEraForm may come before or after
    // SetMember.
    showBirthdayText();
}

void CFuyoMemberDialog::showBirthdayText()
{
    // A temporary member carries just the two values that Birthday reads. With birthdayEntered
    // false the text is empty, which blanks the label both in Western form and when the box is
    // unchecked.
    FuyoMember shown;
    shown.birthdayEntered = m_eraForm && m_birthdayEntered->isChecked();
    shown.birthday = fromDate(m_birthday->date());
    m_birthdayText->setText(FuyoListTexts::Birthday(shown, true));
}

void CFuyoMemberDialog::SetMember(const FuyoMember &m)
{
    // Kept for GetMember, which needs the hidden fields and the relation as it was given.
    m_member = m;
    // A kind other than Spouse is shown as a relative, and GetMember then returns it as Relative.
    m_kind->setCurrentIndex(m.kind == FuyoMember::Spouse ? 0 : 1);
    m_lastName->setText(m.lastName);
    m_firstName->setText(m.firstName);
    m_lastKana->setText(m.lastKana);
    m_firstKana->setText(m.firstKana);
    m_relation->setText(FuyoListTexts::Relation(m));
    m_birthdayEntered->setChecked(m.birthdayEntered);
    // Without a valid entered date the editor keeps the date it had; setting an invalid one would
    // not help, since the check box already says that nothing is entered.
    if (m.birthdayEntered && toDate(m.birthday).isValid())
        m_birthday->setDate(toDate(m.birthday));
    m_deductionSpouse->setChecked(m.deductionSpouse);
    m_specialDependent->setChecked(m.specialDependent);
    // Keeps the index on an existing entry: a code of 5 selects entry 3 and -1 selects entry 0.
    m_handicap->setCurrentIndex(qBound(0, int(m.handicap), 3));
    m_occupation->setText(m.occupation);
    m_address->setText(m.address);
    m_remark->setText(m.remark);
    UpdateKindFields();
}

FuyoMember CFuyoMemberDialog::GetMember() const
{
    FuyoMember m = m_member;
    m.kind = m_kind->currentIndex() == 0 ? FuyoMember::Spouse : FuyoMember::Relative;
    m.lastName = m_lastName->text().trimmed();
    m.firstName = m_firstName->text().trimmed();
    m.lastKana = m_lastKana->text().trimmed();
    m.firstKana = m_firstKana->text().trimmed();
    // A relation typed anew is free text; its code no longer applies.
    const QString relation = m_relation->text().trimmed();
    // Compares with the same text that SetMember put into the field. For code 3 the field shows 子;
    // left alone, the code stays 3, but typing 長男 stores that text and sets the code to 0.
    // Clearing the field leaves both empty, so the relation is shown as blank.
    if (relation != FuyoListTexts::Relation(m_member)) {
        m.relationText = relation;
        m.relation = 0;
    }
    m.birthdayEntered = m_birthdayEntered->isChecked();
    // The disabled editor still holds a date, so 0 is stored explicitly when no birthday is
    // entered.
    m.birthday = m.birthdayEntered ? fromDate(m_birthday->date()) : 0;
    // Testing the kind as well as the box drops a mark left on the disabled one, so at most one of
    // the two flags is set in the result.
    m.deductionSpouse = m.kind == FuyoMember::Spouse && m_deductionSpouse->isChecked();
    m.specialDependent = m.kind == FuyoMember::Relative && m_specialDependent->isChecked();
    m.handicap = qint16(m_handicap->currentIndex());
    m.occupation = m_occupation->text().trimmed();
    m.address = m_address->text().trimmed();
    m.remark = m_remark->text().trimmed();
    return m;
}

bool CFuyoMemberDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress
        && QmxControls::isMnemonicKey(*static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}
