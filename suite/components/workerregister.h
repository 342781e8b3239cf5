#pragma once

#include "suite/schema/recordset.h"
#include "suite/schema/variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

// Reads for the employee lists and the statutory worker register, streamed from one
// set-based query per workplace (never one read per employee), and the register's own
// supplement (items the employee master does not hold). Every failure throws ComError.

struct RegisterWorkplace
{
    // Workers whose organisation is not valid at the date are kept under this key.
    static constexpr qint32 Unassigned = -1;

    qint32 key = 0; // SoshikiOldID
    QString code;
    QString name;
};

// Items of the register that the employee master does not hold.
struct RegisterSupplement
{
    QString leaveReason; // 退職等の事由 (retirement, dismissal, ...)
    qint32 deathDate = 0;
    QString deathCause;
    QString workKind; // 従事する業務の種類 where it differs from the post
    bool operator==(const RegisterSupplement &) const = default;
    bool isEmpty() const { return *this == RegisterSupplement{}; }
};

// One usage period up to the reference date: where the worker was and in which post.
struct RegisterCareerStep
{
    qint32 start = 0;
    QString organisation;
    QString post;
};

// One employee as of the reference date (the version valid then; for a former worker
// deleted from a date, the last period).
struct RegisterEntry
{
    qint32 employeeKey = 0; // EmployeeOldID
    QString code;
    QString name;
    QString kana;
    qint16 gender = 0; // 1 男, 2 女
    qint32 birthday = 0;
    qint16 condition = 0; // 1 在職, 2 休職, 3 退職
    qint32 enterDate = 0;
    // The retirement date; for an employee deleted from a date without one (on the
    // register only), the last day of the last period.
    qint32 retireDate = 0;
    QString zipCode;
    QString address; // prefecture, city, street and building joined
    QString organisationCode;
    QString organisationName;
    QString postCode;
    QString postName;
    RegisterSupplement supplement;
    QList<RegisterCareerStep> career; // in start order, up to the reference date
};

// The employee lists' search conditions and orders (codes compared as the suite compares
// codes; empty bounds are open).
struct EmployeeListConditions
{
    enum Order : int {
        ByCode = 0,
        ByKana = 1,
        ByOrganisationCode = 2,
        ByOrganisationKana = 3,
        ByPostCode = 4
    };

    QString organisationFrom;
    QString organisationTo;
    QString postFrom;
    QString postTo;
    qint16 condition = 0; // 0 every status, else 1 在職, 2 休職, 3 退職
    QString kanaPrefix;   // beginning of the reading
    Order order = ByCode;
};

// What ReadVersions reads: whole versions at the date, or every usage period.
struct VersionRequest
{
    qint32 date = 0;
    // Every usage period of the employees valid at the date, each read at its start, in start
    // order (periods before the date and after it too).
    bool everyPeriod = false;
    // Fields of IEmployeeMaster::ReadVersion's recordset by name ("EmployeeSoshikiCode").
    QStringList fields;
    // Each version's dependents too, as ReadDependents(employeeKey, date) gives them.
    bool dependents = false;
};

// One version as ReadVersion(employeeKey, date) gives it: the fields' values in the
// request's order, typed as the recordset's fields.
struct EmployeeVersion
{
    qint32 employeeKey = 0;
    qint32 date = 0;
    QList<Variant> values;
    RecordsetPtr dependents; // when asked for
};

class IWorkerRegister
{
public:
    using EntryVisitor = std::function<bool(const RegisterEntry &)>; // false stops the read
    using VersionVisitor = std::function<bool(const EmployeeVersion &)>;

    virtual ~IWorkerRegister() = default;

    // The company's name for page headers.
    virtual QString CompanyName() = 0;
    // Non-zero for era (元号) dates.
    virtual qint16 DateForm() = 0;
    // Organisations valid at the date in code order, then the unassigned key.
    virtual QList<RegisterWorkplace> Workplaces(qint32 date) = 0;
    // Register entries of one workplace at the date in code order: everybody employed
    // then, and every former worker whose retirement, death or last day before a deletion
    // from a date lies no more than retentionYears before the date. Returns how many were visited.
    virtual int ReadRegister(qint32 workplaceKey,
                             qint32 date,
                             int retentionYears,
                             const EntryVisitor &visit)
        = 0;
    // Employees valid at the date under the conditions, in their order (career left empty).
    virtual int ReadList(const EmployeeListConditions &conditions,
                         qint32 date,
                         const EntryVisitor &visit)
        = 0;
    // How many rows ReadList would visit (for progress).
    virtual int CountList(const EmployeeListConditions &conditions, qint32 date) = 0;
    virtual int CountRegister(qint32 date) = 0; // employees with a version at the date
    // The employees ReadList visits with every condition open, in that order, as versions of
    // the fields asked for, from one statement whose rows come as they are read (memory stays
    // flat for any number); the visitor may use other components of the area meanwhile (on a
    // server the read has a session of its own, so it sees what is committed). A field
    // ReadVersion does not give is refused (E_INVALIDARG). Returns the versions visited.
    virtual int ReadVersions(const VersionRequest &request, const VersionVisitor &visit) = 0;

    virtual RegisterSupplement ReadSupplement(qint32 employeeKey) = 0;
    // An empty supplement removes the row.
    virtual void StoreSupplement(qint32 employeeKey, const RegisterSupplement &supplement) = 0;
};
