// The dependents page over the built payroll-side library M7310K and the demo company:
// add, change, reorder and delete through the library's member dialog, the buttons by
// selection and mode, registration and reading back.
#include "module/m7310module.h"
#include "module/payrollbinding.h"
#include "pages/fuyodlg.h"
#include "suite/controls/qmxbutton.h"
#include "tests/common/typetext.h"
#include "tests/pages/otherpagesfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

QString u(const char16_t *text)
{
    return QString::fromUtf16(text);
}

class FuyoPage : public OtherPagesTest
{
protected:
    void SetUp() override
    {
        qputenv("BIN_KYU", QFile::encodeName(QCoreApplication::applicationDirPath()));
        M7310::ProcessAttach();
        OtherPagesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_host.mainPageIntoRecord = [](CDisplayInfo &r) {
            r.EmployeeLastName = QStringLiteral("山田");
            r.EmployeeLastKana = QStringLiteral("ヤマダ");
        };
        m_page = new CFuyoDlg(*m_director, QApplication::font(), m_host);
        place(m_page, 2);
        m_page->SetScreenMode(4);
    }
    void TearDown() override
    {
        OtherPagesTest::TearDown(); // the page and the records go before the library
        M7310::ProcessDetach();
        qunsetenv("BIN_KYU");
    }

    CQmxButton *button(const char *name) const { return childOf<CQmxButton>(*m_page, name); }
    QTreeWidget *list() const { return m_page->List(); }
    // The buttons' enabled state: 追加 変更 削除 ↑ ↓.
    QString buttons() const
    {
        QString s;
        for (const char *name : {"IDC_ADD", "IDC_CHANGE", "IDC_DELETE", "IDC_UP", "IDC_DOWN"})
            s += button(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    QStringList names() const
    {
        QStringList n;
        for (int i = 0; i < m_page->Collection()->Count(); ++i)
            n << m_page->Collection()->ItemName(i);
        return n;
    }
    void select(int index)
    {
        list()->setFocus(Qt::OtherFocusReason);
        list()->setCurrentItem(list()->topLevelItem(index));
        list()->topLevelItem(index)->setSelected(true);
        flush();
    }
    void press(const char *name)
    {
        CQmxButton *b = button(name);
        b->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(b, Qt::Key_Space);
        flush();
    }
    // The member dialog as a user fills it: kind, given name typed, OK.
    static ModalScript::Script fill(int kind,
                                    const QString &firstName,
                                    QString *defaultName = nullptr)
    {
        return [=](QDialog &d) {
            if (defaultName)
                *defaultName = childOf<QLineEdit>(d, "lastName")->text() + QLatin1Char('/')
                               + childOf<QLineEdit>(d, "lastKana")->text();
            childOf<QComboBox>(d, "kind")->setCurrentIndex(kind == FuyoMember::Spouse ? 0 : 1);
            auto *first = childOf<QLineEdit>(d, "firstName");
            first->setFocus();
            first->selectAll();
            QmxTest::typeText(first, firstName);
            auto *ok = childOf<QAbstractButton>(d, "ok");
            ok->setFocus();
            QTest::keyClick(ok, Qt::Key_Space);
        };
    }

    CFuyoDlg *m_page = nullptr;
};

TEST_F(FuyoPage, AddReorderDeleteRegisterAndReadBack)
{
    ASSERT_TRUE(M7310::IsFuyoAvailable());
    constexpr int index = 2; // 000003
    CDisplayInfo record = employee(index);
    ASSERT_TRUE(record.FuyoCollection);
    m_page->ShowRecord(record);
    const int before = m_page->Collection()->Count();
    EXPECT_EQ(list()->topLevelItemCount(), before);
    EXPECT_EQ(buttons(), QStringLiteral("10000")); // nothing selected

    // Add two relatives by keyboard; the dialog starts with the employee's surname.
    QString defaults;
    ModalScript modals(fill(FuyoMember::Relative, u(u"一郎"), &defaults));
    press("IDC_ADD");
    EXPECT_EQ(defaults, u(u"山田/ヤマダ"));
    modals.setScript(fill(FuyoMember::Relative, u(u"二郎")));
    press("IDC_ADD");
    ASSERT_EQ(m_page->Collection()->Count(), before + 2);
    EXPECT_EQ(names().mid(before), (QStringList{u(u"山田　一郎"), u(u"山田　二郎")}));

    // Move the last one up: it stays selected, one place higher.
    select(before + 1);
    press("IDC_UP");
    EXPECT_EQ(names().mid(before), (QStringList{u(u"山田　二郎"), u(u"山田　一郎")}));
    EXPECT_EQ(m_page->SelectedIndex(), before);
    press("IDC_DOWN");
    EXPECT_EQ(names().mid(before), (QStringList{u(u"山田　一郎"), u(u"山田　二郎")}));
    EXPECT_EQ(m_page->SelectedIndex(), before + 1);

    // Delete the first added after Yes.
    select(before);
    QmxTest::ScriptedMessageBoxes boxes({Platform::IDYES});
    press("IDC_DELETE");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, u(u"山田　一郎 を削除してよろしいですか。"));
    EXPECT_EQ(boxes.last().style, 292u);
    EXPECT_EQ(m_page->SelectedIndex(), before); // the item now at that index

    // Register and read back.
    m_page->GatherRecord(record);
    const CDisplayInfo back = registerAndReload(record, index);
    ASSERT_TRUE(back.FuyoCollection);
    m_page->ClearForNew();
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    m_page->ShowRecord(back);
    EXPECT_EQ(names().size(), before + 1);
    EXPECT_EQ(names().last(), u(u"山田　二郎"));
    EXPECT_TRUE(back.FuyoCollection->IsSame(m_page->Collection()));
}

TEST_F(FuyoPage, ButtonsFollowSelectionAndMode)
{
    m_page->ClearForNew();
    ModalScript modals(fill(FuyoMember::Spouse, u(u"花子")));
    press("IDC_ADD");
    for (const char16_t *name : {u"一郎", u"二郎"}) {
        modals.setScript(fill(FuyoMember::Relative, u(name)));
        press("IDC_ADD");
    }
    ASSERT_EQ(m_page->Collection()->Count(), 3);
    select(0); // the spouse never moves
    EXPECT_EQ(buttons(), QStringLiteral("11100"));
    select(1); // first relative: position 2, below the spouse
    EXPECT_EQ(buttons(), QStringLiteral("11111"));
    select(2); // the last
    EXPECT_EQ(buttons(), QStringLiteral("11110"));
    for (int mode : {0, 2, 3}) {
        m_page->SetScreenMode(mode);
        EXPECT_EQ(buttons(), QStringLiteral("00000")) << mode;
    }
    m_page->SetScreenMode(5); // nothing changes
    EXPECT_EQ(buttons(), QStringLiteral("00000"));
    m_page->SetScreenMode(1);
    EXPECT_EQ(buttons(), QStringLiteral("11110"));

    // Deleting the last selects the new last one; deleting the only one leaves none.
    QmxTest::ScriptedMessageBoxes boxes({}, Platform::IDYES);
    press("IDC_DELETE");
    EXPECT_EQ(m_page->SelectedIndex(), 1);
    select(0);
    press("IDC_DELETE");
    select(0);
    press("IDC_DELETE");
    EXPECT_EQ(m_page->Collection()->Count(), 0);
    EXPECT_EQ(m_page->SelectedIndex(), -1);
    EXPECT_EQ(buttons(), QStringLiteral("10000"));
}

TEST_F(FuyoPage, EnterInTheListChangesTheSelectedDependent)
{
    m_page->ClearForNew();
    ModalScript modals(fill(FuyoMember::Relative, u(u"一郎")));
    press("IDC_ADD");
    select(0);
    modals.setScript(fill(FuyoMember::Relative, u(u"三郎")));
    QTest::keyClick(list(), Qt::Key_Return);
    flush();
    EXPECT_EQ(names(), QStringList{u(u"山田　三郎")});
    EXPECT_EQ(m_page->SelectedIndex(), 0);

    // A cancelled dialog changes nothing.
    modals.setScript({});
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(names(), QStringList{u(u"山田　三郎")});

    // Shown read-only: Enter opens nothing.
    const int opened = int(modals.names.size());
    m_page->SetScreenMode(2);
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(modals.names.size(), opened);
}

TEST_F(FuyoPage, ListFocusBeginsTheEditAndGuides)
{
    m_host.calls.clear();
    list()->setFocus(Qt::OtherFocusReason);
    flush();
    EXPECT_EQ(m_host.calls.mid(0, 2),
              (QStringList{QStringLiteral("BeginEdit(1)"),
                           QStringLiteral("SetStatusText(0,") + u(u"扶養情報を一覧で表示します。")
                               + QLatin1Char(')')}));
}

} // namespace
