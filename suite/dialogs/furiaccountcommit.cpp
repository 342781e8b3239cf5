// Taking and checking what the clerk typed on the account page.
#include "suite/dialogs/furibanklist.h"
#include "suite/dialogs/furisheet.h"
#include "suite/dialogs/furisheetpages.h"
#include "suite/dialogs/furisheetrules.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Measured on the converted text. The field itself accepts 60 typed characters, so a result of 31
// is refused here, not cut.
constexpr int RecipientLimit = 30;

} // namespace

// Remembers the field for FocusInvalid and shows the message. With now set, the focus is left to
// the caller, which turns to the page and calls FocusInvalid; otherwise the queued call puts the
// focus back itself.
void CFuriAccountPage::refuse(QLineEdit *field, const QString &text, bool now)
{
    m_invalid = field;
    if (now) {
        // Told now (OK pressed) ...
        m_refusing = true;
        // The message box takes the focus from the field. Without m_refusing, that FocusOut would
        // commit the same text again and refuse it a second time.
        m_sheet->Tell(text);
        m_refusing = false;
        return;
    }
    // ... or after the focus change that found it, which must finish first.
    QMetaObject::invokeMethod(
        this,
        [this, field, text] {
            // The sheet may have been closed between the focus change and this queued call; a
            // message would then come too late.
            if (!m_sheet->isVisible())
                return;
            // Also covers setFocus below: the field that has the focus by now loses it without
            // being committed.
            m_refusing = true;
            m_sheet->Tell(text);
            field->setFocus();
            field->selectAll();
            m_refusing = false;
        },
        Qt::QueuedConnection);
}

// Turns the typed text into a bank of the master, tried as a code first, then as the highlighted
// candidate, then as the first match by name. On refusal the members keep the last accepted bank
// while the field keeps the typed text.
bool CFuriAccountPage::commitBank(bool now)
{
    const QString text = m_bank->text().trimmed();
    if (text.isEmpty()) {
        setBank(QString(), QString(), QString());
        return true;
    }
    // An unchanged code passes without a lookup, so a stored account remains acceptable even when
    // the master cannot be read or no longer has the bank.
    if (text == m_bankCode)
        return true;
    FuriBankList *banks = m_sheet->Banks();
    if (!banks) {
        refuse(m_bank, QStringLiteral("銀行マスタを読めないため、金融機関を選べません。"), now);
        return false;
    }
    // A non-empty result means that the text is taken as a code: it must then exist exactly, and
    // no name search follows.
    const QString code = FuriRules::CodeOf(text, 4);
    std::optional<FuriBankList::Entry> bank;
    if (!code.isEmpty()) {
        bank = banks->FindBank(code);
        if (!bank) {
            refuse(m_bank,
                   QStringLiteral("金融機関コード %1 は銀行マスタにありません。").arg(code),
                   now);
            return false;
        }
    } else if (m_mode == ListMode::Banks && m_list->currentItem()) {
        bank = banks->FindBank(m_list->currentItem()->text(0)); // the highlighted candidate
    } else if (const auto first = banks->Banks(text, 1); !first.isEmpty()) {
        bank = *first.first();
    }
    if (!bank) {
        refuse(m_bank,
               QStringLiteral("「%1」に合う金融機関は銀行マスタにありません。").arg(text),
               now);
        return false;
    }
    // Replaces the typed text by the code, so that the next commit ends at the comparison above.
    setBank(bank->code, bank->name, bank->kana);
    return true;
}

// Follows the steps of commitBank, but searches within m_bankCode, so the bank has to be committed
// first.
bool CFuriAccountPage::commitBranch(bool now)
{
    const QString text = m_branch->text().trimmed();
    if (text.isEmpty()) {
        setBranch(QString(), QString(), QString());
        return true;
    }
    if (text == m_branchCode)
        return true;
    FuriBankList *banks = m_sheet->Banks();
    // Reached only with a changed branch text; a stored branch left alone has passed already.
    if (!banks || m_bankCode.isEmpty()) {
        refuse(m_branch, QStringLiteral("先に金融機関を選んでください。"), now);
        return false;
    }
    const QString code = FuriRules::CodeOf(text, 3);
    std::optional<FuriBankList::Entry> branch;
    if (!code.isEmpty()) {
        branch = banks->FindBranch(m_bankCode, code);
        if (!branch) {
            refuse(m_branch,
                   QStringLiteral("%1 に支店コード %2 はありません。").arg(m_bankNameText, code),
                   now);
            return false;
        }
    } else if (m_mode == ListMode::Branches && m_list->currentItem()) {
        branch = banks->FindBranch(m_bankCode, m_list->currentItem()->text(0));
    } else if (const auto first = banks->Branches(m_bankCode, text, 1); !first.isEmpty()) {
        branch = *first.first();
    }
    if (!branch) {
        refuse(m_branch,
               QStringLiteral("%1 に「%2」に合う支店はありません。").arg(m_bankNameText, text),
               now);
        return false;
    }
    setBranch(branch->code, branch->name, branch->kana);
    return true;
}

// Writes the filled number back to the field, because OnOK stores the field's text as it stands.
bool CFuriAccountPage::commitAccountNo(bool now)
{
    QString filled;
    if (!FuriRules::FillAccountNo(m_accountNo->text(), &filled)) {
        refuse(m_accountNo, QStringLiteral("口座番号は7桁以内の数字で入力してください。"), now);
        return false;
    }
    m_accountNo->setText(filled);
    return true;
}

// Converts before checking the length, then shows the clerk the converted text that OnOK will
// store.
bool CFuriAccountPage::commitRecipient(bool now)
{
    QString converted, refused;
    if (!FuriRules::ToTransferText(m_recipient->text(), &converted, &refused)) {
        refuse(m_recipient,
               QStringLiteral("受取人に振込データで使えない文字「%1」があります。"
                              "カナ・英字・数字と ( ) . - / , で入力してください。")
                   .arg(refused),
               now);
        return false;
    }
    if (converted.size() > RecipientLimit) {
        refuse(m_recipient, QStringLiteral("受取人は半角%1文字までです。").arg(RecipientLimit), now);
        return false;
    }
    m_recipient->setText(converted);
    return true;
}

// Commits bank before branch, since the branch is looked up under the bank and a new bank clears
// it. The chain stops at the first refusal, so one message appears at a time.
bool CFuriAccountPage::Validate()
{
    m_invalid = nullptr;
    if (!commitBank(true) || !commitBranch(true) || !commitAccountNo(true) || !commitRecipient(true))
        return false;
    // Without a bank the other fields may stay empty, though whatever they hold has already had to
    // pass its own commit.
    if (m_bankCode.isEmpty())
        return true; // no transfer account at all
    struct Required
    {
        QLineEdit *field;
        const char16_t *text;
    };
    // Checked in screen order; the first empty field is reported and gets the focus.
    for (const Required &r : {Required{m_branch, u"支店を選んでください。"},
                              Required{m_accountNo, u"口座番号を入力してください。"},
                              Required{m_recipient, u"受取人を入力してください。"}}) {
        if (r.field->text().isEmpty()) {
            refuse(r.field, QString::fromUtf16(r.text), true);
            return false;
        }
    }
    return true;
}

void CFuriAccountPage::FocusInvalid()
{
    if (m_invalid) {
        // Moving the focus must not commit the field that loses it, or a second message could
        // follow the one just shown.
        m_refusing = true;
        m_invalid->setFocus();
        m_refusing = false;
        if (auto *field = qobject_cast<QLineEdit *>(m_invalid))
            field->selectAll();
    }
}
