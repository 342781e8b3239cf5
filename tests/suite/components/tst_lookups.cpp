/*
 * Checks the smaller components a factory hands out: list and master lookups, basic and system
 * information, the image store, the usage log, and the exchange of the factory itself.
 * MasterWriter puts rows and settings into the area directly, and the tests then ask for them
 * through components made by m_factory. A lookup is loaded for a list number and a period first,
 * then queried by code or id at a date or read as a whole through Rows.
 */
#include "componentfixture.h"

#include "suite/schema/comerror.h"

namespace {

// Adds to the common area an organisation that changes its name, two closing days, a handling
// account and two classification groups.
class Lookups : public ComponentTest
{
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        // A skip or fatal failure in the base only leaves the base's SetUp, so it has to be asked
        // for here before anything is written.
        if (IsSkipped() || HasFatalFailure())
            return;
        MasterWriter w(m_path);
        // 110 is renamed from 20220101.
        w.database().exec(
            "UPDATE Soshiki SET SoshikiEndDate = 20220101 WHERE SoshikiName = '営業部'");
        // The old name ends on 20220101 and the new one starts on the same day. An end date is the
        // first day no longer covered, so exactly one of the two rows holds on any day around the
        // change. Both carry the id m_sales.
        w.AddOrganisationPeriod(m_sales,
                                QStringLiteral("110"),
                                QStringLiteral("営業本部"),
                                QStringLiteral("営本"),
                                m_root,
                                20220101,
                                40001231);
        w.AddClosingDay(20, QStringLiteral("20日締め"));
        w.AddClosingDay(31, QStringLiteral("月末締め"));
        m_account = w.AddHandlingAccount(QStringLiteral("0001"),
                                         QStringLiteral("普通預金"),
                                         QStringLiteral("みずほ普通"));
        // Two groups, so that the filter on 130 has something to leave out.
        w.AddClassificationGroup(QStringLiteral("130"), QStringLiteral("従業員"));
        w.AddClassificationGroup(QStringLiteral("160"), QStringLiteral("取扱口座"));
    }
    // Id of the handling account, given by the writer in SetUp; the lookup by code must return the
    // same one.
    qint32 m_account = 0;
};

TEST_F(Lookups, OrganisationByCodeAndByIdAtADate)
{
    auto lookup = m_factory->CreateLookup();
    lookup->LoadList(88, 19890401, 40001231);
    lookup->SetListOption(0);
    // QueryList wants a fourth argument to write to; these tests do not look at it.
    Variant unused;
    // With 2 as its first argument QueryList searches by code, with 3 by id. 20211231 is the last
    // day of the old name, 20220101 the first of the new one.
    auto before = lookup->QueryList(2, Variant("110"), 20211231, unused);
    ASSERT_EQ(before->recordCount(), 1);
    EXPECT_EQ(before->value(QStringLiteral("SoshikiName")).toString(), QStringLiteral("営業部"));
    EXPECT_EQ(before->value(QStringLiteral("SoshikiOldID")).toInt32(), m_sales);
    auto after = lookup->QueryList(3, Variant(m_sales), 20220101, unused);
    ASSERT_EQ(after->recordCount(), 1);
    EXPECT_EQ(after->value(QStringLiteral("SoshikiName")).toString(), QStringLiteral("営業本部"));
    EXPECT_EQ(after->value(QStringLiteral("SoshikiCode")).toString(), QStringLiteral("110"));
    EXPECT_TRUE(lookup->QueryList(2, Variant("999"), 20220101, unused)->isEmpty());
    // Pasted into a statement, the quote would close the text and the OR would match every row.
    // Taken as a code, it matches none.
    EXPECT_TRUE(lookup->QueryList(2, Variant("110' OR '1'='1"), 20220101, unused)->isEmpty());
}

TEST_F(Lookups, PostsClosingDaysAndClassification)
{
    Variant unused;
    auto posts = m_factory->CreateLookup();
    posts->LoadList(81, 19890401, 40001231);
    auto post = posts->QueryList(2, Variant("01"), 20200101, unused);
    ASSERT_FALSE(post->isEmpty());
    EXPECT_EQ(post->value(QStringLiteral("PostName")).toString(), QStringLiteral("部長"));
    EXPECT_EQ(post->value(QStringLiteral("PostOldID")).toInt32(), m_chief);

    auto closing = m_factory->CreateLookup();
    closing->LoadList(53, 0, 0);
    // The key of a closing day is a 16-bit number, not a text, and the type check below expects
    // the answer to have that type too.
    auto day = closing->QueryList(2, Variant(qint16(31)), 20200101, unused);
    ASSERT_FALSE(day->isEmpty());
    EXPECT_EQ(day->value(QStringLiteral("NSmbMei")).toString(), QStringLiteral("月末締め"));
    EXPECT_EQ(day->value(QStringLiteral("NSmbCode")).type(), Variant::Int16);

    auto groups = m_factory->CreateLookup();
    // This filter is set before the list is loaded, while the employee filter in the next test is
    // added after LoadMaster; both take effect in Rows.
    groups->AddListFilter(QStringLiteral("H1GroupCode"), 0, Variant("130"));
    groups->LoadList(4, 0, 0);
    auto rows = groups->Rows();
    ASSERT_EQ(rows->recordCount(), 1);
    EXPECT_EQ(rows->value(QStringLiteral("H1GroupCode")).toString(), QStringLiteral("130"));
}

TEST_F(Lookups, MasterLookupOfHandlingAccountsAndEmployees)
{
    auto accounts = m_factory->CreateMasterLookup(QStringLiteral("M7310"));
    accounts->LoadMaster(71, 19890401, 40001231);
    accounts->SetRefWndValidDate(0);
    auto byCode = accounts->GetMaster(2, Variant("0001"), 20200101);
    ASSERT_FALSE(byCode->isEmpty());
    EXPECT_EQ(byCode->value(QStringLiteral("AccountOldID")).toInt32(), m_account);
    auto byId = accounts->GetMaster(3, Variant(m_account), 20200101);
    ASSERT_FALSE(byId->isEmpty());
    EXPECT_EQ(byId->value(QStringLiteral("AccountName")).toString(), QStringLiteral("普通預金"));

    registerNew({QStringLiteral("0001"), QStringLiteral("甲")}, 20200101);
    // Starts after 20200601, the day the employees are loaded for, so only 0001 may appear among
    // the rows.
    registerNew({QStringLiteral("0002"), QStringLiteral("乙")}, 20210101);
    auto employees = m_factory->CreateMasterLookup(QStringLiteral("M7310"));
    employees->ClearRefWndFilter();
    employees->LoadMaster(74, 20200601, 20200601);
    employees->AddRefWndFilter(QStringLiteral("EmployeeGroupCode"), 0, Variant("130"));
    auto rows = employees->Rows();
    ASSERT_EQ(rows->recordCount(), 1);
    EXPECT_EQ(rows->value(QStringLiteral("EmployeeCode")).toString(), QStringLiteral("0001"));
    // Opening the selection window ends in an error here, even for a code that exists.
    EXPECT_THROW(employees->OpenRefWnd(2, Variant("0001"), 20200601, nullptr, nullptr), ComError);
}

TEST_F(Lookups, BasicInformationAnswers)
{
    MasterWriter w(m_path);
    // The settings are written before the component is initialised, so that it finds them when it
    // reads.
    w.SetOrganisationCodeLength(19890401, 40001231, 3);
    w.SetCodeSetting(1, QStringLiteral("160"), 19890401, 40001231, 4, 1);
    w.SetSetting(QStringLiteral("DateForm"), Variant(qint32(0)));
    w.SetSetting(QStringLiteral("KanaForm"), Variant(qint32(2)));
    auto basic = m_factory->CreateBasicInfo();
    basic->Initialize(112);
    EXPECT_TRUE(basic->GetStatusText().isEmpty());
    EXPECT_EQ(basic->GetDateForm(), 0);
    EXPECT_EQ(basic->GetKanaForm(), 2);
    // Group 130 has four digits from 19890401 up to 20300101, that day excluded, and six from then
    // on. The day before the start has no setting, which gives 0.
    EXPECT_EQ(basic->GetCodeDigits(1, QStringLiteral("130"), 20291231), 4);
    EXPECT_EQ(basic->GetCodeDigits(1, QStringLiteral("130"), 20300101), 6);
    EXPECT_EQ(basic->GetCodeDigits(1, QStringLiteral("130"), 19890331), 0);
    // As plain numbers these four lie inside the four-digit period and would give 4. They are no
    // days of the calendar (29 February in a common year, month 13, day 0, 32 April), so the
    // answer is 0.
    for (const qint32 notADay : {20230229, 20241301, 20240100, 20240432})
        EXPECT_EQ(basic->GetCodeDigits(1, QStringLiteral("130"), notADay), 0) << notADay;
    EXPECT_EQ(basic->GetCodeKind(1, QStringLiteral("160"), 20200101), 1);
    EXPECT_EQ(basic->GetOrganisationCodeLength(20200101), 3);
    qint32 start = 0, end = 0;
    // Asks for the period in which the code has four digits. With 0 digits, as below, the answer
    // spans the whole time from the first start to the last end.
    basic->GetCodePeriod(1, QStringLiteral("130"), 4, start, end);
    EXPECT_EQ(start, 19890401);
    EXPECT_EQ(end, 20300101);
    basic->GetCodePeriod(1, QStringLiteral("130"), 0, start, end);
    EXPECT_EQ(start, 19890401);
    EXPECT_EQ(end, 40001231);

    w.SetSetting(QStringLiteral("SysEarliestDate"), Variant(qint32(20190401)));
    w.SetSetting(QStringLiteral("SysReducedItemSet"), Variant(qint32(1)));
    auto info = m_factory->CreateSystemInfo()->GetSystemInfo();
    // Zeroed first, so the two values read from the raw block can only have been put there by
    // FillSystemInfo.
    QmxSchema::SystemInfoBlock block{};
    QmxSchema::FillSystemInfo(*info, block);
    EXPECT_EQ(QmxSchema::EarliestDate(block.data()), 20190401);
    EXPECT_EQ(QmxSchema::ReducedItemSet(block.data()), 1);
}

TEST_F(Lookups, ImagesAndUsageLog)
{
    auto images = m_factory->CreateImageStore();
    // The length is given because the fifth byte is a NUL; without it the array would end after
    // four bytes.
    QByteArray bytes("\x89PNG\0\1\2", 7);
    // Number 0 asks for a new image and returns the number it was given. Storing under that number
    // again, as below, replaces the image and keeps the number.
    const qint32 number = images->StoreImageData(0, Variant::fromBytes(bytes));
    EXPECT_GT(number, 0);
    Variant out;
    qint32 length = 0;
    images->LoadImageData(number, out, length);
    EXPECT_EQ(length, 7);
    EXPECT_EQ(out.toBytes(), bytes);
    EXPECT_EQ(images->StoreImageData(number, Variant::fromBytes("new")), number);
    // An unknown number is no error; the length of 0 tells the caller that there is no image.
    // Storing an empty value, on the other hand, throws.
    images->LoadImageData(9999, out, length);
    EXPECT_EQ(length, 0);
    EXPECT_THROW(images->StoreImageData(0, Variant()), ComError);

    m_factory->CreateUsageLog()->LogEvent(34, QStringLiteral("PC"), QStringLiteral("M7310"), 999, 0);
    // Waits for the entry to be written; without it the query below could run first and find no
    // row.
    m_factory->FlushUsageLog(); // written by the log's own thread
    AreaDatabase db(m_path, QStringLiteral("test"));
    Statement st = db.prepare("SELECT Event, ModuleName FROM UsageLog");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.int32(0), 34);
    EXPECT_EQ(st.text(1), QStringLiteral("M7310"));
}

TEST_F(Lookups, FactoryCanBeReplacedForAScope)
{
    // Inherits the constructors so that it opens the same area, counts the request and leaves the
    // real work to the base.
    struct Counting : SqliteComponentFactory
    {
        using SqliteComponentFactory::SqliteComponentFactory;
        std::unique_ptr<IUsageLog> CreateUsageLog() override
        {
            ++created;
            return SqliteComponentFactory::CreateUsageLog();
        }
        int created = 0;
    } counting(m_path);
    {
        // Makes counting the current factory until the closing brace. The log is asked for through
        // Current, so the count of 1 shows that the replacement was really used.
        ScopedComponentFactory scope(counting);
        ComponentFactory::Current().CreateUsageLog()->LogEvent(35,
                                                               QStringLiteral("PC"),
                                                               QStringLiteral("M7310"),
                                                               999,
                                                               0);
    }
    EXPECT_EQ(counting.created, 1);
    EXPECT_NE(&ComponentFactory::Current(), &counting);
}

} // namespace
