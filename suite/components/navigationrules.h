#pragma once

#include "suite/components/dbconnection.h"
#include "suite/schema/recordset.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

// The pure rules of stepping through employees under search conditions: which organisations
// and posts the conditions allow, the order of the groups, the WHERE part as SQL with its
// parameters, the kana range and the walk over the groups. SqliteEmployeeMaster::step runs
// them against the database.
namespace NavigationRules {

struct Conditions
{
    QString codeFrom, codeTo, familyName, familyKana, firstName, firstKana;
    QString soshikiRoot, soshikiFrom, soshikiTo, postFrom, postTo;
    qint16 gender = 0;
    qint16 condition = 0;
    QString zip, tel, email, mobile, fax;
    qint16 orderLevel1 = -1;
    qint16 orderEmp = 1;

    bool byKana() const { return orderEmp == 2; }
    // 1 organisation hierarchy, 2 organisation code, 3 post; -1 one group.
    int level() const { return orderLevel1 >= 1 && orderLevel1 <= 3 ? orderLevel1 : -1; }
    bool soshikiFiltered() const
    {
        return !soshikiRoot.isEmpty() || !soshikiFrom.isEmpty() || !soshikiTo.isEmpty();
    }
    bool postFiltered() const { return !postFrom.isEmpty() || !postTo.isEmpty(); }
    bool needsOrganisations() const { return level() == 1 || level() == 2 || soshikiFiltered(); }
    bool needsPosts() const { return level() == 3 || postFiltered(); }
};

// The conditions recordset's first row (texts without their blank padding); defaults for
// a missing recordset or column.
Conditions readConditions(const RecordsetPtr &rs);

// An organisation or a post valid at the date.
struct Master
{
    qint32 key;
    QString code;
    qint32 parent; // organisations only
};

// Organisations under the one whose code is root (itself included; any when root is empty)
// with a code inside [from, to] (an empty bound is open).
QSet<qint32> allowedOrganisations(const QList<Master> &soshiki,
                                  const QString &root,
                                  const QString &from,
                                  const QString &to);
// Posts with a code inside [from, to].
QSet<qint32> allowedPosts(const QList<Master> &posts, const QString &from, const QString &to);

// The groups of the first order level, in order. The open group (after the listed ones)
// holds every key not listed; it exists only when no filter restricts the groups.
struct GroupOrder
{
    QList<qint32> groups;
    bool openGroup = false;
};
// level 1: organisations by their path of codes from the top; 2: organisations by code;
// 3: posts by code (ties by key). allowed is null when nothing is filtered.
GroupOrder groupOrder(int level, const QList<Master> &masters, const QSet<qint32> *allowed);

// What the conditions allow at the date, from the organisations and posts valid then.
struct Scope
{
    QSet<qint32> soshikiAllowed; // when soshikiFiltered()
    QSet<qint32> postAllowed;    // when postFiltered()
    GroupOrder order;
    bool nothing = false; // a filter allows no organisation or no post: no step finds anyone
};
Scope scopeOf(const Conditions &c, const QList<Master> &soshiki, const QList<Master> &posts);

// The first text after every text that begins with prefix, in code-unit order (the order of
// the kana index on both back ends): [prefix, end) holds every text that begins with prefix.
// Nothing when no such text exists (the prefix is empty or holds only U+FFFF).
std::optional<QString> prefixRangeEnd(const QString &prefix);

// The WHERE part of a step and its text parameters (name, value).
struct Filter
{
    QByteArray where;
    QList<std::pair<QByteArray, QString>> textParams;
    bool kanaLow = false;  // EmployeeSortKana >= :fkLow applies
    bool kanaHigh = false; // EmployeeSortKana < :fkHigh applies
};
Filter buildFilter(const Conditions &c, SqlDialect dialect = SqlDialect::Sqlite);

// The statement of one step: kind 0 one group, 1 the listed group :group, 2 the open group
// (not in :groups); keyset continues after (or before) the current employee.
QByteArray stepSql(const Conditions &c,
                   const Filter &filter,
                   int kind,
                   bool keyset,
                   bool backward,
                   SqlDialect dialect = SqlDialect::Sqlite);

// True when the current reading lies before the kana range in the walking direction: every
// row of the range comes next, so the range bound alone positions the step.
bool beforeKanaRange(const Conditions &c, const QString &currentKana, bool backward);

// Walks the group positions (listed 0..n-1, open n) from the current group until query
// answers true. query(kind, group key, keyset) with kind 1 listed or 2 open.
void walkGroups(const GroupOrder &order,
                bool fromStart,
                qint32 currentGroup,
                bool backward,
                bool keysetAllowed,
                const std::function<bool(int, qint32, bool)> &query);

// [1, 2, 3] for the json_each parameters.
QString jsonKeys(const QList<qint32> &keys);

} // namespace NavigationRules
