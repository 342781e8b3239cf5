#include "lists/exchange/dependentsfile.h"

#include "lists/exchange/refusedrowscsv.h"

namespace DependentsFile {

bool WriteRefusedDependents(const EmployeeImport::Plan &plan, QIODevice &device, int encoding)
{
    RefusedRowsCsv csv(device,
                       encoding,
                       plan.dependentsHeader,
                       DependentColumns::Label(DependentColumns::Field::Result));
    for (const EmployeeImport::RowPlan &row : plan.rows) {
        if (!row.refused())
            continue;
        for (const CsvReader::Row &r : row.dependentRows) {
            csv.writeRow(r.cells,
                         r.line == row.dependentsLine
                             ? QString(row.errorColumn).remove(QStringLiteral("扶養ファイル "))
                                   + QStringLiteral(": ") + row.error
                             : QStringLiteral(
                                   "%1 行目: 従業員のファイル %2 行目とともに取り込みませんでした。")
                                   .arg(r.line)
                                   .arg(row.line));
        }
    }
    return csv.flush();
}

bool WriteRefusedDependents(const EmployeeImport::Plan &plan,
                            const QString &path,
                            int encoding,
                            QString &error)
{
    return EmployeeImport::WriteWhole(
        path,
        [&](QIODevice &device) { return WriteRefusedDependents(plan, device, encoding); },
        error);
}

} // namespace DependentsFile
