#include "tests/view/viewfixture.h"

#include "module/commonservices.h"
#include "suite/tools/qmxtools.h"

#include <QFile>

namespace {

using QmxTest::ViewTest;

struct BrokenTable
{
    const char *name;
    bool removed;        // else left empty
    const char16_t *why; // how the message names the fault
};

// The screen in era form over a suite home whose era table is missing or empty.
class NoEraTable
    : public ViewTest
    , public ::testing::WithParamInterface<BrokenTable>
{
protected:
    void SetUp() override
    {
        prepare();
        QFile table(eraTablePath());
        if (GetParam().removed)
            ASSERT_TRUE(table.remove());
        else
            ASSERT_TRUE(table.open(QIODevice::WriteOnly | QIODevice::Truncate));
        openScreen();
    }

    static QString eraTablePath()
    {
        return QmxTools::JoinPath(QmxTools::ProgramFolder(), QStringLiteral("GENGO.cfg"));
    }

    QStringList eraTableMessages() const
    {
        QStringList found;
        for (const Platform::MessageBoxRequest &r : boxes->requests()) {
            if (r.text.contains(QStringLiteral("GENGO.cfg")))
                found.append(r.text);
        }
        return found;
    }

    void editShortName(const QString &text)
    {
        auto *names = view->FocusPage(0)->findChild<CQmxTbl2 *>(QStringLiteral("IDC_NAMES"));
        ASSERT_NE(names, nullptr);
        names->SetCellValue(0, QStringLiteral("NAME2"), 0, text);
    }
};

// One message at the start says what is wrong and where the table belongs; stepping through
// unchanged employees asks nothing more.
TEST_P(NoEraTable, SaysOnceWhereTheTableBelongs)
{
    if (!view->FocusPage(0))
        GTEST_SKIP() << "the basic-information page is not built in";
    ASSERT_EQ(eraTableMessages().size(), 1);
    const QString text = eraTableMessages().front();
    EXPECT_TRUE(text.contains(QString::fromUtf16(GetParam().why))) << text.toStdString();
    EXPECT_TRUE(text.contains(eraTablePath())) << text.toStdString();
    EXPECT_EQ(boxes->requests().front().style, 48u);

    boxes->clear();
    typeCode(QStringLiteral("000003"));
    command(M7310::ID_NEXT);
    EXPECT_EQ(code()->text(), QStringLiteral("000004"));
    command(M7310::ID_NEXT);
    EXPECT_EQ(boxes->texts(), QStringList());
}

// The cells cannot show the stored dates: registering is refused, so they are not stored empty.
TEST_P(NoEraTable, RegisteringIsRefusedAndTheStoredDatesKept)
{
    if (!view->FocusPage(0))
        GTEST_SKIP() << "the basic-information page is not built in";
    typeCode(QStringLiteral("000003"));
    const CDisplayInfo before = document->GetRecord();
    ASSERT_NE(before.EmployeeBirthday, 0);
    editShortName(QStringLiteral("佐藤係長"));
    boxes->clear();
    command(M7310::ID_FILE_REGIST);
    EXPECT_EQ(eraTableMessages().size(), 1);

    // Leaving with the change: asked to save; yes is refused the same way and the screen stays.
    boxes->clear();
    boxes->then(Platform::IDYES);
    command(M7310::ID_NEXT);
    ASSERT_GE(boxes->count(), 1);
    EXPECT_EQ(boxes->requests().front().text, M7310::ResourceText(3014));
    EXPECT_EQ(eraTableMessages().size(), 1);
    EXPECT_EQ(code()->text(), QStringLiteral("000003"));

    typeCode(QString());
    typeCode(QStringLiteral("000003"));
    const CDisplayInfo after = document->GetRecord();
    EXPECT_EQ(after.EmployeeBirthday, before.EmployeeBirthday);
    EXPECT_EQ(after.EmployeeEnterDate, before.EmployeeEnterDate);
    EXPECT_EQ(after.EmployeeName, before.EmployeeName);
}

INSTANTIATE_TEST_SUITE_P(Tables,
                         NoEraTable,
                         ::testing::Values(BrokenTable{"Missing", true, u"見つかりません"},
                                           BrokenTable{"Empty", false, u"内容が正しくありません"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
