/*
 * Turns the bytes of a CSV file into a header and rows of the same width, or into an error message
 * without any rows. read() calls decode() first and split() only if that set no error; the shared
 * Result carries the state between them, and an empty error text means success. split() leaves the
 * cutting to RowSplitter, a state machine over single characters, then takes the first row as
 * header and compares the other rows with it. undefused() is separate and works on one cell.
 */
#include "lists/exchange/csvreader.h"

#include <QStringDecoder>

namespace {

bool formulaSign(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r'
           || c == u'＝' || c == u'＋' || c == u'－' || c == u'＠';
}

QString strictUtf8(const QByteArray &bytes, bool &ok)
{
    // Stateless makes a sequence cut off at the end of the bytes an error instead of keeping it
    // for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // The conversion happens when the result is assigned to text, so the error flag is meaningful
    // only after that line.
    ok = !decoder.hasError();
    return text;
}

QString strictCp932(const QByteArray &bytes, bool &ok)
{
    QStringDecoder decoder("Shift_JIS", QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // isValid() is false when Qt has no converter of this name. The search for U+FFFD also refuses
    // bytes that were replaced without an error being reported.
    ok = decoder.isValid() && !decoder.hasError() && !text.contains(QChar::ReplacementCharacter);
    return text;
}

void fail(CsvReader::Result &result, int line, const QString &message)
{
    result.error = message;
    result.errorLine = line;
}

// The text cut into rows of cells one character after another; the first fault ends it
// with its line and reason.
class RowSplitter
{
public:
    explicit RowSplitter(const QString &text);

    bool run(CsvReader::Result &result); // false with the fault in the result
    QList<CsvReader::Row> takeRows() { return std::move(m_rows); }

private:
    // CellStart: nothing of the cell read yet. AfterQuote: the closing quote was read, and only a
    // comma or a line end may follow.
    enum State { CellStart, Plain, Quoted, AfterQuote };

    bool nextIs(qsizetype i, char16_t c) const;
    void quotedChar(qsizetype &i);
    bool unquotedChar(qsizetype &i, CsvReader::Result &result);
    void endCell();
    void endRow();

    // Only a reference is held, so the text must outlive the splitter.
    const QString &m_text;
    QList<CsvReader::Row> m_rows;
    CsvReader::Row m_row;
    QString m_cell;
    int m_line = 1;
    State m_state = CellStart;
    int m_quoteLine = 0;
};

RowSplitter::RowSplitter(const QString &text)
    : m_text(text)
{
    m_row.line = 1;
}

bool RowSplitter::run(CsvReader::Result &result)
{
    // The index is passed by reference because a handler steps over the second character of a
    // doubled quote or of CR LF.
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        if (m_state == Quoted)
            quotedChar(i);
        else if (!unquotedChar(i, result))
            return false;
    }
    if (m_state == Quoted) {
        // The line of the opening quote is reported, since m_line has by now run on to the end of
        // the text.
        fail(result,
             m_quoteLine,
             QStringLiteral("%1 行目: 引用符 \" が閉じられていません。").arg(m_quoteLine));
        return false;
    }
    // Ends a last line that has no line end. For "a,b" the state is Plain and the row is closed;
    // after "a,b" with a line end nothing is pending and no row is added.
    if (m_state != CellStart || !m_cell.isEmpty() || !m_row.cells.isEmpty())
        endRow();
    return true;
}

bool RowSplitter::nextIs(qsizetype i, char16_t c) const
{
    return i + 1 < m_text.size() && m_text.at(i + 1) == c;
}

void RowSplitter::quotedChar(qsizetype &i)
{
    const QChar c = m_text.at(i);
    if (c == u'"') {
        if (nextIs(i, u'"')) {
            // A doubled quote is one quote of the value: "a""b" in the file gives a"b.
            m_cell += c;
            ++i;
        } else {
            m_state = AfterQuote;
        }
        return;
    }
    // A line end inside quotes belongs to the cell but still counts as a line, so later messages
    // name the right one.
    if (c == u'\n')
        ++m_line;
    m_cell += c;
}

bool RowSplitter::unquotedChar(qsizetype &i, CsvReader::Result &result)
{
    const QChar c = m_text.at(i);
    if (c == u'\n' || c == u'\r') {
        if (c == u'\r' && nextIs(i, u'\n'))
            ++i;
        // The line is counted before endRow(), which stamps the next row with m_line.
        ++m_line;
        endRow();
    } else if (c == u',') {
        endCell();
    } else if (m_state == AfterQuote) {
        fail(result,
             m_line,
             QStringLiteral("%1 行目: 引用符 \" で閉じたセルの後に文字があります。").arg(m_line));
        return false;
    } else if (c == u'"') {
        // A quote opens a cell only as its very first character; even a blank before it makes the
        // cell Plain, and the quote is refused.
        if (m_state != CellStart) {
            fail(result,
                 m_line,
                 QStringLiteral(
                     "%1 行目: セルの途中に引用符 \" があります（引用符で囲んだセルの中では \"\" と書きます）。")
                     .arg(m_line));
            return false;
        }
        m_state = Quoted;
        m_quoteLine = m_line;
    } else {
        m_state = Plain;
        m_cell += c;
    }
    return true;
}

void RowSplitter::endCell()
{
    m_row.cells.append(m_cell);
    m_cell.clear();
    m_state = CellStart;
}

void RowSplitter::endRow()
{
    // The last cell of a row has no comma after it, so it is closed here.
    endCell();
    // A line holding nothing at all is skipped (a spreadsheet's trailing empty line).
    if (!(m_row.cells.size() == 1 && m_row.cells.front().isEmpty()))
        m_rows.append(m_row);
    m_row = CsvReader::Row{};
    m_row.line = m_line;
}

} // namespace

QString CsvReader::decode(const QByteArray &bytes, Encoding encoding, Result &result)
{
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    // UTF-8 and CP932 text holds no zero bytes, while UTF-16 text with ASCII characters does, so
    // such files stop here.
    if (bytes.contains('\0')) {
        result.error = QStringLiteral("CSV ファイルではありません（NUL 文字を含んでいます）。");
        return {};
    }
    bool ok = false;
    if (encoding == Cp932 && bom) {
        result.error = QStringLiteral(
            "ファイルは UTF-8 です。文字コードに UTF-8 を選んでください。");
        return {};
    }
    // Auto tries UTF-8 first, and pure ASCII is therefore reported as Utf8. With a byte-order mark
    // a failure is final; only Auto without one goes on to CP932.
    if (encoding == Utf8 || bom || encoding == Auto) {
        // The three mark bytes are cut off so that they cannot become part of the first label.
        QString text = strictUtf8(bom ? bytes.mid(3) : bytes, ok);
        if (ok) {
            result.encoding = Utf8;
            return text;
        }
        if (encoding == Utf8 || bom) {
            result.error = QStringLiteral(
                "ファイルの文字コードが UTF-8 ではありません。文字コードを確かめてください。");
            return {};
        }
    }
    QString text = strictCp932(bytes, ok);
    if (!ok) {
        result.error = QStringLiteral(
            "ファイルの文字コードが CP932 (Shift_JIS) ではありません。文字コードを確かめてください。");
        return {};
    }
    result.encoding = Cp932;
    return text;
}

void CsvReader::split(const QString &text, Result &result)
{
    RowSplitter splitter(text);
    if (!splitter.run(result))
        return;
    QList<Row> rows = splitter.takeRows();
    if (rows.isEmpty()) {
        fail(result, 1, QStringLiteral("ファイルに見出しの行がありません。"));
        return;
    }
    result.header = rows.takeFirst().cells;
    for (const Row &r : std::as_const(rows)) {
        // With a header of 3 cells a row of 2 or 4 ends the reading, and result.rows is not
        // filled.
        if (r.cells.size() != result.header.size()) {
            fail(result,
                 r.line,
                 QStringLiteral(
                     "%1 行目: セルが %2 個あります。見出しの行と同じ %3 個にしてください。")
                     .arg(r.line)
                     .arg(r.cells.size())
                     .arg(result.header.size()));
            return;
        }
    }
    result.rows = std::move(rows);
}

CsvReader::Result CsvReader::read(const QByteArray &bytes, Encoding encoding)
{
    Result result;
    const QString text = decode(bytes, encoding, result);
    if (result.ok())
        split(text, result);
    // split() may have set the header before it failed; clearing keeps a failed result free of
    // partial data.
    if (!result.ok()) {
        result.header.clear();
        result.rows.clear();
    }
    return result;
}

QString CsvReader::undefused(const QString &cell)
{
    // '=1 becomes =1, but 'abc keeps its apostrophe because a is no formula sign. The size test
    // protects at(1).
    if (cell.size() >= 2 && cell.front() == u'\'' && formulaSign(cell.at(1)))
        return cell.mid(1);
    return cell;
}
