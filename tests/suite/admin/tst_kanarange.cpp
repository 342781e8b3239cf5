// Stepping in kana order under a surname-reading condition from every place: before,
// inside and after the matching readings, both ways.
#include "tests/suite/components/componentfixture.h"

namespace {

// One step: the code to start from, the direction and the code expected. An empty `from` starts
// outside the list, so a forward step gives the first match (0003) and a backward step gives the
// last (0001).
struct KanaStep
{
    const char *from;
    bool backward;
    const char *expected; // "" = nothing
};

class KanaRangeStep
    : public ComponentTest
    , public ::testing::WithParamInterface<KanaStep>
{};

TEST_P(KanaRangeStep, FindsTheNeighbourWithinTheReadings)
{
    const KanaStep &c = GetParam();
    // The codes run in a different order from the readings, so a step by code would give other
    // answers. After 0003 the next match is 0005 and then 0001.
    const QList<std::pair<const char *, const char16_t *>> people = {{"0001", u"サトウ"},
                                                                     {"0002", u"アオキ"},
                                                                     {"0003", u"サイトウ"},
                                                                     {"0004", u"スズキ"},
                                                                     {"0005", u"ササキ"},
                                                                     {"0006", u"カトウ"}};
    // Everyone is registered from 20200101, so all six are in force on 20210101, the date the
    // steps ask about.
    for (const auto &p : people)
        registerNew({QString::fromLatin1(p.first),
                     QStringLiteral("社員"),
                     QString::fromUtf16(p.second),
                     m_sales},
                    20200101);
    auto cond = QmxSchema::CreateRecordset(QmxSchema::BuildFieldTable(QmxSchema::ConditionFields()));
    cond->addNew();
    cond->setValue(QStringLiteral("CoOrderLevel1"), Variant(qint16(-1)));
    cond->setValue(QStringLiteral("CoOrderEmp"), Variant(qint16(2)));
    // サ selects サイトウ, ササキ and サトウ by the start of the reading. スズキ, アオキ and カトウ fall outside, yet
    // their codes are still valid places to step from: forwards from 0006 gives 0003, and
    // backwards from 0004 gives 0001.
    cond->setValue(QStringLiteral("CoEmpFamilyKana"), Variant(QStringLiteral("サ")));
    cond->update();
    const QString from = QString::fromLatin1(c.from);
    const RecordsetPtr rs = c.backward ? master()->PreviousCode(cond, from, 20210101)
                                       : master()->NextCode(cond, from, 20210101);
    // A step past the last match returns an empty recordset, not a null pointer or a wrap to the
    // other end. It is turned into an empty string here to compare with "".
    EXPECT_EQ(rs->isEmpty() ? QString() : rs->value(QStringLiteral("EmployeeCode")).toString(),
              QString::fromLatin1(c.expected));
}

// Kana order: アオキ 0002, カトウ 0006, サイトウ 0003, ササキ 0005, サトウ 0001, スズキ 0004.
INSTANTIATE_TEST_SUITE_P(Cases,
                         KanaRangeStep,
                         ::testing::Values(KanaStep{"", false, "0003"},
                                           KanaStep{"0002", false, "0003"},
                                           KanaStep{"0006", false, "0003"},
                                           KanaStep{"0003", false, "0005"},
                                           KanaStep{"0005", false, "0001"},
                                           KanaStep{"0001", false, ""},
                                           KanaStep{"0004", false, ""},
                                           KanaStep{"", true, "0001"},
                                           KanaStep{"0004", true, "0001"},
                                           KanaStep{"0001", true, "0005"},
                                           KanaStep{"0003", true, ""},
                                           KanaStep{"0002", true, ""}));

} // namespace
