/*
 * Turns a seed and an operation number into one pseudo-random employee registration, and inspects
 * the database such operations leave behind. Run builds a generator and hands it to runOn, which
 * draws a code, a date and a kind, looks up who holds the code and passes on to registerNew,
 * registerUpdate, changeCode or remove. Nothing is remembered between calls except in the
 * database, so the order of the random draws is part of each operation's definition.
 * CreateDatabase has to come first; Digest and Problems open the database by its path and only
 * read it.
 */
#include "tests/crashkill/crashops.h"

#include "suite/components/areadatabase.h"
#include "suite/components/interfaces.h"
#include "suite/components/masterwriter.h"
#include "suite/schema/comerror.h"
#include "suite/schema/qmxschema.h"
#include "suite/tools/qmxtools.h"
#include "tests/common/screenregistration.h"

#include <QCryptographicHash>

#include <random>

namespace CrashOps {

namespace {

// Dates are yyyymmdd numbers. This one ends a period that is still open and lies beyond every date
// that dateOf can draw.
constexpr qint32 OpenEnd = 40001231;
// With codes 0001 to 0020 only, draws soon meet codes already in use, which is what leads runOn to
// updates, code changes and deletions.
constexpr int CodePool = 20;

// Lives for one Run call. The generator is held by reference, so draws made through a const
// Context still advance the same sequence.
struct Context
{
    IEmployeeMaster &master;
    std::mt19937_64 &rng;
    int n;
};

// Gives 0 to count - 1; count must be above zero. The standard fixes the output of mt19937_64 but
// not that of its distributions, so a plain remainder keeps the sequence the same with every
// library.
int pick(std::mt19937_64 &rng, int count)
{
    return int(rng() % std::uint64_t(count));
}

QString codeOf(int i)
{
    return QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'));
}

// A day from 2000 to 2029: the first of a month or a day inside one.
qint32 dateOf(std::mt19937_64 &rng)
{
    // Each draw has its own statement, since the operands of a single sum could be evaluated in
    // any order. Days stop at 28 so that they exist in February too; 2004, 5 and 1 give 20040501.
    const int year = 2000 + pick(rng, 30);
    const int month = 1 + pick(rng, 12);
    const int day = pick(rng, 2) == 0 ? 1 : 1 + pick(rng, 28);
    return year * 10000 + month * 100 + day;
}

// The start belongs to the period and the end does not: a following period starts on the very date
// this one ends.
struct Period
{
    qint32 start;
    qint32 end;
};

// Callers take first() and last() of the result unchecked, so the key must belong to an employee
// with at least one period.
QList<Period> periodsOf(IEmployeeMaster &master, qint32 key)
{
    QList<Period> list;
    auto rs = master.ReadPeriods(key);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        list.append({rs->value(QStringLiteral("HMstStartDate")).toInt32(),
                     rs->value(QStringLiteral("HMstEndDate")).toInt32()});
    return list;
}

// The employee, partner and contact rows of one version, and up to two dependents.
struct Rows
{
    RecordsetPtr employee = QmxSchema::CreateEmployeeRecordset();
    RecordsetPtr partner = QmxSchema::CreatePartnerRecordset();
    RecordsetPtr contact = QmxSchema::CreateContactRecordset();
    RecordsetPtr dependents = QmxSchema::CreateDependentsRecordset();
};

// The operation number goes into the names and the telephone number, so two updates of the same
// period still leave different data and different digests. The number of dependents, 0 to 2, takes
// one draw.
Rows rowsFor(const Context &c, const QString &code, const QString &name)
{
    Rows r;
    r.employee->addNew();
    r.employee->setValue(QStringLiteral("EmployeeGroupCode"), Variant("130"));
    r.employee->setValue(QStringLiteral("EmployeeCode"), Variant(code));
    r.employee->setValue(QStringLiteral("EmployeeName"), Variant(name));
    r.employee->update();
    r.partner->addNew();
    r.partner->setValue(QStringLiteral("MatchPersonLastName"), Variant(name));
    r.partner->update();
    r.contact->addNew();
    r.contact->setValue(QStringLiteral("ContactTel"), Variant(QStringLiteral("03-%1").arg(c.n)));
    r.contact->update();
    const int count = pick(c.rng, 3);
    for (int d = 0; d < count; ++d) {
        r.dependents->addNew();
        r.dependents->setValue(QStringLiteral("FuyoName"),
                               Variant(QStringLiteral("扶養%1-%2").arg(c.n).arg(d)));
        r.dependents->update();
    }
    return r;
}

EmployeeRegistration registrationOf(const Rows &r, qint32 start)
{
    return screenRegistration(r.employee, r.partner, start, r.contact, r.dependents);
}

// The key assigned by the component is part of the returned text, so runs that are compared must
// also hand out the same keys.
QString registerNew(const Context &c, const QString &code, qint32 start)
{
    Rows r = rowsFor(c, code, QStringLiteral("新規%1").arg(c.n));
    Variant key;
    c.master.RegisterNewEmployee(registrationOf(r, start), key);
    return QStringLiteral("new %1 %2 key %3").arg(code).arg(start).arg(key.toInt32());
}

QString registerUpdate(const Context &c, qint32 key, const QString &code, qint32 start)
{
    auto version = c.master.ReadVersion(key, start);
    // A start outside the existing periods, such as the end of the last one when an employee
    // continues, may have no version; the first period then supplies the update time.
    if (version->isEmpty())
        version = c.master.ReadVersion(key, periodsOf(c.master, key).first().start);
    Rows r = rowsFor(c, code, QStringLiteral("更新%1").arg(c.n));
    // The key marks the row as an existing employee; rowsFor leaves it unset, as registerNew needs
    // it.
    r.employee->setValue(QStringLiteral("EmployeeOldID"), Variant(key));
    r.employee->setValue(QStringLiteral("EmployeeUpdateTime"),
                         version->value(QStringLiteral("EmployeeUpdateTime")));
    Variant result;
    c.master.RegisterEmployeeUpdate(registrationOf(r, start), result);
    return QStringLiteral("update %1 from %2").arg(key).arg(start);
}

QString changeCode(const Context &c, qint32 key, qint32 date)
{
    // A code free from the date on, where there is one.
    const int first = pick(c.rng, CodePool);
    // Stays in use if the search finds nothing; a refusal by the component is then the outcome.
    QString code = codeOf(first);
    // Goes once round the pool from the drawn position: first = 18 tries 0019, 0020, 0001 and so
    // on. A non-zero result of CheckEntryCode ends the search.
    for (int i = 0; i < CodePool; ++i) {
        Variant free;
        if (c.master.CheckEntryCode(codeOf((first + i) % CodePool), date, free) != 0) {
            code = codeOf((first + i) % CodePool);
            break;
        }
    }
    auto version = c.master.ReadVersion(key, periodsOf(c.master, key).first().start);
    c.master.ChangeEmployeeCode(key,
                                code,
                                date,
                                QStringLiteral("PC"),
                                QStringLiteral("M7310"),
                                999,
                                version->value(QStringLiteral("EmployeeUpdateTime")));
    return QStringLiteral("code %1 to %2 from %3").arg(key).arg(code).arg(date);
}

QString remove(const Context &c, qint32 key, qint32 date)
{
    c.master.DeleteEmployee(key, date, QStringLiteral("PC"), QStringLiteral("M7310"), 999);
    return QStringLiteral("delete %1 from %2").arg(key).arg(date);
}

QString runOn(const Context &c)
{
    const QString code = codeOf(pick(c.rng, CodePool));
    const qint32 date = dateOf(c.rng);
    // Drawn before the lookup, even though a new employee does not use it. Moving or adding a draw
    // changes what existing seeds do.
    const int kind = pick(c.rng, 100);
    auto found = c.master.FindCode(4, 0, code, date);
    if (found->isEmpty()) // someone who takes the code later on?
        found = c.master.FindCode(4, 0, code, OpenEnd - 1);
    if (found->isEmpty()) {
        Variant free;
        // The code cannot be entered from the drawn date, but the check named another date, so the
        // registration starts there. Without such a date it is tried as drawn and may be refused.
        if (c.master.CheckEntryCode(code, date, free) == 0 && free.toInt32() != 0)
            return registerNew(c, code, free.toInt32());
        return registerNew(c, code, date);
    }
    const qint32 key = found->value(QStringLiteral("EmployeeOldID")).toInt32();
    const QList<Period> periods = periodsOf(c.master, key);
    // The fallback when the date lies in no period, for example before the first one. With periods
    // meeting at 20050101, that date selects the later one.
    Period at = periods.first();
    for (const Period &p : periods) {
        if (p.start <= date && date < p.end)
            at = p;
    }
    // Of 100 kinds, 25 update in place, 30 split, 10 continue, 15 change the code and 20 delete. A
    // continuation needs an ended employee: kind 60 with an open last period falls through to the
    // code change.
    if (kind < 25) // the whole period, in place
        return registerUpdate(c, key, code, at.start);
    if (kind < 55) // a new period from inside this one
        return registerUpdate(c, key, code, date);
    if (kind < 65 && periods.last().end != OpenEnd) // the employee continues
        return registerUpdate(c, key, code, periods.last().end);
    if (kind < 80)
        return changeCode(c, key, pick(c.rng, 2) == 0 ? periods.first().start : date);
    return remove(c, key, pick(c.rng, 3) == 0 ? periods.first().start : date);
}

qint64 count(AreaDatabase &db, const char *sql)
{
    Statement st = db.prepare(sql);
    // A query without a row gives -1, which Problems reports because it is not zero.
    return st.step() ? st.int64(0) : -1;
}

} // namespace

void CreateDatabase(const QString &path)
{
    MasterWriter::CreateDatabase(path);
    MasterWriter w(path);
    // Valid from 1989 to the open end, so every date from dateOf falls inside it; the group code
    // is the one rowsFor writes.
    w.SetCodeSetting(1, QStringLiteral("130"), 19890401, OpenEnd, 4);
    w.AddOrganisation(QStringLiteral("100"),
                      QStringLiteral("本社"),
                      QStringLiteral("本社"),
                      0,
                      19890401);
    w.AddPost(QStringLiteral("01"), QStringLiteral("部長"));
}

QString Run(IEmployeeMaster &master, std::uint64_t seed, int n)
{
    // Unsigned overflow wraps and is well defined. The multiplication keeps neighbouring seeds
    // apart: with a plain sum, seed 1 at operation 1 would equal seed 2 at operation 0.
    std::mt19937_64 rng(seed * 0x9E3779B97F4A7C15ull + std::uint64_t(n));
    try {
        return runOn({master, rng, n});
    } catch (const ComError &e) {
        // Only a ComError counts as an outcome; any other exception leaves Run.
        return QStringLiteral("refused: ") + e.description();
    }
}

QByteArray Digest(const QString &path)
{
    AreaDatabase db(path, QStringLiteral("crashkill"));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const char *table : {"EmployeeKey", "Employee", "Dependent", "BankTransfer"}) {
        Statement st = db.prepare(
            QByteArray("SELECT * FROM ").append(table).append(" ORDER BY rowid").constData());
        // The rows are read in rowid order and the table name goes in before them, so the same row
        // in another table or another order gives another digest.
        hash.addData(table);
        while (st.step()) {
            for (int i = 0; i < st.columnCount(); ++i) {
                if (st.columnName(i).contains(QLatin1String("UpdateTime")))
                    continue; // when, not what
                // NULL is hashed as a byte of its own, so it differs from an empty text.
                hash.addData(st.isNull(i) ? QByteArray("\x01") : st.text(i).toUtf8());
                // Ends each value, so that "ab", "c" and "a", "bc" differ. The length is given
                // because a zero byte would otherwise end the string.
                hash.addData(QByteArrayView("\0", 1));
            }
            hash.addData("\n");
        }
    }
    return hash.result().toHex();
}

QStringList Problems(const QString &path)
{
    AreaDatabase db(path, QStringLiteral("crashkill"));
    QStringList problems;
    if (db.dialect() == SqlDialect::Sqlite) {
        // A server keeps its pages and references sound itself; the file is checked here.
        Statement integrity = db.prepare("PRAGMA integrity_check");
        // SQLite answers with the single row "ok" or with a list of faults, of which the first is
        // reported.
        if (!integrity.step() || integrity.text(0) != u"ok")
            problems << QStringLiteral("integrity_check: ") + integrity.text(0);
        const qint64 broken = count(db, "SELECT count(*) FROM pragma_foreign_key_check");
        if (broken != 0)
            problems << QStringLiteral("foreign keys: %1").arg(broken);
    }
    // Each query counts offenders, so zero means the rule holds. Periods that meet, one ending and
    // the next starting on 20050101, do not overlap because the comparison is strict. The two
    // self-joins find each offending pair in both orders and count it twice. A gap is a period
    // with a later one after it but none starting exactly at its end.
    const struct
    {
        const char *what;
        const char *sql;
    } rules[] = {
        {"employee without periods",
         "SELECT count(*) FROM EmployeeKey k WHERE NOT EXISTS"
         " (SELECT 1 FROM Employee e WHERE e.EmployeeOldID = k.EmployeeOldID)"},
        {"overlapping periods",
         "SELECT count(*) FROM Employee a JOIN Employee b ON a.EmployeeOldID = b.EmployeeOldID"
         " AND a.EmployeeID <> b.EmployeeID AND a.EmployeeStartDate < b.EmployeeEndDate"
         " AND b.EmployeeStartDate < a.EmployeeEndDate"},
        {"gap between periods",
         "SELECT count(*) FROM Employee a WHERE EXISTS (SELECT 1 FROM Employee b"
         " WHERE b.EmployeeOldID = a.EmployeeOldID AND b.EmployeeStartDate > a.EmployeeStartDate)"
         " AND NOT EXISTS (SELECT 1 FROM Employee b WHERE b.EmployeeOldID = a.EmployeeOldID"
         " AND b.EmployeeStartDate = a.EmployeeEndDate)"},
        {"code held twice",
         "SELECT count(*) FROM Employee a JOIN Employee b ON a.EmployeeCode = b.EmployeeCode"
         " AND a.EmployeeOldID <> b.EmployeeOldID AND a.EmployeeStartDate < b.EmployeeEndDate"
         " AND b.EmployeeStartDate < a.EmployeeEndDate"},
    };
    for (const auto &rule : rules) {
        const qint64 n = count(db, rule.sql);
        if (n != 0)
            problems << QStringLiteral("%1: %2").arg(QLatin1String(rule.what)).arg(n);
    }
    return problems;
}

} // namespace CrashOps
