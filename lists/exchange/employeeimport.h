#pragma once

#include "lists/exchange/csvreader.h"
#include "suite/schema/recordset.h"
#include "suite/schema/variant.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class ComponentFactory;
class QIODevice;

// Import of employee changes from the exchange file: a dry run that says per row what it
// would change or why it is refused, then an apply that writes each row through the
// employee master's registration operations (one transaction per row).
namespace EmployeeImport {

enum class Action : int { New, Correct, NewPeriod };

struct FieldChange
{
    QString label;
    QString before;
    QString after;
};

struct RowPlan
{
    int line = 0;
    QStringList cells;
    Action action = Action::Correct;
    QString code;
    qint32 date = 0;
    // Refused: the column and the message (empty when the row can be applied).
    QString errorColumn;
    QString error;
    QList<FieldChange> changes;
    bool applied = false;

    // What the apply writes.
    qint32 employeeKey = 0;
    qint32 startDate = 0;
    qint32 organisationKey = 0;
    QHash<QString, Variant> values; // the version as it will be registered
    RecordsetPtr dependents;
    // The dependents file's rows of this period (its report writes them back) and the one
    // that refused the row (0: none).
    QList<CsvReader::Row> dependentRows;
    int dependentsLine = 0;

    bool refused() const { return !error.isEmpty(); }
    bool unchanged() const { return !refused() && changes.isEmpty(); }
};

struct Plan
{
    QString error; // the file is refused as a whole (nothing is read from it)
    int errorLine = 0;
    QStringList header;
    QStringList dependentsHeader; // empty without a dependents file
    QList<RowPlan> rows;
    int refusedCount() const;
    int changeCount() const;
};

struct Options
{
    qint32 referenceDate = 0; // 基準日 of rows that leave it empty
    QString computerName;     // where the change is made (default: this machine)
    // The dependents file read with the employees' (null: every period keeps its dependents).
    const CsvReader::Result *dependents = nullptr;
};

using Progress = std::function<bool(int done, int total)>; // false: cancel

// The dry run: reads, checks and compares; writes nothing.
Plan DryRun(const CsvReader::Result &file,
            ComponentFactory &factory,
            const Options &options,
            const Progress &progress = {});

struct ApplyResult
{
    int applied = 0;
    int refused = 0;   // rows refused now (held by another desk, changed since the dry run)
    int unchanged = 0; // rows that changed nothing
    bool cancelled = false;
};

// Writes every row of the plan that the dry run accepted and that changes something,
// each in its own transaction; a refusal of one row leaves the others. Rows refused here
// get their reason in the plan.
ApplyResult Apply(Plan &plan,
                  ComponentFactory &factory,
                  const Options &options,
                  const Progress &progress = {});

// The whole file in one transaction: only when no row is refused by the dry run; a row
// refused now undoes every row (its reason is in the plan), as does a cancel.
ApplyResult ApplyWhole(Plan &plan,
                       ComponentFactory &factory,
                       const Options &options,
                       const Progress &progress = {});

// The refused rows beside the input as a file of the same columns (plus 取込結果 with the
// reason), ready to correct and import again; false with the reason when it cannot be
// written whole.
bool WriteRefusedRows(const Plan &plan, const QString &path, int encoding, QString &error);
bool WriteRefusedRows(const Plan &plan, QIODevice &device, int encoding); // false: not written
QString RefusedRowsPath(const QString &inputPath);
// A report written whole or not at all, never over something that is not a file.
bool WriteWhole(const QString &path, const std::function<bool(QIODevice &)> &write, QString &error);
// false with the reason when something that is not a file has the report's name.
bool MayReplace(const QString &path, QString &error);

QString ActionText(Action action);

} // namespace EmployeeImport

namespace EmployeeImport {

// The dry run as a table: one line per changed field or refused row.
QStringList PlanColumnTitles(); // 行, コード, 区分, 基準日, 項目, 変更前, 変更後・理由
QList<QStringList> PlanRows(const Plan &plan);

} // namespace EmployeeImport
