/*
 * Steps through employees with NextCode and PreviousCode and compares the sequence of codes with
 * the one expected. The parameterised test takes its conditions, date and expected codes from a
 * table; all rows share the five employees registered in SetUp, so a change to one of them touches
 * many expectations. Two further tests, on areas of their own, cover stepping on from a deleted
 * code and the limits of a search by kana prefix.
 */
#include "componentfixture.h"

#include <functional>

namespace {

// One row of the table: what is asked, on which day, and which codes must come.
struct NavigationCase
{
    const char *name;
    // Applied on top of the default conditions, so a row names just the columns in which it
    // differs.
    std::function<void(Recordset &)> conditions;
    qint32 date;
    // In forward order; the backward walk is checked against the same list reversed.
    QStringList expected;
};

class Navigation
    : public ComponentTest
    , public ::testing::WithParamInterface<NavigationCase>
{
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        // The base may have skipped or failed, and its return alone does not stop this function.
        if (IsSkipped() || HasFatalFailure())
            return;
        MasterWriter w(m_path);
        // Code 050 sorts before the other organisations but hangs below m_other, whose code is
        // 200. This is what makes order by organisation code differ from order by hierarchy.
        m_sub = w.AddOrganisation(QStringLiteral("050"),
                                  QStringLiteral("支店"),
                                  QStringLiteral("支店"),
                                  m_other,
                                  19890401);
        // The values after the kana are organisation, post, gender, condition and telephone.
        // Names, posts and telephones are chosen so that each kind of order and filter gives its
        // own sequence.
        registerNew({QStringLiteral("0001"),
                     QStringLiteral("佐藤"),
                     QStringLiteral("サトウ"),
                     m_sales,
                     m_staff,
                     1,
                     1,
                     QStringLiteral("03-1111")},
                    20200101);
        registerNew({QStringLiteral("0002"),
                     QStringLiteral("青木"),
                     QStringLiteral("アオキ"),
                     m_dev,
                     m_chief,
                     2,
                     2,
                     QStringLiteral("06-2222")},
                    20200101);
        // Stored with condition 3, yet the search finds this employee by asking for 4; see the row
        // RetiredIsFour.
        registerNew({QStringLiteral("0003"),
                     QStringLiteral("鈴木"),
                     QStringLiteral("スズキ"),
                     m_other,
                     m_staff,
                     1,
                     3,
                     QStringLiteral("03-3333")},
                    20200101);
        // The telephone is made of the two wildcard characters. A search for % must find this
        // employee alone, and one for _ nobody, since the number does not begin with it.
        const qint32 moved = registerNew({QStringLiteral("0004"),
                                          QStringLiteral("伊藤"),
                                          QStringLiteral("イトウ"),
                                          m_sales,
                                          0,
                                          1,
                                          1,
                                          QStringLiteral("%_")},
                                         20200101);
        // From 20220101 the employee belongs to m_dev. The table asks on 20211231 and on 20220101
        // to catch the change on the exact day.
        registerUpdate(moved,
                       {QStringLiteral("0004"),
                        QStringLiteral("伊藤"),
                        QStringLiteral("イトウ"),
                        m_dev,
                        0,
                        1,
                        1,
                        QStringLiteral("%_")},
                       20220101,
                       20200101);
        // Like 0004 this one has no post, which puts both at the end when sorting by post.
        registerNew({QStringLiteral("0005"),
                     QStringLiteral("江藤"),
                     QStringLiteral("エトウ"),
                     m_sub,
                     0,
                     2,
                     1,
                     QStringLiteral("03-5555")},
                    20200101);
    }

    // Collects the codes one step at a time. An empty code starts before the first employee, or
    // behind the last when going backward, and each answer is handed in as the next starting
    // point. An empty recordset ends the walk.
    QStringList walk(const RecordsetPtr &cond, qint32 date, bool backward)
    {
        QStringList codes;
        QString code;
        // Five employees need six calls at most; the limit stops a walk that goes round in
        // circles, which then shows up as a wrong list.
        for (int guard = 0; guard < 20; ++guard) {
            auto rs = backward ? master()->PreviousCode(cond, code, date)
                               : master()->NextCode(cond, code, date);
            if (rs->isEmpty())
                break;
            code = rs->value(QStringLiteral("EmployeeCode")).toString();
            EXPECT_GT(rs->value(QStringLiteral("EmployeeOldID")).toInt32(), 0);
            codes.append(code);
        }
        return codes;
    }

    // Id of the organisation 050, used for employee 0005.
    qint32 m_sub = 0;
};

TEST_P(Navigation, StepsBothWaysInOrder)
{
    const NavigationCase &c = GetParam();
    auto cond = QmxSchema::CreateRecordset(QmxSchema::BuildFieldTable(QmxSchema::ConditionFields()));
    cond->addNew();
    cond->setValue(QStringLiteral("CoSoshikiCodeRoot"), Variant(QString()));
    // With -1 there is no grouping above the employee; the table uses 1 for hierarchy, 2 for
    // organisation code and 3 for post. CoOrderEmp then sorts within that, 1 by code and 2 by
    // kana.
    cond->setValue(QStringLiteral("CoOrderLevel1"), Variant(qint16(-1)));
    cond->setValue(QStringLiteral("CoOrderEmp"), Variant(qint16(1)));
    cond->setValue(QStringLiteral("CoDefaultEmp"), Variant(qint16(1)));
    // Runs after the defaults so that a row can override them, and before update, which completes
    // the record.
    c.conditions(*cond);
    cond->update();
    EXPECT_EQ(walk(cond, c.date, false), c.expected);
    QStringList reversed(c.expected.rbegin(), c.expected.rend());
    EXPECT_EQ(walk(cond, c.date, true), reversed);
    // An empty list has no first or last element to start from, so those rows end with the two
    // walks above.
    if (!c.expected.isEmpty()) {
        // Past either end there is nothing.
        EXPECT_TRUE(master()->NextCode(cond, c.expected.last(), c.date)->isEmpty());
        EXPECT_TRUE(master()->PreviousCode(cond, c.expected.first(), c.date)->isEmpty());
    }
}

// Keeps the pointer to the column name, not a copy; the callers pass literals, which live as long
// as the program. The value is copied into the function.
auto set(const char *column, Variant value)
{
    return [column, value](Recordset &rs) { rs.setValue(QString::fromLatin1(column), value); };
}

// Applies a first and then b, so b wins if both set the same column. Both are held by value, since
// they run long after the table has been built.
auto both(std::function<void(Recordset &)> a, std::function<void(Recordset &)> b)
{
    return [a, b](Recordset &rs) {
        a(rs);
        b(rs);
    };
}

// The five employees in code order, which is what a walk without further conditions gives.
const QStringList All = {QStringLiteral("0001"),
                         QStringLiteral("0002"),
                         QStringLiteral("0003"),
                         QStringLiteral("0004"),
                         QStringLiteral("0005")};

// Most rows are asked on 20210601, before 0004 moves. By organisation code 050 comes first, so
// 0005 leads; by hierarchy it follows its parent 200 and comes last. The kana run アオキ, イトウ, エトウ,
// サトウ, スズキ, hence 0002, 0004, 0005, 0001, 0003. CodeRange starts from a bare 2, which counts as
// 0002: compared as it stands it would sort after 0003 and find nothing. The last row asks for the
// day before the first employee starts.
INSTANTIATE_TEST_SUITE_P(
    Table,
    Navigation,
    ::testing::Values(
        NavigationCase{"ByCode", [](Recordset &) {}, 20210601, All},
        NavigationCase{"ByKana",
                       set("CoOrderEmp", Variant(qint16(2))),
                       20210601,
                       {"0002", "0004", "0005", "0001", "0003"}},
        NavigationCase{"ByOrganisationCode",
                       set("CoOrderLevel1", Variant(qint16(2))),
                       20210601,
                       {"0005", "0001", "0004", "0002", "0003"}},
        NavigationCase{"ByOrganisationCodeAfterMove",
                       set("CoOrderLevel1", Variant(qint16(2))),
                       20220601,
                       {"0005", "0001", "0002", "0004", "0003"}},
        NavigationCase{"ByHierarchy",
                       set("CoOrderLevel1", Variant(qint16(1))),
                       20210601,
                       {"0001", "0004", "0002", "0003", "0005"}},
        NavigationCase{"ByHierarchyThenKana",
                       both(set("CoOrderLevel1", Variant(qint16(1))),
                            set("CoOrderEmp", Variant(qint16(2)))),
                       20210601,
                       {"0004", "0001", "0002", "0003", "0005"}},
        NavigationCase{"ByPostCode",
                       set("CoOrderLevel1", Variant(qint16(3))),
                       20210601,
                       {"0002", "0001", "0003", "0004", "0005"}},
        NavigationCase{"OrganisationBeforeMove",
                       both(set("CoSoshikiCodeFrom", Variant("110")),
                            set("CoSoshikiCodeTo", Variant("110"))),
                       20211231,
                       {"0001", "0004"}},
        NavigationCase{"OrganisationAfterMove",
                       both(set("CoSoshikiCodeFrom", Variant("110")),
                            set("CoSoshikiCodeTo", Variant("110"))),
                       20220101,
                       {"0001"}},
        NavigationCase{"OrganisationRoot",
                       set("CoSoshikiCodeRoot", Variant("100")),
                       20210601,
                       {"0001", "0002", "0004"}},
        NavigationCase{"RootGroupedByOrganisation",
                       both(set("CoSoshikiCodeRoot", Variant("200")),
                            set("CoOrderLevel1", Variant(qint16(2)))),
                       20210601,
                       {"0005", "0003"}},
        NavigationCase{"PostRange",
                       both(set("CoPostCodeFrom", Variant("02")),
                            set("CoPostCodeTo", Variant("02"))),
                       20210601,
                       {"0001", "0003"}},
        NavigationCase{"CodeRange",
                       both(set("CoEmployeeCodeFrom", Variant("2")),
                            set("CoEmployeeCodeTo", Variant("0003"))),
                       20210601,
                       {"0002", "0003"}},
        NavigationCase{"FamilyNamePrefix", set("CoEmpFamilyName", Variant("佐")), 20210601, {"0001"}},
        NavigationCase{"FamilyKanaPrefix",
                       set("CoEmpFamilyKana", Variant("イト")),
                       20210601,
                       {"0004"}},
        NavigationCase{"Gender", set("CoEmpGender", Variant(qint16(2))), 20210601, {"0002", "0005"}},
        NavigationCase{"NoGender", set("CoEmpGender", Variant(qint16(-1))), 20210601, All},
        NavigationCase{"RetiredIsFour",
                       set("CoEmpCondition", Variant(qint16(4))),
                       20210601,
                       {"0003"}},
        NavigationCase{"OnLeave", set("CoEmpCondition", Variant(qint16(2))), 20210601, {"0002"}},
        NavigationCase{"TelPrefix", set("CoTel", Variant("03-")), 20210601, {"0001", "0003", "0005"}},
        NavigationCase{"PercentIsLiteral", set("CoTel", Variant("%")), 20210601, {"0004"}},
        NavigationCase{"UnderscoreIsLiteral", set("CoTel", Variant("_")), 20210601, QStringList{}},
        NavigationCase{"UnknownOrganisation",
                       set("CoSoshikiCodeFrom", Variant("999")),
                       20210601,
                       QStringList{}},
        NavigationCase{"BeforeAnyPeriod", [](Recordset &) {}, 20191231, QStringList{}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ComponentTest, StepsFromADeletedCodeByItsPlace)
{
    registerNew({QStringLiteral("0001"), QStringLiteral("甲")}, 20200101);
    const qint32 b = registerNew({QStringLiteral("0002"), QStringLiteral("乙")}, 20200101);
    registerNew({QStringLiteral("0003"), QStringLiteral("丙")}, 20200101);
    master()->DeleteEmployee(b, 20200101, QStringLiteral("PC"), QStringLiteral("M7310"), 999);
    // No conditions are given, and 0002 no longer has a row to start from. The step must go by
    // where the code would stand, between 0001 and 0003.
    auto next = master()->NextCode(nullptr, QStringLiteral("0002"), 20210101);
    ASSERT_FALSE(next->isEmpty());
    EXPECT_EQ(next->value(QStringLiteral("EmployeeCode")).toString(), QStringLiteral("0003"));
}

// The kana prefix becomes a range of the kana index; every reading that begins with the
// prefix lies inside it, whatever code units follow (the highest ones included).
TEST_F(ComponentTest, KanaOrderFindsEveryReadingThatBeginsWithThePrefix)
{
    const QString prefix = QStringLiteral("イト");
    // U+FFFF is the highest code unit there is, so an upper limit formed by adding one such unit
    // to the prefix and leaving it out would lose this reading.
    registerNew({QStringLiteral("0001"), QStringLiteral("甲"), prefix + QChar(0xFFFF)}, 20200101);
    registerNew({QStringLiteral("0002"), QStringLiteral("乙"), prefix + QStringLiteral("ウ")},
                20200101);
    // Sorts after the prefix followed by a single U+FFFF, so even a limit that includes that text
    // would be too low.
    registerNew({QStringLiteral("0003"),
                 QStringLiteral("丙"),
                 prefix + QChar(0xFFFF) + QStringLiteral("ア")},
                20200101);
    registerNew({QStringLiteral("0004"), QStringLiteral("丁"), prefix + QStringLiteral("😀")},
                20200101);
    // ド is the code unit right after ト, so this reading lies just behind the range and must stay
    // out of every result.
    registerNew({QStringLiteral("0005"), QStringLiteral("戊"), QStringLiteral("イド")}, 20200101);
    // The same stepping as in the fixture above, but with the prefix condition fixed and the order
    // within it as a parameter: 1 by code, 2 by kana.
    auto walk = [&](qint16 order, bool backward) {
        auto cond = QmxSchema::CreateRecordset(
            QmxSchema::BuildFieldTable(QmxSchema::ConditionFields()));
        cond->addNew();
        cond->setValue(QStringLiteral("CoEmpFamilyKana"), Variant(prefix));
        cond->setValue(QStringLiteral("CoOrderLevel1"), Variant(qint16(-1)));
        cond->setValue(QStringLiteral("CoOrderEmp"), Variant(order));
        cond->update();
        QStringList codes;
        QString code;
        // Four matches take five calls, so ten leave room while still ending a walk that does not
        // advance.
        for (int guard = 0; guard < 10; ++guard) {
            auto rs = backward ? master()->PreviousCode(cond, code, 20210101)
                               : master()->NextCode(cond, code, 20210101);
            if (rs->isEmpty())
                break;
            code = rs->value(QStringLiteral("EmployeeCode")).toString();
            codes.append(code);
        }
        return codes;
    };
    const QStringList byCode = {"0001", "0002", "0003", "0004"};
    EXPECT_EQ(walk(1, false), byCode);
    // Kana order is code-unit order: ウ, then the surrogate pair, then U+FFFF (and more).
    const QStringList byKana = {"0002", "0004", "0001", "0003"};
    // The emoji begins with the unit D83D, below FFFF, so 0004 comes before 0001. Sorted by UTF-8
    // bytes it would come last, since its first byte F0 is above EF. 0001 precedes 0003 because
    // its reading is the beginning of the other.
    EXPECT_EQ(walk(2, false), byKana);
    // Going backward uses the other end of the range, so the highest readings have to be found
    // from there as well.
    EXPECT_EQ(walk(2, true), QStringList(byKana.rbegin(), byKana.rend()));
}

} // namespace
