// The contact and payment pages inside the real employee view over the demo company: what
// is typed on them is registered and found again; a refused handling account stops 登録.
#include "module/commonservices.h"
#include "record/displayinfo.h"
#include "tests/view/viewfixture.h"

namespace {

using QmxTest::ViewTest;

QString u(const char16_t *text)
{
    return QString::fromUtf16(text);
}

template<typename T>
T *onPage(CM7310View *view, int page, const char *name)
{
    QWidget *w = view->FocusPage(page);
    return w ? w->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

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
    zip->selectAll();
    QTest::keyClick(zip, Qt::Key_Delete);
    QTest::keyClicks(zip, QStringLiteral("1000001"));
    boxes->clear();
    QTest::keyClick(zip, Qt::Key_Tab);
    flush();
    ASSERT_EQ(address->CellValue(0, QStringLiteral("NAME0")).toString(), u(u"東京都"));
    address->SetCellValue(0, QStringLiteral("NAME2"), 0, u(u"千代田1-1"));
    command(M7310::ID_FILE_REGIST);
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);

    typeCode(QStringLiteral("000003"));
    const CDisplayInfo &r = document->GetRecord();
    EXPECT_EQ(r.EmployeeZipCode, QStringLiteral("1000001"));
    EXPECT_EQ(r.EmployeeAdoj, u(u"東京都"));
    EXPECT_EQ(r.EmployeeAdojKana, u(u"トウキョウト"));
    EXPECT_EQ(r.EmployeeTav, u(u"千代田区"));
    EXPECT_EQ(r.EmployeeTavKana, u(u"チヨダク"));
    EXPECT_EQ(r.EmployeeAddress, u(u"千代田1-1"));
}

TEST_F(ViewTest, UnknownHandlingAccountStopsTheRegistration)
{
    typeCode(QStringLiteral("000003"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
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

} // namespace
