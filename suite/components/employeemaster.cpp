// The employee master's registrations: new employees, updates and continuations, code
// changes and deletions, each one transaction with its history entry.
#include "suite/components/sqlitecomponents.h"

#include "suite/components/employeemastercommon.h"
#include "suite/components/historyrecorder.h"

using namespace EmployeeMasterCommon;

namespace {

// The position is looked up by name once and kept for later calls, so the values must have the
// layout that gather() produces.
qint32 postKeyOf(const QList<Variant> &values)
{
    static const int post = columnIndex("EmployeePostOldID");
    return values.at(post).toInt32();
}

} // namespace

SqliteEmployeeMaster::SqliteEmployeeMaster(const QString &databasePath)
    : m_db(databasePath, iface())
{}

// Both registrations call this before they open their transaction, so a missing employee row or a
// bad start date is refused before anything is locked or written.
SqliteEmployeeMaster::Incoming SqliteEmployeeMaster::incoming(const EmployeeRegistration &r)
{
    if (!hasRow(r.employee))
        refuse(QStringLiteral("登録する従業員のデータがありません。"), ComCode::E_INVALIDARG);
    checkDate(r.startDate, QStringLiteral("使用開始日"));
    return {columnOf(r.employee, "EmployeeCode").toString(),
            gather(r.employee, r.partner, r.contact)};
}

// Writes the key row, the first period and then its children, because each step needs the id from
// the one before. The result is the employee's key, whereas RegisterEmployeeUpdate() gives a
// period's id; it is set after the commit, so a failure leaves it untouched.
void SqliteEmployeeMaster::RegisterNewEmployee(const EmployeeRegistration &r, Variant &result)
{
    const Incoming in = incoming(r);
    const QString &code = in.code;
    AreaDatabase::Transaction tx(m_db);
    // Checked inside the write transaction, so that no other writer can take the code before the
    // insert. The new period has no end, so the range is open too.
    checkCode(code, r.startDate, OpenEnd, 0);
    checkReference(r.organisationKey, postKeyOf(in.values));
    m_db.prepare("INSERT INTO EmployeeKey (EmployeeUpdateTime) VALUES (0)").run();
    // Must be read before insertPeriod() adds a row with an id of its own.
    const qint32 key = qint32(m_db.lastInsertId());
    const qint64 id = insertPeriod(key, OpenEnd, r, in);
    writeChildren(id, r.dependents, r.bankTransfer);
    touch(key);
    HistoryRecorder history(m_db, m_recordsHistory);
    history.record(key, code, r.startDate, QStringLiteral("新規登録"), {}, history.read(id));
    tx.commit();
    result = Variant(key);
}

// Gives the index of the period that holds the date, or -1 for the day the last period ended. A
// period's end day is not part of it: with [100, 200) and [200, 300), 200 gives 1, 300 gives -1,
// and 99 and 301 are refused. The list must not be empty and must be in date order.
int SqliteEmployeeMaster::periodForUpdate(const QList<Period> &list, qint32 startDate)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).start <= startDate && startDate < list.at(i).end)
            return i;
    }
    if (startDate < list.first().start)
        refuse(QStringLiteral(
                   "使用開始日 %1 は最初の使用期間（%2 から）より前です。最初の使用期間内の日付を指定してください。")
                   .arg(ComponentSupport::DateText(startDate),
                        ComponentSupport::DateText(list.first().start)),
               ComCode::E_INVALIDARG);
    if (startDate != list.last().end)
        refuse(QStringLiteral(
                   "使用開始日 %1 は使用期間の終了（%2）より後で、使用期間に空きができます。"
                   "%2 以前の日付を指定してください。")
                   .arg(ComponentSupport::DateText(startDate),
                        ComponentSupport::DateText(list.last().end)),
               ComCode::E_INVALIDARG);
    return -1;
}

// The start date decides what is written. For a single period [100, 200), 100 updates it in place,
// 150 shortens it to [100, 150) and adds [150, 200), and 200 adds an open-ended period after it.
// The result is the id of the period written.
void SqliteEmployeeMaster::RegisterEmployeeUpdate(const EmployeeRegistration &r, Variant &result)
{
    const Incoming in = incoming(r);
    const QString &code = in.code;
    const qint32 key = columnOf(r.employee, "EmployeeOldID").toInt32();
    AreaDatabase::Transaction tx(m_db);
    requireEmployee(key);
    checkUpdateTime(key, columnOf(r.employee, "EmployeeUpdateTime"));
    checkReference(r.organisationKey, postKeyOf(in.values));
    const QList<Period> list = periods(key);
    if (list.isEmpty())
        refuse(QStringLiteral("この従業員には使用期間がありません。"));
    qint64 target = 0;
    const int index = periodForUpdate(list, r.startDate);
    HistoryRecorder history(m_db, m_recordsHistory);
    HistoryRecorder::Snapshot before;
    QString operation;
    if (index < 0) {
        // The day the employee ended: the employee continues from there.
        checkCode(code, r.startDate, OpenEnd, key);
        before = history.read(list.last().id);
        operation = QStringLiteral("継続登録");
        target = insertPeriod(key, OpenEnd, r, in);
    } else {
        const Period p = list.at(index);
        // The code has to be free only up to this period's end, since later periods keep their own
        // codes.
        checkCode(code, r.startDate, p.end, key);
        // Read before the row is changed; afterwards the old values could no longer go into the
        // history.
        before = history.read(p.id);
        operation = p.start == r.startDate ? QStringLiteral("更新") : QStringLiteral("履歴登録");
        if (p.start == r.startDate) {
            target = p.id;
            updatePeriod(target, r, in);
        } else {
            // The old period is shortened before the new one is added, so the two do not overlap.
            // The new one takes over the old end, which keeps the following period adjoining.
            endPeriod(p.id, r.startDate);
            target = insertPeriod(key, p.end, r, in);
        }
    }
    writeChildren(target, r.dependents, r.bankTransfer);
    touch(key);
    history.record(key, code, r.startDate, operation, before, history.read(target));
    tx.commit();
    result = Variant(qint32(target));
}

// Gives the new code to the period at the date and to those after it. Returns the id of the period
// that begins at the change, or 0 when the code changes from the first period on and no split is
// needed.
qint32 SqliteEmployeeMaster::ChangeEmployeeCode(qint32 employeeKey,
                                                const QString &newCode,
                                                qint32 date,
                                                const QString &computerName,
                                                const QString &,
                                                qint32,
                                                const Variant &updateTime)
{
    AreaDatabase::Transaction tx(m_db);
    requireEmployee(employeeKey);
    checkUpdateTime(employeeKey, updateTime);
    const QList<Period> list = periods(employeeKey);
    if (list.isEmpty())
        refuse(QStringLiteral("この従業員には使用期間がありません。"));
    const qint32 from = codeChangeFrom(list, date);
    checkCode(newCode, from, list.last().end, employeeKey);
    QString oldCode = list.first().code;
    // Leaves the code in force on the day of the change, as the last period that has begun by then
    // wins. With A from 100 and B from 200, a change at 150 finds A and one at 250 finds B.
    for (const Period &p : list) {
        if (p.start <= from)
            oldCode = p.code;
    }
    // The split must come before the UPDATE, which selects by start date: for [100, 200) changed
    // at 150, it would otherwise find no period to give the new code.
    const qint32 result = from > list.first().start ? splitPeriodsAt(list, from) : 0;
    m_db.prepare("UPDATE Employee SET EmployeeCode = ?2, EmployeeComputerName = ?4"
                 " WHERE EmployeeOldID = ?1 AND EmployeeStartDate >= ?3")
        .bind(1, employeeKey)
        .bind(2, newCode)
        .bind(3, from)
        .bind(4, computerName.left(64))
        .run();
    touch(employeeKey);
    // Setting the same code again still splits and updates, but adds no history entry.
    if (oldCode != newCode)
        HistoryRecorder(m_db, m_recordsHistory)
            .record(employeeKey,
                    newCode,
                    from,
                    QStringLiteral("コード変更"),
                    {},
                    {},
                    {{QStringLiteral("EmployeeCode"),
                      QStringLiteral("従業員コード"),
                      oldCode,
                      newCode}});
    tx.commit();
    return result;
}

// The first day of the new code: the first period's start, or a later date within the
// periods.
qint32 SqliteEmployeeMaster::codeChangeFrom(const QList<Period> &list, qint32 date)
{
    // Settled before checkDate(), so a value that is no date but lies before the first start is
    // accepted as "from the beginning".
    if (date <= list.first().start)
        return list.first().start;
    checkDate(date, QStringLiteral("変更日"));
    if (date >= list.last().end)
        refuse(QStringLiteral(
                   "変更日 %1 には使用期間がありません。使用期間内の日付を指定してください。")
                   .arg(ComponentSupport::DateText(date)),
               ComCode::E_INVALIDARG);
    return date;
}

// The period that begins at the date, the one running across it split there first.
qint32 SqliteEmployeeMaster::splitPeriodsAt(const QList<Period> &list, qint32 from)
{
    // A period that already begins at the date is returned unsplit. The list still holds the old
    // end after endPeriod() has shortened the row, so the copy can run up to it: [100, 200) split
    // at 150 gives [100, 150) and the copy [150, 200).
    qint32 result = 0;
    for (const Period &p : list) {
        if (p.start == from) {
            result = qint32(p.id);
        } else if (p.start < from && from < p.end) {
            endPeriod(p.id, from);
            result = qint32(copyPeriod(p.id, from, p.end));
        }
    }
    return result;
}

void SqliteEmployeeMaster::DeleteEmployee(
    qint32 employeeKey, qint32 date, const QString &, const QString &, qint32)
{
    // Checked first: a date that is no date must not read as "delete it all".
    checkDate(date, QStringLiteral("削除日"));
    AreaDatabase::Transaction tx(m_db);
    requireEmployee(employeeKey);
    const QList<Period> list = periods(employeeKey);
    // A date on or before the first start would leave no period, so the employee goes as a whole;
    // one without periods does so at any valid date.
    if (list.isEmpty() || date <= list.first().start)
        deleteWholeEmployee(employeeKey, list, date);
    else
        deletePeriodsFrom(employeeKey, list, date);
    tx.commit();
}

void SqliteEmployeeMaster::deleteWholeEmployee(qint32 employeeKey,
                                               const QList<Period> &list,
                                               qint32 date)
{
    const QString lastCode = list.isEmpty() ? QString() : list.last().code;
    // Without periods, the history entry shows a span from the given date with an open end.
    const qint32 first = list.isEmpty() ? date : list.first().start;
    const qint32 end = list.isEmpty() ? OpenEnd : list.last().end;
    m_db.prepare("DELETE FROM EmployeeKey WHERE EmployeeOldID = ?1").bind(1, employeeKey).run();
    // The history stays, this entry marking the deletion.
    HistoryRecorder(m_db, m_recordsHistory)
        .record(employeeKey,
                lastCode,
                first,
                QStringLiteral("削除"),
                {},
                {},
                {{QStringLiteral("EmployeeStartDate"),
                  QStringLiteral("使用期間"),
                  HistoryRecorder::PeriodText(first, end),
                  QStringLiteral("（削除）")}});
}

// The periods end at the date; those that begin on it or later are gone.
void SqliteEmployeeMaster::deletePeriodsFrom(qint32 employeeKey,
                                             const QList<Period> &list,
                                             qint32 date)
{
    // The last end day is refused as well, because it is already outside the period and nothing
    // would be cut.
    if (date >= list.last().end)
        refuse(QStringLiteral(
                   "削除日 %1 には使用期間がありません。使用期間内の日付を指定してください。")
                   .arg(ComponentSupport::DateText(date)),
               ComCode::E_INVALIDARG);
    // Later periods are removed first, then the one running across the date is cut. With [100,
    // 200), [200, 300) and date 150, the second goes and the first becomes [100, 150); with date
    // 200 the UPDATE finds nothing to shorten.
    m_db.prepare("DELETE FROM Employee WHERE EmployeeOldID = ?1 AND EmployeeStartDate >= ?2")
        .bind(1, employeeKey)
        .bind(2, date)
        .run();
    m_db.prepare(
            "UPDATE Employee SET EmployeeEndDate = ?2 WHERE EmployeeOldID = ?1 AND EmployeeEndDate > ?2")
        .bind(1, employeeKey)
        .bind(2, date)
        .run();
    touch(employeeKey);
    // The list was read before the changes, so it still supplies the old span to set beside the
    // new one.
    HistoryRecorder(m_db, m_recordsHistory)
        .record(employeeKey,
                list.last().code,
                date,
                QStringLiteral("期間削除"),
                {},
                {},
                {{QStringLiteral("EmployeeEndDate"),
                  QStringLiteral("使用期間"),
                  HistoryRecorder::PeriodText(list.first().start, list.last().end),
                  HistoryRecorder::PeriodText(list.first().start, date)}});
}
