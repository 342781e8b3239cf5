#pragma once

#include "suite/schema/recordset.h"
#include "suite/schema/variant.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// The suite's data components as the module calls them. Operation names and the
// order of arguments are those the module relies on; every failure throws ComError.
// An instance is used by one thread at a time (it owns its database connection).

// One registration of an employee: the recordsets to store from the start date on, and
// who stores them.
struct EmployeeRegistration
{
    RecordsetPtr employee;
    RecordsetPtr partner;
    RecordsetPtr contact;
    RecordsetPtr dependents;
    RecordsetPtr bankTransfer;
    qint32 organisationKey = 0;
    qint32 startDate = 0;
    QString computerName;
    QString programName;
    qint32 vendorType = 0;
};

class IEmployeeMaster
{
public:
    virtual ~IEmployeeMaster() = default;

    // Rows with EmployeeOldID, EmployeeID and EmployeeCode of the employee holding the
    // code at the date; empty when none. kind and option are accepted as passed (4, 0).
    virtual RecordsetPtr FindCode(qint32 kind, qint32 option, const QString &code, qint32 date) = 0;
    // The version valid at the date (start <= date < end) with every column of the
    // employee schema; empty when the employee has no period there.
    virtual RecordsetPtr ReadVersion(qint32 employeeKey, qint32 date) = 0;
    virtual RecordsetPtr ReadDependents(qint32 employeeKey, qint32 date) = 0;
    // HMstID, HMstStartDate, HMstEndDate (and EmployeeOldID) in start order.
    virtual RecordsetPtr ReadPeriods(qint32 employeeKey) = 0;
    // EmployeeOldID and EmployeeCode of the next (previous) employee in the order of
    // the condition recordset; empty at the end.
    virtual RecordsetPtr NextCode(const RecordsetPtr &conditions, const QString &code, qint32 date)
        = 0;
    virtual RecordsetPtr PreviousCode(const RecordsetPtr &conditions,
                                      const QString &code,
                                      qint32 date)
        = 0;
    // Non-zero when the code may start at the date; 0 otherwise, with the first date
    // from which it may in `date` (int32; 0 when it never becomes free).
    virtual qint16 CheckEntryCode(const QString &code, qint32 refDate, Variant &date) = 0;
    virtual qint16 CheckStartCode(const QString &code, qint32 refDate, Variant &date) = 0;
    virtual void RegisterNewEmployee(const EmployeeRegistration &registration, Variant &result) = 0;
    virtual void RegisterEmployeeUpdate(const EmployeeRegistration &registration, Variant &result)
        = 0;
    virtual qint32 ChangeEmployeeCode(qint32 employeeKey,
                                      const QString &newCode,
                                      qint32 date,
                                      const QString &computerName,
                                      const QString &programName,
                                      qint32 vendorType,
                                      const Variant &updateTime)
        = 0;
    virtual void DeleteEmployee(qint32 employeeKey,
                                qint32 date,
                                const QString &computerName,
                                const QString &programName,
                                qint32 vendorType)
        = 0;
};

// Registrations of the employee master as one transaction (the import of a whole file):
// what is registered between BeginBatch and CommitBatch is stored together, or after
// RollbackBatch not at all. The employee master offers it beside its own interface.
class IWriteBatch
{
public:
    virtual ~IWriteBatch() = default;
    virtual void BeginBatch() = 0;
    virtual void CommitBatch() = 0;
    virtual void RollbackBatch() = 0;
};

class IBasicInfo
{
public:
    virtual ~IBasicInfo() = default;
    virtual void Initialize(qint32 option) = 0;
    virtual void Terminate() = 0;
    virtual QString GetStatusText() = 0;
    virtual qint16 GetDateForm() = 0;
    virtual qint16 GetKanaForm() = 0;
    virtual qint16 GetCodeKind(qint32 kind, const QString &classification, qint32 date) = 0;
    virtual qint32 GetEarliestListDate() = 0;
    virtual qint16 GetCodeDigits(qint32 kind, const QString &classification, qint32 date) = 0;
    // digits 0: the span of all settings of the classification.
    virtual void GetCodePeriod(
        qint32 kind, const QString &classification, qint16 digits, qint32 &start, qint32 &end)
        = 0;
    virtual qint16 GetReducedItemSet() = 0;
    virtual qint16 GetOrganisationCodeLength(qint32 date) = 0;
};

class IStringComponent
{
public:
    virtual ~IStringComponent() = default;
    virtual QString Normalize(const QString &text) = 0;
    virtual QString NormalizeKana(const QString &reading) = 0;
    virtual QString DisplayKana(const QString &reading, qint16 kanaForm) = 0;
};

class IExclusiveUse
{
public:
    virtual ~IExclusiveUse() = default;
    virtual void Open(const QString &programName, const QString &tableName) = 0;
    virtual qint16 Lock(qint32 key) = 0; // non-zero when the right is held afterwards
    virtual void Unlock() = 0;
    virtual qint16 IsHeld() = 0;
};

class IImageStore
{
public:
    virtual ~IImageStore() = default;
    virtual void LoadImageData(qint32 imageNumber, Variant &bytes, qint32 &length) = 0;
    virtual qint32 StoreImageData(qint32 imageNumber, const Variant &bytes) = 0;
};

class ISystemInfo
{
public:
    virtual ~ISystemInfo() = default;
    virtual RecordsetPtr GetSystemInfo() = 0;
};

class IUsageLog
{
public:
    virtual ~IUsageLog() = default;
    virtual void LogEvent(qint32 event,
                          const QString &computerName,
                          const QString &moduleName,
                          qint32 vendorType,
                          qint32 extra)
        = 0;
};

// The rows a reference window lists, read a page at a time (keyset pages: a page
// starts after, or ends before, a row already shown), so that a master of a million
// rows is never read whole. Rows are value lists in Fields() order.
class IReferenceList
{
public:
    enum Order : int { OrderCode = 0, OrderReading = 1 };
    using Row = QList<Variant>;

    virtual ~IReferenceList() = default;
    virtual qint32 Kind() const = 0;
    virtual QList<FieldInfo> Fields() const = 0;
    virtual QString CodeField() const = 0;
    virtual QString NameField() const = 0;
    virtual QString ReadingField() const = 0; // empty: no reading order
    virtual bool IsEmpty() = 0;
    // Up to count rows in the order after `from` (backward: before it), in list order.
    // An empty `from` starts at the first row (backward: ends at the last).
    virtual QList<Row> Page(Order order, const Row &from, bool backward, int count) = 0;
    // Up to count rows from the first whose code (reading) is not below `text`.
    virtual QList<Row> Seek(Order order, const QString &text, int count) = 0;
    // The row of a code (field kind 2) or an id (3); empty when it is not listed.
    virtual Row Find(qint32 fieldKind, const Variant &key) = 0;
};

// Opens the modeless reference window of a list (the dialog library supplies it).
// Answers 1 when the list has no rows; the selection arrives later by message.
using ReferenceWindowOpener = std::function<qint32(const std::shared_ptr<IReferenceList> &list,
                                                   qint32 openType,
                                                   const Variant &initialValue,
                                                   qint32 date,
                                                   void *notifyWindow,
                                                   void *openerWindow)>;

class ILookup
{
public:
    virtual ~ILookup() = default;
    virtual void AddListFilter(const QString &fieldName, qint32 comparison, const Variant &value) = 0;
    virtual void LoadList(qint32 kind, qint32 firstDate, qint32 lastDate) = 0;
    virtual void SetListOption(qint32 option) = 0;
    // fieldKind 2: by code, 3: by id; rows valid at the date (0: any date).
    virtual RecordsetPtr QueryList(qint32 fieldKind,
                                   const Variant &key,
                                   qint32 date,
                                   Variant &reserved)
        = 0;
    virtual qint32 OpenList(qint32 openType,
                            const Variant &initialValue,
                            qint32 reserved,
                            void *notifyWindow,
                            void *openerWindow)
        = 0;
    // The loaded rows after the filters (what the reference window lists).
    virtual RecordsetPtr Rows() = 0;
};

// The data side of CQMX88Master2.
class IMasterLookup
{
public:
    virtual ~IMasterLookup() = default;
    virtual void LoadMaster(qint32 kind, qint32 firstDate, qint32 lastDate) = 0;
    virtual void SetRefWndValidDate(qint32 date) = 0;
    virtual void ClearRefWndFilter() = 0;
    virtual void AddRefWndFilter(const QString &fieldName, qint32 comparison, const Variant &value)
        = 0;
    virtual RecordsetPtr GetMaster(qint32 fieldKind, const Variant &key, qint32 date) = 0;
    virtual qint32 OpenRefWnd(qint32 fieldKind,
                              const Variant &initialValue,
                              qint32 date,
                              void *notifyWindow,
                              void *openerWindow)
        = 0;
    virtual RecordsetPtr Rows() = 0;
};
