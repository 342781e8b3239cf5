/*
 * Works out how to step from one employee to the next or previous one under the user's search
 * conditions, without running any SQL itself. readConditions() turns a recordset into Conditions,
 * scopeOf() resolves them to allowed organisations and posts and to an order of groups, and
 * buildFilter() makes the SQL conditions with their text parameters. walkGroups() then visits the
 * groups in turn and hands its callback the kind, group and keyset flag that stepSql() takes to
 * build a one-row query. Scope and filter must come from the same Conditions, because each leaves
 * out what the other already covers.
 */
#include "suite/components/navigationrules.h"

#include "suite/components/areaschema.h"
#include "suite/components/sqlitecomponents.h"
#include "suite/tools/qmxtools.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <algorithm>

namespace NavigationRules {

namespace {

// A missing recordset, row or column reads as empty text, which the rules below take as a
// condition not set.
QString textOf(const RecordsetPtr &rs, const char *name)
{
    const QString column = QString::fromLatin1(name);
    if (!rs || !rs->isOpen() || rs->isEmpty() || !rs->hasField(column))
        return QString();
    // Moves to the first row only when there is no current one; a caller's position on a row is
    // kept.
    if (rs->bof() || rs->eof())
        rs->moveFirst();
    // Fixed-length text comes padded with blanks.
    QString t = rs->value(column).toString();
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

qint16 intOf(const RecordsetPtr &rs, const char *name, qint16 defaultValue)
{
    const QString column = QString::fromLatin1(name);
    if (!rs || !rs->isOpen() || rs->isEmpty() || !rs->hasField(column))
        return defaultValue;
    if (rs->bof() || rs->eof())
        rs->moveFirst();
    const Variant v = rs->value(column);
    // A null value counts like a missing column and gives the default.
    return v.isEmptyOrNull() ? defaultValue : v.toInt16();
}

// Both ends are included, and an empty end leaves that side open.
bool inRange(const QString &code, const QString &from, const QString &to)
{
    if (!from.isEmpty() && QmxTools::CompareCodes(code, from) < 0)
        return false;
    if (!to.isEmpty() && QmxTools::CompareCodes(code, to) > 0)
        return false;
    return true;
}

// Codes from the top organisation down to m; a cycle ends the path.
QStringList pathOf(const Master &m, const QHash<qint32, const Master *> &byKey)
{
    QStringList codes;
    QSet<qint32> seen;
    // Climbs from m through its parents. A parent key that is not in the list yields a null
    // pointer and ends the path, and prepending puts the top first: 10 over 20 over 30 gives 10,
    // 20, 30.
    for (const Master *p = &m; p && !seen.contains(p->key); p = byKey.value(p->parent)) {
        seen.insert(p->key);
        codes.prepend(p->code);
    }
    return codes;
}

// Compares paths level by level, which gives tree order: [10], [10, 20], [20], so a parent comes
// directly before its subtree. The key settles equal paths, so the order does not depend on that
// of the input.
bool pathLess(const std::pair<QStringList, qint32> &a, const std::pair<QStringList, qint32> &b)
{
    for (int i = 0; i < a.first.size() && i < b.first.size(); ++i) {
        const int cmp = ComponentSupport::CompareCodeOrder(a.first.at(i), b.first.at(i));
        if (cmp != 0)
            return cmp < 0;
    }
    if (a.first.size() != b.first.size())
        return a.first.size() < b.first.size();
    return a.second < b.second;
}

} // namespace

Conditions readConditions(const RecordsetPtr &rs)
{
    Conditions c;
    c.codeFrom = textOf(rs, "CoEmployeeCodeFrom");
    c.codeTo = textOf(rs, "CoEmployeeCodeTo");
    c.familyName = textOf(rs, "CoEmpFamilyName");
    c.familyKana = textOf(rs, "CoEmpFamilyKana");
    c.firstName = textOf(rs, "CoEmp1stName");
    c.firstKana = textOf(rs, "CoEmp1stKana");
    c.soshikiRoot = textOf(rs, "CoSoshikiCodeRoot");
    c.soshikiFrom = textOf(rs, "CoSoshikiCodeFrom");
    c.soshikiTo = textOf(rs, "CoSoshikiCodeTo");
    c.postFrom = textOf(rs, "CoPostCodeFrom");
    c.postTo = textOf(rs, "CoPostCodeTo");
    // A default of 0 makes buildFilter() add no condition for gender or for the employee's
    // condition.
    c.gender = intOf(rs, "CoEmpGender", 0);
    c.condition = intOf(rs, "CoEmpCondition", 0);
    c.zip = textOf(rs, "CoZip");
    c.tel = textOf(rs, "CoTel");
    c.email = textOf(rs, "CoEMail");
    c.mobile = textOf(rs, "CoMobile");
    c.fax = textOf(rs, "CoFax");
    c.orderLevel1 = intOf(rs, "CoOrderLevel1", -1);
    c.orderEmp = intOf(rs, "CoOrderEmp", 1);
    return c;
}

QSet<qint32> allowedOrganisations(const QList<Master> &soshiki,
                                  const QString &root,
                                  const QString &from,
                                  const QString &to)
{
    // Collects the organisations below the root with a work list instead of recursion. A root code
    // that no organisation has leaves the set empty, and then nothing is allowed.
    QSet<qint32> underRoot;
    if (!root.isEmpty()) {
        QHash<qint32, QList<qint32>> children;
        QList<qint32> todo;
        for (const Master &m : soshiki) {
            children[m.parent].append(m.key);
            // The same code can occur under several keys; each of them is a starting point.
            if (m.code == root)
                todo.append(m.key);
        }
        while (!todo.isEmpty()) {
            const qint32 k = todo.takeLast();
            // Skips keys already visited, so a cycle among the parents cannot keep the loop
            // running.
            if (underRoot.contains(k))
                continue;
            underRoot.insert(k);
            todo.append(children.value(k));
        }
    }
    QSet<qint32> allowed;
    for (const Master &m : soshiki) {
        // Root and code range must both hold: an organisation under the root is still left out
        // when its own code lies outside the range.
        if ((root.isEmpty() || underRoot.contains(m.key)) && inRange(m.code, from, to))
            allowed.insert(m.key);
    }
    return allowed;
}

QSet<qint32> allowedPosts(const QList<Master> &posts, const QString &from, const QString &to)
{
    QSet<qint32> allowed;
    for (const Master &m : posts) {
        if (inRange(m.code, from, to))
            allowed.insert(m.key);
    }
    return allowed;
}

GroupOrder groupOrder(int level, const QList<Master> &masters, const QSet<qint32> *allowed)
{
    GroupOrder order;
    if (level < 1 || level > 3)
        return order;
    // Holds all masters, not just the allowed ones, so that a path also runs through parents that
    // the filter leaves out. The pointers refer to the caller's list.
    QHash<qint32, const Master *> byKey;
    for (const Master &m : masters)
        byKey.insert(m.key, &m);
    QList<std::pair<QStringList, qint32>> keyed;
    for (const Master &m : masters) {
        // Level 1 sorts by the path in the tree; levels 2 and 3 sort by the master's own code
        // alone.
        if (!allowed || allowed->contains(m.key))
            keyed.append({level == 1 ? pathOf(m, byKey) : QStringList{m.code}, m.key});
    }
    std::sort(keyed.begin(), keyed.end(), pathLess);
    for (const auto &k : keyed)
        order.groups.append(k.second);
    // The open group takes employees whose key is in none of the groups. With a filter such
    // employees do not qualify, so there is no open group.
    order.openGroup = !allowed;
    return order;
}

Scope scopeOf(const Conditions &c, const QList<Master> &soshiki, const QList<Master> &posts)
{
    Scope s;
    if (c.soshikiFiltered())
        s.soshikiAllowed = allowedOrganisations(soshiki, c.soshikiRoot, c.soshikiFrom, c.soshikiTo);
    if (c.postFiltered())
        s.postAllowed = allowedPosts(posts, c.postFrom, c.postTo);
    // A filter is set but no master passes it, so no employee can match and a search is needless.
    s.nothing = (c.soshikiFiltered() && s.soshikiAllowed.isEmpty())
                || (c.postFiltered() && s.postAllowed.isEmpty());
    // A null pointer means unfiltered, which differs from an empty set that allows no group.
    if (c.level() == 3)
        s.order = groupOrder(3, posts, c.postFiltered() ? &s.postAllowed : nullptr);
    else
        s.order = groupOrder(c.level(), soshiki, c.soshikiFiltered() ? &s.soshikiAllowed : nullptr);
    return s;
}

namespace {

// The keys travel as one JSON text parameter, so the statement stays the same however many there
// are. The second form is PostgreSQL's, where the elements arrive as text and need the cast.
const char *keysIn(SqlDialect dialect)
{
    return dialect == SqlDialect::Sqlite
               ? "(SELECT value FROM json_each(%1))"
               : "(SELECT CAST(value AS integer) FROM json_array_elements_text(CAST(%1 AS json)))";
}

QByteArray keyList(SqlDialect dialect, const char *parameter)
{
    return QByteArray(keysIn(dialect)).replace("%1", parameter);
}

} // namespace

// Gives an exclusive upper bound for all texts that begin with the prefix: "AB" gives "AC", so
// "AB" and "ABZ" lie below it.
std::optional<QString> prefixRangeEnd(const QString &prefix)
{
    QString end = prefix;
    while (!end.isEmpty()) {
        const char16_t last = end.back().unicode();
        end.chop(1);
        if (last == 0xFFFF)
            continue; // nothing follows U+FFFF: the carry goes to the unit before
        if (QChar::isLowSurrogate(last) && !end.isEmpty() && end.back().isHighSurrogate()) {
            // Never cut a pair: past every pair with this high surrogate lies U+E000.
            end.chop(1);
            return end + QChar(0xE000);
        }
        // The next unit; a surrogate would not survive the database's UTF-8, so past the
        // surrogate block (a wider range is still exact: the prefix test runs as well).
        char16_t next = char16_t(last + 1);
        if (next >= 0xD800 && next <= 0xDFFF)
            next = 0xE000;
        return end + QChar(next);
    }
    // An empty prefix, or one made only of U+FFFF, has no upper bound.
    return std::nullopt;
}

namespace {

// The conditions a column's text must begin with.
struct PrefixCondition
{
    QString Conditions::*value;
    const char *column;
    const char *param;
};

// A further prefix search needs just a row here, with a parameter name that no other condition
// uses.
constexpr PrefixCondition PrefixConditions[] = {
    {&Conditions::familyName, "EmployeeLastName", ":fn"},
    {&Conditions::familyKana, "EmployeeLastKana", ":fk"},
    {&Conditions::firstName, "Employee1stName", ":gn"},
    {&Conditions::firstKana, "Employee1stKana", ":gk"},
    {&Conditions::zip, "EmployeeZipCode", ":zip"},
    {&Conditions::tel, "EmployeeTel", ":tel"},
    {&Conditions::email, "EmployeeEMail", ":mail"},
    {&Conditions::mobile, "EmployeeMobileTel", ":mob"},
    {&Conditions::fax, "EmployeeFax", ":fax"},
};

} // namespace

Filter buildFilter(const Conditions &c, SqlDialect dialect)
{
    Filter f;
    // Picks the period in force on the date :d; the start is inclusive and the end exclusive.
    f.where = " EmployeeStartDate <= :d AND EmployeeEndDate > :d";
    if (!c.codeFrom.isEmpty()) {
        f.where += " AND qmx_codecmp(EmployeeCode, :cf) >= 0";
        f.textParams.append({":cf", c.codeFrom});
    }
    if (!c.codeTo.isEmpty()) {
        f.where += " AND qmx_codecmp(EmployeeCode, :ct) <= 0";
        f.textParams.append({":ct", c.codeTo});
    }
    for (const PrefixCondition &p : PrefixConditions) {
        const QString &value = c.*p.value;
        if (value.isEmpty())
            continue;
        f.where += QByteArray(" AND qmx_prefix(") + p.column + ", " + p.param + ")";
        f.textParams.append({p.param, value});
    }
    if (c.byKana() && !c.familyKana.isEmpty()) {
        // The kana order key begins with the surname reading: the prefix becomes a range
        // of the kana index, so a step never scans past the matching readings.
        f.kanaLow = true;
        f.textParams.append({":fkLow", c.familyKana});
        if (const std::optional<QString> end = prefixRangeEnd(c.familyKana)) {
            f.kanaHigh = true;
            f.textParams.append({":fkHigh", *end});
        }
    }
    if (c.gender > 0)
        f.where += " AND EmployeeGender = :gender";
    // :cond is a bit mask in which condition n owns bit n - 1: condition 3 gives 1 << 2 = 4, so a
    // mask of 5 lets in conditions 1 and 3. The BETWEEN keeps the shift from 0 to 14.
    if (c.condition > 0)
        f.where += " AND EmployeeCondition BETWEEN 1 AND 15"
                   " AND ((1 << (EmployeeCondition - 1)) & :cond) <> 0";
    // At levels 1 and 2 the group order already holds only the allowed organisations, and at level
    // 3 only the allowed posts, so that filter is not repeated here.
    const int level = c.level();
    if (c.soshikiFiltered() && level != 1 && level != 2)
        f.where += " AND EmployeeSoshikiOldID IN " + keyList(dialect, ":soshiki");
    if (c.postFiltered() && level != 3)
        f.where += " AND EmployeePostOldID IN " + keyList(dialect, ":post");
    return f;
}

QByteArray stepSql(const Conditions &c,
                   const Filter &filter,
                   int kind,
                   bool keyset,
                   bool backward,
                   SqlDialect dialect)
{
    const QByteArray code = AreaSchema::orderKey(dialect, "EmployeeCode");
    const QByteArray codeValue = AreaSchema::orderValue(dialect, "EmployeeCode", ":code");
    const QByteArray kana = AreaSchema::orderKey(dialect, "EmployeeSortKana");
    const QByteArray kanaValue = AreaSchema::orderValue(dialect, "EmployeeSortKana", ":kana");
    const bool byKana = c.byKana();
    const QByteArray groupColumn = c.level() == 3 ? "EmployeePostOldID" : "EmployeeSoshikiOldID";
    QByteArray sql = "SELECT EmployeeOldID, EmployeeCode FROM Employee WHERE" + filter.where;
    // Kind 1 searches one group and kind 2 everything outside the listed groups; another kind
    // searches without regard to groups.
    if (kind == 1)
        sql += " AND " + groupColumn + " = :group";
    if (kind == 2)
        sql += " AND " + groupColumn + " NOT IN " + keyList(dialect, ":groups");
    if (keyset) {
        // The compared columns must be those of the ORDER BY in the same order, or steps would
        // skip or repeat employees. The employee key comes last and separates equal codes and
        // readings.
        sql += byKana ? " AND (" + kana + ", " + code + ", EmployeeOldID)"
                      : " AND (" + code + ", EmployeeOldID)";
        sql += backward ? " < " : " > ";
        sql += byKana ? "(" + kanaValue + ", " + codeValue + ", :key)"
                      : "(" + codeValue + ", :key)";
    }
    // The keyset is the bound on its side; two bounds on one side would let the index walk
    // start at the weaker one.
    if (filter.kanaLow && (!keyset || backward))
        sql += " AND " + kana
               + " >= " + AreaSchema::orderValue(dialect, "EmployeeSortKana", ":fkLow");
    if (filter.kanaHigh && (!keyset || !backward))
        sql += " AND " + kana + " < "
               + AreaSchema::orderValue(dialect, "EmployeeSortKana", ":fkHigh");
    const QByteArray dir = backward ? " DESC" : "";
    sql += byKana ? " ORDER BY " + kana + dir + ", " + code + dir : " ORDER BY " + code + dir;
    sql += ", EmployeeOldID" + dir + " LIMIT 1";
    return sql;
}

// Tells whether the current employee lies short of the kana range in the direction of travel.
// stepSql() drops the range bound on the keyset's side, so a keyset from there would start outside
// the range. With prefix "B", a forward step from "A" and a backward step from "C" both give true.
bool beforeKanaRange(const Conditions &c, const QString &currentKana, bool backward)
{
    if (!c.byKana() || c.familyKana.isEmpty())
        return false;
    if (!backward)
        return currentKana < c.familyKana;
    const std::optional<QString> end = prefixRangeEnd(c.familyKana);
    return end && currentKana >= *end;
}

void walkGroups(const GroupOrder &order,
                bool fromStart,
                qint32 currentGroup,
                bool backward,
                bool keysetAllowed,
                const std::function<bool(int, qint32, bool)> &query)
{
    const QList<qint32> &groups = order.groups;
    const int n = int(groups.size());
    // The open group takes index n, after the listed ones; without it the last index is n - 1.
    const int last = order.openGroup ? n : n - 1;
    int g;
    if (fromStart) {
        g = backward ? last : 0;
    } else {
        g = int(groups.indexOf(currentGroup));
        // Not in the order: the open group when there is one, else nothing more of its group.
        if (g < 0)
            g = order.openGroup ? n : (backward ? -1 : n);
    }
    // The keyset applies only in the group that holds the current employee; other groups are
    // entered at their first row, or their last when going backward.
    bool keyset = !fromStart && keysetAllowed && g >= 0 && g <= last
                  && (g < n ? groups.at(g) == currentGroup : !groups.contains(currentGroup));
    while (g >= 0 && g <= last) {
        // The walk stops as soon as the callback returns true. With groups 7 and 9 and an open
        // group, a forward walk from group 9 asks for (1, 9, keyset) and then (2, 0, no keyset).
        if (query(g < n ? 1 : 2, g < n ? groups.at(g) : 0, keyset))
            return;
        keyset = false;
        g += backward ? -1 : 1;
    }
}

// Writes the form that keysIn() unpacks, such as [7,9]. An empty list becomes [], which yields no
// keys, so an IN over it matches no row.
QString jsonKeys(const QList<qint32> &keys)
{
    QJsonArray array;
    for (qint32 k : keys)
        array.append(k);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace NavigationRules
