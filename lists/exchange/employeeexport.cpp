/*
 * Streams employee versions from the register into a CSV file, and their dependents into a second
 * one when the request names a device for it. The column table drives the layout: the header, the
 * fields asked of the register and the cells of a row are made by walking it in the same order.
 * The callback for each version also notices the change from one employee to the next, which is
 * when progress is reported and a cancel can stop the reading.
 */
#include "lists/exchange/employeeexport.h"

#include "lists/exchange/dependentsexport.h"
#include "lists/exchange/exchangecolumns.h"
#include "lists/output/csvwriter.h"
#include "suite/components/componentfactory.h"

#include <optional>

namespace EmployeeExport {

namespace {

QStringList header()
{
    QStringList labels;
    for (const ExchangeColumns::Column &c : ExchangeColumns::All()) {
        if (c.kind != ExchangeColumns::Kind::Ignored)
            labels.append(QString::fromUtf16(c.label));
    }
    return labels;
}

// The fields read from each version: the members of the file's columns, in its order (コード
// first).
constexpr qsizetype CodeField = 0;
QStringList memberFields()
{
    QStringList fields;
    for (const ExchangeColumns::Column &c : ExchangeColumns::All()) {
        if (c.member && c.kind != ExchangeColumns::Kind::Ignored)
            fields.append(QLatin1String(c.member));
    }
    return fields;
}

QStringList rowOf(const EmployeeVersion &version)
{
    QStringList cells;
    cells.reserve(ExchangeColumns::All().size());
    // Steps through version.values, which holds the fields memberFields asked for. Both walks must
    // agree: a column listed there that takes no value here would shift the later cells.
    qsizetype member = 0;
    for (const ExchangeColumns::Column &c : ExchangeColumns::All()) {
        if (c.kind == ExchangeColumns::Kind::Ignored)
            continue;
        if (c.kind == ExchangeColumns::Kind::Action)
            cells.append(ExchangeColumns::CorrectText());
        else if (!c.member)
            cells.append(QString::number(version.date));
        else
            cells.append(ExchangeColumns::CellText(c, version.values.at(member++)));
    }
    return cells;
}

} // namespace

Result Write(QIODevice &device,
             ComponentFactory &factory,
             const Request &request,
             const Progress &progress)
{
    Result result;
    auto source = factory.CreateWorkerRegister();
    const int total = progress ? source->CountList(EmployeeListConditions{}, request.date) : 0;
    CsvWriter csv(device, CsvWriter::Encoding(request.encoding));
    csv.writeRow(header());
    std::optional<DependentsExport::Writer> dependents;
    if (request.dependents)
        dependents.emplace(*request.dependents, request.encoding);
    int done = 0;
    // Progress and cancel between employees, once all rows of one are written.
    const auto employeeDone = [&] {
        ++done;
        // Should more employees come than were counted, qMax raises the total, so done never
        // passes it.
        if (progress && !progress(done, qMax(done, total))) {
            result.cancelled = true;
            return false;
        }
        return true;
    };
    qint32 current = 0;
    bool started = false;
    source->ReadVersions({request.date, request.everyPeriod, memberFields(), bool(dependents)},
                         [&](const EmployeeVersion &version) {
                             // A new key means the previous employee is complete, so the versions
                             // of one employee must arrive together. For keys 7, 7, 9 the first
                             // report comes when 9 arrives, before its row is written.
                             if (started && version.employeeKey != current
                                 && (csv.failed() || !employeeDone()))
                                 return false;
                             started = true;
                             current = version.employeeKey;
                             csv.writeRow(rowOf(version));
                             ++result.rows;
                             if (dependents)
                                 dependents->write(version.dependents,
                                                   version.values.at(CodeField).toString(),
                                                   version.date);
                             return true;
                         });
    // No later key closes the last employee, so it is counted here.
    if (started && !result.cancelled && !csv.failed())
        employeeDone();
    result.writeFailed = !csv.flush() || (dependents && !dependents->flush());
    result.lossyCells = csv.lossyCells() + (dependents ? dependents->lossyCells() : 0);
    result.dependents = dependents ? dependents->rows() : 0;
    return result;
}

} // namespace EmployeeExport
