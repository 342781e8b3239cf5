// The contact and payment pages inside the real employee view over the demo company: what
// is typed on them is registered and found again; a refused handling account stops 登録.
#include "module/commonservices.h"
#include "record/displayinfo.h"
#include "tests/common/typetext.h"
#include "tests/view/viewfixture.h"

namespace {

using QmxTest::ViewTest;

QString u(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Returns null when the page isn't there, when no child has the name, or when the child has
// another type. Callers must check before use.
template<typename T>
T *onPage(CM7310View *view, int page, const char *name)
{
    QWidget *w = view->FocusPage(page);
    return w ? w->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

// Follows a postal code from the keyboard into the stored record. Leaving the field fills the
// address rows from the dictionary, the remaining row is set by hand, and the employee is then
// opened again to read what was saved.
TEST_F(ViewTest, PostalCodeLookedUpOnTheContactPageIsRegistered)
{
    typeCode(QStringLiteral("000003"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    auto *zip = onPage<CQmxEdit>(view, 1, "IDC_ZIPCODE");
    auto *address = onPage<CQmxTbl2>(view, 1, "IDC_ADDRESS");
    ASSERT_TRUE(zip && address);
    view->ShowFocusPage(1);
    flush();
    zip->setFocus(Qt::OtherFocusReason);
    flush();
    // The stored code is removed first, so the seven digits don't mix with it.
    zip->selectAll();
    QTest::keyClick(zip, Qt::Key_Delete);
    QTest::keyClicks(zip, QStringLiteral("1000001"));
    // Cleared before the lookup starts, so the empty list expected later covers both the lookup
    // and the registration.
    boxes->clear();
    QTest::keyClick(zip, Qt::Key_Tab);
    flush();
    ASSERT_EQ(address->CellValue(0, QStringLiteral("NAME0")).toString(), u(u"東京都"));
    address->SetCellValue(0, QStringLiteral("NAME2"), 0, u(u"千代田1-1"));
    command(M7310::ID_FILE_REGIST);
    EXPECT_EQ(boxes->texts(), QStringList());
    // A successful registration closes the record, and the employee has to be opened again before
    // the fields can be compared.
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);

    typeCode(QStringLiteral("000003"));
    const CDisplayInfo &r = document->GetRecord();
    EXPECT_EQ(r.EmployeeZipCode, QStringLiteral("1000001"));
    EXPECT_EQ(r.EmployeeAdoj, u(u"東京都"));
    // The readings were not typed; they come from the same dictionary entry as the names.
    EXPECT_EQ(r.EmployeeAdojKana, u(u"トウキョウト"));
    EXPECT_EQ(r.EmployeeTav, u(u"千代田区"));
    EXPECT_EQ(r.EmployeeTavKana, u(u"チヨダク"));
    EXPECT_EQ(r.EmployeeAddress, u(u"千代田1-1"));
}

// The focus stays in the field while the command is sent, so registration must check the pending
// text itself. A refusal keeps the record open with its former account id.
TEST_F(ViewTest, UnknownHandlingAccountStopsTheRegistration)
{
    typeCode(QStringLiteral("000003"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    // Copied as a number before the edit, since the document's record could change during the
    // attempt.
    const qint32 before = document->GetRecord().EmployeeAccountOldID;
    auto *account = onPage<CQmxEdit>(view, 3, "IDC_ACCOUNT");
    ASSERT_NE(account, nullptr);
    view->ShowFocusPage(3);
    flush();
    account->setFocus(Qt::OtherFocusReason);
    flush();
    account->selectAll();
    QTest::keyClick(account, Qt::Key_Delete);
    QTest::keyClicks(account, QStringLiteral("999"));
    boxes->clear();
    command(M7310::ID_FILE_REGIST);
    EXPECT_EQ(boxes->texts(), QStringList{u(u"存在しない取扱口座コードを指定しました。")});
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit); // not registered, still open
    EXPECT_NE(account->Text(), QStringLiteral("999"));
    EXPECT_EQ(document->GetRecord().EmployeeAccountOldID, before);
}

// A new employee entered on the four pages by keyboard alone, Tab after Tab through the
// focus director, registered with the keyboard and found again field by field.
TEST_F(ViewTest, NewEmployeeByKeyboardAloneOnAllFourPages)
{
    // Without the first page there would be nothing to type the names into, so the test is skipped
    // instead of failing.
    if (!view->FocusPage(0))
        GTEST_SKIP() << "the basic-information page is not built in";
    typeCode(QStringLiteral("900001"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeNew);
    // Asks again at every call because Tab keeps moving the focus; a stored pointer would name the
    // previous field.
    auto focus = [] { return QApplication::focusWidget(); };
    auto tab = [&] {
        QTest::keyClick(focus(), Qt::Key_Tab);
        flush();
    };
    // The assertion returns from this lambda alone, and it works here because the lambda returns
    // nothing.
    auto typeTab = [&](const QString &text) {
        ASSERT_NE(focus(), nullptr);
        QmxTest::typeText(focus(), text);
        tab();
    };
    // The focus may sit in an editor inside a grid that has no resource name of its own. Climbing
    // to the nearest parent named IDC_ gives the control the user sees, and an empty string means
    // that none was found.
    auto focusName = [&] {
        QWidget *w = focus();
        while (w && !w->objectName().startsWith(QLatin1String("IDC_")))
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    };
    flush();
    typeTab(u(u"山田"));   // 姓
    typeTab(u(u"ヤマダ")); // 姓（ふりがな）
    typeTab(u(u"花子"));   // 名
    typeTab(u(u"ハナコ")); // 名（ふりがな）
    // 略称 and its reading, 旧姓 and its reading, 性別, the birth date, 就労状況, the entry date
    while (focusName() != QLatin1String("IDC_CAREER")
           || view->FocusPage(0)->findChild<CQmxTbl2 *>(QStringLiteral("IDC_CAREER"))->CurrentCell()
                  != QLatin1String("SOSHIKI")) {
        // The loop doesn't depend on how many stops lie before the organisation cell. The two
        // assertions end it: an empty name means the focus was lost, and IDC_ZIPCODE means the
        // next page was reached. The former name goes into the message to show where it happened.
        const QString before = focusName();
        tab();
        ASSERT_FALSE(focusName().isEmpty()) << before.toStdString();
        ASSERT_NE(focusName(), QStringLiteral("IDC_ZIPCODE")) << "所属 was skipped";
    }
    typeTab(QStringLiteral("110")); // 所属: 総務部
    tab();                          // 役職
    ASSERT_EQ(focusName(), QStringLiteral("IDC_ZIPCODE"));
    QTest::keyClicks(focus(), QStringLiteral("1000001"));
    tab();                          // the dictionary fills the address and stops at 番地
    typeTab(QStringLiteral("1-1")); // 番地
    tab();                          // ビル名
    tab();                          // ビル名（ふりがな）
    typeTab(QStringLiteral("03-1111-2222"));
    tab(); // FAX
    tab(); // 携帯番号
    typeTab(QStringLiteral("hanako@example.jp"));
    // This list is not always a stop in the Tab order, so both routes are accepted.
    if (focusName() == QLatin1String("IDC_FUYOLIST"))
        tab();
    ASSERT_EQ(focusName(), QStringLiteral("IDC_SMB"));
    // Selects the present content so that the typed closing day replaces it. The text 0003 is
    // later found in the record as the number 3.
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    typeTab(QStringLiteral("0003"));
    ASSERT_EQ(focusName(), QStringLiteral("IDC_ACCOUNT"));
    typeTab(QStringLiteral("002"));
    while (focusName() != QLatin1String("IDC_REGIST")) {
        // If Tab stopped moving the focus, the loop would not end; comparing with the former name
        // turns that into a failure.
        const QString before = focusName();
        tab();
        ASSERT_NE(focusName(), before);
    }
    boxes->clear();
    // Space presses the focused button, so registration also goes through the keyboard and not
    // through a direct command.
    QTest::keyClick(focus(), Qt::Key_Space);
    flush();
    EXPECT_EQ(boxes->texts(), QStringList());

    typeCode(QStringLiteral("900001"));
    // The same code opened a new record at the start. Edit mode now shows that the employee was
    // stored.
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    const CDisplayInfo &r = document->GetRecord();
    EXPECT_EQ(r.EmployeeLastName, u(u"山田"));
    EXPECT_EQ(r.EmployeeLastKana, u(u"ヤマダ"));
    EXPECT_EQ(r.Employee1stName, u(u"花子"));
    EXPECT_EQ(r.EmployeeSoshikiCode, QStringLiteral("110"));
    EXPECT_EQ(r.EmployeeZipCode, QStringLiteral("1000001"));
    EXPECT_EQ(r.EmployeeAdoj, u(u"東京都"));
    EXPECT_EQ(r.EmployeeTavKana, u(u"チヨダク"));
    EXPECT_EQ(r.EmployeeAddress, QStringLiteral("1-1"));
    EXPECT_EQ(r.EmployeeTel, QStringLiteral("03-1111-2222"));
    EXPECT_EQ(r.EmployeeEMail, QStringLiteral("hanako@example.jp"));
    EXPECT_EQ(r.EmployeeSmb, 3);
    EXPECT_EQ(r.EmployeeAccCode, QStringLiteral("002"));
}

} // namespace
