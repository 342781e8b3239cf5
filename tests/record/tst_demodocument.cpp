#include "tests/common/docfixture.h"

namespace {

// The demo company read through the document: every employee opens at the reference date,
// and an update that changes nothing stores every member as it was (the field table's
// reading and registration agree on real data).
TEST_F(DemoDocTest, UnchangedEmployeesReadBackTheSameAfterAnUpdate)
{
    int opened = 0;
    int withTransfer = 0;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(open(i));
        ++opened;
        ASSERT_EQ(m_doc->GetMode(), CM7310Doc::ModeEdit);
        const CDisplayInfo before = m_doc->GetRecord();
        EXPECT_EQ(before.EmployeeCode, m_area->codeOf(i));
        withTransfer += before.EmployeeFmBankCode.isEmpty() ? 0 : 1;
        ASSERT_TRUE(m_doc->Register(before, false, false));
        ASSERT_TRUE(open(i));
        const CDisplayInfo &after = m_doc->GetRecord();
        EXPECT_TRUE(after.IsSame(before));
        for (const CDisplayInfo::Field &f : CDisplayInfo::fields()) {
            if (f.value == DisplayFields::Kept || f.set == DisplayFields::NoSet)
                continue;
            // The transfer row is stored anew under a new key.
            if (qstrcmp(f.name, "EmployeeFmID") == 0)
                continue;
            std::visit(
                [&](auto m) {
                    if constexpr (std::is_same_v<decltype(after.*m), const double &>)
                        return; // the update time moves on
                    else
                        EXPECT_EQ(after.*m, before.*m) << f.name;
                },
                f.member);
        }
    }
    EXPECT_EQ(opened, 12);
    EXPECT_GT(withTransfer, 0) << "the demo company has transfer accounts";
}

TEST_F(DemoDocTest, TheFixtureOpensWithTheDemoAreaAndAnEmptyScreen)
{
    EXPECT_EQ(m_doc->GetMode(), CM7310Doc::ModeEmpty);
    EXPECT_EQ(m_doc->GetReferenceDate(), QmxTest::DemoArea::ReferenceDate);
    EXPECT_FALSE(m_doc->LookupCode(m_area->codeOf(0)));
    EXPECT_TRUE(QFileInfo::exists(m_area->databasePath()));
    EXPECT_TRUE(m_area->databasePath().startsWith(m_area->home().path()));
}

} // namespace
