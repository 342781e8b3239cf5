/*
 * Streams employees, their usage periods and their versions out of the data area's database to a
 * visitor, and keeps the register's supplement there. Where one employee or version spans several
 * rows, these are gathered until the key changes, and the group still open after the last row is
 * handed on separately. The entry or version passed to a visitor is one object refilled for the
 * next, so a visitor that wants to keep it has to copy it. A visitor's false ends the read, and
 * the count returned includes the item it was given for.
 */
#include "suite/components/sqliteworkerregister.h"

#include "suite/components/employeecolumns.h"
#include "suite/components/employeequeries.h"
#include "suite/components/workerregisterqueries.h"
#include "suite/schema/comerror.h"
#include "suite/schema/qmxschema.h"
#include "suite/tools/qmxtools.h"

#include <algorithm>
#include <optional>

namespace {

namespace Q = WorkerRegisterQueries;

QString trimmed(const QString &text)
{
    // Fixed-length texts arrive padded with blanks.
    QString t = text;
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

QString joinedAddress(const Statement &st)
{
    QString address = trimmed(st.text(Q::Prefecture)) + trimmed(st.text(Q::City))
                      + trimmed(st.text(Q::Street));
    const QString building = trimmed(st.text(Q::Building));
    if (!building.isEmpty())
        address += (address.isEmpty() ? QString() : QStringLiteral("　")) + building;
    return address;
}

// Overwrites every field of the entry and empties its career, so that one object can serve row
// after row with nothing left of the previous employee.
void readEntry(const Statement &st, RegisterEntry &e)
{
    e.employeeKey = st.int32(Q::Key);
    e.code = trimmed(st.text(Q::Code));
    e.name = trimmed(st.text(Q::Name));
    e.kana = trimmed(st.text(Q::Kana));
    e.gender = qint16(st.int32(Q::Gender));
    e.birthday = st.int32(Q::Birthday);
    e.condition = qint16(st.int32(Q::Condition));
    e.enterDate = st.int32(Q::EnterDate);
    e.retireDate = st.int32(Q::RetireDate);
    e.zipCode = trimmed(st.text(Q::ZipCode));
    e.address = joinedAddress(st);
    e.organisationCode = trimmed(st.text(Q::OrganisationCode));
    e.organisationName = trimmed(st.text(Q::OrganisationName));
    e.postCode = trimmed(st.text(Q::PostCode));
    e.postName = trimmed(st.text(Q::PostName));
    e.supplement.leaveReason = st.text(Q::LeaveReason);
    e.supplement.deathDate = st.int32(Q::DeathDate);
    e.supplement.deathCause = st.text(Q::DeathCause);
    e.supplement.workKind = st.text(Q::WorkKind);
    e.career.clear();
}

// The version's fields as expressions of the statement and the recordset's types; a name the
// version does not have is refused, so no text of the caller reaches the statement.
void resolveFields(const QStringList &names, QList<QByteArray> &expressions, QList<int> &types)
{
    static const QList<FieldInfo> fields = QmxSchema::EmployeeFields();
    for (const QString &name : names) {
        const auto field = std::find_if(fields.begin(), fields.end(), [&name](const FieldInfo &f) {
            return f.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        QByteArray expression = EmployeeQueries::versionColumn(name);
        if (field == fields.end() || expression.isEmpty())
            throw ComError(ComCode::E_INVALIDARG,
                           QStringLiteral("IWorkerRegister"),
                           QStringLiteral("従業員の版に項目「%1」はありません。").arg(name));
        // The two lists grow together, so one index means the same field in both; ReadVersions
        // relies on that when it reads the columns.
        expressions.append(std::move(expression));
        types.append(field->type);
    }
}

// FuyoSeq's place in a row of ReadDependentRow (after FuyoID and the EmployeeID).
int dependentSeqColumn()
{
    // Looked up once and kept, as the sort in visitVersion asks for it at each comparison. If
    // FuyoSeq were not among the columns, 0 would make the sort go by FuyoID alone.
    static const int column = [] {
        const auto &columns = DependentColumns();
        for (int i = 0; i < columns.size(); ++i) {
            if (qstrcmp(columns.at(i).name, "FuyoSeq") == 0)
                return i + 2;
        }
        return 0;
    }();
    return column;
}

// The version with its dependents in ReadDependents' order (FuyoSeq, then FuyoID), sorted
// here since the statement gives them in no order within the version.
bool visitVersion(EmployeeVersion &version,
                  bool withDependents,
                  QList<QList<Variant>> &dependents,
                  const IWorkerRegister::VersionVisitor &visit,
                  int &visited)
{
    if (withDependents) {
        std::sort(dependents.begin(), dependents.end(), [](const auto &a, const auto &b) {
            const auto key = [](const QList<Variant> &row) {
                return std::pair(row.at(dependentSeqColumn()).toInt32(), row.at(0).toInt32());
            };
            return key(a) < key(b);
        });
        static const QList<FieldInfo> fields = QmxSchema::DependentsFields();
        version.dependents = Recordset::create(fields);
        for (const QList<Variant> &row : std::as_const(dependents))
            version.dependents->appendRow(row);
        version.dependents->moveFirst();
        dependents.clear();
    }
    ++visited;
    return visit(version);
}

} // namespace

SqliteWorkerRegister::SqliteWorkerRegister(const QString &databasePath)
    : m_db(databasePath, QStringLiteral("IWorkerRegister"))
{}

QString SqliteWorkerRegister::CompanyName()
{
    Statement st = m_db.prepare("SELECT Value FROM Setting WHERE Name = 'SysCompanyName'");
    return st.step() ? trimmed(st.text(0)) : QString();
}

qint16 SqliteWorkerRegister::DateForm()
{
    Statement st = m_db.prepare("SELECT Value FROM Setting WHERE Name = 'DateForm'");
    // A missing row or a null value counts as 1, era dates.
    return st.step() && !st.isNull(0) ? qint16(st.int32(0)) : qint16(1);
}

QList<RegisterWorkplace> SqliteWorkerRegister::Workplaces(qint32 date)
{
    QList<RegisterWorkplace> list;
    Statement st = m_db.prepare(Q::workplaces(m_db.dialect()));
    st.bind(1, date);
    while (st.step())
        list.append({st.int32(0), trimmed(st.text(1)), trimmed(st.text(2))});
    // Added after the loop, so it comes last and is there even when no organisation is valid at
    // the date.
    list.append({RegisterWorkplace::Unassigned, QString(), QString()});
    return list;
}

int SqliteWorkerRegister::ReadRegister(qint32 workplaceKey,
                                       qint32 date,
                                       int retentionYears,
                                       const EntryVisitor &visit)
{
    Statement st = m_db.prepare(workplaceKey == RegisterWorkplace::Unassigned
                                    ? Q::registerUnassigned(m_db.dialect())
                                    : Q::registerOfWorkplace(m_db.dialect()));
    // Ten thousand is one year in a date written as yyyymmdd: 3 years become 30000. The product is
    // taken in 64 bits so that a large number of years does not overflow, and a negative one
    // counts as 0.
    st.bind(1, workplaceKey).bind(2, date).bind(3, qint64(qMax(0, retentionYears)) * 10000);
    // Rows come one per period, grouped by employee: an entry is complete when the key changes.
    RegisterEntry entry;
    QList<RegisterCareerStep> periods;
    int visited = 0;
    bool open = false;
    const auto finish = [&] {
        // A step can be compared with its predecessor only once the periods stand in start order;
        // the rows are not relied on for that.
        std::sort(periods.begin(), periods.end(), [](const auto &a, const auto &b) {
            return a.start < b.start;
        });
        // A period that changed neither organisation nor post (an address, a name) is no step.
        for (RegisterCareerStep &step : periods) {
            // The comparison is with the last step kept, not with all of them: periods in A, A, B
            // and A under one post give the three steps A, B, A.
            if (entry.career.isEmpty() || entry.career.last().organisation != step.organisation
                || entry.career.last().post != step.post)
                entry.career.append(std::move(step));
        }
        periods.clear();
        ++visited;
        return visit(entry);
    };
    while (st.step()) {
        const qint32 key = st.int32(Q::Key);
        // The flag covers the first row, when the entry holds no employee yet and its key is still
        // 0.
        if (!open || key != entry.employeeKey) {
            if (open && !finish())
                return visited;
            // Has to follow finish(), which still hands on the previous employee from the same
            // object. The entry's own fields come from the first row of an employee; later rows
            // add only their period.
            readEntry(st, entry);
            // Deleted from a date without a retirement date: the register's date of
            // leaving is the last day employed.
            if (const qint32 ended = st.int32(Q::EndedOn); ended > 0 && entry.retireDate == 0)
                entry.retireDate = QmxTools::AddDays(ended, -1);
            open = true;
        }
        periods.append({st.int32(Q::CareerStart),
                        trimmed(st.text(Q::CareerOrganisation)),
                        trimmed(st.text(Q::CareerPost))});
    }
    // The last employee has no following row to complete it. What the visitor returns no longer
    // matters, as there is nothing left to read.
    if (open)
        finish();
    return visited;
}

// The parameter :d has to be in the statement, while the others are bound only if the statement
// has them, since a condition left open may be missing from its text.
void SqliteWorkerRegister::bindConditions(Statement &st,
                                          const EmployeeListConditions &c,
                                          qint32 date)
{
    st.bind(st.parameterIndex(":d"), date);
    const auto text = [&st](const char *name, const QString &value) {
        if (const int index = st.parameterIndex(name))
            st.bind(index, value);
    };
    text(":of", c.organisationFrom);
    text(":ot", c.organisationTo);
    text(":pf", c.postFrom);
    text(":pt", c.postTo);
    text(":k", QmxTools::ConvertKana(c.kanaPrefix, 1));
    if (const int index = st.parameterIndex(":c"))
        st.bind(index, int(c.condition));
}

int SqliteWorkerRegister::ReadList(const EmployeeListConditions &conditions,
                                   qint32 date,
                                   const EntryVisitor &visit)
{
    const QByteArray sql = Q::list(m_db.dialect(), conditions, false);
    Statement st = m_db.prepare(sql.constData());
    bindConditions(st, conditions, date);
    RegisterEntry entry;
    int visited = 0;
    while (st.step()) {
        readEntry(st, entry);
        ++visited;
        if (!visit(entry))
            break;
    }
    return visited;
}

int SqliteWorkerRegister::CountList(const EmployeeListConditions &conditions, qint32 date)
{
    // The same query builder and conditions as in ReadList, with the last argument switched to
    // counting, so that the number follows the list.
    const QByteArray sql = Q::list(m_db.dialect(), conditions, true);
    Statement st = m_db.prepare(sql.constData());
    bindConditions(st, conditions, date);
    return st.step() ? st.int32(0) : 0;
}

int SqliteWorkerRegister::CountRegister(qint32 date)
{
    Statement st = m_db.prepare(Q::countAt());
    st.bind(1, date);
    return st.step() ? st.int32(0) : 0;
}

int SqliteWorkerRegister::ReadVersions(const VersionRequest &request, const VersionVisitor &visit)
{
    QList<QByteArray> expressions;
    QList<int> types;
    // Refuses an unknown field before a session is opened or the visitor called.
    resolveFields(request.fields, expressions, types);
    // A server session streaming rows runs nothing else: the read takes one of its own.
    std::optional<AreaDatabase> own;
    // On SQLite this stays empty and the read shares m_db. Being declared before the statement,
    // the session is destroyed after it and so outlives its reader.
    if (m_db.dialect() != SqlDialect::Sqlite)
        own.emplace(m_db.path(), m_db.interfaceName(), AreaDatabase::Session::Own);
    AreaDatabase &db = own ? *own : m_db;
    const QByteArray sql = Q::versions(db.dialect(),
                                       expressions,
                                       request.everyPeriod,
                                       request.dependents);
    Statement st = db.prepareStream(sql.constData());
    st.bind(1, request.date);
    // Columns 0 and 1 are kept for the key and the date, the fields start at 2 and the dependent's
    // columns follow them: three fields put the dependent at 5.
    const int firstDependent = int(types.size()) + 2;
    // With dependents a version comes as one row per dependent: it is complete when the next
    // version's row arrives.
    EmployeeVersion version;
    version.values.resize(types.size());
    QList<QList<Variant>> dependents;
    bool pending = false;
    int visited = 0;
    while (st.step()) {
        const qint32 key = st.int32(0);
        const qint32 date = request.everyPeriod ? st.int32(1) : request.date;
        // With everyPeriod one employee gives several versions, so the date takes part in the
        // comparison; otherwise it is the requested date for every row and the key decides.
        if (!pending || key != version.employeeKey || date != version.date) {
            if (pending && !visitVersion(version, request.dependents, dependents, visit, visited))
                return visited;
            version.employeeKey = key;
            version.date = date;
            for (qsizetype i = 0; i < types.size(); ++i)
                version.values[i] = ReadColumnValue(st, int(i) + 2, types.at(i))
                                        .convertedTo(types.at(i));
            pending = true;
        }
        // A null in the dependent's first column means the version has none; its row still brings
        // the fields.
        if (request.dependents && !st.isNull(firstDependent))
            dependents.append(ReadDependentRow(st, firstDependent));
    }
    if (pending)
        visitVersion(version, request.dependents, dependents, visit, visited);
    return visited;
}

RegisterSupplement SqliteWorkerRegister::ReadSupplement(qint32 employeeKey)
{
    // Stays empty when the employee has no row, which is how StoreSupplement leaves an empty
    // supplement.
    RegisterSupplement s;
    Statement st = m_db.prepare(Q::readSupplement());
    st.bind(1, employeeKey);
    if (st.step()) {
        s.leaveReason = st.text(0);
        s.deathDate = st.int32(1);
        s.deathCause = st.text(2);
        s.workKind = st.text(3);
    }
    return s;
}

void SqliteWorkerRegister::StoreSupplement(qint32 employeeKey, const RegisterSupplement &s)
{
    if (s.deathDate != 0 && !QmxTools::IsValidDate(s.deathDate))
        throw ComError(ComCode::E_INVALIDARG,
                       QStringLiteral("IWorkerRegister"),
                       QStringLiteral("死亡の年月日が正しくありません。"));
    // Check and write share one transaction; an exception on the way leaves before commit() is
    // reached.
    AreaDatabase::Transaction tx(m_db);
    {
        // The inner block ends the query's life before the writing statement is prepared.
        Statement exists = m_db.prepare("SELECT 1 FROM EmployeeKey WHERE EmployeeOldID = ?1");
        exists.bind(1, employeeKey);
        if (!exists.step())
            throw ComError(ComCode::E_FAIL,
                           QStringLiteral("IWorkerRegister"),
                           QStringLiteral("この従業員は他の端末で削除されています。"));
    }
    if (s.isEmpty()) {
        Statement st = m_db.prepare(Q::deleteSupplement());
        st.bind(1, employeeKey).run();
    } else {
        Statement st = m_db.prepare(Q::storeSupplement());
        st.bind(1, employeeKey)
            .bind(2, s.leaveReason)
            .bind(3, s.deathDate)
            .bind(4, s.deathCause)
            .bind(5, s.workKind)
            .run();
    }
    tx.commit();
}
