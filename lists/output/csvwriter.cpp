/*
 * Turns rows of cells into CSV bytes and reads such text back. On the way out writeRow passes each
 * cell through cellText, encodes the joined line and adds it to a buffer that flush hands to the
 * device. A failed write is remembered, and nothing more is sent after it. The static decode and
 * parse go the other way, bytes to text and text to rows, and share no state with a writer.
 */
#include "lists/output/csvwriter.h"

#include <QIODevice>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// A threshold of 65536 bytes, not a cap: it is tested after a whole row is added, so the buffer
// can go over it by part of a row.
constexpr qsizetype FlushSize = 1 << 16;

// Only the first character counts: "-5" is matched, "1-5" is not.
bool runsAsFormula(const QString &cell)
{
    if (cell.isEmpty())
        return false;
    const QChar c = cell.front();
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t'
           || c == u'\r'
           // the full-width forms, which spreadsheets of this locale take as the same signs
           || c == u'＝' || c == u'＋' || c == u'－' || c == u'＠';
}

} // namespace

CsvWriter::CsvWriter(QIODevice &device, Encoding encoding)
    : m_device(device)
    , m_encoding(encoding)
{
    // The mark is buffered like any row, so it reaches the device even when no row is written.
    if (encoding == Utf8WithBom)
        m_buffer.append("\xEF\xBB\xBF");
}

CsvWriter::~CsvWriter()
{
    // The result is lost here; a caller that needs to know about a failure calls flush itself
    // first.
    flush();
}

QString CsvWriter::cellText(const QString &cell)
{
    // The apostrophe goes on before quoting, so it ends up inside the quotes: =1,2 becomes
    // "'=1,2".
    QString text = runsAsFormula(cell) ? QLatin1Char('\'') + cell : cell;
    bool quote = false;
    for (QChar c : std::as_const(text)) {
        if (c == u'"' || c == u',' || c == u'\r' || c == u'\n') {
            quote = true;
            break;
        }
    }
    if (!quote && !text.isEmpty() && (text.front().isSpace() || text.back().isSpace()))
        quote = true;
    if (!quote)
        return text;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QByteArray CsvWriter::encoded(const QString &text)
{
    if (m_encoding == Utf8WithBom)
        return text.toUtf8();
    QStringEncoder encoder("Shift_JIS");
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError())
        return bytes;
    // Character by character, so that only what CP932 lacks becomes "?".
    ++m_lossyCells;
    bytes.clear();
    // A surrogate pair is taken as one unit, so it gives one "?" and not two. Each unit gets a new
    // encoder because an error stays set on the one that met it.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QStringEncoder one("Shift_JIS");
        const QByteArray part = one.encode(QStringView(text).mid(i, n));
        bytes += one.hasError() ? QByteArray("?") : part;
        i += n - 1;
    }
    return bytes;
}

void CsvWriter::writeRow(const QStringList &cells)
{
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        line += cellText(cells.at(i));
    }
    line += QStringLiteral("\r\n");
    m_buffer += encoded(line);
    if (m_buffer.size() >= FlushSize)
        flush();
}

bool CsvWriter::flush()
{
    if (m_buffer.isEmpty() || m_failed)
        return !m_failed;
    // A short write counts as a failure as well.
    if (m_device.write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
    return !m_failed;
}

QString CsvWriter::decode(const QByteArray &bytes, Encoding encoding)
{
    if (encoding == Utf8WithBom) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        return decoder.decode(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    }
    QStringDecoder decoder("Shift_JIS");
    return decoder.decode(bytes);
}

QList<QStringList> CsvWriter::parse(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    // True once the current row has had a character outside quotes. It lets a final row without a
    // line end be kept, even one holding just an empty quoted cell, while text ending in CR LF
    // gets no extra row.
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                cell += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
            continue;
        }
        any = true;
        if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row.append(cell);
            // The last cell of a row is added by the row's end, so "a," gives two cells, the
            // second empty.
            cell.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            row.append(cell);
            rows.append(row);
            row.clear();
            cell.clear();
            any = false;
            ++i;
        } else {
            cell += c;
        }
    }
    if (any || !cell.isEmpty() || !row.isEmpty()) {
        row.append(cell);
        rows.append(row);
    }
    return rows;
}
