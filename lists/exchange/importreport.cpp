/*
 * Presents a finished plan in two forms: a CSV of the refused rows, and table lines for the dry
 * run. The CSV goes through WriteWhole, which first asks MayReplace and then writes to a temporary
 * file that replaces the target only on success. The table lines come from PlanRows and must
 * follow the order of PlanColumnTitles.
 */
#include "lists/exchange/employeeimport.h"

#include "lists/exchange/exchangecolumns.h"
#include "lists/exchange/refusedrowscsv.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace EmployeeImport {

QString RefusedRowsPath(const QString &inputPath)
{
    // Only the last extension is dropped: "staff.2024.csv" becomes "staff.2024.refused.csv" in the
    // same folder.
    const QFileInfo info(inputPath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".refused.csv"));
}

bool WriteRefusedRows(const Plan &plan, QIODevice &device, int encoding)
{
    RefusedRowsCsv csv(device, encoding, plan.header, ExchangeColumns::ResultLabel());
    for (const RowPlan &row : plan.rows) {
        if (!row.refused())
            continue;
        // The input line number is part of the reason because the report holds only refused rows,
        // so their positions differ from the input. A refusal not tied to a column omits the
        // column name.
        csv.writeRow(row.cells,
                     row.errorColumn.isEmpty()
                         ? QStringLiteral("%1 行目: %2").arg(row.line).arg(row.error)
                         : QStringLiteral("%1 行目 %2: %3")
                               .arg(row.line)
                               .arg(row.errorColumn, row.error));
    }
    return csv.flush();
}

bool WriteWhole(const QString &path, const std::function<bool(QIODevice &)> &write, QString &error)
{
    if (!MayReplace(path, error))
        return false;
    QSaveFile file(path);
    // The order matters: commit runs only after open and write have succeeded. If either fails,
    // QSaveFile discards its temporary file and an existing report stays as it was.
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit()) {
        error = QStringLiteral("%1 を書けません: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool MayReplace(const QString &path, QString &error)
{
    // Only a file is replaced: never a device or a folder that happens to have the name.
    const QFileInfo target(path);
    // A path that does not exist yet passes, since there is nothing to replace.
    if (target.exists() && !target.isFile()) {
        error = QStringLiteral("%1 はファイルではないので書きません。").arg(path);
        return false;
    }
    return true;
}

bool WriteRefusedRows(const Plan &plan, const QString &path, int encoding, QString &error)
{
    return WriteWhole(
        path, [&](QIODevice &device) { return WriteRefusedRows(plan, device, encoding); }, error);
}

} // namespace EmployeeImport

namespace EmployeeImport {

QStringList PlanColumnTitles()
{
    return {QStringLiteral("行"),
            QStringLiteral("コード"),
            QStringLiteral("区分"),
            QStringLiteral("基準日"),
            QStringLiteral("項目"),
            QStringLiteral("変更前"),
            QStringLiteral("変更後・理由")};
}

// A refused row gives one line with its reason, and an accepted row one line per change, so an
// unchanged row does not appear. Each line is four head cells plus three more, matching the seven
// titles.
QList<QStringList> PlanRows(const Plan &plan)
{
    QList<QStringList> rows;
    for (const RowPlan &row : plan.rows) {
        const QStringList head{QString::number(row.line),
                               row.code,
                               ActionText(row.action),
                               QString::number(row.date)};
        if (row.refused()) {
            rows.append(
                head + QStringList{row.errorColumn, QStringLiteral("※取り込みません"), row.error});
            continue;
        }
        for (const FieldChange &c : row.changes)
            rows.append(head + QStringList{c.label, c.before, c.after});
    }
    return rows;
}

} // namespace EmployeeImport
