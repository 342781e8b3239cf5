#pragma once

#include "lists/exchange/csvreader.h"
#include "lists/exchange/dependentcolumns.h"
#include "lists/exchange/employeeimport.h"

#include <QHash>
#include <QPair>

class QIODevice;

// The dependents file as an import takes it with the employees' file: its rows grouped by
// the employee period they belong to (コード and 基準日 as the employee's row names them).
// The rows of a period replace that period's dependents, as the screen writes the whole
// list; a period without rows keeps its dependents; one row with an empty 番号 and no
// other cell says the period has none.
namespace DependentsFile {

// "NAME-扶養.csv" beside "NAME.csv".
QString PathBeside(const QString &employeesPath);

class Rows
{
public:
    // Checks the header and groups the rows; false with the plan's error (the whole import
    // is refused) when the file cannot be taken.
    bool read(const CsvReader::Result &file, qint32 referenceDate, EmployeeImport::Plan &plan);

    // Lays the period's rows over the dependents read for the row and adds the changes per
    // dependent number (throws TransferCells::Refusal naming the file's line and column).
    void overlay(EmployeeImport::RowPlan &row) const;
    // Gives the row the period's rows (for the report) and marks them taken.
    void attach(EmployeeImport::RowPlan &row);
    // A row whose period no employee row names refuses the whole import: false with the
    // plan's error.
    bool allTaken(EmployeeImport::Plan &plan) const;

    // The file's columns in its order, and where the keys are (-1: absent).
    struct Columns
    {
        QList<const DependentColumns::Column *> list;
        qsizetype code = -1;
        qsizetype date = -1;
        qsizetype number = -1;
    };

private:
    using Key = QPair<QString, qint32>;
    struct Group
    {
        QList<CsvReader::Row> rows;
        bool taken = false;
    };

    Columns m_columns;
    QHash<Key, Group> m_groups;
    QList<Key> m_order;
};

// The dependents rows of the refused employee rows beside their report, every row of such
// a period (it is taken whole or not at all) with 取込結果; false when not written whole.
bool WriteRefusedDependents(const EmployeeImport::Plan &plan, QIODevice &device, int encoding);

// Where WriteReports wrote: the refused rows, and their dependents (empty when the import
// read no dependents file).
struct Reports
{
    QString rows;
    QString dependents;
};
// The refused rows beside the input and, when the import read dependents, theirs beside that
// report, in the encoding the input was read as (CP932 stays CP932, else UTF-8 with a BOM);
// false with the reason when either cannot be written whole.
bool WriteReports(const EmployeeImport::Plan &plan,
                  const QString &inputPath,
                  bool withDependents,
                  CsvReader::Encoding readAs,
                  Reports &written,
                  QString &error);

} // namespace DependentsFile
