/*
 * Checks how an employee's history is kept as a chain of periods, each running from its start up
 * to, but not including, its end. The tests register employees, then change, end or recode them
 * from a given date, and read the result back by period, by name on a date and by code. The key
 * returned at registration follows the person through all periods, and changes carry the update
 * time that was read, so that one based on old data is refused. Further tests cover photos shared
 * between periods and the date from which a code is free.
 */
#include "componentfixture.h"

#include "suite/schema/comerror.h"
#include "tests/common/screenregistration.h"

namespace {

using Periods = QList<std::pair<qint32, qint32>>;
constexpr qint32 Open = OpenEnd;

// One change to a history of two periods. The periods are the whole expected chain as start and
// end pairs, and namesAt samples single days; "(none)" is the answer for a day outside the
// history.
struct HistoryCase
{
    const char *name;
    qint32 start;
    bool refused;
    Periods periods;
    QList<std::pair<qint32, const char *>> namesAt;
};

// The parameter comes in through WithParamInterface because ComponentTest is already a test class;
// TestWithParam would bring in the test base a second time.
class HistoryRules
    : public ComponentTest
    , public ::testing::WithParamInterface<HistoryCase>
{};

// Employee 0001: "初版" from 20200101, "二版" from 20210101.
TEST_P(HistoryRules, UpdateAtStartDate)
{
    const HistoryCase &c = GetParam();
    const qint32 key = registerNew({QStringLiteral("0001"),
                                    QStringLiteral("初版"),
                                    QStringLiteral("ショハン")},
                                   20200101);
    registerUpdate(key,
                   {QStringLiteral("0001"), QStringLiteral("二版"), QStringLiteral("ニハン")},
                   20210101,
                   20200101);
    const Person changed{QStringLiteral("0001"), QStringLiteral("新"), QStringLiteral("シン")};
    if (c.refused) {
        try {
            registerUpdate(key, changed, c.start, 20210101);
            ADD_FAILURE() << "no refusal";
        } catch (const ComError &e) {
            EXPECT_FALSE(e.description().isEmpty());
        }
    } else {
        registerUpdate(key, changed, c.start, 20210101);
    }
    // These checks also run after a refusal, where the expected chain is the one set up above: a
    // refused change must leave nothing half written.
    EXPECT_EQ(periodsOf(key), c.periods);
    for (const auto &[date, name] : c.namesAt)
        EXPECT_EQ(nameAt(key, date), QString::fromUtf8(name)) << date;
}

// A start equal to that of a period changes it in place, so the chain keeps its two periods. A
// start inside a period splits it: with 20200701 the first period now ends there, the new one runs
// on to 20210101, and the name set for 2021 stays. In the last period the split-off part stays
// open, so even 40001230 gives the new name. A start before the first period is refused, and so is
// 20210231, a day the calendar lacks.
INSTANTIATE_TEST_SUITE_P(
    Table,
    HistoryRules,
    ::testing::Values(
        HistoryCase{"BeforeFirst",
                    20190101,
                    true,
                    {{20200101, 20210101}, {20210101, Open}},
                    {{20190101, "(none)"}, {20200101, "初版"}}},
        HistoryCase{"AtFirstStart",
                    20200101,
                    false,
                    {{20200101, 20210101}, {20210101, Open}},
                    {{20200101, "新"}, {20210101, "二版"}}},
        HistoryCase{"AtLaterStart",
                    20210101,
                    false,
                    {{20200101, 20210101}, {20210101, Open}},
                    {{20201231, "初版"}, {20210101, "新"}}},
        HistoryCase{"InsideWithFuturePeriod",
                    20200701,
                    false,
                    {{20200101, 20200701}, {20200701, 20210101}, {20210101, Open}},
                    {{20200630, "初版"}, {20200701, "新"}, {20210101, "二版"}}},
        HistoryCase{"InsideLast",
                    20220101,
                    false,
                    {{20200101, 20210101}, {20210101, 20220101}, {20220101, Open}},
                    {{20211231, "二版"}, {20220101, "新"}, {40001230, "新"}}},
        HistoryCase{"NotADate", 20210231, true, {{20200101, 20210101}, {20210101, Open}}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ComponentTest, DateOnAPeriodEndBelongsToTheNextPeriod)
{
    const qint32 key = registerNew({QStringLiteral("0001"), QStringLiteral("初版")}, 20200101);
    registerUpdate(key, {QStringLiteral("0001"), QStringLiteral("二版")}, 20210101, 20200101);
    EXPECT_EQ(nameAt(key, 20201231), QStringLiteral("初版"));
    EXPECT_EQ(nameAt(key, 20210101), QStringLiteral("二版"));
    // The search by code has to follow the same rule as the reading by key. On the boundary day it
    // must find the person through the second period.
    auto found = master()->FindCode(4, 0, QStringLiteral("0001"), 20210101);
    ASSERT_FALSE(found->isEmpty());
    EXPECT_EQ(found->value(QStringLiteral("EmployeeOldID")).toInt32(), key);
}

TEST_F(ComponentTest, EndedEmployeeContinuesOnlyFromItsEnd)
{
    const qint32 key = registerNew({QStringLiteral("0001"), QStringLiteral("初版")}, 20200101);
    // An end date after the first start closes the history there and keeps it, unlike an end at
    // the first start, which removes the employee.
    master()->DeleteEmployee(key, 20220101, QStringLiteral("PC"), QStringLiteral("M7310"), 999);
    EXPECT_EQ(periodsOf(key), (Periods{{20200101, 20220101}}));
    // The end is exclusive, so the code no longer leads to anyone on the very day of the end.
    EXPECT_TRUE(master()->FindCode(4, 0, QStringLiteral("0001"), 20220101)->isEmpty());
    // A later start would leave a gap.
    EXPECT_THROW(registerUpdate(key,
                                {QStringLiteral("0001"), QStringLiteral("再")},
                                20230101,
                                20200101),
                 ComError);
    // Starting exactly on the old end joins the two periods without a gap. The ended period keeps
    // its end, and the new one is open again.
    registerUpdate(key, {QStringLiteral("0001"), QStringLiteral("再")}, 20220101, 20200101);
    EXPECT_EQ(periodsOf(key), (Periods{{20200101, 20220101}, {20220101, Open}}));
    EXPECT_EQ(nameAt(key, 20220101), QStringLiteral("再"));
}

TEST_F(ComponentTest, DeleteAtFirstStartRemovesTheEmployee)
{
    const qint32 key = registerNew({QStringLiteral("0001"), QStringLiteral("初版")}, 20200101);
    registerUpdate(key, {QStringLiteral("0001"), QStringLiteral("二版")}, 20210101, 20200101);
    // Ending on the first day would leave a period of no length. The employee goes altogether,
    // together with the period from 20210101 that lies after the date.
    master()->DeleteEmployee(key, 20200101, QStringLiteral("PC"), QStringLiteral("M7310"), 999);
    EXPECT_TRUE(periodsOf(key).isEmpty());
    Variant from;
    // Any answer but 0 means the code may be used, so the removal must also have freed the code
    // from its first day.
    EXPECT_NE(master()->CheckEntryCode(QStringLiteral("0001"), 20200101, from), 0);
}

TEST_F(ComponentTest, NewPhotoInAHistoryRegistrationKeepsTheEarlierPeriodsPhoto)
{
    auto images = m_factory->CreateImageStore();
    const QByteArray oldPhoto("old photo");
    // Passing number 0 stores a picture that has none yet; the number returned is what the
    // employee record then refers to.
    const qint32 first = images->StoreImageData(0, Variant::fromBytes(oldPhoto));
    // Registers a new employee when key is 0 and returns the key assigned; otherwise it changes
    // the employee from start on. The picture number is set by hand, because that reference is
    // what the test is about.
    auto register_ = [&](qint32 key, qint32 image, qint32 start, qint32 readDate) {
        auto emp = QmxSchema::CreateEmployeeRecordset();
        auto partner = QmxSchema::CreatePartnerRecordset();
        auto contact = QmxSchema::CreateContactRecordset();
        fill(emp, partner, contact, {QStringLiteral("0001"), QStringLiteral("甲")});
        emp->setValue(QStringLiteral("EmployeeImgID1"), Variant(image));
        const EmployeeRegistration registration = screenRegistration(emp, partner, start, contact);
        Variant result;
        if (key == 0) {
            master()->RegisterNewEmployee(registration, result);
            return result.toInt32();
        }
        emp->setValue(QStringLiteral("EmployeeOldID"), Variant(key));
        // The update time is read from the period valid on readDate just before the change, as an
        // outdated one would be refused.
        emp->setValue(QStringLiteral("EmployeeUpdateTime"),
                      master()
                          ->ReadVersion(key, readDate)
                          ->value(QStringLiteral("EmployeeUpdateTime")));
        master()->RegisterEmployeeUpdate(registration, result);
        return key;
    };
    const qint32 key = register_(0, first, 20200101, 0);
    // The document stores a newly attached photo under the number read with the period.
    const qint32 second = images->StoreImageData(first, Variant::fromBytes("new photo"));
    // The store may answer with a number of its own or with 0 or less, in which case the first
    // number stays in use. The test accepts both, since it judges only the bytes read back later.
    register_(key, second > 0 ? second : first, 20210101, 20200101);

    // Goes the way a reader would, from the date to the period, from there to the picture number
    // and on to the bytes. It thus notices a picture overwritten under an unchanged number.
    auto photoAt = [&](qint32 date) {
        const qint32 number
            = master()->ReadVersion(key, date)->value(QStringLiteral("EmployeeImgID1")).toInt32();
        Variant bytes;
        qint32 length = 0;
        images->LoadImageData(number, bytes, length);
        return bytes.toBytes();
    };
    // Both periods could point to the same picture. If the new photo simply replaced the bytes
    // under the first number, this older period would show it too.
    EXPECT_EQ(photoAt(20200101), oldPhoto);
    EXPECT_EQ(photoAt(20210101), QByteArray("new photo"));
}

TEST_F(ComponentTest, DeleteWithAnInvalidDateIsRefusedAndKeepsTheEmployee)
{
    const qint32 key = registerNew({QStringLiteral("0001"), QStringLiteral("初版")}, 20200101);
    registerUpdate(key, {QStringLiteral("0001"), QStringLiteral("二版")}, 20210101, 20200101);
    // Compared as plain numbers, 0 and -1 lie before the first start, where a deletion could take
    // the whole employee. 20200231 falls between the two starts and 99999999 after both, yet
    // neither is a day of the calendar.
    for (qint32 date : {0, -1, 20200231, 99999999}) {
        EXPECT_THROW(master()->DeleteEmployee(key,
                                              date,
                                              QStringLiteral("PC"),
                                              QStringLiteral("M7310"),
                                              999),
                     ComError)
            << date;
        // Checked after every date and not once at the end, so that a failure names the date that
        // did the damage.
        EXPECT_EQ(periodsOf(key), (Periods{{20200101, 20210101}, {20210101, Open}})) << date;
    }
}

TEST_F(ComponentTest, StaleUpdateTimeIsRefused)
{
    const qint32 key = registerNew({QStringLiteral("0001"), QStringLiteral("初版")}, 20200101);
    auto old = master()->ReadVersion(key, 20200101);
    // Taken before the other change below, this is the time a second user would still have on the
    // screen.
    const Variant readTime = old->value(QStringLiteral("EmployeeUpdateTime"));
    // Plays the other user: it changes the same period in place, which leaves readTime out of
    // date.
    registerUpdate(key, {QStringLiteral("0001"), QStringLiteral("他者")}, 20200101, 20200101);
    auto emp = QmxSchema::CreateEmployeeRecordset();
    auto partner = QmxSchema::CreatePartnerRecordset();
    auto contact = QmxSchema::CreateContactRecordset();
    fill(emp, partner, contact, {QStringLiteral("0001"), QStringLiteral("古い")});
    emp->setValue(QStringLiteral("EmployeeOldID"), Variant(key));
    // The record is filled by hand so that it can carry the outdated time along with an otherwise
    // valid key.
    emp->setValue(QStringLiteral("EmployeeUpdateTime"), readTime);
    Variant result;
    try {
        master()->RegisterEmployeeUpdate(screenRegistration(emp, partner, 20200101, contact),
                                         result);
        ADD_FAILURE() << "stale update accepted";
    } catch (const ComError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("他の処理で変更されています")));
    }
    // Changing the code is a separate way into the same data and needs the same check. The date 0
    // is not what is tested here; the outdated time is.
    EXPECT_THROW(master()->ChangeEmployeeCode(key,
                                              QStringLiteral("0009"),
                                              0,
                                              QStringLiteral("PC"),
                                              QStringLiteral("M7310"),
                                              999,
                                              readTime),
                 ComError);
    // After both refusals the other user's name still stands, so neither attempt wrote anything.
    EXPECT_EQ(nameAt(key, 20200101), QStringLiteral("他者"));
}

TEST_F(ComponentTest, ChangeCodeWholeOrFromADate)
{
    const qint32 key = registerNew({QStringLiteral("0001"), QStringLiteral("初版")}, 20200101);
    // Read anew for each call, because every change gives the record a new update time and one
    // kept from before would be refused.
    auto time = [&] {
        return master()->ReadVersion(key, 20200101)->value(QStringLiteral("EmployeeUpdateTime"));
    };
    // The date is the start of the only period, so the code changes in place. No period is added,
    // and the result is 0.
    EXPECT_EQ(master()->ChangeEmployeeCode(key,
                                           QStringLiteral("0002"),
                                           20200101,
                                           QStringLiteral("PC"),
                                           QStringLiteral("M7310"),
                                           999,
                                           time()),
              0);
    EXPECT_EQ(master()->FindCode(4, 0, QStringLiteral("0002"), 20200101)->recordCount(), 1);
    // This date lies inside the open period, which is split at 20220101. The result is the number
    // of the new period's own record.
    const qint32 id = master()->ChangeEmployeeCode(key,
                                                   QStringLiteral("0003"),
                                                   20220101,
                                                   QStringLiteral("PC"),
                                                   QStringLiteral("M7310"),
                                                   999,
                                                   time());
    EXPECT_GT(id, 0);
    EXPECT_EQ(periodsOf(key), (Periods{{20200101, 20220101}, {20220101, Open}}));
    // Two numbers are in play: the key stays the same for the person, while EmployeeID differs
    // from period to period and here has to match the number returned.
    EXPECT_EQ(master()->ReadVersion(key, 20220101)->value(QStringLiteral("EmployeeID")).toInt32(),
              id);
    EXPECT_EQ(nameAt(key, 20220101), QStringLiteral("初版"));
    // The old code stays valid through 20211231, the last day before the split, and the new one
    // takes over on the following day. No day has both codes or neither.
    EXPECT_EQ(master()->FindCode(4, 0, QStringLiteral("0002"), 20211231)->recordCount(), 1);
    EXPECT_TRUE(master()->FindCode(4, 0, QStringLiteral("0002"), 20220101)->isEmpty());
    EXPECT_EQ(master()->FindCode(4, 0, QStringLiteral("0003"), 20220101)->recordCount(), 1);
}

// One question and its answer: whether the code is free on refDate, and the date from which it is.
// A date of 0 means that it never becomes free.
struct FreeCase
{
    const char *name;
    QString code;
    qint32 refDate;
    qint16 result;
    qint32 date;
};

class CheckEntryCode
    : public ComponentTest
    , public ::testing::WithParamInterface<FreeCase>
{};

// 0001 held from 20200101 and ended on 20250101; 0002 held open; 6 digits allowed from 20300101.
TEST_P(CheckEntryCode, AnswersTheFreeFromDate)
{
    const FreeCase &c = GetParam();
    const qint32 a = registerNew({QStringLiteral("0001"), QStringLiteral("甲")}, 20200101);
    master()->DeleteEmployee(a, 20250101, QStringLiteral("PC"), QStringLiteral("M7310"), 999);
    registerNew({QStringLiteral("0002"), QStringLiteral("乙")}, 20200101);
    Variant date;
    // Only zero or not zero is compared, so the table's 1 stands for any answer that says free.
    EXPECT_EQ(master()->CheckEntryCode(c.code, c.refDate, date) != 0, c.result != 0);
    EXPECT_EQ(date.toInt32(), c.date);
    Variant start;
    // CheckStartCode must give the very same result for the same question, here compared exactly
    // and not just as free or held.
    EXPECT_EQ(master()->CheckStartCode(c.code, c.refDate, start),
              master()->CheckEntryCode(c.code, c.refDate, date));
}

// A code counts as held even when the holder starts later: 0001 asked for 20190101 is refused
// until 20250101, although nobody has it in 2019. On 20250101 itself it is free, as the end is
// exclusive. Five digits are too long until the setting of 20300101 allows six, so that date is
// the answer; the longest code exceeds even six and gets 0.
INSTANTIATE_TEST_SUITE_P(
    Table,
    CheckEntryCode,
    ::testing::Values(
        FreeCase{"FreeCode", QStringLiteral("0003"), 20210101, 1, 20210101},
        FreeCase{"HeldUntilEnd", QStringLiteral("0001"), 20210101, 0, 20250101},
        FreeCase{"HeldLaterCountsToo", QStringLiteral("0001"), 20190101, 0, 20250101},
        FreeCase{"FreeAfterEnd", QStringLiteral("0001"), 20250101, 1, 20250101},
        FreeCase{"NeverFree", QStringLiteral("0002"), 20210101, 0, 0},
        FreeCase{"TooLongUntilSettingsAllow", QStringLiteral("00005"), 20210101, 0, 20300101},
        FreeCase{"TooLongEver", QStringLiteral("00000000000005"), 20210101, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ComponentTest, RegisteringAHeldCodeIsRefused)
{
    registerNew({QStringLiteral("0001"), QStringLiteral("甲")}, 20200101);
    try {
        // The new start lies before the existing one, so on 20190101 itself the code is unused. It
        // is refused all the same, because an open period would run into the one from 20200101.
        registerNew({QStringLiteral("0001"), QStringLiteral("乙")}, 20190101);
        ADD_FAILURE() << "duplicate accepted";
    } catch (const ComError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("0001")));
    }
}

} // namespace
