/*
 * Inserts and replaces master rows over one database connection, with all values bound as
 * parameters. Dated rows pass checkPeriod() before they are written, and bad input is reported as
 * a ComError with E_INVALIDARG. Methods that make a key return it, so that the caller can attach
 * further periods or refer to it from other masters. begin(), commit() and rollback() share one
 * flag that tells whether a transaction is open. No Add or Set method opens one itself, so a
 * caller who wants several rows to stand or fall together calls begin() first.
 */
#include "suite/components/masterwriter.h"

#include "suite/components/employeecolumns.h"
#include "suite/components/employeequeries.h"
#include "suite/components/sqlitecomponents.h"
#include "suite/schema/comerror.h"
#include "suite/tools/qmxtools.h"

namespace {

// The interface name that the errors raised here carry, built once on first use.
const QString &iface()
{
    static const QString name = QStringLiteral("IMasterWriter");
    return name;
}

} // namespace

MasterWriter::MasterWriter(const QString &databasePath)
    : m_db(databasePath, iface())
{}

void MasterWriter::CreateDatabase(const QString &databasePath)
{
    AreaDatabase::create(databasePath);
}

// The flag is no counter: a second begin() does nothing, and a single commit() ends them both.
void MasterWriter::begin()
{
    if (!m_inTransaction) {
        m_db.begin();
        // Set only after the database has begun, so that a failing begin leaves the flag false.
        m_inTransaction = true;
    }
}

void MasterWriter::commit()
{
    // Without an open transaction this does nothing, which lets EndBulkLoad() call it in either
    // case.
    if (m_inTransaction) {
        m_db.commit();
        // Cleared last: if the commit throws, the flag still stands and rollback() can act.
        m_inTransaction = false;
    }
}

void MasterWriter::rollback()
{
    if (m_inTransaction) {
        m_db.rollback();
        m_inTransaction = false;
    }
}

void MasterWriter::checkPeriod(qint32 start, qint32 end, const char *what) const
{
    // The end is exclusive, so it must lie after the start: 20240401 to 20240401 would cover no
    // day and is refused. OpenEnd is accepted as an end in place of a date.
    const bool ok = QmxTools::IsValidDate(start) && (end == OpenEnd || QmxTools::IsValidDate(end))
                    && start < end;
    if (!ok)
        throw ComError(ComCode::E_INVALIDARG,
                       iface(),
                       QStringLiteral("%1の期間（%2 ～ %3）が正しくありません。")
                           .arg(QString::fromUtf8(what))
                           .arg(start)
                           .arg(end));
}

qint32 MasterWriter::AddOrganisation(const QString &code,
                                     const QString &name,
                                     const QString &shortName,
                                     qint32 parentKey,
                                     qint32 start,
                                     qint32 end)
{
    // The new key is one above the highest in use: with keys 1, 2 and 5 it is 6, and in an empty
    // table coalesce makes it 1. All periods of an organisation share its key.
    Statement st = m_db.prepare("SELECT coalesce(max(SoshikiOldID), 0) + 1 FROM Soshiki");
    const qint32 key = st.step() ? st.int32(0) : 1;
    // Ends the read before the same connection writes to the table.
    st.reset();
    AddOrganisationPeriod(key, code, name, shortName, parentKey, start, end);
    return key;
}

void MasterWriter::AddOrganisationPeriod(qint32 key,
                                         const QString &code,
                                         const QString &name,
                                         const QString &shortName,
                                         qint32 parentKey,
                                         qint32 start,
                                         qint32 end)
{
    checkPeriod(start, end, "組織");
    // Two periods overlap when each starts before the other ends. Beside an existing period
    // 20200401 to 20220401, a new one from 20220401 is accepted because the ends only touch, while
    // one from 20220331 is refused.
    Statement overlap = m_db.prepare(
        "SELECT 1 FROM Soshiki WHERE SoshikiOldID = ?1 AND SoshikiStartDate < ?3"
        " AND SoshikiEndDate > ?2");
    overlap.bind(1, key).bind(2, start).bind(3, end);
    if (overlap.step())
        throw ComError(ComCode::E_INVALIDARG,
                       iface(),
                       QStringLiteral("組織の期間が重なっています。"));
    overlap.reset();
    m_db.prepare(
            "INSERT INTO Soshiki (SoshikiOldID, SoshikiCode, SoshikiName, SoshikiShortName,"
            " SoshikiParentOldID, SoshikiStartDate, SoshikiEndDate) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        .bind(1, key)
        .bind(2, code)
        .bind(3, name)
        .bind(4, shortName)
        .bind(5, parentKey)
        .bind(6, start)
        .bind(7, end)
        .run();
}

qint32 MasterWriter::AddPost(const QString &code, const QString &name, qint32 start, qint32 end)
{
    // Makes the key in the same way as AddOrganisation(): the highest plus one, or 1 for the first
    // post.
    Statement st = m_db.prepare("SELECT coalesce(max(PostOldID), 0) + 1 FROM Post");
    const qint32 key = st.step() ? st.int32(0) : 1;
    st.reset();
    AddPostPeriod(key, code, name, start, end);
    return key;
}

void MasterWriter::AddPostPeriod(
    qint32 key, const QString &code, const QString &name, qint32 start, qint32 end)
{
    checkPeriod(start, end, "役職");
    m_db.prepare("INSERT INTO Post (PostOldID, PostCode, PostName, PostStartDate, PostEndDate)"
                 " VALUES (?1, ?2, ?3, ?4, ?5)")
        .bind(1, key)
        .bind(2, code)
        .bind(3, name)
        .bind(4, start)
        .bind(5, end)
        .run();
}

// Settings are kept apart by kind and classification; periods of different classifications may
// overlap freely.
void MasterWriter::SetCodeSetting(qint32 kind,
                                  const QString &classification,
                                  qint32 start,
                                  qint32 end,
                                  qint16 digits,
                                  qint16 codeKind)
{
    checkPeriod(start, end, "コード設定");
    // A new setting replaces what it covers.
    m_db.prepare("DELETE FROM CodeSetting WHERE SettingKind = ?1 AND Classification = ?2"
                 " AND StartDate >= ?3 AND EndDate <= ?4")
        .bind(1, kind)
        .bind(2, classification)
        .bind(3, start)
        .bind(4, end)
        .run();
    // What still overlaps after the delete reaches beyond the new period on at least one side.
    // With 20200101 to 20210101 stored, a new setting over the same dates or wider ones replaces
    // it, but one starting 20200701 is refused, as the stored period would have to be cut.
    Statement overlap = m_db.prepare(
        "SELECT 1 FROM CodeSetting WHERE SettingKind = ?1 AND Classification = ?2"
        " AND StartDate < ?4 AND EndDate > ?3");
    overlap.bind(1, kind).bind(2, classification).bind(3, start).bind(4, end);
    if (overlap.step())
        throw ComError(ComCode::E_INVALIDARG,
                       iface(),
                       QStringLiteral("コード設定の期間が重なっています。"));
    overlap.reset();
    m_db.prepare(
            "INSERT INTO CodeSetting (SettingKind, Classification, StartDate, EndDate, Digits, CodeKind)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        .bind(1, kind)
        .bind(2, classification)
        .bind(3, start)
        .bind(4, end)
        .bind(5, int(digits))
        .bind(6, int(codeKind))
        .run();
}

void MasterWriter::SetOrganisationCodeLength(qint32 start, qint32 end, qint16 length)
{
    // An ordinary code setting, so the rules of SetCodeSetting() on replacing and overlapping hold
    // here too.
    SetCodeSetting(1, QStringLiteral("SOSHIKI"), start, end, length, 1);
}

void MasterWriter::AddClassificationGroup(const QString &code, const QString &name)
{
    // Two texts with one effect, SQLite's own form and one with ON CONFLICT: an existing code gets
    // the new name. ON CONFLICT needs a unique key on the named column. SQLite's REPLACE deletes
    // the old row and inserts a new one, so a column added to the table must be added to both
    // texts, or it would lose its value there.
    m_db.prepare(
            SqlText{"INSERT OR REPLACE INTO ClassificationGroup (H1GroupCode, H1GroupName)"
                    " VALUES (?1, ?2)",
                    "INSERT INTO ClassificationGroup (H1GroupCode, H1GroupName) VALUES (?1, ?2)"
                    " ON CONFLICT (H1GroupCode) DO UPDATE SET H1GroupName = excluded.H1GroupName"})
        .bind(1, code)
        .bind(2, name)
        .run();
}

void MasterWriter::AddClosingDay(qint16 code, const QString &name)
{
    // A code that exists already is renamed rather than reported as a duplicate.
    m_db.prepare(SqlText{"INSERT OR REPLACE INTO ClosingDay (NSmbCode, NSmbMei) VALUES (?1, ?2)",
                         "INSERT INTO ClosingDay (NSmbCode, NSmbMei) VALUES (?1, ?2)"
                         " ON CONFLICT (NSmbCode) DO UPDATE SET NSmbMei = excluded.NSmbMei"})
        .bind(1, int(code))
        .bind(2, name)
        .run();
}

// Each call makes a new account with its own key, even when the code is already in use.
qint32 MasterWriter::AddHandlingAccount(
    const QString &code, const QString &name, const QString &longName, qint32 start, qint32 end)
{
    checkPeriod(start, end, "取扱口座");
    Statement st = m_db.prepare("SELECT coalesce(max(AccountOldID), 0) + 1 FROM HandlingAccount");
    const qint32 key = st.step() ? st.int32(0) : 1;
    st.reset();
    m_db.prepare(
            "INSERT INTO HandlingAccount (AccountOldID, AccountCode, AccountName, AccountLongName,"
            " AccountStartDate, AccountEndDate) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        .bind(1, key)
        .bind(2, code)
        .bind(3, name)
        .bind(4, longName)
        .bind(5, start)
        .bind(6, end)
        .run();
    return key;
}

void MasterWriter::AddBank(const QString &code, const QString &name, const QString &kana)
{
    // Writing a bank again overwrites both its name and its kana.
    m_db.prepare(
            SqlText{"INSERT OR REPLACE INTO Bank (BankCode, BankName, BankKana) VALUES (?1, ?2, ?3)",
                    "INSERT INTO Bank (BankCode, BankName, BankKana) VALUES (?1, ?2, ?3)"
                    " ON CONFLICT (BankCode) DO UPDATE SET BankName = excluded.BankName,"
                    " BankKana = excluded.BankKana"})
        .bind(1, code)
        .bind(2, name)
        .bind(3, kana)
        .run();
}

void MasterWriter::AddBranch(const QString &bankCode,
                             const QString &code,
                             const QString &name,
                             const QString &kana)
{
    // A branch is identified by bank code and branch code together, so two banks can use the same
    // branch code.
    m_db.prepare(
            SqlText{"INSERT OR REPLACE INTO BankBranch (BankCode, BranchCode, BranchName, BranchKana)"
                    " VALUES (?1, ?2, ?3, ?4)",
                    "INSERT INTO BankBranch (BankCode, BranchCode, BranchName, BranchKana)"
                    " VALUES (?1, ?2, ?3, ?4) ON CONFLICT (BankCode, BranchCode) DO UPDATE"
                    " SET BranchName = excluded.BranchName, BranchKana = excluded.BranchKana"})
        .bind(1, bankCode)
        .bind(2, code)
        .bind(3, name)
        .bind(4, kana)
        .run();
}

void MasterWriter::AddPostalCode(const QString &zip,
                                 const QString &prefecture,
                                 const QString &prefectureKana,
                                 const QString &municipality,
                                 const QString &municipalityKana,
                                 const QString &town,
                                 const QString &townKana)
{
    // A plain insert that does not update an earlier row; an import empties the table with
    // ClearPostalCodes() first.
    m_db.prepare(
            "INSERT INTO PostalCode (ZipCode, Prefecture, PrefectureKana, Municipality, MunicipalityKana,"
            " Town, TownKana) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        .bind(1, zip)
        .bind(2, prefecture)
        .bind(3, prefectureKana)
        .bind(4, municipality)
        .bind(5, municipalityKana)
        .bind(6, town)
        .bind(7, townKana)
        .run();
}

qint32 MasterWriter::AddImage(const QByteArray &bytes)
{
    m_db.prepare("INSERT INTO Image (ImageData, ImageUpdateTime) VALUES (?1, ?2)")
        .bindBlob(1, bytes)
        .bind(2, ComponentSupport::NowOleDate())
        .run();
    // The id of the row just inserted; it must be read before anything else is inserted on this
    // connection.
    return qint32(m_db.lastInsertId());
}

void MasterWriter::SetSetting(const QString &name, const Variant &value)
{
    Statement st = m_db.prepare(
        SqlText{"INSERT OR REPLACE INTO Setting (Name, Value) VALUES (?1, ?2)",
                "INSERT INTO Setting (Name, Value) VALUES (?1, ?2)"
                " ON CONFLICT (Name) DO UPDATE SET Value = excluded.Value"});
    st.bind(1, name);
    // A string is stored as text; a value of another type is stored as the integer that toInt32()
    // gives.
    if (value.type() == Variant::String)
        st.bind(2, value.toString());
    else
        st.bind(2, qint64(value.toInt32()));
    st.run();
}

qint32 MasterWriter::AddEmployee(const QList<Period> &periods, double updateTime)
{
    if (periods.isEmpty())
        throw ComError(ComCode::E_INVALIDARG,
                       iface(),
                       QStringLiteral("従業員の使用期間がありません。"));
    // All periods are checked before the first insert, so a wrong one leaves nothing behind.
    for (int i = 0; i < periods.size(); ++i) {
        checkPeriod(periods.at(i).start, periods.at(i).end, "従業員");
        // Ends are exclusive, so each period must start on the very date the one before it ends.
        // After an end of 20220401, a start of 20220402 leaves a gap and 20220331 overlaps; both
        // are refused.
        if (i > 0 && periods.at(i - 1).end != periods.at(i).start)
            throw ComError(ComCode::E_INVALIDARG,
                           iface(),
                           QStringLiteral("従業員の使用期間に重なりか空きがあります。"));
    }
    m_db.prepare("INSERT INTO EmployeeKey (EmployeeUpdateTime) VALUES (?1)")
        .bind(1, updateTime)
        .run();
    // Taken at once, because the period rows inserted below change the last insert id. All periods
    // of the employee carry this key.
    const qint32 key = qint32(m_db.lastInsertId());
    static const QByteArray sql = [] {
        QByteArray names
            = "EmployeeOldID, EmployeeStartDate, EmployeeEndDate, EmployeeCode, EmployeeSortKana,"
              " EmployeeSoshikiOldID";
        // The data columns are numbered from 7, after the six fixed ones. The text is the same for
        // every employee, so it is built only once.
        const JoinedColumns data = joinColumns(EmployeeDataColumns(), 7);
        return "INSERT INTO Employee (" + names + data.names + ") VALUES (?1, ?2, ?3, ?4, ?5, ?6"
               + data.params + ")";
    }();
    for (const Period &p : periods) {
        Statement st = m_db.prepare(sql.constData());
        // The sort reading is the surname's kana followed by the first name's; a missing part
        // counts as empty. The kana ranges of NavigationRules need the surname to come first.
        const QString kana = p.values.value(QStringLiteral("EmployeeLastKana")).toString()
                             + p.values.value(QStringLiteral("Employee1stKana")).toString();
        st.bind(1, key)
            .bind(2, p.start)
            .bind(3, p.end)
            .bind(4, p.code)
            .bind(5, kana)
            .bind(6, p.soshikiKey);
        // Must walk the same column list in the same order as the statement text, since only the
        // position ties a value to its column.
        int n = 7;
        for (const EmployeeColumn &c : EmployeeDataColumns())
            BindColumnValue(st, n++, c.kind, p.values.value(QString::fromLatin1(c.name)));
        st.run();
        // Details belong to the period's row, not to the employee's key, so each period has its
        // own dependents and bank transfer.
        if (!p.dependents.isEmpty() || !p.bankTransfer.isEmpty())
            writeDetails(m_db.lastInsertId(), p);
    }
    // Only the last period decides: if it has an end date instead of OpenEnd, the employee is
    // marked as having left.
    if (periods.last().end != OpenEnd)
        m_db.prepare(EmployeeQueries::markLeft()).bind(1, key).run();
    return key;
}

// ---- Imports and bulk loads ----------------------------------------------------------

void MasterWriter::writeDetails(qint64 periodId, const Period &period)
{
    // Binds one value for each column in list order; a column absent from the hash gets a default
    // Variant.
    auto bindAll = [](Statement &st,
                      int first,
                      const QList<BankColumn> &columns,
                      const QHash<QString, Variant> &values) {
        int n = first;
        for (const BankColumn &c : columns)
            BindColumnValue(st, n++, c.kind, values.value(QString::fromLatin1(c.name)));
    };
    // The period's id is ?1, the columns start at ?2 and the time stamp takes the number after
    // them: with three columns these are ?2 to ?4 and the stamp is ?5.
    auto insertSql = [](const char *table, const QList<BankColumn> &columns, const char *stamp) {
        const JoinedColumns joined = joinColumns(columns, 2);
        return QByteArray("INSERT INTO ") + table + " (EmployeeID" + joined.names + ", " + stamp
               + ") VALUES (?1" + joined.params + ", ?" + QByteArray::number(joined.next) + ")";
    };
    static const QByteArray dependentSql = insertSql("Dependent",
                                                     DependentColumns(),
                                                     "FuyoUpdateTime");
    static const QByteArray bankSql = insertSql("BankTransfer",
                                                BankTransferColumns(),
                                                "FmUpdateTime");
    for (const QHash<QString, Variant> &row : period.dependents) {
        Statement st = m_db.prepare(dependentSql.constData());
        st.bind(1, periodId);
        bindAll(st, 2, DependentColumns(), row);
        // The position must agree with the stamp's number in the statement text. Rows written here
        // get a stamp of 0.0.
        st.bind(2 + int(DependentColumns().size()), 0.0);
        st.run();
    }
    if (!period.bankTransfer.isEmpty()) {
        Statement st = m_db.prepare(bankSql.constData());
        st.bind(1, periodId);
        bindAll(st, 2, BankTransferColumns(), period.bankTransfer);
        st.bind(2 + int(BankTransferColumns().size()), 0.0);
        st.run();
    }
}

void MasterWriter::ClearBanks()
{
    // Branches go first, so that none stands without its bank between the two statements.
    m_db.exec("DELETE FROM BankBranch");
    m_db.exec("DELETE FROM Bank");
}

void MasterWriter::ClearPostalCodes()
{
    m_db.exec("DELETE FROM PostalCode");
}

void MasterWriter::BeginBulkLoad()
{
    m_db.setBulkLoad(true);
}

void MasterWriter::EndBulkLoad()
{
    // Commits before the settings are switched back, so the load is written while they still hold
    // and no transaction is open when they change.
    commit();
    m_db.setBulkLoad(false);
}
