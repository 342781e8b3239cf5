#include "suite/components/changehistoryreader.h"

#include "suite/components/changelines.h"
#include "suite/schema/comerror.h"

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
        "SELECT EntryID, EmployeeOldID, EmployeeCode, PeriodStart, Operation, Who, Place,"
        " ChangedAt, Lines FROM ChangeEntry"
        " WHERE EmployeeOldID IN (SELECT EmployeeOldID FROM Employee WHERE EmployeeCode = ?1"
        " UNION SELECT EmployeeOldID FROM ChangeCode WHERE EmployeeCode = ?1)"
        " AND ChangedAt >= ?2 AND ChangedAt < ?3"
        " ORDER BY EntryID DESC");
    // "yyyy-MM-dd HH:mm:ss" compares as text; the day after "to" is "to" + "~".
    st.bind(1, code)
        .bind(2, from > 0 ? dayText(from) : QString())
        .bind(3, to > 0 ? dayText(to) + QStringLiteral("~") : QStringLiteral("~"));
    QList<ChangeEntry> entries;
    while (st.step()) {
        ChangeEntry e;
        e.id = st.int64(0);
        e.employeeKey = st.int32(1);
        e.code = st.text(2);
        e.periodStart = st.int32(3);
        e.operation = st.text(4);
        e.who = st.text(5);
        e.place = st.text(6);
        e.when = st.text(7);
        std::optional<QList<ChangeLine>> lines = ChangeLines::fromText(st.text(8));
        if (!lines)
            throw ComError(ComCode::E_FAIL,
                           iface(),
                           QStringLiteral("変更履歴 %1 の変更内容を読み取れません。").arg(e.id));
        e.lines = std::move(*lines);
        entries.append(std::move(e));
    }
    return entries;
}
