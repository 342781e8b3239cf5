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

bool WriteReports(const EmployeeImport::Plan &plan,
                  const QString &inputPath,
                  bool withDependents,
                  CsvReader::Encoding readAs,
                  Reports &written,
                  QString &error)
{
    const int encoding = readAs == CsvReader::Cp932 ? CsvWriter::Cp932 : CsvWriter::Utf8WithBom;
    written = {EmployeeImport::RefusedRowsPath(inputPath), QString()};
    if (!EmployeeImport::WriteRefusedRows(plan, written.rows, encoding, error))
        return false;
    if (!withDependents)
        return true;
    written.dependents = PathBeside(written.rows);
    return WriteRefusedDependents(plan, written.dependents, encoding, error);
}

} // namespace DependentsFile
