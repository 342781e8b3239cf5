#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class AreaDatabase;

// The tables of an embedded data area as its own catalogue gives them, parents before the
// tables that refer to them, so that rows can be copied in that order.
struct TableColumn
{
    enum Kind { Integer, Real, Text, Blob };
    QString name;
    Kind kind = Text;
};

struct TableShape
{
    QString name;
    QList<TableColumn> columns;
    QStringList parents; // tables this one's foreign keys refer to
    // The integer primary key when the table has one: large tables are read in pages of it
    // (a server hands a whole result over at once).
    QString pagingKey;

    QString columnList() const; // "a, b, c"
};

namespace TableShapes {
// Every table of the embedded database at db, in copying order. Throws ComError.
QList<TableShape> Read(AreaDatabase &db);
// Parents first; a table's own references to itself do not count. Throws on a cycle.
QList<TableShape> ParentsFirst(QList<TableShape> tables);
// The kind a declared SQLite column type stands for (its type affinity; untyped is text).
TableColumn::Kind KindOf(const QString &declaredType);
} // namespace TableShapes
