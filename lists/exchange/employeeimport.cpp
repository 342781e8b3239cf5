#include "lists/exchange/employeeimport.h"

#include "lists/exchange/dependentsfile.h"
#include "lists/exchange/exchangecolumns.h"
#include "lists/exchange/registrationrows.h"
#include "lists/exchange/transfercells.h"
#include "suite/components/areadatabase.h"
#include "suite/components/componentfactory.h"
#include "suite/components/publicmasters.h"
#include "suite/resources/q88resource.h"
#include "suite/schema/comerror.h"
#include "suite/schema/employeechecks.h"
#include "suite/schema/qmxschema.h"

#include <QSet>
#include <QSysInfo>

namespace EmployeeImport {

namespace {

using ExchangeColumns::Column;

constexpr int HeldByAnotherText = 4301;
using ExchangeColumns::Kind;

using RowRefusal = TransferCells::Refusal;
using TransferCells::refuse;

QString labelOfMember(const char *member)
{
    const QLatin1String name(member);
    if (name == QLatin1String("EmployeeSoshikiOldID"))
        return QStringLiteral("組織コード");
    if (name == QLatin1String("EmployeePostOldID"))
        return QStringLiteral("役職コード");
    for (const Column &c : ExchangeColumns::All()) {
        if (c.member && name == QLatin1String(c.member))
            return QString::fromUtf16(c.label);
    }
    return QString::fromLatin1(member);
}

// The area whose bank master the transfer cells are checked against: the factory's own, the
// current one only for a factory of no place of its own.
QString bankMasterOf(ComponentFactory &factory)
{
    if (const auto *area = dynamic_cast<const SqliteComponentFactory *>(&factory))
        return area->databasePath();
    return AreaDatabase::currentLocation();
}

// What the rows share: the components and the file's columns.
class Planner
{
public:
    Planner(ComponentFactory &factory, const Options &options, const QList<const Column *> &columns)
        : m_options(options)
        , m_columns(columns)
        , m_master(factory.CreateEmployeeMaster())
        , m_basic(factory.CreateBasicInfo())
        , m_strings(factory.CreateStringComponent())
        , m_organisations(factory.CreateLookup())
        , m_posts(factory.CreateLookup())
        , m_rights(RegistrationRows::OpenRights(factory))
        , m_bankMaster(bankMasterOf(factory))
    {
        m_organisations->LoadList(88, 0, 0);
        m_posts->LoadList(81, 0, 0);
        for (const FieldInfo &f : QmxSchema::EmployeeFields())
            m_sizes.insert(f.name, f.definedSize);
    }

    void plan(RowPlan &row)
    {
        for (int i = 0; i < m_columns.size(); ++i)
            m_cells.insert(m_columns.at(i), CsvReader::undefused(row.cells.at(i)));
        readAction(row);
        readVersion(row);
        const QHash<QString, Variant> before = row.values;
        for (const Column *c : m_columns)
            overlay(row, *c, m_cells.value(c));
        if (!m_banks && TransferCells::Read(m_columns))
            m_banks = std::make_unique<BankDirectory>(m_bankMaster);
        if (m_banks)
            TransferCells::Check(*m_banks, row.values);
        check(row);
        if (row.action != Action::New) {
            for (const Column *c : m_columns) {
                if (!c->member || c->kind == Kind::Ignored)
                    continue;
                if (ExchangeColumns::CellText(*c, before)
                    != ExchangeColumns::CellText(*c, row.values))
                    row.changes.append({QString::fromUtf16(c->label),
                                        ExchangeColumns::ShownText(*c, before),
                                        ExchangeColumns::ShownText(*c, row.values)});
            }
        } else {
            for (const Column *c : m_columns) {
                const QString now = c->member ? ExchangeColumns::ShownText(*c, row.values)
                                              : QString();
                if (!now.isEmpty())
                    row.changes.append({QString::fromUtf16(c->label), QString(), now});
            }
        }
    }

private:
    QString cell(const QString &label) const
    {
        for (auto it = m_cells.begin(); it != m_cells.end(); ++it) {
            if (label == QStringView(it.key()->label))
                return it.value().trimmed();
        }
        return {};
    }

    void readAction(RowPlan &row)
    {
        const QString action = cell(ExchangeColumns::ActionLabel());
        const QString dateText = cell(ExchangeColumns::DateLabel());
        QString error;
        if (!ExchangeColumns::ParseDate(dateText, row.date, error))
            refuse(ExchangeColumns::DateLabel(), error);
        if (row.date == 0)
            row.date = m_options.referenceDate;
        row.code = m_strings->Normalize(cell(QStringLiteral("コード")));
        if (row.code.isEmpty())
            refuse(QStringLiteral("コード"), QStringLiteral("コードが未入力です。"));
        const RecordsetPtr found = m_master->FindCode(4, 0, row.code, row.date);
        row.employeeKey = found && !found->isEmpty()
                              ? found->value(QStringLiteral("EmployeeOldID")).toInt32()
                              : 0;
        if (action.isEmpty())
            row.action = row.employeeKey > 0 ? Action::Correct : Action::New;
        else if (action == ExchangeColumns::NewText())
            row.action = Action::New;
        else if (action == ExchangeColumns::CorrectText())
            row.action = Action::Correct;
        else if (action == ExchangeColumns::NewPeriodText())
            row.action = Action::NewPeriod;
        else
            refuse(ExchangeColumns::ActionLabel(),
                   QStringLiteral("区分「%1」は 新規、訂正、履歴 のどれでもありません。")
                       .arg(action));
        const QString dateShown = QString::number(row.date);
        if (row.action == Action::New && row.employeeKey > 0)
            refuse(QStringLiteral("コード"),
                   QStringLiteral(
                       "コード %1 の従業員は %2 に登録されています。区分を 訂正 か 履歴 にしてください。")
                       .arg(row.code, dateShown));
        if (row.action != Action::New && row.employeeKey <= 0)
            refuse(QStringLiteral("コード"),
                   QStringLiteral("コード %1 の従業員は %2 に登録されていません。")
                       .arg(row.code, dateShown));
    }

    void readVersion(RowPlan &row)
    {
        if (row.action == Action::New) {
            row.values = RegistrationRows::NewEmployeeValues();
            row.values.insert(QStringLiteral("EmployeeCode"), Variant(row.code));
            row.startDate = row.date;
            return;
        }
        const RecordsetPtr version = m_master->ReadVersion(row.employeeKey, row.date);
        if (!version || version->isEmpty())
            refuse(QStringLiteral("コード"),
                   QStringLiteral("コード %1 の従業員には %2 の使用期間がありません。")
                       .arg(row.code, QString::number(row.date)));
        // Held at another desk now: said at once (the apply asks again).
        m_rights->Lock(row.employeeKey);
        const bool free = m_rights->IsHeld() != 0;
        m_rights->Unlock();
        if (!free)
            refuse(QStringLiteral("コード"), Q88Resource::Text(HeldByAnotherText));
        row.values = RegistrationRows::ValuesOf(*version);
        row.dependents = m_master->ReadDependents(row.employeeKey, row.date);
        row.startDate = row.action == Action::Correct
                            ? row.values.value(QStringLiteral("EmployeeStartDate")).toInt32()
                            : row.date;
    }

    void overlay(RowPlan &row, const Column &c, const QString &raw)
    {
        const QString label = QString::fromUtf16(c.label);
        const QString member = c.member ? QString::fromLatin1(c.member) : QString();
        switch (c.kind) {
        case Kind::Text: {
            const QString text = member.endsWith(QLatin1String("Kana"))
                                     ? m_strings->NormalizeKana(raw)
                                     : m_strings->Normalize(raw);
            const int size = m_sizes.value(member);
            if (size > 0 && text.size() > size)
                refuse(label,
                       QStringLiteral("%1 は %2 文字までです（%3 文字あります）。")
                           .arg(label)
                           .arg(size)
                           .arg(text.size()));
            row.values.insert(member, Variant(text));
            break;
        }
        case Kind::Date: {
            if (!c.member)
                break;
            qint32 date = 0;
            QString error;
            if (!ExchangeColumns::ParseDate(raw, date, error))
                refuse(label, error);
            row.values.insert(member, Variant(date));
            break;
        }
        case Kind::Gender:
        case Kind::Condition: {
            qint16 value = 0; // none of the choices: the record check names the field
            ExchangeColumns::ParseChoice(c.kind, raw, value);
            row.values.insert(member, Variant(value));
            break;
        }
        case Kind::AccountKind:
        case Kind::Bank:
        case Kind::Branch:
        case Kind::AccountNo:
        case Kind::Recipient:
            TransferCells::Overlay(c, raw, row.values);
            break;
        case Kind::Organisation:
            lookUp(row,
                   *m_organisations,
                   raw.trimmed(),
                   "EmployeeSoshikiCode",
                   "EmployeeSoshikiOldID",
                   QStringLiteral("SoshikiOldID"),
                   0);
            row.organisationKey = row.values.value(QStringLiteral("EmployeeSoshikiOldID")).toInt32();
            break;
        case Kind::Post:
            lookUp(row,
                   *m_posts,
                   raw.trimmed(),
                   "EmployeePostCode",
                   "EmployeePostOldID",
                   QStringLiteral("PostOldID"),
                   -1);
            break;
        case Kind::Action:
        case Kind::Ignored:
            break;
        }
    }

    // A code of a dated master: its key where it is valid at the period's start; unknown
    // codes leave the key the record check refuses.
    void lookUp(RowPlan &row,
                ILookup &lookup,
                const QString &code,
                const char *codeMember,
                const char *keyMember,
                const QString &keyColumn,
                qint32 unknown)
    {
        row.values.insert(QLatin1String(codeMember), Variant(code));
        qint32 key = code.isEmpty() ? (unknown < 0 ? 0 : unknown) : unknown;
        if (!code.isEmpty()) {
            Variant reserved;
            const RecordsetPtr rs = lookup.QueryList(2, Variant(code), row.startDate, reserved);
            if (rs && !rs->isEmpty())
                key = rs->value(keyColumn).toInt32();
        }
        row.values.insert(QLatin1String(keyMember), Variant(key));
    }

    void check(RowPlan &row)
    {
        const auto failure = EmployeeChecks::FirstFailure(
            [&row](const char *member) { return row.values.value(QLatin1String(member)); });
        if (failure)
            refuse(labelOfMember(failure->member), failure->message);
        const int digits = m_basic->GetCodeDigits(1, QStringLiteral("130"), row.startDate);
        if (row.code.size() > digits)
            refuse(QStringLiteral("コード"), QStringLiteral("コードの桁数が不正です。"));
    }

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
            dependents.overlay(row);
        } catch (const RowRefusal &refusal) {
            row.errorColumn = refusal.column;
            row.error = refusal.message;
            row.changes.clear();
        } catch (const ComError &e) {
            row.error = e.description();
            row.changes.clear();
        }
        dependents.attach(row);
        plan.rows.append(std::move(row));
        if (progress && !progress(int(plan.rows.size()), int(file.rows.size())))
            break;
    }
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
    if (result.refused > 0)
        return result;
    RowWriter writer(factory, options);
    auto *batch = dynamic_cast<IWriteBatch *>(&writer.master());
    if (!batch)
        throw ComError(ComCode::E_NOTIMPL,
                       QStringLiteral("IWriteBatch"),
                       QStringLiteral(
                           "このデータ領域では、ファイル全体を一つの処理として取り込めません。"));
    auto undo = [&] {
        batch->RollbackBatch();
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
