#include "lists/exchange/dependentsfile.h"

#include "lists/output/csvwriter.h"

namespace DependentsFile {

bool WriteRefusedDependents(const EmployeeImport::Plan &plan, QIODevice &device, int encoding)
{
    const QString resultLabel = DependentColumns::Label(DependentColumns::Field::Result);
    const qsizetype resultColumn = plan.dependentsHeader.indexOf(resultLabel);
    QStringList header = plan.dependentsHeader;
    if (resultColumn < 0)
        header.append(resultLabel);
    CsvWriter csv(device, CsvWriter::Encoding(encoding));
    csv.writeRow(header);
    for (const EmployeeImport::RowPlan &row : plan.rows) {
        if (!row.refused())
            continue;
        for (const CsvReader::Row &r : row.dependentRows) {
            QStringList cells = r.cells;
            const QString reason
                = r.line == row.dependentsLine
                      ? QString(row.errorColumn).remove(QStringLiteral("扶養ファイル "))
                            + QStringLiteral(": ") + row.error
                      : QStringLiteral(
                            "%1 行目: 従業員のファイル %2 行目とともに取り込みませんでした。")
                            .arg(r.line)
                            .arg(row.line);
            if (resultColumn < 0)
                cells.append(reason);
            else
                cells[resultColumn] = reason;
            csv.writeRow(cells);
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
