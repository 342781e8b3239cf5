#pragma once

#include <QString>

#include <functional>

class ComponentFactory;
class QIODevice;

// Export of the employees to the exchange file: one row per employee valid at the date
// (or one per usage period), 区分 訂正 and 基準日 set, so that importing the file again
// changes nothing.
namespace EmployeeExport {

struct Request
{
    qint32 date = 0;
    bool everyPeriod = false;        // one row per usage period, 基準日 its start
    int encoding = 0;                // CsvWriter::Encoding
    QIODevice *dependents = nullptr; // the dependents file beside, when one is written
};

using Progress = std::function<bool(int done, int total)>; // false: cancel

struct Result
{
    int rows = 0;
    int dependents = 0; // rows of the dependents file
    int lossyCells = 0; // cells with characters CP932 lacks
    bool cancelled = false;
    bool writeFailed = false;
};

// Throws ComError when the data cannot be read.
Result Write(QIODevice &device,
             ComponentFactory &factory,
             const Request &request,
             const Progress &progress = {});

} // namespace EmployeeExport
