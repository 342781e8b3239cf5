/*
 * Lets the user choose the bank, branch, account, recipient and terms of a transfer. Focusing or
 * typing in a code field fills the one candidate list through fillList, eventFilter moves its
 * current row by keyboard, and leaving a field goes through fieldLeft to that field's commit
 * method. The chosen bank and branch are kept in members apart from the edits, whose text may be a
 * half-typed search. showValue loads the sheet's account into the page and OnOK writes it back.
 */
#include "platform/unitsize.h"
#include "suite/dialogs/furibanklist.h"
#include "suite/dialogs/furisheet.h"
#include "suite/dialogs/furisheetpages.h"
#include "suite/dialogs/furisheetrules.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// The most candidates one search puts into the list; when more match, fillList says so in the
// caption.
constexpr int ListRows = 200;

// Each item carries its code as data, so selecting and reading back go by the code and not by the
// position in the table.
template<size_t N>
void fillCombo(QComboBox *combo, const FuriRules::Coded (&table)[N], int value)
{
    combo->clear();
    for (const FuriRules::Coded &c : table)
        combo->addItem(QStringLiteral("%1 %2").arg(c.value).arg(QString::fromUtf16(c.text)),
                       c.value);
    int index = combo->findData(value);
    if (index < 0) {
        // A value the list does not know is kept as it is.
        combo->addItem(QString::number(value), value);
        // The item just added is the last one. A stored code missing from the table is thus shown
        // as a bare number, and OnOK reads the same number back instead of replacing it with a
        // listed one.
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

// The code decides: without one the label stays empty even if a name is passed. Otherwise the
// reading follows the name in full-width brackets, unless it is empty.
QString chosenText(const QString &code, const QString &name, const QString &kana)
{
    if (code.isEmpty())
        return QString();
    return kana.isEmpty() ? name : name + QStringLiteral("（") + kana + QStringLiteral("）");
}

} // namespace

CFuriAccountPage::CFuriAccountPage(CFuriSheet *sheet)
    : CQMX88Page(0, QStringLiteral("振込先"), sheet)
    , m_sheet(sheet)
{
    setObjectName(QStringLiteral("IDD_FURI_ACCOUNT"));
    build();
}

// The page's grid as it is filled, a row at a time.
struct CFuriAccountPage::Form
{
    CFuriAccountPage *page;
    QGridLayout *grid;
    int w; // the unit width
    // Moved on by the row++ in the last addWidget of each row, so caption() has to be called
    // before that, while the number still fits.
    int row = 0;

    // The letter after & in the text moves the focus to the buddy, so the field has to be created
    // before its caption.
    void caption(const QString &text, QWidget *buddy) const
    {
        auto *label = new QLabel(text, page);
        label->setBuddy(buddy);
        grid->addWidget(label, row, 0);
    }
    QLineEdit *edit(const char *name, int width) const
    {
        auto *e = new QLineEdit(page);
        e->setObjectName(QLatin1String(name));
        e->setFixedWidth(w * width);
        // This is how focus changes and list keys of the edits reach the page's eventFilter; an
        // edit made without it would never be committed on leaving.
        e->installEventFilter(page);
        return e;
    }
    QLabel *nameLabel(const char *name) const
    {
        auto *l = new QLabel(page);
        l->setObjectName(QLatin1String(name));
        return l;
    }
    QComboBox *combo(const char *name) const
    {
        auto *c = new QComboBox(page);
        c->setObjectName(QLatin1String(name));
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        c->setMinimumContentsLength(6);
        return c;
    }
};

// The three build steps share the running row in form, so their order is the order on the page. It
// is also the Tab order, which Qt takes from the order of creation.
void CFuriAccountPage::build()
{
    Form form{this, new QGridLayout(this), Platform::unitSize(fontMetrics()).width()};
    buildCodeRows(form);
    buildList(form);
    buildAccountRows(form);
    form.grid->setColumnStretch(4, 1);
    // textEdited comes from typing and not from setText, so setBank and setBranch can write the
    // fields without starting a new search.
    connect(m_bank, &QLineEdit::textEdited, this, [this] { fillList(ListMode::Banks); });
    connect(m_branch, &QLineEdit::textEdited, this, [this] { fillList(ListMode::Branches); });
    setHints();
}

// The bank's and the branch's code with the name chosen beside each.
void CFuriAccountPage::buildCodeRows(Form &form)
{
    m_bank = form.edit("IDC_FURI_BANK", 8);
    m_bankName = form.nameLabel("IDC_FURI_BANKNAME");
    form.caption(QStringLiteral("金融機関(&B):"), m_bank);
    form.grid->addWidget(m_bank, form.row, 1);
    form.grid->addWidget(m_bankName, form.row++, 2, 1, 3);
    m_branch = form.edit("IDC_FURI_BRANCH", 8);
    m_branchName = form.nameLabel("IDC_FURI_BRANCHNAME");
    form.caption(QStringLiteral("支店(&R):"), m_branch);
    form.grid->addWidget(m_branch, form.row, 1);
    form.grid->addWidget(m_branchName, form.row++, 2, 1, 3);
}

// The candidates of the code field being typed, under their caption.
void CFuriAccountPage::buildList(Form &form)
{
    const int w = form.w;
    m_listCaption = form.nameLabel("IDC_FURI_LISTCAPTION");
    form.grid->addWidget(m_listCaption, form.row++, 1, 1, 4);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("IDC_FURI_LIST"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setFocusPolicy(Qt::NoFocus); // driven from the code fields
    m_list->setHeaderLabels(
        {QStringLiteral("コード"), QStringLiteral("名称"), QStringLiteral("読み")});
    m_list->setColumnWidth(0, w * 4);
    m_list->setColumnWidth(1, w * 12);
    m_list->header()->setStretchLastSection(true);
    m_list->setMinimumSize(w * 30, w * 8);
    // The list takes no focus itself, so the code field is committed here by hand before the focus
    // moves on. The else matters: focusing the branch field switches m_mode to Branches through
    // eventFilter, and a second plain if would then run on to the account kind at once.
    connect(m_list, &QTreeWidget::itemClicked, this, [this] {
        if (m_mode == ListMode::Banks) {
            m_bank->setFocus();
            fieldLeft(m_bank);
            m_branch->setFocus();
        } else if (m_mode == ListMode::Branches) {
            m_branch->setFocus();
            fieldLeft(m_branch);
            m_kind->setFocus();
        }
    });
    form.grid->addWidget(m_list, form.row++, 1, 1, 4);
}

// The account itself, the transfer's terms and the note on the bank master.
void CFuriAccountPage::buildAccountRows(Form &form)
{
    QGridLayout *grid = form.grid;
    m_kind = form.combo("IDC_FURI_KIND");
    form.caption(QStringLiteral("預金種別(&K):"), m_kind);
    grid->addWidget(m_kind, form.row++, 1, 1, 2, Qt::AlignLeft);
    m_accountNo = form.edit("IDC_FURI_ACCOUNTNO", 5);
    m_accountNo->setMaxLength(7);
    form.caption(QStringLiteral("口座番号(&N):"), m_accountNo);
    grid->addWidget(m_accountNo, form.row++, 1);
    m_recipient = form.edit("IDC_FURI_RECIPIENT", 17);
    m_recipient->setMaxLength(60); // cut to 30 after conversion
    form.caption(QStringLiteral("受取人(&U):"), m_recipient);
    grid->addWidget(m_recipient, form.row++, 1, 1, 4, Qt::AlignLeft);
    m_fee = form.combo("IDC_FURI_FEE");
    form.caption(QStringLiteral("手数料負担(&F):"), m_fee);
    grid->addWidget(m_fee, form.row++, 1, 1, 2, Qt::AlignLeft);
    m_remit = form.combo("IDC_FURI_REMIT");
    form.caption(QStringLiteral("送金方法(&M):"), m_remit);
    grid->addWidget(m_remit, form.row++, 1, 1, 2, Qt::AlignLeft);
    m_note = form.nameLabel("IDC_FURI_NOTE");
    m_note->setWordWrap(true);
    grid->addWidget(m_note, form.row++, 0, 1, 5);
}

void CFuriAccountPage::setHints()
{
    SetControlHint(
        m_bank,
        QStringLiteral(
            "金融機関コードか銀行名・読みを入力します。↑↓で候補を選び Enter で決定します。"));
    SetControlHint(m_branch,
                   QStringLiteral(
                       "支店コードか支店名・読みを入力します。↑↓で候補を選び Enter で決定します。"));
    SetControlHint(m_accountNo,
                   QStringLiteral(
                       "口座番号を7桁以内の数字で入力します。7桁に満たないときは前に0を補います。"));
    SetControlHint(
        m_recipient,
        QStringLiteral(
            "受取人名を入力します。半角カナ・英大文字・数字と ( ) . - / , で振込データに記録します。"));
    SetHintText(QStringLiteral("振込先の口座を設定します。"));
}

bool CFuriAccountPage::OnInitDialog()
{
    showValue();
    // An unreadable master leaves the page usable: showValue has taken the names from the account
    // itself, and fillList copes with the missing bank list.
    if (!m_sheet->Banks())
        m_note->setText(QStringLiteral("銀行マスタを読めません：") + m_sheet->MasterError());
    else if (m_sheet->Banks()->IsSample())
        m_note->setText(QStringLiteral(
            "銀行マスタは見本データです。全国の金融機関は管理ツールの import-banks で取り込めます。"));
    // Comes after showValue, so that the search started by the focus change sees the stored bank
    // code in the field.
    m_bank->setFocus();
    return true;
}

void CFuriAccountPage::showValue()
{
    const tagFURIACCOUNT &v = m_sheet->Value();
    // The bank goes first, because setBank empties the branch when the code changes and would wipe
    // a branch set before it.
    setBank(v.FmBankCode, v.FmBankName, v.FmBankKana);
    setBranch(v.FmBankBranchCode, v.FmBankBranchName, v.FmBankBranchKana);
    fillCombo(m_kind, FuriRules::AccountKinds, v.FmAccountKindTcp);
    m_accountNo->setText(v.FmAccountNo);
    m_recipient->setText(v.FmAcceptMessage);
    fillCombo(m_fee, FuriRules::FeeTypes, v.FmFeeType);
    fillCombo(m_remit, FuriRules::RemitTypes, v.FmRemitType);
}

// Takes the bank and branch from the committed members, not from the edits, so search text left in
// a code field does not get into the account. The account number and recipient are taken as they
// stand in their fields.
void CFuriAccountPage::OnOK()
{
    tagFURIACCOUNT &v = m_sheet->Value();
    v.FmBankCode = m_bankCode;
    v.FmBankName = m_bankNameText;
    v.FmBankKana = m_bankKana;
    v.FmBankBranchCode = m_branchCode;
    v.FmBankBranchName = m_branchNameText;
    v.FmBankBranchKana = m_branchKana;
    const qint16 kind = qint16(m_kind->currentData().toInt());
    // Compared before FmAccountKindTcp is overwritten, or the two would always be equal. While the
    // kind stays the same, a stored FmAccountKindAnser that differs from it is preserved.
    if (kind != v.FmAccountKindTcp)
        v.FmAccountKindAnser = QString::number(kind); // the kind as the bank answers it
    v.FmAccountKindTcp = kind;
    v.FmAccountNo = m_accountNo->text();
    v.FmAcceptMessage = m_recipient->text();
    v.FmFeeType = qint16(m_fee->currentData().toInt());
    v.FmRemitType = qint16(m_remit->currentData().toInt());
}

void CFuriAccountPage::setBank(const QString &code, const QString &name, const QString &kana)
{
    // Compared with the old code, so this must stay above the assignment. A branch code means
    // something only within its bank; setting the same bank again keeps the branch.
    if (code != m_bankCode)
        setBranch(QString(), QString(), QString());
    m_bankCode = code;
    m_bankNameText = name;
    m_bankKana = kana;
    m_bank->setText(code);
    m_bankName->setText(chosenText(code, name, kana));
}

// Sets the members, the field and the label together so that they agree. Three empty strings mean
// that no branch is chosen.
void CFuriAccountPage::setBranch(const QString &code, const QString &name, const QString &kana)
{
    m_branchCode = code;
    m_branchNameText = name;
    m_branchKana = kana;
    m_branch->setText(code);
    m_branchName->setText(chosenText(code, name, kana));
}

void CFuriAccountPage::fillList(ListMode mode)
{
    m_mode = mode;
    m_list->clear();
    FuriBankList *banks = m_sheet->Banks();
    // Branches are looked up under the committed m_bankCode, not under the text in the bank field,
    // so without a chosen bank there is nothing to search. The list has already been cleared and
    // stays empty.
    if (!banks || mode == ListMode::None || (mode == ListMode::Branches && m_bankCode.isEmpty())) {
        m_listCaption->setText(mode == ListMode::Branches
                                   ? QStringLiteral("先に金融機関を選んでください。")
                                   : QString());
        return;
    }
    int total = 0;
    const QList<const FuriBankList::Entry *> entries
        = mode == ListMode::Banks ? banks->Banks(m_bank->text(), ListRows, &total)
                                  : banks->Branches(m_bankCode, m_branch->text(), ListRows, &total);
    QList<QTreeWidgetItem *> items;
    // The items get the texts alone, so no pointer into the bank list is kept after this call.
    for (const FuriBankList::Entry *e : entries)
        items.append(new QTreeWidgetItem(QStringList{e->code, e->name, e->kana}));
    m_list->addTopLevelItems(items);
    // Makes the best placed match current, which is also where the arrow keys start from.
    if (!items.isEmpty())
        m_list->setCurrentItem(items.first());
    const QString what = mode == ListMode::Banks ? QStringLiteral("金融機関")
                                                 : m_bankNameText + QStringLiteral(" の支店");
    // With 450 matches the caption gives 450 and says that the first 200 are shown; with 12 it
    // gives just the 12.
    m_listCaption->setText(
        total == 0 ? what + QStringLiteral("：該当なし")
        : total > items.size()
            ? QStringLiteral("%1：%2件中 先頭の%3件").arg(what).arg(total).arg(items.size())
            : QStringLiteral("%1：%2件").arg(what).arg(total));
}

// Any key other than Up, Down and Page Up counts as Page Down, so the caller has to filter the
// keys. The row is held inside the list: Page Up on row 3 gives -5 and ends on row 0, and Page
// Down on row 9 of 12 gives 17 and ends on row 11.
void CFuriAccountPage::moveCurrent(int key)
{
    const int count = m_list->topLevelItemCount();
    if (count == 0)
        return;
    QTreeWidgetItem *current = m_list->currentItem();
    int row = current ? m_list->indexOfTopLevelItem(current) : 0;
    const int page = 8;
    row += key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : key == Qt::Key_PageUp ? -page : page;
    m_list->setCurrentItem(m_list->topLevelItem(qBound(0, row, count - 1)));
}

bool CFuriAccountPage::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    const bool codeField = field == m_bank || field == m_branch;
    // The one list serves both code fields, so each focus change refills it for the field entered.
    // Selecting the text lets the next key start a new search.
    if (event->type() == QEvent::FocusIn && codeField) {
        fillList(field == m_bank ? ListMode::Banks : ListMode::Branches);
        field->selectAll();
    } else if (event->type() == QEvent::FocusOut && field && !m_refusing) {
        // Skipped while m_refusing is set, so a field that loses the focus during that time is not
        // committed again.
        fieldLeft(field);
    } else if (event->type() == QEvent::KeyPress && codeField) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp
            || key == Qt::Key_PageDown) {
            moveCurrent(key);
            // Consumed here, so the keys move the list's row while the focus stays in the code
            // field.
            return true;
        }
    }
    return CQMX88Page::eventFilter(watched, event);
}

// An edit other than these four is ignored. The combo boxes have no commit step; OnOK reads them
// directly.
void CFuriAccountPage::fieldLeft(QLineEdit *field)
{
    // Told after the focus change has finished (the message then puts the focus back).
    if (field == m_bank)
        commitBank(false);
    else if (field == m_branch)
        commitBranch(false);
    else if (field == m_accountNo)
        commitAccountNo(false);
    else if (field == m_recipient)
        commitRecipient(false);
}
