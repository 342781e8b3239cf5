/*
 * Edits the customer codes, the remark type and the EDI text of a transfer. OnInitDialog copies
 * them from the sheet's account into the fields, Validate checks the texts and writes their
 * normalised form back into the fields, and OnOK stores what the fields hold. OnOK tests nothing
 * itself, so Validate has to succeed before it. A failed Validate leaves the field concerned in
 * m_invalid, where FocusInvalid finds it.
 */
#include "platform/unitsize.h"
#include "suite/dialogs/furisheet.h"
#include "suite/dialogs/furisheetpages.h"
#include "suite/dialogs/furisheetrules.h"
#include "suite/zipdict/searchkeys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int CustomerCodeLimit = 10;
constexpr int EdiLimit = 20;

} // namespace

CFuriExtraPage::CFuriExtraPage(CFuriSheet *sheet)
    : CQMX88Page(0, QStringLiteral("付加情報"), sheet)
    , m_sheet(sheet)
{
    setObjectName(QStringLiteral("IDD_FURI_EXTRA"));
    auto *grid = new QGridLayout(this);
    const int w = Platform::unitSize(fontMetrics()).width();
    int row = 0;
    // row is captured by reference and moves on with each call, so the calls below set the order
    // from top to bottom.
    auto add = [&](const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1, Qt::AlignLeft);
    };
    auto edit = [&](const char *name, int width, int length) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setFixedWidth(w * width);
        e->setMaxLength(length);
        return e;
    };
    m_customer1 = edit("IDC_FURI_CUSTOMER1", 7, CustomerCodeLimit);
    m_customer2 = edit("IDC_FURI_CUSTOMER2", 7, CustomerCodeLimit);
    m_remark = new QComboBox(this);
    m_remark->setObjectName(QStringLiteral("IDC_FURI_REMARK"));
    // Twice the limit, as the length that counts is that of the converted text, which Validate
    // tests.
    m_edi = edit("IDC_FURI_EDI", 12, EdiLimit * 2);
    add(QStringLiteral("顧客コード1(&1):"), m_customer1);
    add(QStringLiteral("顧客コード2(&2):"), m_customer2);
    add(QStringLiteral("識別表示(&D):"), m_remark);
    add(QStringLiteral("EDI情報(&E):"), m_edi);
    // row now stands one past the last field; stretching that empty row keeps the fields at the
    // top.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);
    SetControlHint(m_customer1,
                   QStringLiteral("振込データの顧客コード1を10桁以内の数字で入力します。"));
    SetControlHint(m_customer2,
                   QStringLiteral("振込データの顧客コード2を10桁以内の数字で入力します。"));
    SetControlHint(m_remark, QStringLiteral("Y にすると顧客コードの代わりに EDI 情報を送ります。"));
    SetControlHint(m_edi, QStringLiteral("EDI情報を半角20文字以内で入力します。"));
    SetHintText(QStringLiteral("振込データの付加情報を設定します。"));
}

bool CFuriExtraPage::OnInitDialog()
{
    const tagFURIACCOUNT &v = m_sheet->Value();
    m_customer1->setText(v.FmCustomerCode1);
    m_customer2->setText(v.FmCustomerCode2);
    m_remark->clear();
    for (const FuriRules::Coded &c : FuriRules::RemarkTypes)
        m_remark->addItem(QString::fromUtf16(c.text), c.value);
    int index = m_remark->findData(v.FmRemarkType);
    // A stored type missing from the table gets an item of its own, so OnOK can write it back
    // unchanged.
    if (index < 0) {
        m_remark->addItem(QString::number(v.FmRemarkType), v.FmRemarkType);
        index = m_remark->count() - 1;
    }
    m_remark->setCurrentIndex(index);
    m_edi->setText(v.FmEdiMessage);
    m_customer1->setFocus();
    return true;
}

bool CFuriExtraPage::Validate()
{
    // Cleared first, so that FocusInvalid does not go to a field refused by an earlier call.
    m_invalid = nullptr;
    for (QLineEdit *code : {m_customer1, m_customer2}) {
        const QString text = code->text().trimmed();
        const QString digits = SearchKeys::Digits(text);
        // Different sizes mean that Digits left a character out, and the code is then refused
        // instead of being shortened unnoticed. An empty code passes, as both sizes are 0.
        if (digits.size() != text.size() || digits.size() > CustomerCodeLimit) {
            m_invalid = code;
            m_sheet->Tell(QStringLiteral("顧客コードは10桁以内の数字で入力してください。"));
            return false;
        }
        // Puts the trimmed digits into the field, where OnOK picks them up.
        code->setText(digits);
    }
    QString converted, refused;
    if (!FuriRules::ToTransferText(m_edi->text(), &converted, &refused)) {
        m_invalid = m_edi;
        m_sheet->Tell(
            QStringLiteral("EDI情報に振込データで使えない文字「%1」があります。").arg(refused));
        return false;
    }
    // Measured after conversion because that can change the length: a voiced full-width kana such
    // as ガ takes two half-width characters.
    if (converted.size() > EdiLimit) {
        m_invalid = m_edi;
        m_sheet->Tell(QStringLiteral("EDI情報は半角%1文字までです。").arg(EdiLimit));
        return false;
    }
    // Reached when all checks have passed; a refused EDI text stays as typed, so the user can
    // correct it.
    m_edi->setText(converted);
    return true;
}

void CFuriExtraPage::FocusInvalid()
{
    if (m_invalid)
        m_invalid->setFocus();
}

void CFuriExtraPage::OnOK()
{
    tagFURIACCOUNT &v = m_sheet->Value();
    v.FmCustomerCode1 = m_customer1->text();
    v.FmCustomerCode2 = m_customer2->text();
    v.FmRemarkType = qint16(m_remark->currentData().toInt());
    v.FmEdiMessage = m_edi->text();
}
