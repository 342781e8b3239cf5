// The payment page over the demo company with the real lookups and the bank-transfer
// sheet: the record round trip, the handling-account checks, the transfer account chosen
// by keys, registered and shown again.
#include "module/screenids.h"
#include "pages/paydlg.h"
#include "pages/payrules.h"
#include "settings/initcfgmanager.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/dialogs/qmxmaster2.h"
#include "tests/common/typetext.h"
#include "tests/pages/otherpagesfixture.h"

#include <QLabel>

using namespace PayPageRules;

namespace {

// This is an index handed to employee() and registerAndReload(), not a code: index 2 is the
// employee whose code is 000003.
constexpr int DemoEmployee = 2; // 000003

// Expected Japanese text is written as UTF-16 literals and turned into a QString here, so it
// compares directly with what the labels and fields return.
QString u(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Puts one payment page on a host whose lookups are real. The fixture owns the lookups, and m_host
// gets plain pointers to them, so they have to outlive the page's use of them.
class PayPage : public OtherPagesTest
{
protected:
    void SetUp() override
    {
        OtherPagesTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function and does not
        // stop this one. Without this check the code below would dereference m_director and
        // m_settings although the base may not have got as far as setting them.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_master = std::make_unique<CQMX88Master2>(QStringLiteral("M7310"));
        m_master->LoadMaster(71, 19890401, 40001231);
        m_closing = ComponentFactory::Current().CreateLookup();
        m_closing->LoadList(53, 0, 0);
        m_host.master = m_master.get();
        m_host.lookups[3] = m_closing.get();
        m_page = new CPayDlg(*m_director, *m_settings, QApplication::font(), m_host);
        place(m_page, 3);
        m_page->ApplyInputFormats(true, m_host.referenceDate);
        // Mode 4 is one of the two modes in which the page's buttons are enabled; the other is 1.
        // Tests that click a button rely on it.
        m_page->SetScreenMode(4);
    }
    void TearDown() override
    {
        // The base goes first, while both lookups still exist, because m_host keeps plain pointers
        // to them. Releasing them earlier would leave those pointers dangling during the base's
        // teardown.
        OtherPagesTest::TearDown();
        m_master.reset();
        m_closing.reset();
    }
    QString label(const char *name) const { return childOf<QLabel>(*m_page, name)->text(); }
    CQmxEdit *edit(const char *name) const { return childOf<CQmxEdit>(*m_page, name); }
    CQmxButton *button(const char *name) const { return childOf<CQmxButton>(*m_page, name); }
    // Replaces a field's text by real key events, so the page sees it as user input and not as a
    // SetText call. The field keeps the focus afterwards: the entry is still pending until the
    // focus moves away or CommitPendingInput() is called.
    void typeInto(CQmxEdit *field, const QString &text)
    {
        field->setFocus(Qt::OtherFocusReason);
        flush();
        // Selecting everything and deleting it clears the old value, so the typed keys replace it
        // and are not added to it.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    std::unique_ptr<CQMX88Master2> m_master;
    std::unique_ptr<ILookup> m_closing;
    CPayDlg *m_page = nullptr;
};

TEST_F(PayPage, ShowAndGatherOverTheWholeFieldTable)
{
    const CDisplayInfo shown = employee(DemoEmployee);
    // A record without a bank would leave the transfer part of the round trip comparing mostly
    // blanks, so the test insists on one.
    ASSERT_FALSE(shown.EmployeeFmBankCode.isEmpty());
    m_page->ShowRecord(shown);
    EXPECT_EQ(edit("IDC_SMB")->Text(),
              formatClosingDay(shown.EmployeeSmb, m_page->ClosingDayDigits()));
    EXPECT_FALSE(label("IDC_SMB_NAME").isEmpty());
    EXPECT_EQ(edit("IDC_ACCOUNT")->Text(), shown.EmployeeAccCode);
    EXPECT_EQ(label("IDC_ACCOUNT_NAME"), shown.EmployeeAccLongName);
    EXPECT_EQ(label("IDC_BANK"), bankText(shown.EmployeeFmBankCode, shown.EmployeeFmBankName));
    EXPECT_EQ(label("IDC_FEE"), u(u"当方負担"));
    EXPECT_EQ(label("IDC_KIND"), u(u"普通"));

    CDisplayInfo back;
    m_page->GatherRecord(back);
    EXPECT_EQ(back.EmployeeSmb, shown.EmployeeSmb);
    EXPECT_EQ(back.EmployeeAccountOldID, shown.EmployeeAccountOldID);
    // Each table row holds a variant of member pointer pairs, and the second pointer of a pair
    // addresses CDisplayInfo. The generic lambda lets one loop compare members of different types,
    // and f.name tells which one differed.
    for (const TransferField &f : transferFields())
        std::visit([&](auto p) { EXPECT_EQ(back.*p.second, shown.*p.second) << f.name; }, f.members);
    EXPECT_TRUE(back.EmployeeAccCode.isEmpty()); // the page does not write it
}

TEST_F(PayPage, UnknownAccountCodeIsRefusedAndStopsTheRegistration)
{
    const CDisplayInfo shown = employee(DemoEmployee);
    m_page->ShowRecord(shown);
    const QString before = edit("IDC_ACCOUNT")->Text();
    ASSERT_FALSE(before.isEmpty());
    // The script has to be in place before the commit, since the refusal opens a message box that
    // would otherwise wait for a user.
    QmxTest::ScriptedMessageBoxes boxes;
    typeInto(edit("IDC_ACCOUNT"), QStringLiteral("999"));
    // A false result is what tells the caller to stop the registration. The refused text is not
    // kept: the field goes back to the code it had before typing.
    EXPECT_FALSE(m_page->CommitPendingInput());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, u(u"存在しない取扱口座コードを指定しました。"));
    // 64 is MB_ICONASTERISK, the information icon, so the refusal is shown as a notice and not as
    // an error.
    EXPECT_EQ(boxes.last().style, 64u);
    EXPECT_EQ(edit("IDC_ACCOUNT")->Text(), before);
    EXPECT_EQ(label("IDC_ACCOUNT_NAME"), u(u"みずほ 東京営業部")); // looked up again
    flush(); // the focus comes back to the field
    EXPECT_TRUE(edit("IDC_ACCOUNT")->hasFocus());

    // A known code passes and gives its id when gathered.
    boxes.clear();
    typeInto(edit("IDC_ACCOUNT"), QStringLiteral("002"));
    EXPECT_TRUE(m_page->CommitPendingInput());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(edit("IDC_ACCOUNT")->Text(), QStringLiteral("002"));
    EXPECT_EQ(label("IDC_ACCOUNT_NAME"), u(u"三菱ＵＦＪ 本店"));
    CDisplayInfo r;
    m_page->GatherRecord(r);
    // An id of 0 stands for no account, as the defaults of a new record show. The id must also
    // differ from the shown record's, which proves that it follows the newly typed code and was
    // not carried over.
    EXPECT_GT(r.EmployeeAccountOldID, 0);
    EXPECT_NE(r.EmployeeAccountOldID, shown.EmployeeAccountOldID);
}

TEST_F(PayPage, TransferAccountChosenInTheSheetIsRegisteredAndShownAgain)
{
    CDisplayInfo record = employee(DemoEmployee);
    m_page->ShowRecord(record);
    // Clearing first means that the bank text seen later can only come from the sheet and not from
    // the record shown before.
    button("IDC_TRANSFER_CLEAR")->click();
    EXPECT_TRUE(label("IDC_BANK").isEmpty());
    // The script is installed before the click because the sheet is modal: click() does not return
    // until the dialog has closed, so the keys have to be sent from inside it.
    ModalScript modals([](QDialog &d) {
        // The focus widget is asked for anew at each step, since Return moves on to the next
        // field. A pointer kept from the first step would send all keys to the bank field.
        auto focus = [] { return QApplication::focusWidget(); };
        QmxTest::typeText(focus(), u(u"みずほ")); // bank by reading
        QTest::keyClick(focus(), Qt::Key_Return);
        QmxTest::typeText(focus(), QStringLiteral("004")); // branch by code
        QTest::keyClick(focus(), Qt::Key_Return);
        QTest::keyClick(focus(), Qt::Key_Return); // deposit kind as it is (普通)
        QmxTest::typeText(focus(), QStringLiteral("1234567"));
        QTest::keyClick(focus(), Qt::Key_Return);
        QmxTest::typeText(focus(), u(u"やまだ　たろう"));
        QTest::keyClick(focus(), Qt::Key_Return);
        auto *ok = childOf<QAbstractButton>(d, "IDOK");
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
    });
    button("IDC_TRANSFER_SET")->click();
    ASSERT_EQ(modals.names.size(), 1);
    EXPECT_EQ(label("IDC_BANK"), u(u"0001 みずほ"));
    // The branch has two spaces after its three digits where the bank has one after its four, so
    // both names start at the same column: 3 + 2 = 4 + 1.
    EXPECT_EQ(label("IDC_BRANCH"), u(u"004  丸の内中央"));
    EXPECT_EQ(label("IDC_KIND"), u(u"普通"));
    // The script never touches the fee, yet it no longer reads 当方負担 as it did for the stored
    // record. This text belongs to fee type 0, which is checked after the reload.
    EXPECT_EQ(label("IDC_FEE"), u(u"先方負担"));
    EXPECT_EQ(label("IDC_REMIT"), u(u"電信扱い"));
    EXPECT_EQ(label("IDC_ACCOUNT_NO"), QStringLiteral("1234567"));

    // Gathering into the original record keeps the members that the page does not write, so the
    // registration gets a complete employee.
    m_page->GatherRecord(record);
    const CDisplayInfo back = registerAndReload(record, DemoEmployee);
    EXPECT_EQ(back.EmployeeFmBankBranchCode, QStringLiteral("004"));
    EXPECT_EQ(back.EmployeeFmFeeType, 0);
    // The page is emptied before the reloaded record is shown; otherwise the labels left over from
    // the sheet could satisfy the checks below.
    m_page->ClearForNew();
    m_page->ShowRecord(back);
    EXPECT_EQ(label("IDC_BANK"), u(u"0001 みずほ"));
    EXPECT_EQ(label("IDC_BRANCH"), u(u"004  丸の内中央"));
    EXPECT_EQ(label("IDC_FEE"), u(u"先方負担"));
    EXPECT_EQ(label("IDC_REMIT"), u(u"電信扱い"));
    EXPECT_EQ(label("IDC_RECIPIENT"), back.EmployeeFmAcceptMessage);
}

TEST_F(PayPage, CancelledSheetChangesNothing)
{
    m_page->ShowRecord(employee(DemoEmployee));
    // A copy by value, so it still holds the earlier state whatever the sheet does to the page's
    // own transfer data.
    const tagFURIACCOUNT before = m_page->Transfer();
    const QString bank = label("IDC_BANK");
    ModalScript modals; // leaves the sheet open: cancelled
    button("IDC_TRANSFER_SET")->click();
    EXPECT_EQ(modals.names.size(), 1);
    EXPECT_TRUE(m_page->Transfer() == before);
    EXPECT_EQ(label("IDC_BANK"), bank);
}

TEST_F(PayPage, NewRecordDefaults)
{
    // The initial closing day has to be set before ClearForNew(), which takes it from the
    // settings. Here 3 becomes the field's text and the name 25日締め.
    m_settings->InitValue[0] = 3;
    m_page->ClearForNew();
    EXPECT_EQ(edit("IDC_SMB")->Text(), formatClosingDay(3, m_page->ClosingDayDigits()));
    EXPECT_EQ(label("IDC_SMB_NAME"), u(u"25日締め"));
    CDisplayInfo r;
    m_page->GatherRecord(r);
    EXPECT_EQ(r.EmployeeSmb, 3);
    EXPECT_EQ(r.EmployeeAccountOldID, 0);
    EXPECT_EQ(r.EmployeeFmService, 1);
    EXPECT_EQ(r.EmployeeFmAccountKindTcp, 1);
    EXPECT_TRUE(r.EmployeeFmBankCode.isEmpty());
}

TEST_F(PayPage, UnknownClosingDayIsKeptWithoutMessage)
{
    m_page->ClearForNew();
    QmxTest::ScriptedMessageBoxes boxes;
    typeInto(edit("IDC_SMB"), QStringLiteral("77"));
    // Moving the focus to another field ends the entry in the closing-day field. Unlike an unknown
    // account code, 77 raises no message and is not replaced: the name goes blank and the number
    // is gathered as typed.
    edit("IDC_ACCOUNT")->setFocus(Qt::OtherFocusReason);
    flush();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(label("IDC_SMB_NAME").isEmpty());
    CDisplayInfo r;
    m_page->GatherRecord(r);
    EXPECT_EQ(r.EmployeeSmb, 77);
}

TEST_F(PayPage, ButtonsFollowTheModeAndTheIcons)
{
    for (int mode : {0, 1, 2, 3, 4}) {
        m_page->SetScreenMode(mode);
        // Choosing and clearing are possible in modes 1 and 4 alone; modes 0, 2 and 3 leave the
        // four buttons disabled.
        const bool on = mode == 1 || mode == 4;
        for (const char *name :
             {"IDC_SMB_REF", "IDC_ACCOUNT_REF", "IDC_TRANSFER_SET", "IDC_TRANSFER_CLEAR"})
            EXPECT_EQ(button(name)->isEnabled(), on) << name << mode;
    }
    EXPECT_FALSE(button("IDC_SMB_REF")->Icon().isNull());
    EXPECT_FALSE(button("IDC_ACCOUNT_REF")->Icon().isNull());
    EXPECT_EQ(button("IDC_TRANSFER_SET")->Text(), u(u"振込設定(&X)..."));
    EXPECT_EQ(button("IDC_TRANSFER_CLEAR")->Text(), u(u"クリア"));
}

TEST_F(PayPage, ModeTwoRunsNoAccountLookup)
{
    m_page->ShowRecord(employee(DemoEmployee));
    m_host.mode = 2;
    m_page->SetScreenMode(2);
    QmxTest::ScriptedMessageBoxes boxes;
    // In mode 4 the same 999 is refused with a message and replaced. Here it must survive
    // RedisplayLookups() untouched, which shows that the account was not looked up.
    edit("IDC_ACCOUNT")->SetText(QStringLiteral("999"));
    m_page->RedisplayLookups();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(edit("IDC_ACCOUNT")->Text(), QStringLiteral("999"));
}

TEST_F(PayPage, ReferenceChoicesFillTheFieldsAndMoveOn)
{
    m_page->ShowRecord(employee(DemoEmployee));
    // Calls logged while the record was shown are dropped, so the comparison below sees just the
    // two clicks, in click order.
    m_host.calls.clear();
    button("IDC_ACCOUNT_REF")->click();
    button("IDC_SMB_REF")->click();
    const QString date = QString::number(m_host.referenceDate);
    EXPECT_EQ(m_host.calls,
              (QStringList{QStringLiteral(
                               "OpenMasterReferenceList(IDC_ACCOUNT_REF,CPayDlg,%1,2,001)")
                               .arg(date),
                           QStringLiteral("OpenReferenceList(3,IDC_SMB_REF,CPayDlg,%1,2,%2)")
                               .arg(date, edit("IDC_SMB")->Text())}));

    // The account window's choice: code, name and id; gathered without a further lookup.
    RecordsetPtr account = m_master->GetMaster(2,
                                               Variant(QStringLiteral("003")),
                                               m_host.referenceDate);
    ASSERT_TRUE(account && !account->isEmpty());
    const qint32 id = account->value(QStringLiteral("AccountOldID")).toInt32();
    // The recordset travels as a raw pointer in LPARAM, so the smart pointer in this test must
    // keep it alive until the page has read it. WPARAM carries the button, by which the page tells
    // an account choice from a closing-day choice.
    Platform::sendMessage(m_page,
                          M7310::UM_REF_SELECTED,
                          Platform::WPARAM(button("IDC_ACCOUNT_REF")),
                          Platform::LPARAM(account.get()));
    flush();
    EXPECT_EQ(edit("IDC_ACCOUNT")->Text(), QStringLiteral("003"));
    EXPECT_EQ(label("IDC_ACCOUNT_NAME"), u(u"三井住友 神保町"));
    EXPECT_EQ(m_page->ConfirmedAccountId(), id);
    m_host.master = nullptr; // no lookup left to ask
    CDisplayInfo r;
    m_page->GatherRecord(r);
    EXPECT_EQ(r.EmployeeAccountOldID, id);
    m_host.master = m_master.get();

    // The closing-day window's choice.
    Variant reserved;
    // Closing day 4 is fetched from the same lookup the page uses, so the row has the layout the
    // page expects. The page must turn it into the formatted number and the name 15日締め.
    RecordsetPtr day = m_closing->QueryList(2, Variant(qint16(4)), 0, reserved);
    ASSERT_TRUE(day && !day->isEmpty());
    Platform::sendMessage(m_page,
                          M7310::UM_REF_SELECTED,
                          Platform::WPARAM(button("IDC_SMB_REF")),
                          Platform::LPARAM(day.get()));
    EXPECT_EQ(edit("IDC_SMB")->Text(), formatClosingDay(4, m_page->ClosingDayDigits()));
    EXPECT_EQ(label("IDC_SMB_NAME"), u(u"15日締め"));

    // Focus back from a closed window: the edit of that button.
    Platform::sendMessage(m_page,
                          M7310::UM_REF_FOCUS_BACK,
                          Platform::WPARAM(button("IDC_ACCOUNT_REF")));
    flush();
    EXPECT_TRUE(edit("IDC_ACCOUNT")->hasFocus());
}

} // namespace
