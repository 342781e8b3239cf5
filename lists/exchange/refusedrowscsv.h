#pragma once

#include "lists/output/csvwriter.h"

#include <QString>
#include <QStringList>

class QIODevice;

// A report of refused rows in the columns of the file they came from, the reason in 取込結果
// (added last where the file had no such column), so that it can be corrected and read again.
class RefusedRowsCsv
{
public:
    RefusedRowsCsv(QIODevice &device,
                   int encoding,
                   const QStringList &header,
                   const QString &resultLabel);

    void writeRow(QStringList cells, const QString &reason);
    // false when the device refused: the report is not whole.
    bool flush() { return m_csv.flush(); }

private:
    CsvWriter m_csv;
    qsizetype m_resultColumn;
};
