#pragma once

#include "suite/admin/tableshapes.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <variant>

class AreaDatabase;
class Statement;

// What a table holds, summed up the same way on every back end: its row count and a digest
// of its rows. Each row is read column by column in the table's declared kinds, encoded
// canonically (kind, length, value; text as UTF-16 code units) and hashed; the row hashes are
// added up modulo 2^256, so the digest does not depend on the order the rows come in (the
// back ends order text differently).
namespace TableDigest {

using Cell = std::variant<std::monostate, qint64, double, QString, QByteArray>;

struct Summary
{
    qint64 rows = 0;
    QByteArray digest; // 32 bytes

    QString shortHex() const; // the first 16 bytes in hex
    bool operator==(const Summary &o) const { return rows == o.rows && digest == o.digest; }
};

// One cell of the current row of st, read as kind.
Cell Read(const Statement &st, int column, TableColumn::Kind kind);
// Binds a cell at the 1-based index.
void Bind(Statement &st, int index, const Cell &cell);

// Adds rows' hashes; the sum is the digest.
class Accumulator
{
public:
    void addRow(const QList<Cell> &cells);
    Summary summary() const;

private:
    quint64 m_sum[4] = {0, 0, 0, 0}; // big-endian limbs
    qint64 m_rows = 0;
};

// Calls row(st) for every row of the table, its columns in the shape's order; a table with
// an integer key is read in pages of it. Throws ComError.
void ForEachRow(AreaDatabase &db,
                const TableShape &shape,
                const std::function<void(const Statement &)> &row);

// Reads the whole table through db. Throws ComError.
Summary Of(AreaDatabase &db, const TableShape &shape);

} // namespace TableDigest
