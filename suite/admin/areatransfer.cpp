#include "suite/admin/areatransfer.h"

#include "suite/components/areadatabase.h"
#include "suite/schema/comerror.h"

#include <QStringList>

namespace {

const QString &iface()
{
    static const QString name = QStringLiteral("IAreaTransfer");
    return name;
}

// Rows per insert: fewer round trips to a server; a statement stays well under the
// parameter limits of both back ends.
int batchRows(const TableShape &shape)
{
    return qBound(1, 8000 / int(qMax<qsizetype>(1, shape.columns.size())), 200);
}

QByteArray insertSql(const TableShape &shape, int rows)
{
    QStringList tuples;
    int index = 1;
    for (int r = 0; r < rows; ++r) {
        QStringList marks;
        for (qsizetype c = 0; c < shape.columns.size(); ++c)
            marks.append(QLatin1Char('?') + QString::number(index++));
        tuples.append(QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(shape.name, shape.columnList(), tuples.join(QLatin1Char(',')))
        .toUtf8();
}

qint64 countRows(AreaDatabase &db, const TableShape &shape)
{
    const QByteArray sql = QStringLiteral("SELECT count(*) FROM %1").arg(shape.name).toUtf8();
    Statement st = db.prepare(sql.constData());
    return st.step() ? st.int64(0) : 0;
}

} // namespace

// Every table must be there with every column before anything is written.
QStringList AreaTransfer::OccupiedTables(AreaDatabase &target, const QList<TableShape> &tables)
{
    QStringList occupied;
    for (const TableShape &t : tables) {
        try {
            const QByteArray probe = QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0")
                                         .arg(t.columnList(), t.name)
                                         .toUtf8();
            target.prepare(probe.constData()).run();
            const QByteArray any = QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(t.name).toUtf8();
            if (target.prepare(any.constData()).step())
                occupied.append(t.name);
        } catch (const ComError &e) {
            throw ComError(e.code(),
                           iface(),
                           QStringLiteral("移行先にテーブル「%1」がないか、その列が合いません。"
                                          "移行先を qmxadmin init で作成してください。（%2）")
                               .arg(t.name, e.description()));
        }
    }
    return occupied;
}

namespace {

class TableCopy
{
public:
    TableCopy(AreaDatabase &target, const TableShape &shape)
        : m_target(target)
        , m_shape(shape)
        , m_batch(batchRows(shape))
        , m_fullSql(insertSql(shape, m_batch))
    {
        m_cells.reserve(m_batch * shape.columns.size());
    }

    void add(const Statement &row)
    {
        for (int c = 0; c < m_shape.columns.size(); ++c)
            m_cells.append(TableDigest::Read(row, c, m_shape.columns.at(c).kind));
        if (m_cells.size() == m_batch * m_shape.columns.size())
            flush();
    }

    void flush()
    {
        if (m_cells.isEmpty())
            return;
        const int rows = int(m_cells.size() / m_shape.columns.size());
        const QByteArray partSql = rows == m_batch ? QByteArray() : insertSql(m_shape, rows);
        Statement st = m_target.prepare(rows == m_batch ? m_fullSql.constData()
                                                        : partSql.constData());
        for (int i = 0; i < m_cells.size(); ++i)
            TableDigest::Bind(st, i + 1, m_cells.at(i));
        st.run();
        m_copied += rows;
        m_cells.clear();
    }

    qint64 copied() const { return m_copied; }

private:
    AreaDatabase &m_target;
    const TableShape &m_shape;
    const int m_batch;
    const QByteArray m_fullSql;
    QList<TableDigest::Cell> m_cells;
    qint64 m_copied = 0;
};

void copyTable(AreaDatabase &source,
               AreaDatabase &target,
               const TableShape &shape,
               const AreaTransfer::Options &options)
{
    const qint64 total = countRows(source, shape);
    TableCopy copy(target, shape);
    // Only large tables report their progress.
    const bool report = options.progress && total >= 50000;
    const qint64 step = qMax<qint64>(100000, total / 10);
    qint64 next = step;
    TableDigest::ForEachRow(source, shape, [&](const Statement &row) {
        copy.add(row);
        if (report && copy.copied() >= next) {
            options.progress(
                QStringLiteral("%1: %2 / %3").arg(shape.name).arg(copy.copied()).arg(total));
            next += step;
        }
    });
    copy.flush();
    if (report)
        options.progress(QStringLiteral("%1: %2 rows").arg(shape.name).arg(copy.copied()));
}

// Rows copied with their keys leave a server's key generators behind them: each is moved past
// the largest key copied, so that the next registration gets a new key.
void advanceKeyGenerators(AreaDatabase &target, const QList<TableShape> &tables)
{
    if (target.dialect() != SqlDialect::Postgres)
        return;
    for (const TableShape &t : tables) {
        for (const TableColumn &c : t.columns) {
            if (c.kind != TableColumn::Integer)
                continue;
            QString sequence;
            {
                Statement st = target.prepare("SELECT pg_get_serial_sequence(?1, ?2)");
                st.bind(1, t.name).bind(2, c.name.toLower());
                if (st.step() && !st.isNull(0))
                    sequence = st.text(0);
            }
            if (sequence.isEmpty())
                continue;
            const QByteArray sql = QStringLiteral("SELECT setval(?1, (SELECT coalesce(max(%1), 0)"
                                                  " FROM %2) + 1, false)")
                                       .arg(c.name, t.name)
                                       .toUtf8();
            target.prepare(sql.constData()).bind(1, sequence).run();
        }
    }
}

// A server plans from the statistics of its tables and reads an index alone only where it knows
// the rows visible: after a bulk copy both are gathered at once, not left to the background
// worker while the first clerks work (committed first: VACUUM runs outside a transaction).
void settle(AreaDatabase &target,
            const QList<TableShape> &tables,
            const AreaTransfer::Options &options)
{
    if (target.dialect() != SqlDialect::Postgres)
        return;
    if (options.progress)
        options.progress(QStringLiteral("gathering the server's statistics"));
    for (const TableShape &t : tables) {
        const QByteArray sql = QStringLiteral("VACUUM (ANALYZE) %1").arg(t.name).toUtf8();
        target.exec(sql.constData());
    }
}

void emptyTables(AreaDatabase &target, const QList<TableShape> &tables)
{
    for (qsizetype i = tables.size() - 1; i >= 0; --i) {
        const QByteArray sql = QStringLiteral("DELETE FROM %1").arg(tables.at(i).name).toUtf8();
        target.prepare(sql.constData()).run();
    }
}

} // namespace

namespace AreaTransfer {

qint64 Report::rows() const
{
    qint64 n = 0;
    for (const TableProof &t : tables)
        n += t.source.rows;
    return n;
}

Report Move(AreaDatabase &source, AreaDatabase &target, const Options &options)
{
    const QList<TableShape> tables = TableShapes::Read(source);
    AreaDatabase::Transaction reading(source); // no writer changes the source meanwhile
    AreaDatabase::Transaction writing(target);
    const QStringList occupied = OccupiedTables(target, tables);
    if (!occupied.isEmpty()) {
        if (!options.replace)
            throw ComError(ComCode::E_FAIL,
                           iface(),
                           QStringLiteral("移行先にはすでにデータがあります（%1）。置き換えるときは "
                                          "--force を付けてください。")
                               .arg(occupied.join(QStringLiteral("、"))));
        emptyTables(target, tables);
    }
    for (const TableShape &t : tables)
        copyTable(source, target, t, options);
    advanceKeyGenerators(target, tables);
    Report report;
    bool proven = true;
    for (const TableShape &t : tables) {
        TableProof proof{t.name, TableDigest::Of(source, t), {}};
        if (options.progress && proof.source.rows >= 50000)
            options.progress(
                QStringLiteral("%1: reading %2 rows back").arg(t.name).arg(proof.source.rows));
        proof.target = TableDigest::Of(target, t);
        proven = proven && proof.matches();
        report.tables.append(proof);
    }
    if (proven) {
        writing.commit();
        report.committed = true;
        try {
            settle(target, tables, options);
        } catch (const ComError &e) {
            // The copy stands; the server gathers them later by itself.
            if (options.progress)
                options.progress(QStringLiteral("statistics not gathered: ") + e.description());
        }
    }
    return report;
}

} // namespace AreaTransfer
