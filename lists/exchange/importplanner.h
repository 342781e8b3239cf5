#pragma once

#include "lists/exchange/employeeimport.h"
#include "lists/exchange/exchangecolumns.h"

#include <memory>

class BankDirectory;
class IBasicInfo;
class IEmployeeMaster;
class IExclusiveUse;
class ILookup;
class IStringComponent;

namespace EmployeeImport {

// The dry run of one row after another: reads the row's action and version, lays its cells
// over the version, checks the result and lists what changes (throws TransferCells::Refusal
// or ComError for a row refused). Holds what the rows share: the components and the file's
// columns.
class Planner
{
public:
    using Column = ExchangeColumns::Column;

    Planner(ComponentFactory &factory, const Options &options, const QList<const Column *> &columns);
    ~Planner();

    void plan(RowPlan &row);

private:
    QString cell(const QString &label) const;
    void readAction(RowPlan &row);
    void readVersion(RowPlan &row);
    void overlay(RowPlan &row, const Column &c, const QString &raw);
    void overlayText(RowPlan &row, const Column &c, const QString &raw);
    void check(RowPlan &row);
    void listChanges(RowPlan &row, const QHash<QString, Variant> &before) const;

    const Options &m_options;
    const QList<const Column *> &m_columns;
    std::unique_ptr<IEmployeeMaster> m_master;
    std::unique_ptr<IBasicInfo> m_basic;
    std::unique_ptr<IStringComponent> m_strings;
    std::unique_ptr<ILookup> m_organisations;
    std::unique_ptr<ILookup> m_posts;
    std::unique_ptr<IExclusiveUse> m_rights;
    QString m_bankMaster;
    std::unique_ptr<BankDirectory> m_banks;
    QHash<QString, int> m_sizes;
    QHash<const Column *, QString> m_cells;
};

} // namespace EmployeeImport
