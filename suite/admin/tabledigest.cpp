#include "suite/admin/tabledigest.h"

#include "suite/components/areadatabase.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <cstring>

namespace {

void addLength(QCryptographicHash &hash, char tag, qint64 length)
{
    char bytes[9];
    bytes[0] = tag;
    qToLittleEndian<qint64>(length, bytes + 1);
    hash.addData(QByteArrayView(bytes, 9));
}

void addCell(QCryptographicHash &hash, const TableDigest::Cell &cell)
{
    if (std::holds_alternative<std::monostate>(cell)) {
        hash.addData(QByteArrayView("N", 1));
    } else if (const qint64 *i = std::get_if<qint64>(&cell)) {
        addLength(hash, 'I', *i);
    } else if (const double *r = std::get_if<double>(&cell)) {
        qint64 bits = 0;
        const double value = *r == 0.0 ? 0.0 : *r; // -0.0 and 0.0 are one value
        std::memcpy(&bits, &value, sizeof bits);
        addLength(hash, 'R', bits);
    } else if (const QString *t = std::get_if<QString>(&cell)) {
        addLength(hash, 'T', t->size());
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(t->utf16()), t->size() * 2));
    } else if (const QByteArray *b = std::get_if<QByteArray>(&cell)) {
        addLength(hash, 'B', b->size());
        hash.addData(*b);
    }
}

} // namespace

namespace TableDigest {

QString Summary::shortHex() const
{
    return QString::fromLatin1(digest.left(16).toHex());
}

Cell Read(const Statement &st, int column, TableColumn::Kind kind)
{
    if (st.isNull(column))
        return std::monostate();
    switch (kind) {
    case TableColumn::Integer:
        return st.int64(column);
    case TableColumn::Real:
        return st.real(column);
    case TableColumn::Blob:
        return st.blob(column);
    case TableColumn::Text:
        break;
    }
    return st.text(column);
}

void Bind(Statement &st, int index, const Cell &cell)
{
    if (std::holds_alternative<std::monostate>(cell))
        st.bindNull(index);
    else if (const qint64 *i = std::get_if<qint64>(&cell))
        st.bind(index, *i);
    else if (const double *r = std::get_if<double>(&cell))
        st.bind(index, *r);
    else if (const QString *t = std::get_if<QString>(&cell))
        st.bind(index, *t);
    else if (const QByteArray *b = std::get_if<QByteArray>(&cell))
        st.bindBlob(index, *b);
}

void Accumulator::addRow(const QList<Cell> &cells)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const Cell &cell : cells)
        addCell(hash, cell);
    const QByteArray h = hash.result();
    unsigned carry = 0;
    for (int limb = 3; limb >= 0; --limb) {
        const quint64 part = qFromBigEndian<quint64>(h.constData() + limb * 8);
        const quint64 sum = m_sum[limb] + part;
        const unsigned overflow = sum < part ? 1 : 0;
        m_sum[limb] = sum + carry;
        carry = overflow | (m_sum[limb] < sum ? 1 : 0);
    }
    ++m_rows;
}

Summary Accumulator::summary() const
{
    Summary s;
    s.rows = m_rows;
    s.digest.resize(32);
    for (int limb = 0; limb < 4; ++limb)
        qToBigEndian<quint64>(m_sum[limb], s.digest.data() + limb * 8);
    return s;
}

void ForEachRow(AreaDatabase &db,
                const TableShape &shape,
                const std::function<void(const Statement &)> &row)
{
    if (shape.pagingKey.isEmpty()) {
        const QByteArray sql
            = QStringLiteral("SELECT %1 FROM %2").arg(shape.columnList(), shape.name).toUtf8();
        Statement st = db.prepare(sql.constData());
        while (st.step())
            row(st);
        return;
    }
    constexpr int PageRows = 5000;
    // The first page has no lower bound: a server's keys may be narrower than 64 bits.
    const QString select = QStringLiteral("SELECT %1, %2 FROM %3")
                               .arg(shape.columnList(), shape.pagingKey, shape.name);
    const QString order = QStringLiteral(" ORDER BY %1 LIMIT %2").arg(shape.pagingKey).arg(PageRows);
    const QByteArray first = (select + order).toUtf8();
    const QByteArray next = (select + QStringLiteral(" WHERE %1 > ?1").arg(shape.pagingKey) + order)
                                .toUtf8();
    const int keyColumn = int(shape.columns.size());
    qint64 after = 0;
    for (int rows = PageRows, page = 0; rows == PageRows; ++page) {
        Statement st = db.prepare(page == 0 ? first.constData() : next.constData());
        if (page > 0)
            st.bind(1, after);
        for (rows = 0; st.step(); ++rows) {
            row(st);
            after = st.int64(keyColumn);
        }
    }
}

Summary Of(AreaDatabase &db, const TableShape &shape)
{
    Accumulator sum;
    QList<Cell> cells(shape.columns.size());
    ForEachRow(db, shape, [&](const Statement &st) {
        for (int c = 0; c < shape.columns.size(); ++c)
            cells[c] = Read(st, c, shape.columns.at(c).kind);
        sum.addRow(cells);
    });
    return sum.summary();
}

} // namespace TableDigest
