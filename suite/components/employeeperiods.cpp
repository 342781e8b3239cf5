// The rows of an employee's periods: written from a registration, copied for a split,
// with their dependents and bank transfer.
#include "suite/components/sqlitecomponents.h"

#include "suite/components/employeecolumns.h"
#include "suite/components/employeemastercommon.h"
#include "suite/components/employeequeries.h"

#include <cmath>

using namespace EmployeeMasterCommon;

namespace {

// Kana order key: surname reading then given-name reading.
QString sortKanaOf(const QList<Variant> &values)
{
    // Both positions are looked up once, on the first call. columnIndex() gives -1 for an unknown
    // name, which values.at() can't take, so these two names have to stay in
    // EmployeeDataColumns().
    static const int last = columnIndex("EmployeeLastKana");
    static const int first = columnIndex("Employee1stKana");
    return values.at(last).toString() + values.at(first).toString();
}

// What a registration writes into a period's row, from the parameter first on: the code,
// the kana order key, the organisation, the computer, then the data columns.
void bindRegistered(Statement &st,
                    int first,
                    const EmployeeRegistration &r,
                    const QString &code,
                    const QList<Variant> &values)
{
    // Four fixed values, then the data columns from first + 4. The insert passes 4, so the code is
    // ?4 and the data start at ?8; the update passes 2, so the code is ?2 and the data start at
    // ?6. The numbers given to joinColumns() in the two statements below have to agree with this.
    st.bind(first, code)
        .bind(first + 1, sortKanaOf(values))
        .bind(first + 2, r.organisationKey)
        .bind(first + 3, r.computerName.left(64));
    const auto &columns = EmployeeDataColumns();
    // Columns and values are paired by position alone, so values must hold one entry per data
    // column in table order, as gather() builds it.
    for (int i = 0; i < columns.size(); ++i)
        BindColumnValue(st, first + 4 + i, columns.at(i).kind, values.at(i));
}

const QByteArray &insertPeriodSql()
{
    static const QByteArray sql = [] {
        QByteArray names
            = "EmployeeOldID, EmployeeStartDate, EmployeeEndDate, EmployeeCode, EmployeeSortKana,"
              " EmployeeSoshikiOldID, EmployeeComputerName";
        // The first seven parameters are the fixed columns, so the data columns begin at ?8. The
        // joined texts are added without a comma here and have to bring their own leading one.
        const JoinedColumns data = joinColumns(EmployeeDataColumns(), 8);
        return "INSERT INTO Employee (" + names + data.names
               + ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7" + data.params + ")";
    }();
    return sql;
}

const QByteArray &updatePeriodSql()
{
    static const QByteArray sql = [] {
        QByteArray sets = "EmployeeCode = ?2, EmployeeSortKana = ?3, EmployeeSoshikiOldID = ?4,"
                          " EmployeeComputerName = ?5";
        sets += joinColumns(EmployeeDataColumns(), 6).assignments;
        return "UPDATE Employee SET " + sets + " WHERE EmployeeID = ?1";
    }();
    return sql;
}

const QByteArray &copyPeriodSql()
{
    static const QByteArray sql = [] {
        QByteArray names
            = "EmployeeCode, EmployeeSortKana, EmployeeSoshikiOldID, EmployeeComputerName";
        // The same list serves the INSERT and the SELECT, which keeps source and target columns
        // aligned. EmployeeLeft is not copied; touch() works the marker out again.
        names += joinColumns(EmployeeDataColumns(), 1).names;
        return "INSERT INTO Employee (EmployeeOldID, EmployeeStartDate, EmployeeEndDate, " + names
               + ") SELECT EmployeeOldID, ?2, ?3, " + names
               + " FROM Employee WHERE EmployeeID = ?1";
    }();
    return sql;
}

QByteArray childInsertSql(const char *table, const char *first, const QList<BankColumn> &columns)
{
    // The parameter first must name exactly two columns, since ?1 and ?2 are fixed in the text and
    // the joined columns start at ?3.
    const JoinedColumns joined = joinColumns(columns, 3);
    return QByteArray("INSERT INTO ") + table + " (" + first + joined.names + ") VALUES (?1, ?2"
           + joined.params + ")";
}

QByteArray childCopySql(const char *table, const QList<BankColumn> &columns, const char *extra)
{
    // The text in extra follows the joined names directly, so it has to start with a comma. It
    // carries the update time along, and copied rows therefore keep the time of their source.
    const QByteArray names = joinColumns(columns, 1).names + extra;
    return QByteArray("INSERT INTO ") + table + " (EmployeeID" + names + ") SELECT ?2" + names
           + " FROM " + table + " WHERE EmployeeID = ?1";
}

} // namespace

void SqliteEmployeeMaster::touch(qint32 key)
{
    // The new stamp must differ from the stored one, because checkUpdateTime() detects a change by
    // comparing the two for equality.
    Statement old = m_db.prepare(
        "SELECT EmployeeUpdateTime FROM EmployeeKey WHERE EmployeeOldID = ?1");
    old.bind(1, key);
    const double previous = old.step() ? old.real(0) : 0.0;
    old.reset();
    double now = ComponentSupport::NowOleDate();
    // Two writes within one clock reading, or a clock set back, would not raise the stamp. The
    // next larger double is taken then: with 45000.5 stored and 45000.25 on the clock, the result
    // is the smallest value above 45000.5.
    if (now <= previous)
        now = std::nextafter(previous, 1e9);
    Statement st = m_db.prepare(
        "UPDATE EmployeeKey SET EmployeeUpdateTime = ?2 WHERE EmployeeOldID = ?1");
    st.bind(1, key).bind(2, now).run();
    // Every write of an employee's periods ends here: the worker register's marker of the
    // last period follows in the same transaction.
    m_db.prepare(EmployeeQueries::clearLeft()).bind(1, key).run();
    // Marking only sets the flag, so clearing has to come first; in the other order the fresh mark
    // would be wiped.
    m_db.prepare(EmployeeQueries::markLeft()).bind(1, key).run();
}

QList<Variant> SqliteEmployeeMaster::gather(const RecordsetPtr &employee,
                                            const RecordsetPtr &partner,
                                            const RecordsetPtr &contact)
{
    // The result has one value for every data column, in table order, whatever the recordsets
    // hold. Source 'P' reads the partner, 'C' the contact and any other letter the employee; a
    // missing recordset or column leaves an empty value in its place, so later positions don't
    // shift.
    QList<Variant> values;
    for (const EmployeeColumn &c : EmployeeDataColumns()) {
        const RecordsetPtr &rs = c.source == 'P' ? partner : (c.source == 'C' ? contact : employee);
        values.append(columnOf(rs, c.sourceColumn));
    }
    return values;
}

qint64 SqliteEmployeeMaster::insertPeriod(qint32 key,
                                          qint32 end,
                                          const EmployeeRegistration &r,
                                          const Incoming &in)
{
    Statement st = m_db.prepare(insertPeriodSql().constData());
    st.bind(1, key).bind(2, r.startDate).bind(3, end);
    bindRegistered(st, 4, r, in.code, in.values);
    st.run();
    // The new row's EmployeeID, read before another insert can replace it.
    return m_db.lastInsertId();
}

void SqliteEmployeeMaster::updatePeriod(qint64 id, const EmployeeRegistration &r, const Incoming &in)
{
    // Rewrites the contents of a period in place. Its dates and employee key are not in the
    // statement; the end is moved by endPeriod().
    Statement st = m_db.prepare(updatePeriodSql().constData());
    st.bind(1, id);
    bindRegistered(st, 2, r, in.code, in.values);
    st.run();
}

qint64 SqliteEmployeeMaster::copyPeriod(qint64 id, qint32 start, qint32 end)
{
    // The source row keeps its own dates, so a split also has to shorten it. To split at 20230401,
    // the copy starts on that date and endPeriod() gives the source the same date as its end;
    // otherwise both rows would be valid on the same days.
    Statement st = m_db.prepare(copyPeriodSql().constData());
    st.bind(1, id).bind(2, start).bind(3, end).run();
    // Read before the child rows are copied, as those inserts would change the last id.
    const qint64 copy = m_db.lastInsertId();
    static const QByteArray deps = childCopySql("Dependent", DependentColumns(), ", FuyoUpdateTime");
    static const QByteArray bank = childCopySql("BankTransfer",
                                                BankTransferColumns(),
                                                ", FmUpdateTime");
    // Dependents and the bank transfer hang on the EmployeeID of one period, not on the employee,
    // so the copy needs rows of its own.
    m_db.prepare(deps.constData()).bind(1, id).bind(2, copy).run();
    m_db.prepare(bank.constData()).bind(1, id).bind(2, copy).run();
    return copy;
}

void SqliteEmployeeMaster::writeChildren(qint64 periodId,
                                         const RecordsetPtr &dependents,
                                         const RecordsetPtr &bankTransfer)
{
    // The old rows go first and unconditionally: a null or empty recordset therefore removes what
    // the period had, it does not leave it as it was.
    m_db.prepare("DELETE FROM Dependent WHERE EmployeeID = ?1").bind(1, periodId).run();
    m_db.prepare("DELETE FROM BankTransfer WHERE EmployeeID = ?1").bind(1, periodId).run();
    const double now = ComponentSupport::NowOleDate();
    if (hasRow(dependents)) {
        static const QByteArray sql = childInsertSql("Dependent",
                                                     "EmployeeID, FuyoUpdateTime",
                                                     DependentColumns());
        // The walk runs on a clone, so the caller's cursor stays where it is.
        auto rows = dependents->clone();
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            Statement st = m_db.prepare(sql.constData());
            st.bind(1, periodId).bind(2, now);
            // The period and the time take ?1 and ?2. From ?3 on, the loop has to follow the
            // column order that childInsertSql() used.
            int n = 3;
            for (const BankColumn &c : DependentColumns()) {
                const QString name = QString::fromLatin1(c.name);
                BindColumnValue(st,
                                n++,
                                c.kind,
                                rows->hasField(name) ? rows->value(name) : Variant());
            }
            st.run();
        }
    }
    if (hasRow(bankTransfer)) {
        static const QByteArray sql = childInsertSql("BankTransfer",
                                                     "EmployeeID, FmUpdateTime",
                                                     BankTransferColumns());
        // At most one transfer row is written, from the current or first row. versionSources()
        // joins this table by EmployeeID alone, so a second row would return the same version
        // twice.
        Statement st = m_db.prepare(sql.constData());
        st.bind(1, periodId).bind(2, now);
        int n = 3;
        for (const BankColumn &c : BankTransferColumns())
            BindColumnValue(st, n++, c.kind, columnOf(bankTransfer, c.name));
        st.run();
    }
}

void SqliteEmployeeMaster::endPeriod(qint64 id, qint32 end)
{
    // The end date is exclusive: a period is valid on a date when start <= date < end, so an end
    // of 20230401 makes 20230331 its last day.
    m_db.prepare("UPDATE Employee SET EmployeeEndDate = ?2 WHERE EmployeeID = ?1")
        .bind(1, id)
        .bind(2, end)
        .run();
}
