#pragma once

#include "suite/schema/recordset.h"

#include <QString>

#include <memory>

class CsvWriter;
class IEmployeeMaster;
class QIODevice;

// The dependents file export writes beside the employees' file: one row per dependent of
// each employee row written, keyed by the row's コード and 基準日.
namespace DependentsExport {

class Writer
{
public:
    Writer(QIODevice &device, int encoding); // CsvWriter::Encoding; writes the header
    ~Writer();

    // The dependents of the employee's version valid at the date (the employee row's 基準日).
    void write(IEmployeeMaster &master, qint32 employeeKey, const QString &code, qint32 date);
    // The same from the dependents already read (ReadDependents' recordset).
    void write(const RecordsetPtr &dependents, const QString &code, qint32 date);
    bool flush(); // false when the device refused
    int rows() const { return m_rows; }
    int lossyCells() const;

private:
    std::unique_ptr<CsvWriter> m_csv;
    int m_rows = 0;
};

} // namespace DependentsExport
