/*
 * Declares the register component that answers from the data area's database: its reads either
 * return their result or call a visitor item by item, and StoreSupplement is the one method that
 * writes.
 */
#pragma once

#include "suite/components/areadatabase.h"
#include "suite/components/workerregister.h"

// The worker register's reads and its supplement over the data area's database.
class SqliteWorkerRegister : public IWorkerRegister
{
public:
    explicit SqliteWorkerRegister(const QString &databasePath);

    QString CompanyName() override;
    qint16 DateForm() override;
    QList<RegisterWorkplace> Workplaces(qint32 date) override;
    int ReadRegister(qint32 workplaceKey,
                     qint32 date,
                     int retentionYears,
                     const EntryVisitor &visit) override;
    int ReadList(const EmployeeListConditions &conditions,
                 qint32 date,
                 const EntryVisitor &visit) override;
    int CountList(const EmployeeListConditions &conditions, qint32 date) override;
    int CountRegister(qint32 date) override;
    int ReadVersions(const VersionRequest &request, const VersionVisitor &visit) override;
    RegisterSupplement ReadSupplement(qint32 employeeKey) override;
    void StoreSupplement(qint32 employeeKey, const RegisterSupplement &supplement) override;

private:
    // Shared by ReadList and CountList, so that the rows and their number are found under the same
    // bound values.
    void bindConditions(Statement &st, const EmployeeListConditions &conditions, qint32 date);

    // ReadVersions opens a second session from its path when the dialect is not SQLite.
    AreaDatabase m_db;
};
