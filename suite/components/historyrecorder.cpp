#include "suite/components/historyrecorder.h"

#include "suite/components/areadatabase.h"
#include "suite/components/employeecolumns.h"
#include "suite/components/historyfields.h"
#include "suite/components/periods.h"
#include "suite/tools/qmxtools.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

using HistoryFields::Kind;

namespace {

// The period with its bank transfer (none: the bank columns are null).
const QByteArray &periodSql()
{
    static const QByteArray sql = "SELECT e.EmployeeCode, e.EmployeeSoshikiOldID, b.FmID"
                                  + joinColumns(EmployeeDataColumns(), 1, "e").names
                                  + joinColumns(BankTransferColumns(), 1, "b").names
                                  + " FROM Employee e LEFT JOIN BankTransfer b"
                                    " ON b.EmployeeID = e.EmployeeID WHERE e.EmployeeID = ?1";
    return sql;
}

template<typename Column>
QString valueText(const Statement &st, int index, char kind)
{
    if (st.isNull(index))
        return QString();
    return kind == 'T' ? st.text(index) : QString::number(st.int64(index));
}

QString dateText(qint64 date)
{
    if (date <= 0)
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(date / 10000, 4, 10, QLatin1Char('0'))
        .arg(date / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(date % 100, 2, 10, QLatin1Char('0'));
}

QString moneyText(qint64 scaled)
{
    const qint64 whole = scaled / 10000;
    const qint64 part = qAbs(scaled % 10000);
    return part == 0 ? QString::number(whole)
                     : QString::number(whole) + QLatin1Char('.')
                           + QStringLiteral("%1").arg(part, 4, 10, QLatin1Char('0'));
}

// "Fuyo2.FuyoName" -> "FuyoName", the dependent's number in front of the label.
std::pair<QByteArray, int> baseColumn(const QByteArray &column)
{
    const int dot = column.indexOf('.');
    if (dot < 0)
        return {column, 0};
    return {column.mid(dot + 1), column.mid(4, dot - 4).toInt()};
}

// Whether a column holds a number (a missing number is 0, not empty).
bool isNumber(const QByteArray &column)
{
    static const QSet<QByteArray> numbers = [] {
        QSet<QByteArray> set{"EmployeeSoshikiOldID"};
        for (const EmployeeColumn &c : EmployeeDataColumns()) {
            if (c.kind != 'T')
                set.insert(c.name);
        }
        for (const QList<BankColumn> *list : {&BankTransferColumns(), &DependentColumns()}) {
            for (const BankColumn &c : *list) {
                if (c.kind != 'T')
                    set.insert(c.name);
            }
        }
        return set;
    }();
    return numbers.contains(column);
}

} // namespace

HistoryRecorder::HistoryRecorder(AreaDatabase &db, bool enabled)
    : m_db(db)
    , m_enabled(enabled)
{}

QString HistoryRecorder::Login()
{
    if (const passwd *pw = getpwuid(geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(geteuid());
}

QString HistoryRecorder::Place()
{
    return QSysInfo::machineHostName();
}

QString HistoryRecorder::PeriodText(qint32 start, qint32 end)
{
    // The last day, not the exclusive end the table keeps.
    const qint32 last = end >= OpenEnd ? 0 : QmxTools::AddDays(end, -1);
    return dateText(start) + QStringLiteral(" ～ ") + dateText(last);
}

HistoryRecorder::Snapshot HistoryRecorder::read(qint64 periodId)
{
    Snapshot snap;
    if (periodId <= 0 || !m_enabled)
        return snap;
    {
        Statement st = m_db.prepare(periodSql().constData());
        st.bind(1, periodId);
        if (!st.step())
            return snap;
        snap.append({"EmployeeCode", st.text(0)});
        snap.append({"EmployeeSoshikiOldID", QString::number(st.int64(1))});
        const bool bank = !st.isNull(2);
        int i = 3;
        // The column names are the tables' static ones: no copy of each.
        for (const EmployeeColumn &c : EmployeeDataColumns())
            snap.append({QByteArray::fromRawData(c.name, qstrlen(c.name)),
                         valueText<EmployeeColumn>(st, i++, c.kind)});
        for (const BankColumn &c : BankTransferColumns()) {
            if (bank)
                snap.append({QByteArray::fromRawData(c.name, qstrlen(c.name)),
                             valueText<BankColumn>(st, i, c.kind)});
            ++i;
        }
    }
    {
        static const QByteArray sql
            = "SELECT 1" + joinColumns(DependentColumns(), 1).names
              + " FROM Dependent WHERE EmployeeID = ?1 ORDER BY FuyoSeq, FuyoID";
        Statement st = m_db.prepare(sql.constData());
        st.bind(1, periodId);
        int n = 0;
        while (st.step()) {
            const QByteArray prefix = "Fuyo" + QByteArray::number(++n) + '.';
            int i = 1;
            for (const BankColumn &c : DependentColumns()) {
                if (qstrcmp(c.name, "FuyoSeq") != 0)
                    snap.append({prefix + c.name, valueText<BankColumn>(st, i, c.kind)});
                ++i;
            }
        }
    }
    return snap;
}

QStringList HistoryRecorder::secretColumns()
{
    Statement st = m_db.prepare("SELECT Value FROM Setting WHERE Name = ?1");
    st.bind(1, QString::fromLatin1(HistoryFields::SecretColumnsSetting));
    if (!st.step())
        return {};
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    return st.text(0).split(separators, Qt::SkipEmptyParts);
}

QString HistoryRecorder::imageText(const QString &raw)
{
    const qint64 id = raw.toLongLong();
    if (id <= 0)
        return QString();
    Statement st = m_db.prepare("SELECT ImageData FROM Image WHERE ImageID = ?1");
    st.bind(1, id);
    if (!st.step())
        return QStringLiteral("画像 %1（見つかりません）").arg(id);
    const QByteArray bytes = st.blob(0);
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("%1 バイト SHA-256 %2")
        .arg(bytes.size())
        .arg(QString::fromLatin1(hash.left(16)));
}

QString HistoryRecorder::shown(const QByteArray &column,
                               const QString &raw,
                               qint32 date,
                               bool secret)
{
    const HistoryFields::Field f = HistoryFields::Of(baseColumn(column).first.constData());
    if (secret || f.kind == Kind::Secret)
        return HistoryFields::MaskedValue(raw);
    auto named = [&](const char *sql) {
        const qint64 key = raw.toLongLong();
        if (key <= 0)
            return QString();
        Statement st = m_db.prepare(sql);
        st.bind(1, key).bind(2, date);
        return st.step() ? st.text(0) + QLatin1Char(' ') + st.text(1)
                         : QStringLiteral("ID %1").arg(key);
    };
    switch (f.kind) {
    case Kind::Date:
        return dateText(raw.toLongLong());
    case Kind::Money:
        return moneyText(raw.toLongLong());
    case Kind::Organisation:
        return named(
            "SELECT SoshikiCode, SoshikiName FROM Soshiki WHERE SoshikiOldID = ?1"
            " ORDER BY SoshikiEndDate <= ?2, SoshikiStartDate > ?2, SoshikiStartDate DESC LIMIT 1");
    case Kind::Post:
        return named("SELECT PostCode, PostName FROM Post WHERE PostOldID = ?1"
                     " ORDER BY PostEndDate <= ?2, PostStartDate > ?2, PostStartDate DESC LIMIT 1");
    case Kind::Account:
        return named(
            "SELECT AccountCode, AccountName FROM HandlingAccount WHERE AccountOldID = ?1"
            " ORDER BY AccountEndDate <= ?2, AccountStartDate > ?2, AccountStartDate DESC LIMIT 1");
    case Kind::Image:
        return imageText(raw);
    default:
        return raw;
    }
}

void HistoryRecorder::record(qint32 employeeKey,
                             const QString &code,
                             qint32 periodStart,
                             const QString &operation,
                             const Snapshot &before,
                             const Snapshot &after,
                             const QList<ChangeLine> &extra)
{
    if (!m_enabled)
        return;
    // Columns in the order of the tables, those only before (a removed dependent) last.
    QList<QByteArray> columns;
    QHash<QByteArray, QString> old, now;
    for (const auto &[column, value] : after) {
        columns.append(column);
        now.insert(column, value);
    }
    for (const auto &[column, value] : before) {
        if (!now.contains(column))
            columns.append(column);
        old.insert(column, value);
    }
    const QStringList secrets = secretColumns();
    QList<ChangeLine> lines;
    for (const QByteArray &column : columns) {
        const auto [base, dependent] = baseColumn(column);
        const QString missing = isNumber(base) ? QStringLiteral("0") : QString();
        const QString a = old.value(column, missing);
        const QString b = now.value(column, missing);
        if (a == b)
            continue;
        const HistoryFields::Field f = HistoryFields::Of(base.constData());
        if (f.kind == Kind::Internal)
            continue;
        const bool secret = secrets.contains(QString::fromLatin1(base));
        ChangeLine line{QString::fromLatin1(column), QString::fromUtf8(f.label), {}, {}};
        if (dependent > 0)
            line.label = QStringLiteral("扶養家族%1 ").arg(dependent) + line.label;
        line.oldValue = shown(column, a, periodStart, secret);
        line.newValue = shown(column, b, periodStart, secret);
        if (f.kind == Kind::Image && !secret) {
            if (a.toLongLong() <= 0)
                line.newValue = QStringLiteral("追加 ") + line.newValue;
            else if (b.toLongLong() <= 0)
                line.newValue = QStringLiteral("削除");
            else
                line.newValue = QStringLiteral("差し替え ") + line.newValue;
        }
        // Values equal when shown (an empty text against a 0 number) are no change.
        if (line.oldValue != line.newValue)
            lines.append(line);
    }
    lines += extra;

    Statement entry = m_db.prepare(SqlText{
        "INSERT INTO ChangeEntry (EmployeeOldID, EmployeeCode, PeriodStart, Operation, Who, Place,"
        " ChangedAt) VALUES (?1, ?2, ?3, ?4, ?6, ?5, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))",
        "INSERT INTO ChangeEntry (EmployeeOldID, EmployeeCode, PeriodStart, Operation, Who, Place,"
        " ChangedAt) VALUES (?1, ?2, ?3, ?4, session_user, ?5,"
        " to_char(now(), 'YYYY-MM-DD HH24:MI:SS'))"});
    entry.bind(1, employeeKey)
        .bind(2, code)
        .bind(3, periodStart)
        .bind(4, operation)
        .bind(5, Place().left(64));
    if (m_db.dialect() == SqlDialect::Sqlite)
        entry.bind(6, Login());
    entry.run();
    const qint64 id = m_db.lastInsertId();
    int n = 0;
    for (const ChangeLine &line : lines) {
        m_db.prepare(
                "INSERT INTO ChangeLine (EntryID, LineNo, ColumnName, Label, OldValue, NewValue)"
                " VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
            .bind(1, id)
            .bind(2, ++n)
            .bind(3, line.column)
            .bind(4, line.label)
            .bind(5, line.oldValue)
            .bind(6, line.newValue)
            .run();
    }
}
