#include "suite/admin/tableshapes.h"

#include "suite/components/areadatabase.h"
#include "suite/schema/comerror.h"

namespace {

const QString &iface()
{
    static const QString name = QStringLiteral("IAreaTransfer");
    return name;
}

// Names come from the database's own catalogue; quoted all the same, so that no name can
// change what the statement does.
QString quoted(const QString &name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Names go into statements unquoted (the server folds them as its schema does): only plain
// identifiers are taken.
QString checkedName(const QString &name)
{
    // The empty test comes first because at(0) needs a character. "a_1" passes; "", "1a" and "a-b"
    // are refused. The limit of 128 is needed as isLetterOrNumber also accepts letters outside
    // ASCII, such as kanji.
    bool plain = !name.isEmpty() && !name.at(0).isDigit();
    for (const QChar c : name)
        plain = plain && (c == u'_' || (c.unicode() < 128 && c.isLetterOrNumber()));
    if (!plain)
        throw ComError(ComCode::E_FAIL,
                       iface(),
                       QStringLiteral("名前「%1」はテーブルや列の名前として使えません。").arg(name));
    return name;
}

void readColumns(AreaDatabase &db, TableShape &table)
{
    const QByteArray sql = ("PRAGMA table_info(" + quoted(table.name) + ")").toUtf8();
    Statement st = db.prepare(sql.constData());
    QStringList keys;
    while (st.step()) {
        table.columns.append({checkedName(st.text(1)), TableShapes::KindOf(st.text(2))});
        // Field 5 is the column's place in the primary key, 0 for none. A key column that is not
        // an integer is entered as an empty string so that it still counts: a key of (INTEGER,
        // TEXT) gives two entries and no paging key, and a lone TEXT key gives an empty one.
        if (st.int64(5) > 0)
            keys.append(table.columns.last().kind == TableColumn::Integer
                            ? table.columns.last().name
                            : QString());
    }
    if (keys.size() == 1)
        table.pagingKey = keys.first();
}

QStringList parentsOf(AreaDatabase &db, const QString &table)
{
    QStringList parents;
    const QByteArray sql = ("PRAGMA foreign_key_list(" + quoted(table) + ")").toUtf8();
    Statement st = db.prepare(sql.constData());
    while (st.step()) {
        const QString parent = st.text(2);
        if (parent != table && !parents.contains(parent))
            parents.append(parent);
    }
    return parents;
}

} // namespace

QString TableShape::columnList() const
{
    QStringList names;
    for (const TableColumn &c : columns)
        names.append(c.name);
    return names.join(QStringLiteral(", "));
}

namespace TableShapes {

TableColumn::Kind KindOf(const QString &declaredType)
{
    const QString t = declaredType.toUpper();
    // The order of the tests decides when several match: "FLOATING POINT" contains INT and so
    // becomes Integer, not Real. "NUMERIC" or "DATE" matches nothing and falls through to Text.
    if (t.contains(QLatin1String("INT")))
        return TableColumn::Integer;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB"))
        || t.contains(QLatin1String("TEXT")))
        return TableColumn::Text;
    if (t.contains(QLatin1String("BLOB")))
        return TableColumn::Blob;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA"))
        || t.contains(QLatin1String("DOUB")))
        return TableColumn::Real;
    return TableColumn::Text;
}

QList<TableShape> Read(AreaDatabase &db)
{
    QList<TableShape> tables;
    {
        // The underscore is escaped because LIKE takes a bare one for any character, which would
        // also drop a table named "sqlitex1".
        Statement st = db.prepare("SELECT name FROM sqlite_schema WHERE type = 'table'"
                                  " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
        while (st.step())
            tables.append({checkedName(st.text(0)), {}, {}, {}});
    }
    for (TableShape &t : tables) {
        readColumns(db, t);
        t.parents = parentsOf(db, t.name);
    }
    return ParentsFirst(tables);
}

QList<TableShape> ParentsFirst(QList<TableShape> tables)
{
    QStringList names;
    for (const TableShape &t : std::as_const(tables))
        names.append(t.name);
    QList<TableShape> ordered;
    QStringList placed;
    // Each pass moves out the tables whose parents are placed already or are not in the list. With
    // a referring to b, the first pass skips a and places b, and the second places a.
    while (!tables.isEmpty()) {
        const qsizetype before = tables.size();
        for (qsizetype i = 0; i < tables.size();) {
            bool ready = true;
            for (const QString &p : std::as_const(tables.at(i).parents))
                ready = ready && (placed.contains(p) || !names.contains(p));
            if (ready) {
                placed.append(tables.at(i).name);
                // takeAt moves the next table into position i, so i must not advance here.
                ordered.append(tables.takeAt(i));
            } else {
                ++i;
            }
        }
        // A pass that places nothing would repeat without end. The table named is the first one
        // left, which may only depend on the cycle rather than belong to it.
        if (tables.size() == before)
            throw ComError(ComCode::E_FAIL,
                           iface(),
                           QStringLiteral("テーブル「%1」の参照が循環しているため、複写の順序が"
                                          "決まりません。")
                               .arg(tables.first().name));
    }
    return ordered;
}

} // namespace TableShapes
