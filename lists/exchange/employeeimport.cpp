/*
 * Imports employees in two steps: DryRun turns the file's rows into a plan holding the changes or
 * the refusal of each, and Apply or ApplyWhole registers the rows from that plan. The plan is the
 * state they share; a row without changes is counted and not written, and a written one is marked
 * applied. Apply keeps what succeeded and goes on past a refused row, while ApplyWhole puts the
 * rows in one batch that is committed whole or rolled back.
 */
#include "lists/exchange/employeeimport.h"

#include "lists/exchange/dependentsfile.h"
#include "lists/exchange/importplanner.h"
#include "lists/exchange/registrationrows.h"
#include "lists/exchange/transfercells.h"
#include "suite/components/componentfactory.h"
#include "suite/schema/comerror.h"

#include <QSet>
#include <QSysInfo>

namespace EmployeeImport {

namespace {

using ExchangeColumns::Column;
using RowRefusal = TransferCells::Refusal;

// Fills columns in the file's order, so that a cell and its column have the same index. An empty
// return means the header is accepted.
QString headerError(const QStringList &header, QList<const Column *> &columns)
{
    QSet<const Column *> seen;
    for (const QString &h : header) {
        const Column *c = ExchangeColumns::Find(h.trimmed());
        if (!c)
            return QStringLiteral("見出し「%1」は取り込める列ではありません。").arg(h);
        if (seen.contains(c))
            return QStringLiteral("見出し「%1」が二度あります。").arg(h);
        seen.insert(c);
        columns.append(c);
    }
    if (!header.contains(QStringLiteral("コード")))
        return QStringLiteral("見出し「コード」の列がありません。");
    return {};
}

} // namespace

int Plan::refusedCount() const
{
    return int(
        std::count_if(rows.begin(), rows.end(), [](const RowPlan &r) { return r.refused(); }));
}

int Plan::changeCount() const
{
    return int(std::count_if(rows.begin(), rows.end(), [](const RowPlan &r) {
        return !r.refused() && !r.changes.isEmpty();
    }));
}

QString ActionText(Action action)
{
    switch (action) {
    case Action::New:
        return ExchangeColumns::NewText();
    case Action::Correct:
        return ExchangeColumns::CorrectText();
    case Action::NewPeriod:
        return ExchangeColumns::NewPeriodText();
    }
    return {};
}

Plan DryRun(const CsvReader::Result &file,
            ComponentFactory &factory,
            const Options &options,
            const Progress &progress)
{
    Plan plan;
    if (!file.ok()) {
        plan.error = file.error;
        plan.errorLine = file.errorLine;
        return plan;
    }
    QList<const Column *> columns;
    plan.error = headerError(file.header, columns);
    if (!plan.error.isEmpty()) {
        plan.errorLine = 1;
        return plan;
    }
    plan.header = file.header;
    // Without a dependents file this stays empty: overlay and attach find no group and allTaken
    // has nothing to refuse.
    DependentsFile::Rows dependents;
    if (options.dependents && !dependents.read(*options.dependents, options.referenceDate, plan))
        return plan;
    Planner planner(factory, options, columns);
    for (const CsvReader::Row &r : file.rows) {
        RowPlan row;
        row.line = r.line;
        row.cells = r.cells;
        try {
            planner.plan(row);
            // Must follow plan: it looks up its group by the row's code and date and compares with
            // the dependents already on the row.
            dependents.overlay(row);
        } catch (const RowRefusal &refusal) {
            row.errorColumn = refusal.column;
            row.error = refusal.message;
            // The refusal may come from overlay after plan has added changes, and a refused row
            // must not keep them.
            row.changes.clear();
        } catch (const ComError &e) {
            row.error = e.description();
            row.changes.clear();
        }
        // Outside the try, so that a refused row also claims its dependents' rows. Otherwise the
        // report would lack them and allTaken would refuse the whole file over them.
        dependents.attach(row);
        plan.rows.append(std::move(row));
        if (progress && !progress(int(plan.rows.size()), int(file.rows.size())))
            break;
    }
    // After a cancel, the employee rows not reached have claimed nothing, so the check would
    // report their periods wrongly. When it does fail, clearing the rows leaves nothing to apply
    // beside the error.
    if (plan.rows.size() == file.rows.size() && !dependents.allTaken(plan))
        plan.rows.clear();
    return plan;
}

namespace {

// What an apply opens once: the employee master, the edit rights, where the change is made.
class RowWriter
{
public:
    RowWriter(ComponentFactory &factory, const Options &options)
        : m_computer(options.computerName.isEmpty() ? QSysInfo::machineHostName().left(15)
                                                    : options.computerName)
        , m_master(factory.CreateEmployeeMaster())
        , m_rights(RegistrationRows::OpenRights(factory))
    {}

    IEmployeeMaster &master() { return *m_master; }

    // Registers the row; a refusal leaves the component's reason on the row.
    bool write(RowPlan &row)
    {
        try {
            RegistrationRows::Register(row, *m_master, *m_rights, m_computer);
            row.applied = true;
            return true;
        } catch (const ComError &e) {
            row.error = e.description();
            return false;
        }
    }

private:
    QString m_computer;
    std::unique_ptr<IEmployeeMaster> m_master;
    // Declared after the master, so the rights are released first when the writer is destroyed.
    std::unique_ptr<IExclusiveUse> m_rights;
};

} // namespace

ApplyResult Apply(Plan &plan,
                  ComponentFactory &factory,
                  const Options &options,
                  const Progress &progress)
{
    ApplyResult result;
    RowWriter writer(factory, options);
    int done = 0;
    for (RowPlan &row : plan.rows) {
        ++done;
        // Rows already applied are passed over, so a second call on the same plan does not
        // register them again. Rows refused in the dry run are not counted in the result.
        if (row.refused() || row.applied)
            continue;
        if (row.changes.isEmpty()) {
            ++result.unchanged;
            continue;
        }
        if (writer.write(row))
            ++result.applied;
        else
            ++result.refused;
        if (progress && !progress(done, int(plan.rows.size()))) {
            // A stop after the last row leaves nothing out: with 5 rows, false at done 5 is no
            // cancel, at done 3 it is.
            result.cancelled = done < plan.rows.size();
            break;
        }
    }
    return result;
}

ApplyResult ApplyWhole(Plan &plan,
                       ComponentFactory &factory,
                       const Options &options,
                       const Progress &progress)
{
    ApplyResult result;
    result.refused = plan.refusedCount();
    // Returns before the RowWriter is made, so no rights are opened for a plan that cannot go in
    // whole.
    if (result.refused > 0)
        return result;
    RowWriter writer(factory, options);
    // The batch is another interface of the writer's own master, so the registrations below fall
    // inside it. The pointer is not owned and is valid as long as the writer.
    auto *batch = dynamic_cast<IWriteBatch *>(&writer.master());
    if (!batch)
        throw ComError(ComCode::E_NOTIMPL,
                       QStringLiteral("IWriteBatch"),
                       QStringLiteral(
                           "このデータ領域では、ファイル全体を一つの処理として取り込めません。"));
    auto undo = [&] {
        batch->RollbackBatch();
        // write has marked the earlier rows as applied, which no longer holds after the rollback.
        for (RowPlan &row : plan.rows)
            row.applied = false;
        result.applied = 0;
    };
    batch->BeginBatch();
    int done = 0;
    for (RowPlan &row : plan.rows) {
        ++done;
        if (row.changes.isEmpty()) {
            ++result.unchanged;
            continue;
        }
        if (!writer.write(row)) {
            result.refused = 1;
            undo();
            return result;
        }
        ++result.applied;
        // A stop asked for at the last row is ignored and the batch is committed, as no row is
        // left to skip.
        if (progress && !progress(done, int(plan.rows.size())) && done < plan.rows.size()) {
            result.cancelled = true;
            undo();
            return result;
        }
    }
    batch->CommitBatch();
    return result;
}

} // namespace EmployeeImport
