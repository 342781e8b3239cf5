#include "lists/exchange/employeeimport.h"

#include "lists/exchange/exchangecolumns.h"
#include "lists/output/csvwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace EmployeeImport {

QString RefusedRowsPath(const QString &inputPath)
{
    const QFileInfo info(inputPath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".refused.csv"));
}

bool WriteRefusedRows(const Plan &plan, const QString &path, int encoding, QString &error)
{
    const QString resultLabel = ExchangeColumns::ResultLabel();
    const qsizetype resultColumn = plan.header.indexOf(resultLabel);
    QStringList header = plan.header;
    if (resultColumn < 0)
        header.append(resultLabel);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("%1 を書けません: %2").arg(path, file.errorString());
        return false;
    }
    bool ok = true;
    {
        CsvWriter csv(file, CsvWriter::Encoding(encoding));
        csv.writeRow(header);
        for (const RowPlan &row : plan.rows) {
            if (!row.refused())
                continue;
            QStringList cells = row.cells;
            const QString reason = row.errorColumn.isEmpty()
                                       ? QStringLiteral("%1 行目: %2").arg(row.line).arg(row.error)
                                       : QStringLiteral("%1 行目 %2: %3")
                                             .arg(row.line)
                                             .arg(row.errorColumn, row.error);
            if (resultColumn < 0)
                cells.append(reason);
            else
                cells[resultColumn] = reason;
            csv.writeRow(cells);
        }
        ok = csv.flush();
    }
    if (!ok || !file.commit()) {
        error = QStringLiteral("%1 を書けません: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace EmployeeImport
