/*
 * Declares the classes that callers reach through the abstract interfaces in interfaces.h. Most of
 * them hold an AreaDatabase by value, so the connection lives exactly as long as the object; the
 * text component holds none, and the exclusive-use component keeps a path with an optional server
 * connection instead. The two lookup classes both wrap a MasterList, which remembers the loaded
 * kind, date range and filters between calls, so a list has to be loaded before its rows are read
 * or shown. Dates travel as plain qint32 values, and rows come back as RecordsetPtr.
 */
#pragma once

#include "suite/components/areadatabase.h"
#include "suite/components/interfaces.h"
#include "suite/components/periods.h"
#include "suite/components/usagelogwriter.h"

#include <QSet>

#include <memory>

// The SQLite implementations behind the interfaces. Each opens its own
// connection to the area database when it is created.

namespace NavigationRules {
// The incomplete type is enough to declare mastersAt(); its definition and its callers need the
// full struct.
struct Master;
}
struct LookupKind;

// Employee calls and batch calls meet in one object because both work on its m_db. A batch can
// therefore cover only writes made through the same object; a second SqliteEmployeeMaster has a
// connection, and so a transaction, of its own.
class SqliteEmployeeMaster
    : public IEmployeeMaster
    , public IWriteBatch
{
public:
    void BeginBatch() override;
    void CommitBatch() override;
    void RollbackBatch() override;
    explicit SqliteEmployeeMaster(const QString &databasePath);

    // Measurements only: the same writes without their change history (the history is
    // always written otherwise).
    void SetRecordsHistoryForMeasurement(bool on) { m_recordsHistory = on; }

    RecordsetPtr FindCode(qint32 kind, qint32 option, const QString &code, qint32 date) override;
    RecordsetPtr ReadVersion(qint32 employeeKey, qint32 date) override;
    RecordsetPtr ReadDependents(qint32 employeeKey, qint32 date) override;
    RecordsetPtr ReadPeriods(qint32 employeeKey) override;
    // Takes the code, not the key, of the current employee, together with the conditions. step()
    // accepts the same three arguments plus a direction flag.
    RecordsetPtr NextCode(const RecordsetPtr &conditions, const QString &code, qint32 date) override;
    RecordsetPtr PreviousCode(const RecordsetPtr &conditions,
                              const QString &code,
                              qint32 date) override;
    // Has two results, the return value and date. The latter is a non-const reference, so don't
    // pass a Variant whose old content is still needed.
    qint16 CheckEntryCode(const QString &code, qint32 refDate, Variant &date) override;
    qint16 CheckStartCode(const QString &code, qint32 refDate, Variant &date) override;
    void RegisterNewEmployee(const EmployeeRegistration &registration, Variant &result) override;
    void RegisterEmployeeUpdate(const EmployeeRegistration &registration, Variant &result) override;
    qint32 ChangeEmployeeCode(qint32 employeeKey,
                              const QString &newCode,
                              qint32 date,
                              const QString &computerName,
                              const QString &programName,
                              qint32 vendorType,
                              const Variant &updateTime) override;
    void DeleteEmployee(qint32 employeeKey,
                        qint32 date,
                        const QString &computerName,
                        const QString &programName,
                        qint32 vendorType) override;

    // The first date from refDate on at which the code is free and its length allowed;
    // 0 when that never happens.
    qint32 FirstFreeDate(const QString &code, qint32 refDate, qint32 exceptKey = 0);

private:
    // On by default, so an object whose measurement switch is never touched keeps writing the
    // history.
    bool m_recordsHistory = true;
    // One stretch of an employee's record, with the code it carries. The id has the type that
    // updatePeriod(), copyPeriod() and endPeriod() take to address a row; the default 0 stands for
    // no row read yet.
    struct Period
    {
        qint64 id = 0;
        qint32 start = 0;
        qint32 end = 0;
        QString code;
    };

    // Where a step starts: the current employee's key, reading and group.
    struct Position
    {
        // A default Position names no employee: fromStart is true while key and groupKey are 0.
        // Code that fills in a real employee has to clear the flag as well.
        bool fromStart = true;
        qint32 key = 0;
        QString kana;
        qint32 groupKey = 0;
    };

    // One routine for both directions, so a change to the conditions or the ordering has to hold
    // for stepping forward and for backward = true alike.
    RecordsetPtr step(const RecordsetPtr &conditions,
                      const QString &code,
                      qint32 date,
                      bool backward);
    QList<NavigationRules::Master> mastersAt(const char *sql, qint32 date);
    Position positionOf(const QString &code, qint32 date, int level, bool backward);
    // Returns a list in memory. The helpers below take it by const reference and can't refresh it,
    // so after one of them has split, ended or deleted rows the list no longer mirrors the table
    // and must be read again.
    QList<Period> periods(qint32 key);
    // This and the check functions below return nothing, so a refusal can reach the caller only as
    // an exception. Call them before the first write, or inside a transaction that is rolled back.
    void requireEmployee(qint32 key);
    void checkUpdateTime(qint32 key, const Variant &updateTime);
    void touch(qint32 key);
    void checkDate(qint32 date, const QString &what);
    void checkCode(const QString &code, qint32 from, qint32 to, qint32 exceptKey);
    void checkReference(qint32 soshikiKey, qint32 postKey);
    // What both registrations check and read before their transaction.
    struct Incoming
    {
        QString code;
        // Purely positional, without field names: the code that fills the list and the statements
        // that bind it must agree on the order. A new column has to be added at the same place on
        // both sides.
        QList<Variant> values;
    };
    Incoming incoming(const EmployeeRegistration &r);
    // The period an update from the date falls in, or -1 for one continuing after the last;
    // refused before the first period or past the end of the last.
    static int periodForUpdate(const QList<Period> &list, qint32 startDate);
    // Returns the id of the new row. writeChildren() asks for such a period id, so the period has
    // to be written before its dependents and bank transfer.
    qint64 insertPeriod(qint32 key, qint32 end, const EmployeeRegistration &r, const Incoming &in);
    void updatePeriod(qint64 id, const EmployeeRegistration &r, const Incoming &in);
    qint64 copyPeriod(qint64 id, qint32 start, qint32 end);
    void endPeriod(qint64 id, qint32 end);
    qint32 codeChangeFrom(const QList<Period> &list, qint32 date);
    qint32 splitPeriodsAt(const QList<Period> &list, qint32 from);
    // Takes the same arguments as deletePeriodsFrom(), so one reading of the periods is enough to
    // choose between removing the employee altogether and removing only the later part.
    void deleteWholeEmployee(qint32 employeeKey, const QList<Period> &list, qint32 date);
    void deletePeriodsFrom(qint32 employeeKey, const QList<Period> &list, qint32 date);
    void writeChildren(qint64 periodId,
                       const RecordsetPtr &dependents,
                       const RecordsetPtr &bankTransfer);
    // Flattens three recordsets into the one list that Incoming carries, which makes the order of
    // the sources part of the contract.
    QList<Variant> gather(const RecordsetPtr &employee,
                          const RecordsetPtr &partner,
                          const RecordsetPtr &contact);

    // A connection per object also means that uncommitted changes made here are not visible to the
    // other components.
    AreaDatabase m_db;
};

class SqliteBasicInfo : public IBasicInfo
{
public:
    explicit SqliteBasicInfo(const QString &databasePath);
    void Initialize(qint32 option) override;
    void Terminate() override;
    QString GetStatusText() override;
    qint16 GetDateForm() override;
    qint16 GetKanaForm() override;
    qint16 GetCodeKind(qint32 kind, const QString &classification, qint32 date) override;
    qint32 GetEarliestListDate() override;
    qint16 GetCodeDigits(qint32 kind, const QString &classification, qint32 date) override;
    void GetCodePeriod(qint32 kind,
                       const QString &classification,
                       qint16 digits,
                       qint32 &start,
                       qint32 &end) override;
    qint16 GetReducedItemSet() override;
    qint16 GetOrganisationCodeLength(qint32 date) override;

private:
    // There is no default argument: each call names its own fallback, so changing one means
    // looking at the call, not at a central table.
    qint32 setting(const char *name, qint32 defaultValue);
    AreaDatabase m_db;
};

// Has no data members and no connection, so its instances are interchangeable and work without a
// database file.
class SqliteStringComponent : public IStringComponent
{
public:
    QString Normalize(const QString &text) override;
    QString NormalizeKana(const QString &reading) override;
    QString DisplayKana(const QString &reading, qint16 kanaForm) override;
};

// Keeps one key at a time, either through a lock file (m_fd) or through a server session
// (m_server). Lock() receives only a key, so Open() must have supplied the table name first.
class SqliteExclusiveUse : public IExclusiveUse
{
public:
    explicit SqliteExclusiveUse(const QString &databasePath);
    // Needed because m_fd is a bare descriptor that no member's destructor would close.
    ~SqliteExclusiveUse() override;
    void Open(const QString &programName, const QString &tableName) override;
    qint16 Lock(qint32 key) override;
    void Unlock() override;
    qint16 IsHeld() override;

    // The lock file beside the database: <database>.locks
    static QString lockFilePath(const QString &databasePath);

private:
    bool lockOnServer(qint32 key);
    void unlockOnServer();
    // Whether this session still holds the lock, asked of the server itself.
    bool heldByServer();

    QString m_databasePath;
    QString m_table;
    // -1 means no file is open; 0 would be a valid descriptor.
    int m_fd = -1;
    qint32 m_key = 0;
    // What this object remembers. A server session can end without the object noticing, which is
    // why heldByServer() exists beside the flag.
    bool m_held = false;
    std::unique_ptr<AreaDatabase> m_server; // a server area: its session holds the locks
    int m_session = 0;
};

class SqliteImageStore : public IImageStore
{
public:
    explicit SqliteImageStore(const QString &databasePath);
    void LoadImageData(qint32 imageNumber, Variant &bytes, qint32 &length) override;
    qint32 StoreImageData(qint32 imageNumber, const Variant &bytes) override;

private:
    AreaDatabase m_db;
};

class SqliteSystemInfo : public ISystemInfo
{
public:
    explicit SqliteSystemInfo(const QString &databasePath);
    RecordsetPtr GetSystemInfo() override;

private:
    AreaDatabase m_db;
};

class SqliteUsageLog : public IUsageLog
{
public:
    SqliteUsageLog(const QString &databasePath, std::shared_ptr<UsageLogWriter> writer);
    void LogEvent(qint32 event,
                  const QString &computerName,
                  const QString &moduleName,
                  qint32 vendorType,
                  qint32 extra) override;

private:
    AreaDatabase m_db;
    // Shared ownership: the writer stays alive as long as one holder remains, so a log component
    // may be destroyed in any order relative to the others.
    std::shared_ptr<UsageLogWriter> m_writer;
};

// The list behind both the lookup component and the master-lookup object.
class MasterList
{
public:
    explicit MasterList(const QString &databasePath, const QString &interfaceName);
    // Sets the kind and date range for what follows; rows() and referenceList() take only a valid
    // date and depend on the last load.
    void load(qint32 kind, qint32 firstDate, qint32 lastDate);
    // Filters accumulate in m_filters until clearFilters() drops them all.
    void addFilter(const QString &fieldName, qint32 comparison, const Variant &value);
    void clearFilters();
    RecordsetPtr rows(qint32 validDate) const;
    // The paged list a reference window shows: rows valid at validDate (0: any).
    std::shared_ptr<IReferenceList> referenceList(qint32 validDate) const;
    // The reference window over the rows valid at validDate; refused when none can be shown.
    qint32 openWindow(qint32 validDate,
                      qint32 kind,
                      const Variant &initialValue,
                      qint32 date,
                      void *notifyWindow,
                      void *openerWindow) const;
    RecordsetPtr query(qint32 fieldKind, const Variant &key, qint32 date) const;
    qint32 kind() const { return m_kind; }

private:
    struct Filter
    {
        QString field;
        qint32 comparison;
        Variant value;
    };
    // A row is only a list of values while a filter names its field; rs supplies the columns that
    // connect the two.
    bool passes(const Recordset &rs, const QList<Variant> &row) const;
    QByteArray querySql(const LookupKind &info, qint32 fieldKind, qint32 date) const;

    // Mutable because even a read prepares statements and so changes the connection's state. A
    // const method here is therefore no promise that two threads may call it at once.
    mutable AreaDatabase m_db;
    QString m_interface;
    qint32 m_kind = 0;
    qint32 m_first = 0;
    qint32 m_last = 0;
    QList<Filter> m_filters;
    RecordsetPtr m_loaded;
};

class SqliteLookup : public ILookup
{
public:
    explicit SqliteLookup(const QString &databasePath);
    void AddListFilter(const QString &fieldName, qint32 comparison, const Variant &value) override;
    void LoadList(qint32 kind, qint32 firstDate, qint32 lastDate) override;
    void SetListOption(qint32 option) override;
    RecordsetPtr QueryList(qint32 fieldKind,
                           const Variant &key,
                           qint32 date,
                           Variant &reserved) override;
    qint32 OpenList(qint32 openType,
                    const Variant &initialValue,
                    qint32 reserved,
                    void *notifyWindow,
                    void *openerWindow) override;
    RecordsetPtr Rows() override;

private:
    MasterList m_list;
    qint32 m_option = 0;
};

class SqliteMasterLookup : public IMasterLookup
{
public:
    SqliteMasterLookup(const QString &databasePath, const QString &moduleName);
    void LoadMaster(qint32 kind, qint32 firstDate, qint32 lastDate) override;
    void SetRefWndValidDate(qint32 date) override;
    void ClearRefWndFilter() override;
    void AddRefWndFilter(const QString &fieldName, qint32 comparison, const Variant &value) override;
    RecordsetPtr GetMaster(qint32 fieldKind, const Variant &key, qint32 date) override;
    qint32 OpenRefWnd(qint32 fieldKind,
                      const Variant &initialValue,
                      qint32 date,
                      void *notifyWindow,
                      void *openerWindow) override;
    RecordsetPtr Rows() override;

private:
    MasterList m_list;
    QString m_module;
    // 0 is what MasterList::referenceList() takes as any date, so the window starts without a date
    // restriction.
    qint32 m_validDate = 0;
};

// Shared helpers of the components.
namespace ComponentSupport {
// An OLE date counts days from 30 December 1899 with the time as the fraction: 2.25 is 1 January
// 1900, 06:00.
double NowOleDate();
// The code order of the database (digits-only codes by value first).
int CompareCodeOrder(const QString &a, const QString &b);
QString DateText(qint32 date);
} // namespace ComponentSupport
