// A data area whose history was written before an entry's lines moved into its own row: opened
// by this program, every entry reads as it did, on the file and on a server.
#include "componentfixture.h"

#include "suite/components/areadatabase.h"
#include "tests/common/olderareas.h"

namespace {

// Everything a reader gets, one text to compare.
QString dump(const QList<ChangeEntry> &entries)
{
    // Each entry gives one line and each of its change lines an indented one below it, so a
    // difference in id, order, text or number of lines makes the two texts differ. No entries give
    // an empty text.
    QStringList out;
    for (const ChangeEntry &e : entries) {
        // The last four texts go in through a single arg call, which fills its places in one pass:
        // a percent sign and digit inside one of them is not taken for a place still to fill.
        out.append(QStringLiteral("%1 %2 %3 %4 %5 %6@%7 %8")
                       .arg(e.id)
                       .arg(e.employeeKey)
                       .arg(e.code)
                       .arg(e.periodStart)
                       .arg(e.operation, e.who, e.place, e.when));
        for (const ChangeLine &l : e.lines)
            out.append(
                QStringLiteral("  %1|%2|%3|%4").arg(l.column, l.label, l.oldValue, l.newValue));
    }
    return out.join(QLatin1Char('\n'));
}

// Builds a history with the present program and adds entries by plain SQL in the older layout. The
// tables can differ from what the components expect in between, so components and direct
// statements take turns on the area.
class HistoryMigration : public ComponentTest
{
protected:
    // Goes through whatever m_factory holds at the moment, so the same call serves before the area
    // is set back and after the new factory has been made.
    QList<ChangeEntry> read(const QString &code)
    {
        return m_factory->CreateChangeHistory()->ReadByCode(code);
    }

    // ChangeEmployeeCode takes this value as its last argument. It has to be read after the update
    // before it, so that it is the stamp of the version as it stands.
    Variant updateTime(qint32 key)
    {
        return master()->ReadVersion(key, 20200101)->value(QStringLiteral("EmployeeUpdateTime"));
    }

    // 0001 registered, renamed and given the code 0002; a second 0001 registered and deleted,
    // so that its code is found through its entries only.
    qint32 writeHistory()
    {
        const qint32 first = registerNew({QStringLiteral("0001"), QStringLiteral("甲")}, 20200101);
        registerUpdate(first,
                       {QStringLiteral("0001"), QStringLiteral("乙"), QStringLiteral("おつ")},
                       20200101,
                       20200101);
        master()->ChangeEmployeeCode(first,
                                     QStringLiteral("0002"),
                                     20200101,
                                     QStringLiteral("PC"),
                                     QStringLiteral("M7310"),
                                     999,
                                     updateTime(first));
        // The first employee has moved to 0002 by now, which leaves 0001 free to be given out a
        // second time.
        const qint32 second = registerNew({QStringLiteral("0001"), QStringLiteral("丙")}, 20200101);
        master()->DeleteEmployee(second,
                                 20200101,
                                 QStringLiteral("PC"),
                                 QStringLiteral("M7310"),
                                 999);
        // Only the first employee still exists; the caller hangs the older entries and the closing
        // update on this key.
        return first;
    }

    // An entry as the earlier program wrote it.
    static ChangeEntry addOlderEntry(AreaDatabase &db, qint32 key, const QList<ChangeLine> &lines)
    {
        // The id stays 0 until the insert has given the real one. The code is 0002 because that is
        // what the employee bears after writeHistory.
        ChangeEntry e{0,
                      key,
                      QStringLiteral("0002"),
                      20200101,
                      QStringLiteral("更新"),
                      QStringLiteral("clerk"),
                      QStringLiteral("desk"),
                      QStringLiteral("2026-12-31 10:00:00"),
                      lines};
        db.prepare("INSERT INTO ChangeEntry (EmployeeOldID, EmployeeCode, PeriodStart, Operation,"
                   " Who, Place, ChangedAt) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
            .bind(1, key)
            .bind(2, e.code)
            .bind(3, e.periodStart)
            .bind(4, e.operation)
            .bind(5, e.who)
            .bind(6, e.place)
            .bind(7, e.when)
            .run();
        // Read before the lines are inserted, since a further insert could change what the
        // connection reports as its last id.
        e.id = db.lastInsertId();
        int n = 0;
        // Lines are numbered from 1 in the order of the list, and an empty list writes no
        // ChangeLine row at all.
        for (const ChangeLine &l : e.lines) {
            db.prepare("INSERT INTO ChangeLine (EntryID, LineNo, ColumnName, Label, OldValue,"
                       " NewValue) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
                .bind(1, e.id)
                .bind(2, ++n)
                .bind(3, l.column)
                .bind(4, l.label)
                .bind(5, l.oldValue)
                .bind(6, l.newValue)
                .run();
        }
        return e;
    }
};

TEST_F(HistoryMigration, EveryEntryReadsAsBeforeOnceTheAreaIsOpened)
{
    const qint32 key = writeHistory();
    // Both lists are read while the area is still in its present form; they are the expectation
    // for everything read after the change of layout.
    QList<ChangeEntry> former = read(QStringLiteral("0001"));
    QList<ChangeEntry> renamed = read(QStringLiteral("0002"));
    // The first employee has three entries (registered, updated, code changed) and the second two
    // (registered, deleted). 0001 finds all five, 0002 only the three of the employee who took
    // that code.
    ASSERT_EQ(former.size(), 5);
    ASSERT_EQ(renamed.size(), 3);
    qsizetype lines = 0;
    for (const ChangeEntry &e : former)
        lines += e.lines.size();
    // More lines than entries means that at least one entry has several, so the order within an
    // entry is put to the test as well.
    ASSERT_GT(lines, former.size());

    // Both objects are given up before the tables are altered underneath them; the reads further
    // down start from a newly made factory.
    m_master.reset();
    m_factory.reset();
    {
        AreaDatabase db(m_path, QStringLiteral("test"));
        const bool file = db.dialect() == SqlDialect::Sqlite;
        // Puts the lines back into ChangeLine rows. The count below must equal the sum taken from
        // the 0001 list, which covers the entries of both employees.
        QmxTest::HistoryAsInVersion4(db);
        Statement count = db.prepare("SELECT count(*) FROM ChangeLine");
        ASSERT_TRUE(count.step());
        EXPECT_EQ(count.int64(0), lines);
        // Ends the count's read before the same connection goes on to insert.
        count.reset();
        // Texts that need escaping in the row, and an entry without lines.
        for (const QList<ChangeLine> &lines :
             {QList<ChangeLine>{{QStringLiteral("EmployeeOldName"),
                                 QStringLiteral("旧姓"),
                                 QStringLiteral("引用符\"と\\"),
                                 QStringLiteral("改行\n𠮷\tタブ")},
                                {QStringLiteral("EmployeeTel"), QStringLiteral("電話"), {}, {}}},
              QList<ChangeLine>{}}) {
            const ChangeEntry older = addOlderEntry(db, key, lines);
            // Reads give the newest entry first, so the entry just added goes to the front. It
            // belongs in both lists because its employee has borne both codes.
            former.prepend(older);
            renamed.prepend(older);
        }
        db.exec(file ? "PRAGMA user_version = 4" : "UPDATE qmx_schema SET version = 4");
    }
    m_factory = std::make_unique<SqliteComponentFactory>(m_path);
    EXPECT_EQ(dump(read(QStringLiteral("0001"))), dump(former));
    EXPECT_EQ(dump(read(QStringLiteral("0002"))), dump(renamed));
    ASSERT_NO_FATAL_FAILURE(QmxTest::ExpectCurrentSchema(m_path));
    // Written on after it: the new entry first, found by the former code too.
    registerUpdate(key, {QStringLiteral("0002"), QStringLiteral("丁")}, 20200101, 20200101);
    // The former list has grown from five entries to seven with the two older ones, so eight are
    // expected here, the new update in front and the other seven unchanged behind it.
    const QList<ChangeEntry> now = read(QStringLiteral("0001"));
    ASSERT_EQ(now.size(), former.size() + 1);
    EXPECT_EQ(now.first().operation, QStringLiteral("更新"));
    EXPECT_EQ(dump(now.mid(1)), dump(former));
}

} // namespace
