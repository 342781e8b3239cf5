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
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    ok = !decoder.hasError();
    return text;
}

QString strictCp932(const QByteArray &bytes, bool &ok)
{
    QStringDecoder decoder("Shift_JIS", QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    ok = decoder.isValid() && !decoder.hasError() && !text.contains(QChar::ReplacementCharacter);
    return text;
}

} // namespace

QString CsvReader::decode(const QByteArray &bytes, Encoding encoding, Result &result)
{
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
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
    if (encoding == Utf8 || bom || encoding == Auto) {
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
    QList<Row> rows;
    Row row;
    QString cell;
    int line = 1;
    row.line = 1;
    enum State { CellStart, Plain, Quoted, AfterQuote } state = CellStart;
    int quoteLine = 0;
    auto fail = [&](int at, const QString &message) {
        result.error = message;
        result.errorLine = at;
    };
    auto endRow = [&] {
        row.cells.append(cell);
        cell.clear();
        // A line holding nothing at all is skipped (a spreadsheet's trailing empty line).
        if (!(row.cells.size() == 1 && row.cells.front().isEmpty()))
            rows.append(row);
        row = Row{};
        row.line = line;
        state = CellStart;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const bool lineEnd = c == u'\n' || c == u'\r';
        if (state == Quoted) {
            if (c == u'"') {
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    cell += c;
                    ++i;
                } else {
                    state = AfterQuote;
                }
            } else {
                if (c == u'\n')
                    ++line;
                cell += c;
            }
            continue;
        }
        if (lineEnd) {
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            ++line;
            endRow();
            continue;
        }
        if (c == u',') {
            row.cells.append(cell);
            cell.clear();
            state = CellStart;
            continue;
        }
        if (state == AfterQuote) {
            fail(line,
                 QStringLiteral("%1 行目: 引用符 \" で閉じたセルの後に文字があります。").arg(line));
            return;
        }
        if (c == u'"') {
            if (state != CellStart) {
                fail(line,
                     QStringLiteral(
                         "%1 行目: セルの途中に引用符 \" があります（引用符で囲んだセルの中では \"\" と書きます）。")
                         .arg(line));
                return;
            }
            state = Quoted;
            quoteLine = line;
            continue;
        }
        state = Plain;
        cell += c;
    }
    if (state == Quoted) {
        fail(quoteLine, QStringLiteral("%1 行目: 引用符 \" が閉じられていません。").arg(quoteLine));
        return;
    }
    if (state != CellStart || !cell.isEmpty() || !row.cells.isEmpty())
        endRow();
    if (rows.isEmpty()) {
        fail(1, QStringLiteral("ファイルに見出しの行がありません。"));
        return;
    }
    result.header = rows.takeFirst().cells;
    for (const Row &r : std::as_const(rows)) {
        if (r.cells.size() != result.header.size()) {
            fail(r.line,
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
    if (!result.ok()) {
        result.header.clear();
        result.rows.clear();
    }
    return result;
}

QString CsvReader::undefused(const QString &cell)
{
    if (cell.size() >= 2 && cell.front() == u'\'' && formulaSign(cell.at(1)))
        return cell.mid(1);
    return cell;
}
