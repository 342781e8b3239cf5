// Moving through the employees over the demo company, driven with real keys: a search result
// kept by 登録 and 削除, and 前コード / 次コード over employees that cannot be read.
#include "tests/view/viewfixture.h"

#include "module/commonservices.h"
#include "suite/components/componentfactory.h"
#include "suite/tools/qmxtools.h"
#include "tests/common/delegatingfactory.h"
#include "tests/common/dialogkeys.h"

#include <QCheckBox>

namespace {

using namespace QmxTest;

// ---- Search mode ------------------------------------------------------------------------------

class SearchModeTest : public ViewTest
{
protected:
    // 検索 with the code range typed into the search dialog and OK pressed.
    void searchCodes(const QString &from, const QString &to)
    {
        modals->setRunner(drivenBy([&](QDialog &d) {
            retype(childOf(d, "IDC_CODE_FROM"), from);
            retype(childOf(d, "IDC_CODE_TO"), to);
            confirm(d);
        }));
        command(M7310::ID_FIND_MASTER);
        modals->setRunner({});
    }
};

TEST_F(SearchModeTest, RegistrationKeepsTheSearchResult)
{
    if (!view->FocusPage(0))
        GTEST_SKIP() << "the basic-information page is not built in";
    searchCodes(QStringLiteral("000003"), QStringLiteral("000006"));
    ASSERT_EQ(boxes->texts(), QStringList());
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeSearch);
    ASSERT_TRUE(view->IsSearchMode());
    const QString shown = code()->text();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_FALSE(code()->isEnabled());
    EXPECT_TRUE(control("IDC_SEARCH_END")->isVisible());
    EXPECT_FALSE(control("IDC_RESET")->isVisible());

    // Entering a cell of the read-only result begins the edit (mode 4, search mode kept).
    editMainCell("IDC_NAMES", QStringLiteral("NAME2"), QStringLiteral("検索中"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    ASSERT_TRUE(view->IsSearchMode());
    command(M7310::ID_FILE_REGIST);
    EXPECT_EQ(boxes->texts(), QStringList());
    // Stored; the screen stays in the result and shows its next employee, read-only.
    EXPECT_TRUE(view->IsSearchMode());
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeSearch);
    EXPECT_TRUE(control("IDC_SEARCH_END")->isVisible());
    EXPECT_FALSE(code()->isEnabled());
    const QString next = code()->text();
    EXPECT_GT(next, shown);
    EXPECT_LE(next, QStringLiteral("000006"));
    EXPECT_EQ(view->LastCode(), next);
    EXPECT_EQ(document->GetRecord().EmployeeCode, next);

    // 検索終了 leaves the result; the change is there when the code is typed again.
    command(M7310::ID_EDIT_DEFAULT);
    EXPECT_FALSE(view->IsSearchMode());
    typeCode(shown);
    EXPECT_EQ(document->GetRecord().EmployeeName, QStringLiteral("検索中"));
}

// A past period of a search result is read-only inside the result (mode 3, not 2).
TEST_F(SearchModeTest, PastPeriodStaysInTheResult)
{
    searchCodes(QStringLiteral("000008"), QStringLiteral("000008"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeSearch);
    ASSERT_EQ(history()->count(), 3);
    const int current = history()->currentIndex();
    ASSERT_EQ(current, 2);
    history()->setCurrentIndex(0);
    flush();
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeSearch);
    EXPECT_TRUE(view->IsSearchMode());
    EXPECT_EQ(stdDate()->text(), QStringLiteral("参照基準日:[") + dateText(view, 20220331) + u']');
    EXPECT_FALSE(enabled(M7310::ID_FILE_REGIST));
    history()->setCurrentIndex(current);
    flush();
    EXPECT_TRUE(view->IsSearchMode());
    EXPECT_EQ(stdDate()->text(),
              QStringLiteral("参照基準日: ") + dateText(view, document->GetReferenceDate()) + u' ');
    EXPECT_EQ(boxes->texts(), QStringList());
}

// 削除 on a search result: the employee goes, the result stays on screen with the next one.
TEST_F(SearchModeTest, DeletionKeepsTheSearchResult)
{
    searchCodes(QStringLiteral("000003"), QStringLiteral("000006"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeSearch);
    const QString shown = code()->text();
    if (!enabled(M7310::ID_EDIT_DEL))
        GTEST_SKIP() << "no edit right on a search result";
    const qint32 reference = document->GetReferenceDate();
    modals->setRunner(drivenBy([&](QDialog &d) {
        auto *whole = childOf<QCheckBox>(d, "IDC_OPTION");
        if (whole->isChecked())
            whole->click();
        enterDate(d, QmxTools::AddDays(reference, -1));
        confirm(d);
    }));
    boxes->then(Platform::IDYES);
    command(M7310::ID_EDIT_DEL);
    EXPECT_EQ(boxes->texts(), QStringList{M7310::ResourceText(936)});
    ASSERT_FALSE(periodsOf(shown).isEmpty());
    EXPECT_EQ(periodsOf(shown).last().end, reference);
    EXPECT_TRUE(view->IsSearchMode());
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeSearch);
    EXPECT_GT(code()->text(), shown);
    EXPECT_LE(code()->text(), QStringLiteral("000006"));
}

// ---- 前コード / 次コード ---------------------------------------------------------------------

// One employee reads as gone, as when another clerk deleted it after the order was read.
class VanishedEmployee : public QmxTest::DelegatingMaster
{
public:
    VanishedEmployee(std::unique_ptr<IEmployeeMaster> real, qint32 key)
        : DelegatingMaster(std::move(real))
        , m_key(key)
    {}
    RecordsetPtr ReadVersion(qint32 key, qint32 date) override
    {
        return m_real->ReadVersion(key, key == m_key ? 0 : date);
    }

private:
    qint32 m_key;
};

class VanishingFactory : public DelegatingFactory
{
public:
    VanishingFactory(ComponentFactory &real, qint32 key)
        : DelegatingFactory(real)
        , m_key(key)
    {}
    std::unique_ptr<IEmployeeMaster> CreateEmployeeMaster() override
    {
        return std::make_unique<VanishedEmployee>(m_real.CreateEmployeeMaster(), m_key);
    }

private:
    qint32 m_key;
};

struct StepCase
{
    const char *name;
    uint command;
    const char *from;
    const char *vanished;
    const char *expected;
    const char16_t *message; // null: none
};

class StepOverUnreadable
    : public ViewTest
    , public ::testing::WithParamInterface<StepCase>
{
protected:
    qint32 keyOf(const QString &employeeCode) const
    {
        AreaDatabase db(area->databasePath(), QStringLiteral("test"));
        Statement st = db.prepare("SELECT EmployeeOldID FROM Employee WHERE EmployeeCode = ?1");
        st.bind(1, employeeCode);
        return st.step() ? st.int32(0) : 0;
    }
};

// An employee that cannot be read is stepped over; with none left the user is told and
// the employee on the screen stays.
TEST_P(StepOverUnreadable, GoesOnToTheNextThatLoads)
{
    const StepCase c = GetParam();
    if (*c.from) {
        typeCode(QLatin1String(c.from));
        ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    }
    const QString shownName = headText();
    VanishingFactory factory(area->factory(), keyOf(QLatin1String(c.vanished)));
    ScopedComponentFactory scope(factory);
    command(c.command);
    if (c.message)
        EXPECT_EQ(boxes->texts(), QStringList{QString::fromUtf16(c.message)});
    else
        EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(code()->text(), QLatin1String(c.expected));
    EXPECT_EQ(document->GetRecord().EmployeeCode, QLatin1String(c.expected));
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    if (c.message) {
        EXPECT_EQ(headText(), shownName);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps,
    StepOverUnreadable,
    ::testing::Values(StepCase{"Next", M7310::ID_NEXT, "000003", "000004", "000005", nullptr},
                      StepCase{"Previous", M7310::ID_PREV, "000005", "000004", "000003", nullptr},
                      StepCase{"FromAnEmptyScreen", M7310::ID_NEXT, "", "000000", "000001", nullptr},
                      StepCase{"NoneLeft",
                               M7310::ID_PREV,
                               "000001",
                               "000000",
                               "000001",
                               u"前データはありません。"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
