// Stepping through employees in order under search conditions. Every condition is
// judged at the reference date against the period valid then. The order is a list
// of groups (organisations or posts in their order at the date, or one group), and
// inside a group (code) or (kana, code), each continued by keyset from the current
// employee, so that one step costs a few index probes whatever the number of rows.
// The rules live in navigationrules; this file runs them against the database.
#include "suite/components/navigationrules.h"
#include "suite/components/sqlitecomponents.h"

#include <limits>

using namespace NavigationRules;

namespace {

constexpr const char *OrganisationsAt = "SELECT SoshikiOldID, SoshikiCode, SoshikiParentOldID"
                                        " FROM Soshiki WHERE SoshikiStartDate <= ?1"
                                        " AND SoshikiEndDate > ?1";
constexpr const char *PostsAt = "SELECT PostOldID, PostCode, 0 FROM Post"
                                " WHERE PostStartDate <= ?1 AND PostEndDate > ?1";

// What every statement of one step binds.
struct StepQuery
{
    const Conditions &c;
    const Filter &filter;
    QString soshikiJson, postJson, groupsJson;
    QString code, kana;
    qint32 key;
    qint32 date;
    bool backward;
};

// One statement of a step; appends the employee it finds to result.
bool runStep(
    AreaDatabase &db, const StepQuery &q, int kind, qint32 group, bool keyset, Recordset &result)
{
    Statement st = db.prepare(
        stepSql(q.c, q.filter, kind, keyset, q.backward, db.dialect()).constData());
    auto bindName = [&](const char *name, auto value) {
        const int index = st.parameterIndex(name);
        if (index > 0)
            st.bind(index, value);
    };
    bindName(":d", qint64(q.date));
    for (const auto &p : q.filter.textParams)
        bindName(p.first.constData(), p.second);
    bindName(":gender", qint64(q.c.gender));
    bindName(":cond", qint64(q.c.condition));
    bindName(":soshiki", q.soshikiJson);
    bindName(":post", q.postJson);
    bindName(":group", qint64(group));
    bindName(":groups", q.groupsJson);
    bindName(":kana", q.kana);
    bindName(":code", q.code);
    bindName(":key", qint64(q.key));
    if (!st.step())
        return false;
    result.appendRow({Variant(st.int32(0)), Variant(st.text(1))});
    return true;
}

} // namespace

RecordsetPtr SqliteEmployeeMaster::NextCode(const RecordsetPtr &conditions,
                                            const QString &code,
                                            qint32 date)
{
    return step(conditions, code, date, false);
}

RecordsetPtr SqliteEmployeeMaster::PreviousCode(const RecordsetPtr &conditions,
                                                const QString &code,
                                                qint32 date)
{
    return step(conditions, code, date, true);
}

QList<Master> SqliteEmployeeMaster::mastersAt(const char *sql, qint32 date)
{
    QList<Master> list;
    Statement st = m_db.prepare(sql);
    st.bind(1, date);
    while (st.step())
        list.append({st.int32(0), st.text(1), st.int32(2)});
    return list;
}

RecordsetPtr SqliteEmployeeMaster::step(const RecordsetPtr &conditionSet,
                                        const QString &code,
                                        qint32 date,
                                        bool backward)
{
    auto result = Recordset::create({{QStringLiteral("EmployeeOldID"), AdoType::Integer, 4, 0x24},
                                     {QStringLiteral("EmployeeCode"), AdoType::WChar, 13, 0x24}});
    const Conditions c = readConditions(conditionSet);
    const int level = c.level();

    // Organisations and posts valid at the date, and what the conditions allow of them.
    const QList<Master> soshiki = c.needsOrganisations() ? mastersAt(OrganisationsAt, date)
                                                         : QList<Master>();
    const QList<Master> posts = c.needsPosts() ? mastersAt(PostsAt, date) : QList<Master>();
    const Scope scope = scopeOf(c, soshiki, posts);
    if (scope.nothing)
        return result;
    const Filter filter = buildFilter(c, m_db.dialect());

    // The position of the current employee.
    Position current;
    current.fromStart = code.isEmpty();
    if (!current.fromStart)
        current = positionOf(code, date, level, backward);

    StepQuery q{c,
                filter,
                jsonKeys(QList<qint32>(scope.soshikiAllowed.begin(), scope.soshikiAllowed.end())),
                jsonKeys(QList<qint32>(scope.postAllowed.begin(), scope.postAllowed.end())),
                jsonKeys(scope.order.groups),
                code,
                current.kana,
                current.key,
                date,
                backward};
    auto query = [&](int kind, qint32 group, bool keyset) {
        return runStep(m_db, q, kind, group, keyset, *result);
    };

    const bool keysetAllowed = !beforeKanaRange(c, current.kana, backward);
    if (level < 0)
        query(0, 0, !current.fromStart && keysetAllowed);
    else
        walkGroups(scope.order, current.fromStart, current.groupKey, backward, keysetAllowed, query);
    result->moveFirst();
    return result;
}

SqliteEmployeeMaster::Position SqliteEmployeeMaster::positionOf(const QString &code,
                                                                qint32 date,
                                                                int level,
                                                                bool backward)
{
    // The period valid at the date, else the latest: a deleted or future code keeps its place.
    Statement st = m_db.prepare(
        "SELECT EmployeeOldID, EmployeeSortKana, EmployeeSoshikiOldID, EmployeePostOldID"
        " FROM Employee WHERE EmployeeCode = ?1"
        " ORDER BY (EmployeeStartDate <= ?2 AND EmployeeEndDate > ?2) DESC,"
        " EmployeeEndDate DESC LIMIT 1");
    st.bind(1, code).bind(2, date);
    Position p;
    p.fromStart = false;
    if (st.step()) {
        p.key = st.int32(0);
        p.kana = st.text(1);
        p.groupKey = level == 3 ? st.int32(3) : st.int32(2);
    } else {
        p.key = backward ? std::numeric_limits<qint32>::max() : 0;
    }
    return p;
}
