/*
 * Exports employees with one database read per employee and date, which keeps each row easy to
 * follow. Write() collects the keys listed at the request's date, has datesOf() name the dates for
 * each key, and turns each version found into a CSV row with rowOf(). When the request names a
 * second device, the dependents of the same version go there. Header and rows walk the same column
 * list and leave out the same columns, which keeps labels and cells aligned.
 */
#include "tests/exchange/perkeyexport.h"

#include "lists/exchange/dependentsexport.h"
#include "lists/exchange/exchangecolumns.h"
#include "lists/output/csvwriter.h"
#include "suite/components/componentfactory.h"

#include <optional>

namespace PerKeyExport {

namespace {

QStringList header()
{
    QStringList labels;
    for (const ExchangeColumns::Column &c : ExchangeColumns::All()) {
        // The same test as in rowOf(); if only one of them changed, the cells would shift against
        // their labels.
        if (c.kind != ExchangeColumns::Kind::Ignored)
            labels.append(QString::fromUtf16(c.label));
    }
    return labels;
}

QStringList rowOf(const Recordset &version, qint32 date)
{
    // All members are gathered first, those of ignored columns included, because CellText is given
    // the whole map and not just the value of its own column.
    QHash<QString, Variant> values;
    for (const ExchangeColumns::Column &c : ExchangeColumns::All()) {
        if (c.member)
            values.insert(QLatin1String(c.member), version.value(QLatin1String(c.member)));
    }
    QStringList cells;
    for (const ExchangeColumns::Column &c : ExchangeColumns::All()) {
        if (c.kind == ExchangeColumns::Kind::Ignored)
            continue;
        // The action is settled before the member is looked at, so an action column without a
        // member does not get the date. Each exported row is marked as a correction, which makes
        // an unedited file import as no change.
        if (c.kind == ExchangeColumns::Kind::Action)
            cells.append(ExchangeColumns::CorrectText());
        else if (!c.member)
            cells.append(QString::number(date));
        else
            cells.append(ExchangeColumns::CellText(c, values));
    }
    return cells;
}

// The date of the request, or the start of every period of the employee.
QList<qint32> datesOf(IEmployeeMaster &master, qint32 key, const EmployeeExport::Request &request)
{
    if (!request.everyPeriod)
        return {request.date};
    // An employee with periods from 20200401 and 20230401 gives two dates and so up to two rows.
    // The request's date then serves only to choose the employees.
    QList<qint32> dates;
    const RecordsetPtr periods = master.ReadPeriods(key);
    for (periods->moveFirst(); !periods->eof(); periods->moveNext())
        dates.append(periods->value(QStringLiteral("HMstStartDate")).toInt32());
    return dates;
}

} // namespace

EmployeeExport::Result Write(QIODevice &device,
                             ComponentFactory &factory,
                             const EmployeeExport::Request &request,
                             const EmployeeExport::Progress &progress)
{
    EmployeeExport::Result result;
    QList<qint32> keys;
    // Returning true asks for the next entry. Collecting all keys first gives the total that the
    // progress call needs.
    factory.CreateWorkerRegister()->ReadList(EmployeeListConditions{},
                                             request.date,
                                             [&keys](const RegisterEntry &e) {
                                                 keys.append(e.employeeKey);
                                                 return true;
                                             });
    auto master = factory.CreateEmployeeMaster();
    CsvWriter csv(device, CsvWriter::Encoding(request.encoding));
    csv.writeRow(header());
    // Stays empty when no second device was given, so each later use tests it first.
    std::optional<DependentsExport::Writer> dependents;
    if (request.dependents)
        dependents.emplace(*request.dependents, request.encoding);
    int done = 0;
    for (const qint32 key : std::as_const(keys)) {
        for (const qint32 date : datesOf(*master, key, request)) {
            const RecordsetPtr version = master->ReadVersion(key, date);
            // No version at the date means no row, yet the employee still counts as done below, so
            // the progress can reach the total.
            if (!version || version->isEmpty())
                continue;
            csv.writeRow(rowOf(*version, date));
            ++result.rows;
            // The code comes from the version just written, so both files name the employee alike
            // for that date.
            if (dependents)
                dependents->write(*master,
                                  key,
                                  version->value(QStringLiteral("EmployeeCode")).toString(),
                                  date);
        }
        ++done;
        // Looked at once per employee and before the progress call, so a device that failed is not
        // reported as a cancel by the user.
        if (csv.failed())
            break;
        if (progress && !progress(done, int(keys.size()))) {
            result.cancelled = true;
            break;
        }
    }
    // Reached after a break too, so a cancelled export still brings out the rows written so far.
    // The loss and row counts cover both files.
    result.writeFailed = !csv.flush() || (dependents && !dependents->flush());
    result.lossyCells = csv.lossyCells() + (dependents ? dependents->lossyCells() : 0);
    result.dependents = dependents ? dependents->rows() : 0;
    return result;
}

} // namespace PerKeyExport
