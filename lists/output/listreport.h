#pragma once

#include "lists/output/csvwriter.h"
#include "lists/output/tabledocument.h"
#include "suite/components/workerregister.h"

#include <functional>

class QIODevice;

// The employee list at a reference date under search conditions, in one query.
namespace ListReport {

struct Summary
{
    int rows = 0;
    bool cancelled = false;
    int lossyCells = 0;
    bool writeFailed = false;
};

using Progress = std::function<bool(int, int)>;

Summary writeCsv(IWorkerRegister &source,
                 const EmployeeListConditions &conditions,
                 qint32 date,
                 QIODevice &device,
                 CsvWriter::Encoding encoding,
                 const Progress &progress = {});
TableDocument document(IWorkerRegister &source,
                       const EmployeeListConditions &conditions,
                       qint32 date,
                       Summary &summary,
                       const Progress &progress = {});
// The conditions as a line of the page header ("組織 100〜199　在職　ヤ…").
QString conditionLine(const EmployeeListConditions &conditions);

} // namespace ListReport
