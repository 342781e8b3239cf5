/*
 * Writes the refused rows of an import back out, with the dependents' rows of the same periods in
 * a second file. WriteReports picks the encoding and the paths; when there are dependents, both
 * files go through one SaveFileSet, whose commit comes last, after both writers have succeeded.
 */
#include "lists/exchange/dependentsfile.h"

#include "lists/exchange/refusedrowscsv.h"
#include "lists/output/savefileset.h"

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
            // The row at fault carries the error itself, the others of its period a pointer to the
            // employee row. An errorColumn of 扶養ファイル 3 行目 番号 is shortened to 3 行目 番号, since the
            // report is about that file.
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

bool WriteReports(const EmployeeImport::Plan &plan,
                  const QString &inputPath,
                  bool withDependents,
                  CsvReader::Encoding readAs,
                  Reports &written,
                  QString &error)
{
    const int encoding = readAs == CsvReader::Cp932 ? CsvWriter::Cp932 : CsvWriter::Utf8WithBom;
    written = {EmployeeImport::RefusedRowsPath(inputPath), QString()};
    if (!withDependents)
        return EmployeeImport::WriteRefusedRows(plan, written.rows, encoding, error);
    // Corrected, the two are imported again together: both replace an earlier pair or neither.
    written.dependents = PathBeside(written.rows);
    // Both paths are checked before either file is opened, so a refusal here touches neither.
    if (!EmployeeImport::MayReplace(written.rows, error)
        || !EmployeeImport::MayReplace(written.dependents, error))
        return false;
    SaveFileSet files;
    QIODevice *rows = files.add(written.rows);
    // A null from the first add skips the second, and the test below then falls through to cancel.
    QIODevice *dependents = rows ? files.add(written.dependents) : nullptr;
    if (dependents && EmployeeImport::WriteRefusedRows(plan, *rows, encoding)
        && WriteRefusedDependents(plan, *dependents, encoding) && files.commit())
        return true;
    files.cancel();
    error = QStringLiteral("%1 を書けません: %2").arg(files.failedPath(), files.errorString());
    return false;
}

} // namespace DependentsFile
