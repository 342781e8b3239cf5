/*
 * Turns one row of the file into a RowPlan: the version that would be registered and the list of
 * changes. plan() runs the steps in a fixed order, each using what the previous ones left in the
 * row: action, date and key first, then the stored version, then the cells laid over it, then the
 * checks and the comparison. A refusal is thrown from whichever step finds it, so the later steps
 * do not run for that row. The components, the field sizes and the bank directory are shared by
 * all rows, while the cells are replaced row by row.
 */
#include "lists/exchange/importplanner.h"

#include "lists/exchange/registrationrows.h"
#include "lists/exchange/transfercells.h"
#include "suite/components/areadatabase.h"
#include "suite/components/componentfactory.h"
#include "suite/components/publicmasters.h"
#include "suite/resources/q88resource.h"
#include "suite/schema/employeechecks.h"
#include "suite/schema/qmxschema.h"

namespace EmployeeImport {

namespace {

using ExchangeColumns::Kind;
using TransferCells::refuse;

// The apply uses the same text number, so a row held elsewhere gets the same message in the dry
// run and in the apply.
constexpr int HeldByAnotherText = 4301;

// The organisation's and the post's codes and keys in the version, the key's column in the
// master, and the key of an unknown code.
struct DatedMaster
{
    // The unknown key differs per master because an empty code does. An empty post is allowed and
    // has key 0, so an unknown post needs -1 to be told apart; for an organisation, 0 serves both
    // cases.
    const char *codeMember;
    const char *keyMember;
    const char16_t *keyColumn;
    qint32 unknown;
};
constexpr DatedMaster Organisations{"EmployeeSoshikiCode",
                                    "EmployeeSoshikiOldID",
                                    u"SoshikiOldID",
                                    0};
constexpr DatedMaster Posts{"EmployeePostCode", "EmployeePostOldID", u"PostOldID", -1};

// A code of a dated master: its key where it is valid at the period's start; unknown codes
// leave the key the record check refuses.
void lookUp(RowPlan &row, ILookup &lookup, const QString &code, const DatedMaster &master)
{
    row.values.insert(QLatin1String(master.codeMember), Variant(code));
    // An empty code gives 0 for both masters. A code that is not found keeps master.unknown: 0 for
    // an organisation, -1 for a post.
    qint32 key = code.isEmpty() ? (master.unknown < 0 ? 0 : master.unknown) : master.unknown;
    if (!code.isEmpty()) {
        Variant reserved;
        // The master is asked at the start of the period, not at 基準日, so readVersion must have set
        // startDate. A correction dated 20240115 of a period that began on 20230401 looks the code
        // up at 20230401.
        const RecordsetPtr rs = lookup.QueryList(2, Variant(code), row.startDate, reserved);
        if (rs && !rs->isEmpty())
            key = rs->value(QString::fromUtf16(master.keyColumn)).toInt32();
    }
    row.values.insert(QLatin1String(master.keyMember), Variant(key));
}

// The record check names the key members, but the column table lists only the code members, so the
// two keys are mapped by hand. A member that has no column is returned under its own name, so the
// refusal still says where it arose.
QString labelOfMember(const char *member)
{
    const QLatin1String name(member);
    if (name == QLatin1String("EmployeeSoshikiOldID"))
        return QStringLiteral("組織コード");
    if (name == QLatin1String("EmployeePostOldID"))
        return QStringLiteral("役職コード");
    for (const ExchangeColumns::Column &c : ExchangeColumns::All()) {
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

} // namespace

// The options and the column list are held by reference and must outlive the planner.
// Organisations and posts get a lookup each because each one is loaded with its own list.
Planner::Planner(ComponentFactory &factory,
                 const Options &options,
                 const QList<const Column *> &columns)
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

// Defined here because the header only forward-declares the component types, and unique_ptr needs
// them complete to delete them.
Planner::~Planner() = default;

void Planner::plan(RowPlan &row)
{
    // Cells and columns are paired by position, so the row must have at least as many cells as
    // there are columns. The keys are the same for each row, so every insert replaces the previous
    // row's text and nothing carries over.
    for (int i = 0; i < m_columns.size(); ++i)
        m_cells.insert(m_columns.at(i), CsvReader::undefused(row.cells.at(i)));
    readAction(row);
    readVersion(row);
    // The copy must be taken before the overlay, since row.values is changed in place and
    // listChanges compares against this state. Members without a column in the file keep the
    // version's value.
    const QHash<QString, Variant> before = row.values;
    for (const Column *c : m_columns)
        overlay(row, *c, m_cells.value(c));
    // The directory is created at most once, for the first row that gets this far, and then kept
    // for the following rows.
    if (!m_banks && TransferCells::Read(m_columns))
        m_banks = std::make_unique<BankDirectory>(m_bankMaster);
    // This waits until all columns are laid over, because the bank cells are checked together and
    // may stand in any order in the file.
    if (m_banks)
        TransferCells::Check(*m_banks, row.values);
    // Checking comes before listing, so a refused row carries no changes.
    check(row);
    listChanges(row, before);
}

// Only columns present in the file are compared. A 履歴 row whose cells all equal the stored version
// ends with no changes and therefore counts as unchanged().
void Planner::listChanges(RowPlan &row, const QHash<QString, Variant> &before) const
{
    if (row.action != Action::New) {
        for (const Column *c : m_columns) {
            if (!c->member || c->kind == Kind::Ignored)
                continue;
            // The comparison uses the clear text and only the listed values are masked. Two
            // different account numbers could look the same once masked, and the change would be
            // lost.
            if (ExchangeColumns::CellText(*c, before) != ExchangeColumns::CellText(*c, row.values))
                row.changes.append({QString::fromUtf16(c->label),
                                    ExchangeColumns::ShownText(*c, before),
                                    ExchangeColumns::ShownText(*c, row.values)});
        }
    } else {
        for (const Column *c : m_columns) {
            const QString now = c->member ? ExchangeColumns::ShownText(*c, row.values) : QString();
            if (!now.isEmpty())
                row.changes.append({QString::fromUtf16(c->label), QString(), now});
        }
    }
}

// A column missing from the file gives the same empty text as an empty cell, so a file without 区分
// or 基準日 still works through the defaults in readAction.
QString Planner::cell(const QString &label) const
{
    for (auto it = m_cells.begin(); it != m_cells.end(); ++it) {
        if (label == QStringView(it.key()->label))
            return it.value().trimmed();
    }
    return {};
}

void Planner::readAction(RowPlan &row)
{
    const QString action = cell(ExchangeColumns::ActionLabel());
    const QString dateText = cell(ExchangeColumns::DateLabel());
    QString error;
    if (!ExchangeColumns::ParseDate(dateText, row.date, error))
        refuse(ExchangeColumns::DateLabel(), error);
    // ParseDate gives 0 for an empty cell, which is where the reference date steps in. This has to
    // happen before FindCode, because the code is looked up at this date.
    if (row.date == 0)
        row.date = m_options.referenceDate;
    row.code = m_strings->Normalize(cell(QStringLiteral("コード")));
    if (row.code.isEmpty())
        refuse(QStringLiteral("コード"), QStringLiteral("コードが未入力です。"));
    const RecordsetPtr found = m_master->FindCode(4, 0, row.code, row.date);
    row.employeeKey = found && !found->isEmpty()
                          ? found->value(QStringLiteral("EmployeeOldID")).toInt32()
                          : 0;
    // Without a 区分 the action follows from the lookup: a code registered at the date is corrected,
    // and an unregistered one becomes a new employee. A new period is started only when the row
    // says 履歴.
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
               QStringLiteral("区分「%1」は 新規、訂正、履歴 のどれでもありません。").arg(action));
    const QString dateShown = QString::number(row.date);
    // An explicit action must agree with the lookup: 新規 needs a code that is free at the date,
    // while 訂正 and 履歴 need an employee to work on.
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

void Planner::readVersion(RowPlan &row)
{
    // A new employee has no stored version to read or lock. The defaults take its place, and
    // dependents stays as it came in, where null is later registered as an empty set.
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
    // A correction keeps the start of the period it found, while a new period starts at the row's
    // date. With a period from 20230401 and a date of 20240115, 訂正 gives 20230401 and 履歴 gives
    // 20240115.
    row.startDate = row.action == Action::Correct
                        ? row.values.value(QStringLiteral("EmployeeStartDate")).toInt32()
                        : row.date;
}

// Each cell of a column in the file replaces the member; an empty one does not mean "keep". An
// empty date stores 0 and an empty post code stores key 0. To leave a member alone, the file must
// omit its column.
void Planner::overlay(RowPlan &row, const Column &c, const QString &raw)
{
    switch (c.kind) {
    case Kind::Text:
        overlayText(row, c, raw);
        break;
    case Kind::Date: {
        // 基準日 has no member and was already read by readAction.
        if (!c.member)
            break;
        qint32 date = 0;
        QString error;
        if (!ExchangeColumns::ParseDate(raw, date, error))
            refuse(QString::fromUtf16(c.label), error);
        row.values.insert(QString::fromLatin1(c.member), Variant(date));
        break;
    }
    case Kind::Gender:
    case Kind::Condition: {
        qint16 value = 0; // none of the choices: the record check names the field
        ExchangeColumns::ParseChoice(c.kind, raw, value);
        row.values.insert(QString::fromLatin1(c.member), Variant(value));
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
        lookUp(row, *m_organisations, raw.trimmed(), Organisations);
        // The key is also kept on the row itself because the registration takes it as a separate
        // value beside the employee record.
        row.organisationKey = row.values.value(QStringLiteral("EmployeeSoshikiOldID")).toInt32();
        break;
    case Kind::Post:
        lookUp(row, *m_posts, raw.trimmed(), Posts);
        break;
    case Kind::Action:
    case Kind::Ignored:
        break;
    }
}

void Planner::overlayText(RowPlan &row, const Column &c, const QString &raw)
{
    const QString label = QString::fromUtf16(c.label);
    const QString member = c.member ? QString::fromLatin1(c.member) : QString();
    const QString text = member.endsWith(QLatin1String("Kana")) ? m_strings->NormalizeKana(raw)
                                                                : m_strings->Normalize(raw);
    // The length is measured after normalising, since that is the text to be stored and its length
    // may differ from the cell's. Members without a known size give 0 and are not limited. QString
    // counts UTF-16 units, so a character outside the basic plane counts as two.
    const int size = m_sizes.value(member);
    if (size > 0 && text.size() > size)
        refuse(label,
               QStringLiteral("%1 は %2 文字までです（%3 文字あります）。")
                   .arg(label)
                   .arg(size)
                   .arg(text.size()));
    row.values.insert(member, Variant(text));
}

void Planner::check(RowPlan &row)
{
    // The check sees the merged version, not only the cells, so a stored value that the file does
    // not mention can also refuse the row. Only the first failure is reported.
    const auto failure = EmployeeChecks::FirstFailure(
        [&row](const char *member) { return row.values.value(QLatin1String(member)); });
    if (failure)
        refuse(labelOfMember(failure->member), failure->message);
    // The permitted length is asked for at the start of the period, so startDate must be set by
    // then. Only longer codes are refused; shorter ones pass.
    const int digits = m_basic->GetCodeDigits(1, QStringLiteral("130"), row.startDate);
    if (row.code.size() > digits)
        refuse(QStringLiteral("コード"), QStringLiteral("コードの桁数が不正です。"));
}

} // namespace EmployeeImport
