// Stepping through employees in order under search conditions. Every condition is
// judged at the reference date against the period valid then. The order is a list
// of groups (organisations or posts in their order at the date, or one group), and
// inside a group (code) or (kana, code), each continued by keyset from the current
// employee, so that one step costs a few index probes whatever the number of rows.
#include "suite/components/sqlitecomponents.h"

#include "suite/schema/comerror.h"
#include "suite/tools/qmxtools.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <limits>

namespace {

struct Conditions
{
    QString codeFrom, codeTo, familyName, familyKana, firstName, firstKana;
    QString soshikiRoot, soshikiFrom, soshikiTo, postFrom, postTo;
    qint16 gender = 0;
    qint16 condition = 0;
    QString zip, tel, email, mobile, fax;
    qint16 orderLevel1 = -1;
    qint16 orderEmp = 1;
};

QString textOf(const RecordsetPtr &rs, const char *name)
{
    const QString column = QString::fromLatin1(name);
    if (!rs || !rs->isOpen() || rs->isEmpty() || !rs->hasField(column))
        return QString();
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
    return v.isEmptyOrNull() ? defaultValue : v.toInt16();
}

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

struct Master
{
    qint32 key;
    QString code;
    qint32 parent;
};

bool inRange(const QString &code, const QString &from, const QString &to)
{
    if (!from.isEmpty() && QmxTools::CompareCodes(code, from) < 0)
        return false;
    if (!to.isEmpty() && QmxTools::CompareCodes(code, to) > 0)
        return false;
    return true;
}

QString json(const QList<qint32> &keys)
{
    QJsonArray array;
    for (qint32 k : keys)
        array.append(k);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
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

RecordsetPtr SqliteEmployeeMaster::step(const RecordsetPtr &conditionSet,
                                        const QString &code,
                                        qint32 date,
                                        bool backward)
{
    auto result = Recordset::create({{QStringLiteral("EmployeeOldID"), AdoType::Integer, 4, 0x24},
                                     {QStringLiteral("EmployeeCode"), AdoType::WChar, 13, 0x24}});
    const Conditions c = readConditions(conditionSet);
    const bool byKana = c.orderEmp == 2;
    const int level = (c.orderLevel1 >= 1 && c.orderLevel1 <= 3) ? c.orderLevel1 : -1;

    // Organisations and posts valid at the date.
    auto loadMasters = [&](const char *sql) {
        QList<Master> list;
        Statement st = m_db.prepare(sql);
        st.bind(1, date);
        while (st.step())
            list.append({st.int32(0), st.text(1), st.int32(2)});
        return list;
    };
    const bool needSoshiki = level == 1 || level == 2 || !c.soshikiRoot.isEmpty()
                             || !c.soshikiFrom.isEmpty() || !c.soshikiTo.isEmpty();
    const bool needPost = level == 3 || !c.postFrom.isEmpty() || !c.postTo.isEmpty();
    QList<Master> soshiki, posts;
    if (needSoshiki)
        soshiki = loadMasters("SELECT SoshikiOldID, SoshikiCode, SoshikiParentOldID FROM Soshiki"
                              " WHERE SoshikiStartDate <= ?1 AND SoshikiEndDate > ?1");
    if (needPost)
        posts = loadMasters(
            "SELECT PostOldID, PostCode, 0 FROM Post WHERE PostStartDate <= ?1 AND PostEndDate > ?1");

    // Organisation conditions become a set of keys.
    bool soshikiFiltered = false;
    QSet<qint32> soshikiAllowed;
    if (!c.soshikiRoot.isEmpty() || !c.soshikiFrom.isEmpty() || !c.soshikiTo.isEmpty()) {
        soshikiFiltered = true;
        QSet<qint32> underRoot;
        if (!c.soshikiRoot.isEmpty()) {
            QHash<qint32, QList<qint32>> children;
            QList<qint32> todo;
            for (const Master &m : soshiki) {
                children[m.parent].append(m.key);
                if (m.code == c.soshikiRoot)
                    todo.append(m.key);
            }
            while (!todo.isEmpty()) {
                const qint32 k = todo.takeLast();
                if (underRoot.contains(k))
                    continue;
                underRoot.insert(k);
                todo.append(children.value(k));
            }
        }
        for (const Master &m : soshiki) {
            if ((c.soshikiRoot.isEmpty() || underRoot.contains(m.key))
                && inRange(m.code, c.soshikiFrom, c.soshikiTo))
                soshikiAllowed.insert(m.key);
        }
    }
    bool postFiltered = false;
    QSet<qint32> postAllowed;
    if (!c.postFrom.isEmpty() || !c.postTo.isEmpty()) {
        postFiltered = true;
        for (const Master &m : posts) {
            if (inRange(m.code, c.postFrom, c.postTo))
                postAllowed.insert(m.key);
        }
    }

    // The groups of the first level, in order; unknown keys form the last group.
    QList<qint32> groups;
    bool openGroup = false; // the last group holds every key not listed
    if (level == 1 || level == 2) {
        QHash<qint32, const Master *> byKey;
        for (const Master &m : soshiki)
            byKey.insert(m.key, &m);
        auto path = [&](const Master &m) {
            QStringList codes;
            QSet<qint32> seen;
            for (const Master *p = &m; p && !seen.contains(p->key); p = byKey.value(p->parent)) {
                seen.insert(p->key);
                codes.prepend(p->code);
            }
            return codes;
        };
        QList<std::pair<QStringList, qint32>> keyed;
        for (const Master &m : soshiki) {
            if (!soshikiFiltered || soshikiAllowed.contains(m.key))
                keyed.append({level == 1 ? path(m) : QStringList{m.code}, m.key});
        }
        std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
            for (int i = 0; i < a.first.size() && i < b.first.size(); ++i) {
                const int cmp = ComponentSupport::CompareCodeOrder(a.first.at(i), b.first.at(i));
                if (cmp != 0)
                    return cmp < 0;
            }
            if (a.first.size() != b.first.size())
                return a.first.size() < b.first.size();
            return a.second < b.second;
        });
        for (const auto &k : keyed)
            groups.append(k.second);
        openGroup = !soshikiFiltered;
    } else if (level == 3) {
        QList<Master> sorted;
        for (const Master &m : posts) {
            if (!postFiltered || postAllowed.contains(m.key))
                sorted.append(m);
        }
        std::sort(sorted.begin(), sorted.end(), [](const Master &a, const Master &b) {
            const int cmp = ComponentSupport::CompareCodeOrder(a.code, b.code);
            return cmp != 0 ? cmp < 0 : a.key < b.key;
        });
        for (const Master &m : sorted)
            groups.append(m.key);
        openGroup = !postFiltered;
    }
    const char *groupColumn = level == 3 ? "EmployeePostOldID" : "EmployeeSoshikiOldID";

    // The common WHERE part of the conditions.
    QByteArray where = " EmployeeStartDate <= :d AND EmployeeEndDate > :d";
    QList<std::pair<QByteArray, QString>> textParams;
    auto addPrefix = [&](const QString &value, const char *column, const char *param) {
        if (value.isEmpty())
            return;
        where += QByteArray(" AND qmx_prefix(") + column + ", " + param + ")";
        textParams.append({param, value});
    };
    if (!c.codeFrom.isEmpty()) {
        where += " AND qmx_codecmp(EmployeeCode, :cf) >= 0";
        textParams.append({":cf", c.codeFrom});
    }
    if (!c.codeTo.isEmpty()) {
        where += " AND qmx_codecmp(EmployeeCode, :ct) <= 0";
        textParams.append({":ct", c.codeTo});
    }
    addPrefix(c.familyName, "EmployeeLastName", ":fn");
    addPrefix(c.familyKana, "EmployeeLastKana", ":fk");
    addPrefix(c.firstName, "Employee1stName", ":gn");
    addPrefix(c.firstKana, "Employee1stKana", ":gk");
    addPrefix(c.zip, "EmployeeZipCode", ":zip");
    addPrefix(c.tel, "EmployeeTel", ":tel");
    addPrefix(c.email, "EmployeeEMail", ":mail");
    addPrefix(c.mobile, "EmployeeMobileTel", ":mob");
    addPrefix(c.fax, "EmployeeFax", ":fax");
    bool kanaRange = false;
    if (byKana && !c.familyKana.isEmpty()) {
        // The kana order key begins with the surname reading: the prefix becomes a
        // range of the kana index, so a step never scans past the matching readings.
        kanaRange = true;
        textParams.append({":fkLow", c.familyKana});
        textParams.append({":fkHigh", c.familyKana + QChar(0xFFFF)});
    }
    if (c.gender > 0)
        where += " AND EmployeeGender = :gender";
    if (c.condition > 0)
        where
            += " AND EmployeeCondition BETWEEN 1 AND 15 AND ((1 << (EmployeeCondition - 1)) & :cond) <> 0";
    if (soshikiFiltered && level != 1 && level != 2)
        where += " AND EmployeeSoshikiOldID IN (SELECT value FROM json_each(:soshiki))";
    if (postFiltered && level != 3)
        where += " AND EmployeePostOldID IN (SELECT value FROM json_each(:post))";
    if (soshikiFiltered && soshikiAllowed.isEmpty())
        return result;
    if (postFiltered && postAllowed.isEmpty())
        return result;

    // The position of the current employee.
    QString curCode;
    QString curKana;
    qint32 curKey = 0;
    qint32 curGroupKey = 0;
    const bool fromStart = code.isEmpty();
    if (!fromStart) {
        Statement st = m_db.prepare(
            "SELECT EmployeeOldID, EmployeeSortKana, EmployeeSoshikiOldID, EmployeePostOldID FROM Employee"
            " WHERE EmployeeCode = ?1 ORDER BY (EmployeeStartDate <= ?2 AND EmployeeEndDate > ?2) DESC,"
            " EmployeeEndDate DESC LIMIT 1");
        st.bind(1, code).bind(2, date);
        curCode = code;
        if (st.step()) {
            curKey = st.int32(0);
            curKana = st.text(1);
            curGroupKey = level == 3 ? st.int32(3) : st.int32(2);
        } else {
            curKey = backward ? std::numeric_limits<qint32>::max() : 0;
        }
    }

    const QByteArray order = byKana ? QByteArray("EmployeeSortKana, EmployeeCode, EmployeeOldID")
                                    : QByteArray("EmployeeCode, EmployeeOldID");
    const QByteArray position = byKana
                                    ? QByteArray("(EmployeeSortKana, EmployeeCode, EmployeeOldID)")
                                    : QByteArray("(EmployeeCode, EmployeeOldID)");
    const QByteArray current = byKana ? QByteArray("(:kana, :code, :key)")
                                      : QByteArray("(:code, :key)");
    const QByteArray dir = backward ? " DESC" : "";
    QByteArray orderBy = " ORDER BY ";
    for (const QByteArray &part : order.split(',')) {
        orderBy += part.trimmed() + dir + ",";
    }
    orderBy.chop(1);

    // kind 0: one group (no level), 1: a listed group, 2: the open group.
    auto query = [&](int kind, qint32 group, bool keyset) -> bool {
        QByteArray sql = "SELECT EmployeeOldID, EmployeeCode FROM Employee WHERE" + where;
        if (kind == 1)
            sql += QByteArray(" AND ") + groupColumn + " = :group";
        if (kind == 2)
            sql += QByteArray(" AND ") + groupColumn
                   + " NOT IN (SELECT value FROM json_each(:groups))";
        if (keyset)
            sql += " AND " + position + (backward ? " < " : " > ") + current;
        // The keyset is the bound on its side; two bounds on one side would let
        // the index walk start at the weaker one.
        if (kanaRange && (!keyset || backward))
            sql += " AND EmployeeSortKana >= :fkLow";
        if (kanaRange && (!keyset || !backward))
            sql += " AND EmployeeSortKana < :fkHigh";
        sql += orderBy + " LIMIT 1";
        Statement st = m_db.prepare(sql.constData());
        auto bindName = [&](const char *name, auto value) {
            const int index = st.parameterIndex(name);
            if (index > 0)
                st.bind(index, value);
        };
        bindName(":d", qint64(date));
        for (const auto &p : textParams)
            bindName(p.first.constData(), p.second);
        bindName(":gender", qint64(c.gender));
        bindName(":cond", qint64(c.condition));
        QList<qint32> sk(soshikiAllowed.begin(), soshikiAllowed.end());
        QList<qint32> pk(postAllowed.begin(), postAllowed.end());
        bindName(":soshiki", json(sk));
        bindName(":post", json(pk));
        bindName(":group", qint64(group));
        bindName(":groups", json(groups));
        bindName(":kana", curKana);
        bindName(":code", curCode);
        bindName(":key", qint64(curKey));
        if (!st.step())
            return false;
        result->appendRow({Variant(st.int32(0)), Variant(st.text(1))});
        return true;
    };

    // Standing before the kana range in the walking direction: every row of the
    // range comes next, so the range bound alone positions the step (the keyset
    // would make the index walk from the current row up to the range).
    bool outsideRange = false;
    if (byKana && !c.familyKana.isEmpty() && !fromStart) {
        outsideRange = backward ? curKana >= c.familyKana + QChar(0xFFFF) : curKana < c.familyKana;
    }
    if (level < 0) {
        query(0, 0, !fromStart && !outsideRange);
    } else {
        // Group positions: listed groups 0..n-1, the open group n.
        const int n = int(groups.size());
        const int last = openGroup ? n : n - 1;
        int g;
        if (fromStart) {
            g = backward ? last : 0;
        } else {
            g = int(groups.indexOf(curGroupKey));
            if (g < 0)
                g = openGroup ? n
                              : (backward ? -1 : n); // not in the order: nothing more of its group
        }
        bool keyset = !fromStart && !outsideRange && g >= 0 && g <= last
                      && (g < n ? groups.at(g) == curGroupKey : !groups.contains(curGroupKey));
        while (g >= 0 && g <= last) {
            if (query(g < n ? 1 : 2, g < n ? groups.at(g) : 0, keyset))
                break;
            keyset = false;
            g += backward ? -1 : 1;
        }
    }
    result->moveFirst();
    return result;
}
