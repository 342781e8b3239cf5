/*
 * Checks the lists that MasterList hands out for the reference window: paging in both directions,
 * seeking by code or reading, finding one row, and filtering. A MasterList is loaded with a kind
 * and dates, given its filters, and only then asked for a reference list. Callers move through
 * that list by passing back a row they already hold, so no page numbers or offsets are involved.
 */
#include "referencefixture.h"

#include "suite/components/sqlitecomponents.h"
#include "suite/dialogs/qmxmaster2.h"

#include <QSet>

namespace {

class ReferenceList : public ReferenceTest
{
protected:
    std::shared_ptr<IReferenceList> employees(const QString &group = QStringLiteral("130"))
    {
        // The MasterList is local and gone when the caller uses the result, so the returned list
        // has to work without it.
        MasterList list(m_path, QStringLiteral("test"));
        list.load(74, Date, Date);
        list.addFilter(QStringLiteral("EmployeeGroupCode"), 0, Variant(group));
        return list.referenceList(0);
    }
    static QString field(const IReferenceList &list,
                         const IReferenceList::Row &row,
                         const QString &name)
    {
        // The values of a row stand in the order of Fields(), so the index of the name is also the
        // index of the value. An unknown name gives a marker instead of an empty string, which
        // keeps a wrong name from passing as an empty field.
        const auto fields = list.Fields();
        for (int i = 0; i < fields.size(); ++i) {
            if (fields.at(i).name == name)
                return row.at(i).toString();
        }
        return QStringLiteral("(missing)");
    }
};

TEST_F(ReferenceList, PagesWalkEveryRowOnceInCodeOrderBothWays)
{
    auto list = employees();
    ASSERT_FALSE(list->IsEmpty());
    QStringList forward;
    // An empty row means no starting point: the first page forward starts at the first code, and
    // the first page backward ends at the last.
    IReferenceList::Row from;
    for (;;) {
        const auto page = list->Page(IReferenceList::OrderCode, from, false, 64);
        for (const auto &row : page)
            forward.append(field(*list, row, QStringLiteral("EmployeeCode")));
        // A page shorter than asked for is the last one. With 450 rows, seven pages of 64 give 448
        // and the eighth gives 2, which ends the loop.
        if (page.size() < 64)
            break;
        // The next page starts after this row and does not repeat it; a repeat would make the list
        // longer than the set of distinct codes checked below.
        from = page.last();
    }
    ASSERT_EQ(forward.size(), Employees);
    EXPECT_EQ(QSet<QString>(forward.begin(), forward.end()).size(), Employees);
    EXPECT_EQ(forward.first(), code(1));
    EXPECT_EQ(forward.last(), code(Employees));

    QStringList backward;
    from.clear();
    for (;;) {
        const auto page = list->Page(IReferenceList::OrderCode, from, true, 50);
        // A backward page is still in ascending order. Prepending from its end keeps that order:
        // 450, 449 down to 401 ends up as 401 to 450 at the front. With 450 rows and pages of 50,
        // the ninth page is full, so an empty tenth one ends the loop.
        for (auto it = page.rbegin(); it != page.rend(); ++it)
            backward.prepend(field(*list, *it, QStringLiteral("EmployeeCode")));
        if (page.size() < 50)
            break;
        from = page.first();
    }
    EXPECT_EQ(backward, forward);
}

TEST_F(ReferenceList, SeekLandsOnTheCodeOrTheReading)
{
    auto list = employees();
    const auto byCode = list->Seek(IReferenceList::OrderCode, code(123), 5);
    ASSERT_EQ(byCode.size(), 5);
    EXPECT_EQ(field(*list, byCode.first(), QStringLiteral("EmployeeCode")), code(123));
    EXPECT_EQ(field(*list, byCode.at(1), QStringLiteral("EmployeeCode")), code(124));

    // Typed in hiragana, the readings are kept in katakana.
    const auto byReading = list->Seek(IReferenceList::OrderReading, QStringLiteral("さ"), 20);
    ASSERT_FALSE(byReading.isEmpty());
    QString previous;
    for (const auto &row : byReading) {
        const QString reading = field(*list, row, QStringLiteral("EmployeeLastKana"))
                                + field(*list, row, QStringLiteral("Employee1stKana"));
        EXPECT_GE(reading, QStringLiteral("サ"));
        EXPECT_GE(reading, previous);
        previous = reading;
    }
    EXPECT_TRUE(list->Seek(IReferenceList::OrderCode, QStringLiteral("999999"), 5).isEmpty());
}

TEST_F(ReferenceList, FindsByCodeAndByIdAndHonoursTheFilter)
{
    auto list = employees();
    const auto row = list->Find(2, Variant(code(42)));
    ASSERT_FALSE(row.isEmpty());
    // The id is taken from the row found by code (field 2) and used to search by id (field 3);
    // both ways must lead to the same employee.
    const QString id = field(*list, row, QStringLiteral("EmployeeOldID"));
    const auto again = list->Find(3, Variant(qint32(id.toInt())));
    EXPECT_EQ(field(*list, again, QStringLiteral("EmployeeCode")), code(42));
    // The quote must stay part of the value. If it reached the SQL as text, the OR would be true
    // for every row and Find would return one.
    EXPECT_TRUE(list->Find(2, Variant(QStringLiteral("000042' OR '1'='1"))).isEmpty());
    EXPECT_TRUE(employees(QStringLiteral("999"))->IsEmpty());
}

TEST_F(ReferenceList, AFilterOnAnUnknownFieldNamesNoSql)
{
    MasterList list(m_path, QStringLiteral("test"));
    list.load(74, Date, Date);
    list.addFilter(QStringLiteral("1=1; DROP TABLE Employee; --"), 0, Variant(QStringLiteral("x")));
    auto rows = list.referenceList(0);
    // The list still has rows, so the unknown field name neither fails the query nor narrows it to
    // nothing.
    EXPECT_FALSE(rows->IsEmpty());
    EXPECT_EQ(rows->Page(IReferenceList::OrderCode, {}, false, 10).size(), 10);
}

TEST_F(ReferenceList, OtherKindsPageToo)
{
    for (qint32 kind : {81, 88, 71, 53}) {
        MasterList list(m_path, QStringLiteral("test"));
        list.load(kind, 19890401, 40001231);
        auto rows = list.referenceList(Date);
        EXPECT_FALSE(rows->IsEmpty()) << kind;
        EXPECT_FALSE(rows->Page(IReferenceList::OrderCode, {}, false, 100).isEmpty()) << kind;
        // These kinds have no reading field, so code order is the one asked for here.
        EXPECT_TRUE(rows->ReadingField().isEmpty()) << kind;
    }
}

} // namespace
