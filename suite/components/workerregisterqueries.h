#pragma once

#include "suite/components/dbconnection.h"
#include "suite/components/workerregister.h"

#include <QByteArray>

// The statements of the worker register and the employee lists, for either dialect (code
// order differs). Values are always bound; the text is built from fixed parts only.
namespace WorkerRegisterQueries {

// Columns of every entry statement, in this order, before the career columns.
enum EntryColumn : int {
    Key = 0,
    Code,
    Name,
    Kana,
    Gender,
    Birthday,
    Condition,
    EnterDate,
    RetireDate,
    ZipCode,
    Prefecture,
    City,
    Street,
    Building,
    OrganisationCode,
    OrganisationName,
    PostCode,
    PostName,
    LeaveReason,
    DeathDate,
    DeathCause,
    WorkKind,
    CareerStart,
    CareerOrganisation,
    CareerPost, // register statements only
    EndedOn     // register: the end of the last period of an employee deleted from a date, or 0
};

// ?1 date: organisations valid then, in code order.
const char *workplaces(SqlDialect dialect);
// ?1 workplace key, ?2 date, ?3 retention in yyyymmdd units (years * 10000): one row per
// usage period up to the date of every entry (employed then, or a former worker: retired,
// dead, or deleted from a date, within the retention), by code and key (the periods of one entry
// in any order: the index gives the entries' order without a sort). The catch-all
// record of other employees (a code of zeros only) is nobody's entry.
const char *registerOfWorkplace(SqlDialect dialect);
// ?2 date, ?3 retention: the same for workers whose organisation is not valid at the date.
const char *registerUnassigned(SqlDialect dialect);
// Employees (not the catch-all record) valid at :d under the conditions (only the parts given), in their order;
// count: the number of rows instead.
QByteArray list(SqlDialect dialect, const EmployeeListConditions &conditions, bool count);
// ?1 date: EmployeeOldID, the date read at and the expressions over the tables of
// EmployeeQueries::versionSources (e the period read) of every employee valid then, as list()
// gives them; every period: each usage period of those employees, read at its start, in start
// order. dependents: a row per dependent of each version instead (its columns after the
// expressions, NULL for a version without any), in no order within the version.
QByteArray versions(SqlDialect dialect,
                    const QList<QByteArray> &expressions,
                    bool everyPeriod,
                    bool dependents);
// ?1 date: employees with a version then.
const char *countAt();

const char *readSupplement();
const char *storeSupplement();
const char *deleteSupplement();

} // namespace WorkerRegisterQueries
