/*
 * Compares two snapshots of an employee's period and writes what differs as one ledger row. read
 * has to run before the change is stored and again after it; record then takes both, differences
 * finds the unequal values, and addLine turns each into a labelled line with the help of shown. A
 * snapshot is an ordered list of column names and raw texts, so most of the comparing needs no
 * knowledge of kinds, and names, images and masks are looked up only for values that differ. The
 * secret column names are read once per recorder and kept in m_secrets.
 */
#include "suite/components/historyrecorder.h"

#include "suite/components/areadatabase.h"
#include "suite/components/changelines.h"
#include "suite/components/employeecolumns.h"
#include "suite/components/historyfields.h"
#include "suite/components/periods.h"
#include "suite/schema/depositkinds.h"
#include "suite/tools/qmxtools.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>

#include <cstdio>
#include <ctime>

#include <pwd.h>
#include <unistd.h>

using HistoryFields::Kind;

namespace {

// A stored value as text; every column of the period's tables is NOT NULL.
QString valueText(const Statement &st, int index, char kind)
{
    // The kind here is the letter from the column tables, not HistoryFields::Kind. Everything but
    // 'T' is read as an integer, so dates, keys and scaled amounts enter the snapshot as plain
    // decimal digits, which shown parses back.
    if (kind == 'T')
        return st.text(index);
    // Most numbers of a period are 0 (no flag, no key): one shared text instead of a copy each.
    static const QString zero = QStringLiteral("0");
    const qint64 value = st.int64(index);
    return value == 0 ? zero : QString::number(value);
}

// A recorded column and the letter that tells valueText how to read it.
struct NamedColumn
{
    // The bytes are borrowed, so the column tables must outlive every snapshot that carries the
    // name. The borrowed text ends in a zero byte, which lets constData() go to strcmp in
    // HistoryFields::Of.
    QByteArray name; // the tables' static name, not copied
    char kind;
};

// The columns of a table the history records: its bookkeeping columns are not even read.
template<typename Column>
QList<NamedColumn> recordedColumns(const QList<Column> &columns)
{
    QList<NamedColumn> out;
    for (const Column &c : columns) {
        if (HistoryFields::Of(c.name).kind != Kind::Internal)
            out.append({QByteArray::fromRawData(c.name, qstrlen(c.name)), c.kind});
    }
    return out;
}

// Built once and used both for the SELECT list and for reading the row, so that positions in the
// result and names in the snapshot cannot drift apart. bankColumns works the same way.
const QList<NamedColumn> &dataColumns()
{
    static const QList<NamedColumn> columns = recordedColumns(EmployeeDataColumns());
    return columns;
}

const QList<NamedColumn> &bankColumns()
{
    static const QList<NamedColumn> columns = recordedColumns(BankTransferColumns());
    return columns;
}

// Every name gets a leading comma, so the list can follow the fixed columns directly: columns A
// and B with table "e" give ", e.A, e.B", and an empty list adds nothing.
QByteArray selectList(const QList<NamedColumn> &columns, const char *table)
{
    QByteArray out;
    for (const NamedColumn &c : columns)
        out += ", " + QByteArray(table) + '.' + c.name;
    return out;
}

// The period with its bank transfer (none: the bank columns are null).
const QByteArray &periodSql()
{
    // The result positions matter to read: 0 is the code, 1 the organisation key, 2 the FmID that
    // tells whether a transfer exists, and from 3 on come the data columns, followed by the bank
    // columns.
    static const QByteArray sql = "SELECT e.EmployeeCode, e.EmployeeSoshikiOldID, b.FmID"
                                  + selectList(dataColumns(), "e") + selectList(bankColumns(), "b")
                                  + " FROM Employee e LEFT JOIN BankTransfer b"
                                    " ON b.EmployeeID = e.EmployeeID WHERE e.EmployeeID = ?1";
    return sql;
}

// Amounts are stored in ten-thousandths: 15000 gives whole 1 and part 5000, shown as "1.5000",
// while 20000 is shown as "2". The padding to four digits matters, as 10050 would otherwise read
// "1.50" instead of "1.0050".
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
    // For "Fuyo12.FuyoKana" the dot is at 6, so the number is the two characters from position 4,
    // giving 12, and the base name starts at 7. A column without a dot gets number 0, which
    // addLine takes as not belonging to a dependent.
    const int dot = column.indexOf('.');
    if (dot < 0)
        return {column, 0};
    return {column.mid(dot + 1), column.mid(4, dot - 4).toInt()};
}

// Whether a column holds a number (a missing number is 0, not empty).
bool isNumber(const QByteArray &column)
{
    // The organisation key is added by hand because read also adds it by hand, apart from the data
    // columns. A name in none of the lists counts as text.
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

// The embedded file's clock is this machine's: its local time as SQLite's 'now',
// 'localtime' gives it, without that function's conversions on every entry.
QString localNow()
{
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    char text[32];
    // tm counts years from 1900 and months from 0, hence the two additions. The layout matches the
    // to_char pattern in record, so both databases store times of one form that sort as text.
    std::snprintf(text,
                  sizeof text,
                  "%04d-%02d-%02d %02d:%02d:%02d",
                  local.tm_year + 1900,
                  local.tm_mon + 1,
                  local.tm_mday,
                  local.tm_hour,
                  local.tm_min,
                  local.tm_sec);
    return QString::fromLatin1(text);
}

} // namespace

HistoryRecorder::HistoryRecorder(AreaDatabase &db, bool enabled)
    : m_db(db)
    , m_enabled(enabled)
{}

QString HistoryRecorder::Login()
{
    // Looked up once: the user database is read from its files on every call.
    static const QString login = [] {
        // The effective user is asked for, and the name is copied at once because getpwuid returns
        // storage that later calls may overwrite. An account without an entry is recorded by its
        // number.
        if (const passwd *pw = getpwuid(geteuid()))
            return QString::fromLocal8Bit(pw->pw_name);
        return QString::number(geteuid());
    }();
    return login;
}

QString HistoryRecorder::Place()
{
    // The machine's name as the process found it at its first entry.
    static const QString place = QSysInfo::machineHostName();
    return place;
}

QString HistoryRecorder::PeriodText(qint32 start, qint32 end)
{
    // The last day, not the exclusive end the table keeps.
    const qint32 last = end >= OpenEnd ? 0 : QmxTools::AddDays(end, -1);
    return HistoryFields::DateText(start) + QStringLiteral(" ～ ") + HistoryFields::DateText(last);
}

HistoryRecorder::Snapshot HistoryRecorder::read(qint64 periodId)
{
    Snapshot snap;
    // An empty snapshot means no period: one not yet stored, one not found, or recording switched
    // off. Compared with a full one, it makes each filled value appear as added or removed.
    if (periodId <= 0 || !m_enabled)
        return snap;
    {
        Statement st = m_db.prepare(periodSql().constData());
        st.bind(1, periodId);
        if (!st.step())
            return snap;
        snap.reserve(2 + dataColumns().size() + bankColumns().size());
        snap.append({"EmployeeCode", st.text(0)});
        snap.append({"EmployeeSoshikiOldID", valueText(st, 1, 'I')});
        int i = 3;
        for (const NamedColumn &c : dataColumns())
            snap.append({c.name, valueText(st, i++, c.kind)});
        // No bank transfer: its columns are null.
        if (!st.isNull(2)) {
            for (const NamedColumn &c : bankColumns())
                snap.append({c.name, valueText(st, i++, c.kind)});
        }
    }
    {
        // The constant 1 takes position 0, so the dependents' columns are read from 1. The fixed
        // order matters, because dependents are numbered by their place in this result and those
        // numbers become part of the column names.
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
                // The sequence number is left out of the snapshot, but i still moves past it, or
                // the following columns would be read one position off.
                if (qstrcmp(c.name, "FuyoSeq") != 0)
                    snap.append({prefix + c.name, valueText(st, i, c.kind)});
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
    // Skipping empty parts lets "FmBankName, EmployeeTel," yield just two names. They are compared
    // with case and without a dependent's prefix, so FuyoName covers all dependents.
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
    // The first 16 hex digits are kept, enough to tell pictures apart in the ledger without
    // storing them there.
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
    // Only the kind may be read from f below: the looked-up name is a temporary that is gone after
    // this line, and the pointers of an unlisted column would refer to it.
    const HistoryFields::Field f = HistoryFields::Of(baseColumn(column).first.constData());
    if (secret || f.kind == Kind::Secret)
        return HistoryFields::MaskedValue(raw);
    // Resolves a key to code and name as they stood on the date. False sorts before true, so rows
    // not yet ended come first, then those already started, then the latest start. For 20200401, a
    // row ending that day loses to one starting that day, as ends are exclusive. Without a row
    // covering the date the nearest in this order is used, and without any row the bare key.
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
        return HistoryFields::DateText(raw.toLongLong());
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
    case Kind::DepositKind: {
        // A code the suite does not name is shown as it is stored.
        bool number = false;
        // Text that is no number converts to 0, so the flag is needed to keep it from being shown
        // under whatever name 0 may have.
        const QString name = DepositKindName(raw.toInt(&number));
        return number && !name.isEmpty() ? name : raw;
    }
    default:
        return raw;
    }
}

void HistoryRecorder::addLine(QList<ChangeLine> &lines,
                              const QByteArray &column,
                              const QString &a,
                              const QString &b,
                              qint32 date)
{
    const auto [base, dependent] = baseColumn(column);
    const HistoryFields::Field f = HistoryFields::Of(base.constData());
    if (f.kind == Kind::Internal)
        return;
    // The setting is read at the first differing value, so a recorder that finds no change does
    // not query it, and a later change to the setting is not seen by this recorder.
    if (!m_secrets)
        m_secrets = secretColumns();
    const bool secret = m_secrets->contains(QString::fromLatin1(base));
    ChangeLine line{QString::fromLatin1(column), QString::fromUtf8(f.label), {}, {}};
    if (dependent > 0)
        line.label = QStringLiteral("扶養家族%1 ").arg(dependent) + line.label;
    line.oldValue = shown(column, a, date, secret);
    line.newValue = shown(column, b, date, secret);
    // The words for added, removed and replaced also keep two different image numbers with
    // identical bytes apart, which the size and hash alone would show as equal.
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

QList<ChangeLine> HistoryRecorder::differences(const Snapshot &before,
                                               const Snapshot &after,
                                               qint32 date)
{
    QList<ChangeLine> lines;
    // As far as both have one shape (the same dependents, a bank transfer on both sides or
    // on neither) their columns line up and are compared side by side; the rest by name.
    qsizetype same = 0;
    const qsizetype common = qMin(before.size(), after.size());
    // If only the after side has a bank transfer, the employee columns line up and the run stops
    // where one side goes on with Fm columns and the other with dependents or its end.
    while (same < common && before.at(same).first == after.at(same).first)
        ++same;
    for (qsizetype i = 0; i < same; ++i) {
        if (before.at(i).second != after.at(i).second)
            addLine(lines, after.at(i).first, before.at(i).second, after.at(i).second, date);
    }
    // A column absent on one side is given the value an unfilled one would have, so a new
    // dependent yields lines only for what was filled in, not for every zero or empty text.
    const auto missing = [](const QByteArray &column) {
        return isNumber(baseColumn(column).first) ? QStringLiteral("0") : QString();
    };
    QHash<QByteArray, QString> old;
    for (qsizetype i = same; i < before.size(); ++i)
        old.insert(before.at(i).first, before.at(i).second);
    QSet<QByteArray> now;
    for (qsizetype i = same; i < after.size(); ++i) {
        const auto &[column, value] = after.at(i);
        // Names noted here were compared already; the last loop skips them so that a changed value
        // is not listed a second time as removed.
        now.insert(column);
        const QString a = old.value(column, missing(column));
        if (a != value)
            addLine(lines, column, a, value, date);
    }
    // Those only before (a removed dependent) last.
    for (qsizetype i = same; i < before.size(); ++i) {
        const auto &[column, value] = before.at(i);
        const QString b = missing(column);
        if (!now.contains(column) && value != b)
            addLine(lines, column, value, b, date);
    }
    return lines;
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
    // The period's start is the date at which organisation, post and account names are looked up.
    // Lines the caller supplies follow the computed ones, and an entry is written even if there
    // are none.
    const QList<ChangeLine> lines = differences(before, after, periodStart) + extra;
    Statement entry = m_db.prepare(SqlText{
        "INSERT INTO ChangeEntry (EmployeeOldID, EmployeeCode, PeriodStart, Operation, Who, Place,"
        " ChangedAt, Lines) VALUES (?1, ?2, ?3, ?4, ?6, ?5, ?8, ?7)",
        "INSERT INTO ChangeEntry (EmployeeOldID, EmployeeCode, PeriodStart, Operation, Who, Place,"
        " ChangedAt, Lines) VALUES (?1, ?2, ?3, ?4, session_user, ?5,"
        " to_char(now(), 'YYYY-MM-DD HH24:MI:SS'), ?7)"});
    entry.bind(1, employeeKey)
        .bind(2, code)
        .bind(3, periodStart)
        .bind(4, operation)
        .bind(5, Place().left(64))
        .bind(7, ChangeLines::toText(lines));
    // Parameters 6 and 8 occur only in the embedded file's statement. On a server the session's
    // user and the server's clock fill those columns, so desks with differing clocks still share
    // one time.
    if (m_db.dialect() == SqlDialect::Sqlite)
        entry.bind(6, Login()).bind(8, localNow());
    entry.run();
    // Known codes cost a look-up only: the ledger grows with new codes, not with entries.
    m_db.prepare("INSERT INTO ChangeCode (EmployeeCode, EmployeeOldID) VALUES (?1, ?2)"
                 " ON CONFLICT DO NOTHING")
        .bind(1, code)
        .bind(2, employeeKey)
        .run();
}
