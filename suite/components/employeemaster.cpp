#include "suite/components/sqlitecomponents.h"

#include "suite/components/employeecolumns.h"
#include "suite/components/employeequeries.h"
#include "suite/components/historyrecorder.h"
#include "suite/schema/comerror.h"
#include "suite/schema/qmxschema.h"
#include "suite/tools/qmxtools.h"

#include <cmath>

namespace {

const QString &iface()
{
    static const QString name = QStringLiteral("IEmployeeMaster");
    return name;
}

[[noreturn]] void refuse(const QString &description, qint32 code = ComCode::E_FAIL)
{
    throw ComError(code, iface(), description);
}

constexpr int MaxCodeLength = 13;

bool hasRow(const RecordsetPtr &rs)
{
    return rs && rs->isOpen() && !rs->isEmpty();
}

Variant columnOf(const RecordsetPtr &rs, const char *name)
{
    if (!hasRow(rs))
        return Variant();
    const QString column = QString::fromLatin1(name);
    if (!rs->hasField(column))
        return Variant();
    if (rs->bof() || rs->eof())
        rs->moveFirst();
    return rs->value(column);
}

QString shortText(const QString &text)
{
    // Long or hostile texts are cut for messages only.
    QString t = text.left(20);
    for (QChar &c : t) {
        if (c.unicode() < 0x20)
            c = QChar(u'?');
    }
    return text.size() > 20 ? t + QStringLiteral("…") : t;
}

int columnIndex(const char *name)
{
    const auto &columns = EmployeeDataColumns();
    for (int i = 0; i < columns.size(); ++i) {
        if (qstrcmp(columns.at(i).name, name) == 0)
            return i;
    }
    return -1;
}

// Kana order key: surname reading then given-name reading.
QString sortKanaOf(const QList<Variant> &values)
{
    static const int last = columnIndex("EmployeeLastKana");
    static const int first = columnIndex("Employee1stKana");
    return values.at(last).toString() + values.at(first).toString();
}

qint32 postKeyOf(const QList<Variant> &values)
{
    static const int post = columnIndex("EmployeePostOldID");
    return values.at(post).toInt32();
}

const QByteArray &insertPeriodSql()
{
    static const QByteArray sql = [] {
        QByteArray names
            = "EmployeeOldID, EmployeeStartDate, EmployeeEndDate, EmployeeCode, EmployeeSortKana,"
              " EmployeeSoshikiOldID, EmployeeComputerName";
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
        names += joinColumns(EmployeeDataColumns(), 1).names;
        return "INSERT INTO Employee (EmployeeOldID, EmployeeStartDate, EmployeeEndDate, " + names
               + ") SELECT EmployeeOldID, ?2, ?3, " + names
               + " FROM Employee WHERE EmployeeID = ?1";
    }();
    return sql;
}

QByteArray childInsertSql(const char *table, const char *first, const QList<BankColumn> &columns)
{
    const JoinedColumns joined = joinColumns(columns, 3);
    return QByteArray("INSERT INTO ") + table + " (" + first + joined.names + ") VALUES (?1, ?2"
           + joined.params + ")";
}

QByteArray childCopySql(const char *table, const QList<BankColumn> &columns, const char *extra)
{
    const QByteArray names = joinColumns(columns, 1).names + extra;
    return QByteArray("INSERT INTO ") + table + " (EmployeeID" + names + ") SELECT ?2" + names
           + " FROM " + table + " WHERE EmployeeID = ?1";
}

} // namespace

SqliteEmployeeMaster::SqliteEmployeeMaster(const QString &databasePath)
    : m_db(databasePath, iface())
{}

// ---- Reading ----------------------------------------------------------------------

RecordsetPtr SqliteEmployeeMaster::FindCode(qint32, qint32, const QString &code, qint32 date)
{
    auto rs = Recordset::create({{QStringLiteral("EmployeeOldID"), AdoType::Integer, 4, 0x24},
                                 {QStringLiteral("EmployeeID"), AdoType::Integer, 4, 0x24},
                                 {QStringLiteral("EmployeeCode"), AdoType::WChar, 13, 0x24}});
    Statement st = m_db.prepare(EmployeeQueries::findCode());
    st.bind(1, code).bind(2, date);
    while (st.step())
        rs->appendRow({Variant(st.int32(0)), Variant(st.int32(1)), Variant(st.text(2))});
    rs->moveFirst();
    return rs;
}

namespace {

// Statement column -> recordset field.
struct VersionTarget
{
    int index;
    int type;
};

// Resolved once per engine (the names never change, but the server's table has a column
// more, so the positions differ between the two).
template<SqlDialect Dialect>
const QList<VersionTarget> &versionTargets(const Statement &st, const Recordset &rs)
{
    static const QList<VersionTarget> list = [&] {
        QList<VersionTarget> targets;
        for (int i = 0; i < st.columnCount(); ++i) {
            QString name = st.columnName(i);
            if (name.startsWith(QLatin1String("Fm")))
                name.prepend(QLatin1String("Employee"));
            const int index = rs.fieldIndex(name);
            targets.append({index, index < 0 ? 0 : int(rs.fields().at(index).type)});
        }
        return targets;
    }();
    return list;
}

} // namespace

RecordsetPtr SqliteEmployeeMaster::ReadVersion(qint32 employeeKey, qint32 date)
{
    // The schema is fixed: its field list is built once and shared by every result.
    static const QList<FieldInfo> fields = QmxSchema::EmployeeFields();
    auto rs = Recordset::create(fields);
    Statement st = m_db.prepare(EmployeeQueries::readVersion());
    st.bind(1, employeeKey).bind(2, date);
    if (st.step()) {
        const QList<VersionTarget> &targets = m_db.dialect() == SqlDialect::Sqlite
                                                  ? versionTargets<SqlDialect::Sqlite>(st, *rs)
                                                  : versionTargets<SqlDialect::Postgres>(st, *rs);
        rs->addNew();
        for (int i = 0; i < st.columnCount(); ++i) {
            const int index = targets.at(i).index;
            if (index < 0)
                continue;
            rs->setValue(index, ReadColumnValue(st, i, targets.at(i).type));
        }
        rs->setValue(QStringLiteral("MatchID"),
                     Variant(rs->value(QStringLiteral("EmployeeID")).toInt32()));
        rs->update();
    }
    rs->moveFirst();
    return rs;
}

RecordsetPtr SqliteEmployeeMaster::ReadDependents(qint32 employeeKey, qint32 date)
{
    static const QList<FieldInfo> fields = QmxSchema::DependentsFields();
    auto rs = Recordset::create(fields);
    Statement st = m_db.prepare(EmployeeQueries::readDependents());
    st.bind(1, employeeKey).bind(2, date);
    while (st.step())
        rs->appendRow(ReadDependentRow(st, 0));
    rs->moveFirst();
    return rs;
}

RecordsetPtr SqliteEmployeeMaster::ReadPeriods(qint32 employeeKey)
{
    auto rs = Recordset::create({{QStringLiteral("HMstID"), AdoType::Integer, 4, 0x24},
                                 {QStringLiteral("HMstStartDate"), AdoType::Integer, 4, 0x24},
                                 {QStringLiteral("HMstEndDate"), AdoType::Integer, 4, 0x24},
                                 {QStringLiteral("EmployeeOldID"), AdoType::Integer, 4, 0x24},
                                 {QStringLiteral("EmployeeCode"), AdoType::WChar, 13, 0x24}});
    for (const Period &p : periods(employeeKey))
        rs->appendRow({Variant(qint32(p.id)),
                       Variant(p.start),
                       Variant(p.end),
                       Variant(employeeKey),
                       Variant(p.code)});
    rs->moveFirst();
    return rs;
}

QList<SqliteEmployeeMaster::Period> SqliteEmployeeMaster::periods(qint32 key)
{
    QList<Period> list;
    Statement st = m_db.prepare(EmployeeQueries::readPeriods());
    st.bind(1, key);
    while (st.step())
        list.append({st.int64(0), st.int32(1), st.int32(2), st.text(3)});
    return list;
}

// ---- Code checks ------------------------------------------------------------------

qint32 SqliteEmployeeMaster::FirstFreeDate(const QString &code, qint32 refDate, qint32 exceptKey)
{
    // Free from the end of the last period, held by anyone else, that reaches past refDate.
    qint32 free = refDate;
    {
        Statement st = m_db.prepare(
            "SELECT max(EmployeeEndDate) FROM Employee"
            " WHERE EmployeeCode = ?1 AND EmployeeEndDate > ?2 AND EmployeeOldID <> ?3");
        st.bind(1, code).bind(2, refDate).bind(3, exceptKey);
        if (st.step() && !st.isNull(0))
            free = qMax(free, st.int32(0));
    }
    if (free >= OpenEnd)
        return 0;
    // Then the first code setting from that date on whose digits allow the length.
    Statement st = m_db.prepare("SELECT StartDate, EndDate, Digits FROM CodeSetting"
                                " WHERE SettingKind = 1 AND Classification = '130' AND EndDate > ?1"
                                " ORDER BY StartDate");
    st.bind(1, free);
    while (st.step()) {
        const qint32 start = st.int32(0);
        const int digits = st.int32(2);
        if (digits >= 1 && digits <= MaxCodeLength && code.size() <= digits)
            return qMax(start, free);
    }
    return 0;
}

qint16 SqliteEmployeeMaster::CheckEntryCode(const QString &code, qint32 refDate, Variant &date)
{
    if (code.isEmpty() || code.size() > MaxCodeLength) {
        date = Variant(qint32(0));
        return 0;
    }
    const qint32 free = FirstFreeDate(code, refDate);
    date = Variant(free == refDate ? refDate : free);
    return free == refDate ? 1 : 0;
}

qint16 SqliteEmployeeMaster::CheckStartCode(const QString &code, qint32 refDate, Variant &date)
{
    return CheckEntryCode(code, refDate, date);
}

void SqliteEmployeeMaster::checkDate(qint32 date, const QString &what)
{
    if (!QmxTools::IsValidDate(date) || date >= OpenEnd)
        refuse(QStringLiteral("%1（%2）が正しい日付ではありません。").arg(what).arg(date),
               ComCode::E_INVALIDARG);
}

void SqliteEmployeeMaster::checkCode(const QString &code, qint32 from, qint32 to, qint32 exceptKey)
{
    if (code.isEmpty())
        refuse(QStringLiteral("従業員コードが入力されていません。"), ComCode::E_INVALIDARG);
    if (code.size() > MaxCodeLength)
        refuse(QStringLiteral("従業員コード「%1」が長すぎます（%2文字以内）。")
                   .arg(shortText(code))
                   .arg(MaxCodeLength),
               ComCode::E_INVALIDARG);
    Statement st = m_db.prepare("SELECT EmployeeStartDate, EmployeeEndDate FROM Employee"
                                " WHERE EmployeeCode = ?1 AND EmployeeOldID <> ?2"
                                " AND EmployeeStartDate < ?4 AND EmployeeEndDate > ?3 LIMIT 1");
    st.bind(1, code).bind(2, exceptKey).bind(3, from).bind(4, to);
    if (st.step()) {
        const qint32 free = FirstFreeDate(code, from, exceptKey);
        refuse(
            free > 0
                ? QStringLiteral(
                      "従業員コード「%1」は他の従業員が使用しています。このコードは %2 から使用できます。")
                      .arg(shortText(code), ComponentSupport::DateText(free))
                : QStringLiteral(
                      "従業員コード「%1」は他の従業員が使用しています。別のコードを指定してください。")
                      .arg(shortText(code)));
    }
    Statement digits = m_db.prepare(
        "SELECT Digits FROM CodeSetting WHERE SettingKind = 1"
        " AND Classification = '130' AND StartDate <= ?1 AND EndDate > ?1");
    digits.bind(1, from);
    const int allowed = digits.step() ? digits.int32(0) : 0;
    if (allowed < 1 || code.size() > allowed) {
        refuse(allowed < 1
                   ? QStringLiteral(
                         "%1 時点の従業員コードの設定がありません。コード設定を確かめてください。")
                         .arg(ComponentSupport::DateText(from))
                   : QStringLiteral(
                         "従業員コード「%1」は %2 時点のコードの桁数（%3桁）を超えています。")
                         .arg(shortText(code), ComponentSupport::DateText(from))
                         .arg(allowed),
               ComCode::E_INVALIDARG);
    }
}

void SqliteEmployeeMaster::checkReference(qint32 soshikiKey, qint32 postKey)
{
    if (soshikiKey != 0) {
        Statement st = m_db.prepare("SELECT 1 FROM Soshiki WHERE SoshikiOldID = ?1 LIMIT 1");
        st.bind(1, soshikiKey);
        if (!st.step())
            refuse(QStringLiteral(
                       "指定した組織（ID %1）は登録されていません。組織を選び直してください。")
                       .arg(soshikiKey),
                   ComCode::E_INVALIDARG);
    }
    if (postKey != 0) {
        Statement st = m_db.prepare("SELECT 1 FROM Post WHERE PostOldID = ?1 LIMIT 1");
        st.bind(1, postKey);
        if (!st.step())
            refuse(QStringLiteral(
                       "指定した役職（ID %1）は登録されていません。役職を選び直してください。")
                       .arg(postKey),
                   ComCode::E_INVALIDARG);
    }
}

void SqliteEmployeeMaster::requireEmployee(qint32 key)
{
    Statement st = m_db.prepare("SELECT 1 FROM EmployeeKey WHERE EmployeeOldID = ?1");
    st.bind(1, key);
    if (key <= 0 || !st.step())
        refuse(QStringLiteral("対象の従業員が見つかりません。他の処理で削除された可能性があります。"
                              "従業員を読み込み直してください。"));
}

void SqliteEmployeeMaster::checkUpdateTime(qint32 key, const Variant &updateTime)
{
    Statement st = m_db.prepare(
        "SELECT EmployeeUpdateTime FROM EmployeeKey WHERE EmployeeOldID = ?1");
    st.bind(1, key);
    const double stored = st.step() ? st.real(0) : 0.0;
    if (updateTime.toDouble() != stored)
        refuse(QStringLiteral("この従業員は、読み込んだ後に他の処理で変更されています。"
                              "従業員を読み込み直してから、もう一度登録してください。"));
}

void SqliteEmployeeMaster::touch(qint32 key)
{
    Statement old = m_db.prepare(
        "SELECT EmployeeUpdateTime FROM EmployeeKey WHERE EmployeeOldID = ?1");
    old.bind(1, key);
    const double previous = old.step() ? old.real(0) : 0.0;
    old.reset();
    double now = ComponentSupport::NowOleDate();
    if (now <= previous)
        now = std::nextafter(previous, 1e9);
    Statement st = m_db.prepare(
        "UPDATE EmployeeKey SET EmployeeUpdateTime = ?2 WHERE EmployeeOldID = ?1");
    st.bind(1, key).bind(2, now).run();
    // Every write of an employee's periods ends here: the worker register's marker of the
    // last period follows in the same transaction.
    m_db.prepare(EmployeeQueries::clearLeft()).bind(1, key).run();
    m_db.prepare(EmployeeQueries::markLeft()).bind(1, key).run();
}

// ---- Writing ----------------------------------------------------------------------

QList<Variant> SqliteEmployeeMaster::gather(const RecordsetPtr &employee,
                                            const RecordsetPtr &partner,
                                            const RecordsetPtr &contact)
{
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
    const auto &columns = EmployeeDataColumns();
    const QString sortKana = sortKanaOf(in.values);
    Statement st = m_db.prepare(insertPeriodSql().constData());
    st.bind(1, key)
        .bind(2, r.startDate)
        .bind(3, end)
        .bind(4, in.code)
        .bind(5, sortKana)
        .bind(6, r.organisationKey)
        .bind(7, r.computerName.left(64));
    for (int i = 0; i < columns.size(); ++i)
        BindColumnValue(st, 8 + i, columns.at(i).kind, in.values.at(i));
    st.run();
    return m_db.lastInsertId();
}

void SqliteEmployeeMaster::updatePeriod(qint64 id, const EmployeeRegistration &r, const Incoming &in)
{
    const auto &columns = EmployeeDataColumns();
    const QString sortKana = sortKanaOf(in.values);
    Statement st = m_db.prepare(updatePeriodSql().constData());
    st.bind(1, id)
        .bind(2, in.code)
        .bind(3, sortKana)
        .bind(4, r.organisationKey)
        .bind(5, r.computerName.left(64));
    for (int i = 0; i < columns.size(); ++i)
        BindColumnValue(st, 6 + i, columns.at(i).kind, in.values.at(i));
    st.run();
}

qint64 SqliteEmployeeMaster::copyPeriod(qint64 id, qint32 start, qint32 end)
{
    Statement st = m_db.prepare(copyPeriodSql().constData());
    st.bind(1, id).bind(2, start).bind(3, end).run();
    const qint64 copy = m_db.lastInsertId();
    static const QByteArray deps = childCopySql("Dependent", DependentColumns(), ", FuyoUpdateTime");
    static const QByteArray bank = childCopySql("BankTransfer",
                                                BankTransferColumns(),
                                                ", FmUpdateTime");
    m_db.prepare(deps.constData()).bind(1, id).bind(2, copy).run();
    m_db.prepare(bank.constData()).bind(1, id).bind(2, copy).run();
    return copy;
}

void SqliteEmployeeMaster::writeChildren(qint64 periodId,
                                         const RecordsetPtr &dependents,
                                         const RecordsetPtr &bankTransfer)
{
    m_db.prepare("DELETE FROM Dependent WHERE EmployeeID = ?1").bind(1, periodId).run();
    m_db.prepare("DELETE FROM BankTransfer WHERE EmployeeID = ?1").bind(1, periodId).run();
    const double now = ComponentSupport::NowOleDate();
    if (hasRow(dependents)) {
        static const QByteArray sql = childInsertSql("Dependent",
                                                     "EmployeeID, FuyoUpdateTime",
                                                     DependentColumns());
        auto rows = dependents->clone();
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            Statement st = m_db.prepare(sql.constData());
            st.bind(1, periodId).bind(2, now);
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
        Statement st = m_db.prepare(sql.constData());
        st.bind(1, periodId).bind(2, now);
        int n = 3;
        for (const BankColumn &c : BankTransferColumns())
            BindColumnValue(st, n++, c.kind, columnOf(bankTransfer, c.name));
        st.run();
    }
}

SqliteEmployeeMaster::Incoming SqliteEmployeeMaster::incoming(const EmployeeRegistration &r)
{
    if (!hasRow(r.employee))
        refuse(QStringLiteral("登録する従業員のデータがありません。"), ComCode::E_INVALIDARG);
    checkDate(r.startDate, QStringLiteral("使用開始日"));
    return {columnOf(r.employee, "EmployeeCode").toString(),
            gather(r.employee, r.partner, r.contact)};
}

void SqliteEmployeeMaster::RegisterNewEmployee(const EmployeeRegistration &r, Variant &result)
{
    const Incoming in = incoming(r);
    const QString &code = in.code;
    AreaDatabase::Transaction tx(m_db);
    checkCode(code, r.startDate, OpenEnd, 0);
    checkReference(r.organisationKey, postKeyOf(in.values));
    m_db.prepare("INSERT INTO EmployeeKey (EmployeeUpdateTime) VALUES (0)").run();
    const qint32 key = qint32(m_db.lastInsertId());
    const qint64 id = insertPeriod(key, OpenEnd, r, in);
    writeChildren(id, r.dependents, r.bankTransfer);
    touch(key);
    HistoryRecorder history(m_db, m_recordsHistory);
    history.record(key, code, r.startDate, QStringLiteral("新規登録"), {}, history.read(id));
    tx.commit();
    result = Variant(key);
}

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
        checkCode(code, r.startDate, p.end, key);
        before = history.read(p.id);
        operation = p.start == r.startDate ? QStringLiteral("更新") : QStringLiteral("履歴登録");
        if (p.start == r.startDate) {
            target = p.id;
            updatePeriod(target, r, in);
        } else {
            m_db.prepare("UPDATE Employee SET EmployeeEndDate = ?2 WHERE EmployeeID = ?1")
                .bind(1, p.id)
                .bind(2, r.startDate)
                .run();
            target = insertPeriod(key, p.end, r, in);
        }
    }
    writeChildren(target, r.dependents, r.bankTransfer);
    touch(key);
    history.record(key, code, r.startDate, operation, before, history.read(target));
    tx.commit();
    result = Variant(qint32(target));
}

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
    qint32 result = 0;
    qint32 from = list.first().start;
    if (date > list.first().start) {
        checkDate(date, QStringLiteral("変更日"));
        if (date >= list.last().end)
            refuse(QStringLiteral(
                       "変更日 %1 には使用期間がありません。使用期間内の日付を指定してください。")
                       .arg(ComponentSupport::DateText(date)),
                   ComCode::E_INVALIDARG);
        from = date;
    }
    checkCode(newCode, from, list.last().end, employeeKey);
    QString oldCode = list.first().code;
    for (const Period &p : list) {
        if (p.start <= from)
            oldCode = p.code;
    }
    if (from > list.first().start) {
        for (const Period &p : list) {
            if (p.start == from) {
                result = qint32(p.id);
            } else if (p.start < from && from < p.end) {
                m_db.prepare("UPDATE Employee SET EmployeeEndDate = ?2 WHERE EmployeeID = ?1")
                    .bind(1, p.id)
                    .bind(2, from)
                    .run();
                result = qint32(copyPeriod(p.id, from, p.end));
            }
        }
    }
    m_db.prepare("UPDATE Employee SET EmployeeCode = ?2, EmployeeComputerName = ?4"
                 " WHERE EmployeeOldID = ?1 AND EmployeeStartDate >= ?3")
        .bind(1, employeeKey)
        .bind(2, newCode)
        .bind(3, from)
        .bind(4, computerName.left(64))
        .run();
    touch(employeeKey);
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

void SqliteEmployeeMaster::DeleteEmployee(
    qint32 employeeKey, qint32 date, const QString &, const QString &, qint32)
{
    // Checked first: a date that is no date must not read as "delete it all".
    checkDate(date, QStringLiteral("削除日"));
    AreaDatabase::Transaction tx(m_db);
    requireEmployee(employeeKey);
    const QList<Period> list = periods(employeeKey);
    HistoryRecorder history(m_db, m_recordsHistory);
    const QString lastCode = list.isEmpty() ? QString() : list.last().code;
    if (list.isEmpty() || date <= list.first().start) {
        const qint32 first = list.isEmpty() ? date : list.first().start;
        const qint32 end = list.isEmpty() ? OpenEnd : list.last().end;
        m_db.prepare("DELETE FROM EmployeeKey WHERE EmployeeOldID = ?1").bind(1, employeeKey).run();
        // The history stays, this entry marking the deletion.
        history.record(employeeKey,
                       lastCode,
                       first,
                       QStringLiteral("削除"),
                       {},
                       {},
                       {{QStringLiteral("EmployeeStartDate"),
                         QStringLiteral("使用期間"),
                         HistoryRecorder::PeriodText(first, end),
                         QStringLiteral("（削除）")}});
        tx.commit();
        return;
    }
    if (date >= list.last().end)
        refuse(QStringLiteral(
                   "削除日 %1 には使用期間がありません。使用期間内の日付を指定してください。")
                   .arg(ComponentSupport::DateText(date)),
               ComCode::E_INVALIDARG);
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
    history.record(employeeKey,
                   lastCode,
                   date,
                   QStringLiteral("期間削除"),
                   {},
                   {},
                   {{QStringLiteral("EmployeeEndDate"),
                     QStringLiteral("使用期間"),
                     HistoryRecorder::PeriodText(list.first().start, list.last().end),
                     HistoryRecorder::PeriodText(list.first().start, date)}});
    tx.commit();
}
