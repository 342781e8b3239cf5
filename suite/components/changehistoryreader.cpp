#include "suite/components/changehistoryreader.h"

namespace {

const QString &iface()
{
    static const QString name = QStringLiteral("IChangeHistory");
    return name;
}

// A day as the entries' time stamps begin: "yyyy-MM-dd".
QString dayText(qint32 date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date / 10000, 4, 10, QLatin1Char('0'))
        .arg(date / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(date % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

AreaChangeHistory::AreaChangeHistory(const QString &databasePath)
    : m_db(databasePath, iface())
{}

QList<ChangeEntry> AreaChangeHistory::ReadByCode(const QString &code, qint32 from, qint32 to)
{
    // The employees that hold the code now or held it when an entry was written (a deleted
    // employee, a code changed since).
    Statement st = m_db.prepare(
        "SELECT e.EntryID, e.EmployeeOldID, e.EmployeeCode, e.PeriodStart, e.Operation, e.Who,"
        " e.Place, e.ChangedAt, l.ColumnName, l.Label, l.OldValue, l.NewValue"
        " FROM ChangeEntry e LEFT JOIN ChangeLine l ON l.EntryID = e.EntryID"
        " WHERE e.EmployeeOldID IN (SELECT EmployeeOldID FROM Employee WHERE EmployeeCode = ?1"
        " UNION SELECT EmployeeOldID FROM ChangeEntry WHERE EmployeeCode = ?1)"
        " AND e.ChangedAt >= ?2 AND e.ChangedAt < ?3"
        " ORDER BY e.EntryID DESC, l.LineNo");
    // "yyyy-MM-dd HH:mm:ss" compares as text; the day after "to" is "to" + "~".
    st.bind(1, code)
        .bind(2, from > 0 ? dayText(from) : QString())
        .bind(3, to > 0 ? dayText(to) + QStringLiteral("~") : QStringLiteral("~"));
    QList<ChangeEntry> entries;
    while (st.step()) {
        const qint64 id = st.int64(0);
        if (entries.isEmpty() || entries.last().id != id) {
            ChangeEntry e;
            e.id = id;
            e.employeeKey = st.int32(1);
            e.code = st.text(2);
            e.periodStart = st.int32(3);
            e.operation = st.text(4);
            e.who = st.text(5);
            e.place = st.text(6);
            e.when = st.text(7);
            entries.append(e);
        }
        if (!st.isNull(8))
            entries.last().lines.append({st.text(8), st.text(9), st.text(10), st.text(11)});
    }
    return entries;
}
