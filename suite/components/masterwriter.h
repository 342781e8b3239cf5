#pragma once

#include "suite/components/areadatabase.h"
#include "suite/components/periods.h"
#include "suite/schema/variant.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// Writes the masters of a data area directly: the admin tool's seeding and import
// path. Checks the shape of what it writes (dates, periods without gap or overlap)
// but trusts the caller with codes: bulk loads skip the per-row code checks of the
// employee master. Wrap many calls in begin()/commit() for speed.
class MasterWriter
{
public:
    explicit MasterWriter(const QString &databasePath);

    // Creates the database file of a data area (or migrates an existing one).
    static void CreateDatabase(const QString &databasePath);

    void begin();
    void commit();
    void rollback();

    // Organisations: a key with dated periods (start inclusive, end exclusive).
    qint32 AddOrganisation(const QString &code,
                           const QString &name,
                           const QString &shortName,
                           qint32 parentKey,
                           qint32 start,
                           qint32 end = OpenEnd);
    void AddOrganisationPeriod(qint32 key,
                               const QString &code,
                               const QString &name,
                               const QString &shortName,
                               qint32 parentKey,
                               qint32 start,
                               qint32 end);
    qint32 AddPost(const QString &code,
                   const QString &name,
                   qint32 start = 19000101,
                   qint32 end = OpenEnd);
    void AddPostPeriod(
        qint32 key, const QString &code, const QString &name, qint32 start, qint32 end);

    // Code settings: kind 1; classification "130" employees, "160" handling accounts,
    // "SOSHIKI" the organisation code length.
    void SetCodeSetting(qint32 kind,
                        const QString &classification,
                        qint32 start,
                        qint32 end,
                        qint16 digits,
                        qint16 codeKind = 0);
    void SetOrganisationCodeLength(qint32 start, qint32 end, qint16 length);

    void AddClassificationGroup(const QString &code, const QString &name);
    void AddClosingDay(qint16 code, const QString &name);
    qint32 AddHandlingAccount(const QString &code,
                              const QString &name,
                              const QString &longName,
                              qint32 start = 19000101,
                              qint32 end = OpenEnd);
    void AddBank(const QString &code, const QString &name, const QString &kana);
    void AddBranch(const QString &bankCode,
                   const QString &code,
                   const QString &name,
                   const QString &kana);
    void AddPostalCode(const QString &zip,
                       const QString &prefecture,
                       const QString &prefectureKana,
                       const QString &municipality,
                       const QString &municipalityKana,
                       const QString &town,
                       const QString &townKana);
    qint32 AddImage(const QByteArray &bytes);

    // Basic information and system information: DateForm, KanaForm, EarliestListDate,
    // ReducedItemSet, StatusText, SysEarliestDate, SysReducedItemSet, SysCompanyName, ...
    void SetSetting(const QString &name, const Variant &value);

    // One employee with its periods (in start order, contiguous). Values are keyed by
    // the employee recordset's column names (EmployeeLastName, EmployeeTel, ...).
    struct Period
    {
        qint32 start = 0;
        qint32 end = OpenEnd;
        QString code;
        qint32 soshikiKey = 0;
        QHash<QString, Variant> values;
        // Rows of the period keyed by the dependents and bank transfer recordsets'
        // column names (FuyoName, FmBankCode, ...); no bank transfer when empty.
        QList<QHash<QString, Variant>> dependents;
        QHash<QString, Variant> bankTransfer;
    };
    qint32 AddEmployee(const QList<Period> &periods, double updateTime = 0.0);

    // ---- Imports and bulk loads --------------------------------------------------
    // An import replaces the whole public master it brings.
    void ClearBanks();
    void ClearPostalCodes();
    // Bulk loads of many employees: no fsync until the end, a larger page cache.
    // The database stays consistent; a crash during the load may lose the load.
    void BeginBulkLoad();
    void EndBulkLoad();

    AreaDatabase &database() { return m_db; }

private:
    void checkPeriod(qint32 start, qint32 end, const char *what) const;
    void writeDetails(qint64 periodId, const Period &period);

    AreaDatabase m_db;
    bool m_inTransaction = false;
};
