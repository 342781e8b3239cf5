/*
 * Reads a grid layout from Shift-JIS bytes into a Layout, or refuses it with a message.
 * LayoutParser::parse() decodes the bytes, splits them into lines and feeds each to a
 * LayoutReader, which wants the table line first and then columns with their cells. The reader
 * keeps the column last read, so the order of lines decides which column a cell belongs to. The
 * first refused line ends the reading, and the caller's Layout is written only when all lines have
 * passed. The small parsers for numbers, flags and lengths likewise write their results only on
 * success.
 */
#include "suite/controls/tbl2layout.h"

#include "suite/controls/tbl2flags.h"

#include <QSet>
#include <QStringDecoder>

#include <span>

namespace Tbl2 {

namespace {

QString lineError(int line, const QString &what)
{
    return QStringLiteral("line %1: %2").arg(line).arg(what);
}

// A decimal integer from 0 to max, nothing else.
bool parseNumber(const QString &text, int max, int *value)
{
    // Nine digits at most keep the value below the 32-bit limit, so toInt() cannot overflow.
    if (text.isEmpty() || text.size() > 9)
        return false;
    // toInt() would also take a sign or surrounding blanks; here a digit is the only thing
    // allowed, and leading zeros pass.
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    const int v = text.toInt();
    if (v > max)
        return false;
    *value = v;
    return true;
}

bool parseFlags(FlagKind kind, const QString &text, quint32 *value, QString *error)
{
    quint32 bits = 0;
    // "CS_EDITABLE|CS_REFBUTTON" gives 0x0001 | 0x0040 = 0x0041. An empty field splits into one
    // empty word and is refused, so no flags must be written as 0.
    const QStringList words = text.split(u'|');
    for (QString word : words) {
        word = word.trimmed();
        if (word.isEmpty()) {
            *error = QStringLiteral("empty flag word in \"%1\"").arg(text);
            return false;
        }
        if (word == u"0")
            continue;
        quint32 bit = 0;
        if (!flagBit(kind, word, &bit)) {
            *error = QStringLiteral("unknown flag word %1").arg(word);
            return false;
        }
        bits |= bit;
    }
    *value = bits;
    return true;
}

// A length's number: up to MaxUnits with one decimal at most, in tenths.
bool parseTenths(const QString &number, int *tenths)
{
    int whole = 0;
    int tenth = 0;
    const qsizetype dot = number.indexOf(u'.');
    const QString wholeText = dot < 0 ? number : number.left(dot);
    const QString tenthText = dot < 0 ? QString() : number.mid(dot + 1);
    // "12.5" gives 12 * 10 + 5 = 125 and "12" gives 120; ".5" fails for its empty whole part and
    // "12." for its missing decimal.
    if (!parseNumber(wholeText, LayoutParser::MaxUnits, &whole)
        || (dot >= 0 && (tenthText.size() != 1 || !parseNumber(tenthText, 9, &tenth))))
        return false;
    *tenths = whole * 10 + tenth;
    return true;
}

// Shift-JIS's byte structure: single bytes, or a lead byte with its trail byte.
bool checkShiftJisBytes(const QByteArray &bytes, QString *error)
{
    int line = 1;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes.at(i));
        // A newline is never part of a pair, since trail bytes start at 0x40, so the count of
        // lines is right.
        if (c == '\n') {
            ++line;
            continue;
        }
        if (c == 0) {
            *error = lineError(line, QStringLiteral("not Shift-JIS text (NUL byte; UTF-16?)"));
            return false;
        }
        if (c < 0x80 || (c >= 0xA1 && c <= 0xDF)) {
            continue;
        }
        const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        // At the end of the data the missing trail byte reads as 0, which fails the trail test, so
        // a cut-off pair is refused.
        const uchar t = i + 1 < bytes.size() ? uchar(bytes.at(i + 1)) : 0;
        const bool trail = (t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC);
        if (!lead || !trail) {
            *error = lineError(line,
                               QStringLiteral("not Shift-JIS text (byte 0x%1)")
                                   .arg(c, 2, 16, QLatin1Char('0')));
            return false;
        }
        // Steps over the trail byte, which may look like ASCII: in 0x83 0x7C the second byte is
        // not a '|'.
        ++i;
    }
    return true;
}

} // namespace

int Length::pixels(int unitW, int unitL, int columnWidth) const
{
    switch (unit) {
    case Zero:
        return 0;
    case W:
        // 64 bits hold the product before the division; the result is cut, not rounded: 25 tenths
        // of a 7 pixel unit give 175 / 10 = 17.
        return int((qint64(tenths) * unitW) / 10);
    case L:
        return int((qint64(tenths) * unitL) / 10);
    case Column:
        return columnWidth;
    }
    return 0;
}

QString Length::text() const
{
    if (unit == Zero)
        return QStringLiteral("0");
    if (unit == Column)
        return QStringLiteral("C");
    // Writes what parse() reads: 125 tenths of W give "12.5W", 120 give "12W". A length read as
    // "L" comes back as "1L".
    QString number = QString::number(tenths / 10);
    if (tenths % 10)
        number += u'.' + QString::number(tenths % 10);
    return number + (unit == W ? u'W' : u'L');
}

bool Length::parse(const QString &source, Length *length, QString *error)
{
    const QString text = source.trimmed();
    Length result;
    if (text == u"0") {
        *length = result;
        return true;
    }
    if (text == u"C") {
        result.unit = Column;
        *length = result;
        return true;
    }
    if (text.isEmpty()) {
        *error = QStringLiteral("empty length");
        return false;
    }
    // The last character is the unit and the rest the number, so a blank between them is refused:
    // "12 W" leaves "12 ", which is no number.
    const QChar unit = text.back();
    if (unit == u'W')
        result.unit = W;
    else if (unit == u'L')
        result.unit = L;
    else {
        *error = QStringLiteral("bad length unit in \"%1\" (W, L or C)").arg(text);
        return false;
    }
    QString number = text.left(text.size() - 1);
    if (number.isEmpty()) {
        // L alone counts as 1L, which is 10 tenths; W alone is refused.
        if (result.unit != L) {
            *error = QStringLiteral("length \"%1\" has no number").arg(text);
            return false;
        }
        number = QStringLiteral("1");
    }
    if (!parseTenths(number, &result.tenths)) {
        *error = QStringLiteral("bad length \"%1\" (a number up to %2 with one decimal)")
                     .arg(text)
                     .arg(LayoutParser::MaxUnits);
        return false;
    }
    *length = result;
    return true;
}

QList<ComboItem> parseComboItems(const QString &cellData)
{
    QList<ComboItem> items;
    // split() would turn an empty text into one empty item.
    if (cellData.isEmpty())
        return items;
    for (const QString &pair : cellData.split(u'|')) {
        // The first colon divides, so "1:10:30" gives "1" and "10:30"; without a colon the text
        // fills both members. An empty part between bars still makes an item, which keeps the
        // positions of the later ones.
        const qsizetype colon = pair.indexOf(u':');
        if (colon < 0)
            items.append({pair, pair});
        else
            items.append({pair.left(colon), pair.mid(colon + 1)});
    }
    return items;
}

QList<ComboItem> Cell::comboItems() const
{
    return parseComboItems(cellData);
}

int Layout::cellIndex(const QString &id) const
{
    // The parser refuses repeated ids, so the first match is the only one in a parsed layout.
    for (int i = 0; i < cells.size(); ++i) {
        if (cells.at(i).id == id)
            return i;
    }
    return -1;
}

bool parseColorName(const QString &name)
{
    // systemColor() has a branch for each of these names but "0"; a name added only here would
    // give the fallback colour.
    static const char *const names[] = {"0",
                                        "COLOR_TEXT_HEADER",
                                        "COLOR_BACK_HEADER",
                                        "COLOR_TEXT_SINGLE",
                                        "COLOR_BACK_SINGLE",
                                        "COLOR_3DFACE",
                                        "COLOR_3DSHADOW"};
    for (const char *n : names) {
        if (name == QLatin1String(n))
            return true;
    }
    return false;
}

bool parseBorder(const QString &text)
{
    return text == u"0" || text == u"BS_NON";
}

bool LayoutParser::decode(const QByteArray &bytes, QString *text, QString *error)
{
    // Japanese Shift-JIS text is practically never valid UTF-8; UTF-8 text often is valid Shift-JIS.
    bool nonAscii = false;
    // Pure ASCII is valid in both encodings, so only text with higher bytes is tested, or each
    // plain ASCII layout would be refused as UTF-8.
    for (char c : bytes)
        nonAscii = nonAscii || uchar(c) >= 0x80;
    if (nonAscii) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString asUtf8 = utf8(bytes);
        if (!utf8.hasError()) {
            *error = lineError(1, QStringLiteral("the layout is UTF-8 text, not Shift-JIS"));
            return false;
        }
    }
    // Check the byte structure ourselves: the decoder replaces bad bytes silently.
    if (!checkShiftJisBytes(bytes, error))
        return false;
    QStringDecoder decoder("Shift_JIS");
    // Whether Qt offers this codec depends on the system, so its absence gets its own message.
    if (!decoder.isValid()) {
        *error = QStringLiteral("no Shift-JIS decoder on this system");
        return false;
    }
    QString decoded = decoder(bytes);
    // Catches pairs that have the right byte structure but no character.
    if (decoder.hasError() || decoded.contains(QChar::ReplacementCharacter)) {
        *error = QStringLiteral("not Shift-JIS text");
        return false;
    }
    *text = decoded;
    return true;
}

namespace {

bool refuse(QString *why, const QString &what)
{
    *why = what;
    return false;
}

// A cell's type, limit, styles, tab order and partner.
bool readCellKind(const QStringList &f, Cell *cell, QString *why)
{
    const QString type = f.at(2).trimmed();
    if (type == u"string")
        cell->type = CellType::String;
    else if (type == u"number")
        cell->type = CellType::Number;
    else if (type == u"combo")
        cell->type = CellType::Combo;
    else
        return refuse(why, QStringLiteral("unknown cell type \"%1\"").arg(type));
    if (!parseNumber(f.at(3).trimmed(), LayoutParser::MaxNumber, &cell->limit))
        return refuse(why,
                      QStringLiteral("bad limit \"%1\" (0 to %2)")
                          .arg(f.at(3))
                          .arg(LayoutParser::MaxNumber));
    if (!parseFlags(FlagKind::Cell, f.at(4), &cell->style, why)
        || !parseFlags(FlagKind::CellEx, f.at(5), &cell->exStyle, why))
        return false;
    if (!parseNumber(f.at(6).trimmed(), LayoutParser::MaxNumber, &cell->tabOrder))
        return refuse(why, QStringLiteral("bad tab order \"%1\"").arg(f.at(6)));
    // Kept as text and not checked against the other cells, which may come later in the layout.
    cell->partner = f.at(7).trimmed();
    return true;
}

// A cell's place and size in its column.
bool readCellBox(const QStringList &f, Cell *cell, QString *why)
{
    // The order must match fields 8 to 11.
    Length *lengths[] = {&cell->x, &cell->y, &cell->width, &cell->height};
    for (int i = 0; i < 4; ++i) {
        if (!Length::parse(f.at(8 + i), lengths[i], why))
            return false;
    }
    // Needs cell->header, which readCell() sets before calling.
    if (!cell->header && cell->width.unit == Length::Column)
        return refuse(why, QStringLiteral("WIDTH C is only for header cells"));
    return true;
}

// Name fields from first on into their members; the first one not accepted is refused.
bool readNames(const QStringList &f,
               int first,
               std::span<QString *const> into,
               bool (*accepted)(const QString &),
               const QString &refusal,
               QString *why)
{
    // The member is set before the check, so a refused name stays in it; readCell() then drops the
    // whole cell.
    for (qsizetype i = 0; i < qsizetype(into.size()); ++i) {
        *into[i] = f.at(first + i).trimmed();
        if (!accepted(*into[i]))
            return refuse(why, refusal.arg(*into[i]));
    }
    return true;
}

// A cell's colour names and borders.
bool readCellLook(const QStringList &f, Cell *cell, QString *why)
{
    // Fields 12 to 17 in this order, then the borders in fields 18 to 21; a member moved here
    // reads another field.
    QString *const colours[] = {&cell->textColor,
                                &cell->backColor,
                                &cell->lineColor,
                                &cell->textColor2,
                                &cell->backColor2,
                                &cell->lineColor2};
    QString *const borders[] = {&cell->borderLeft,
                                &cell->borderTop,
                                &cell->borderRight,
                                &cell->borderBottom};
    return readNames(f,
                     12,
                     colours,
                     parseColorName,
                     QStringLiteral("unknown colour name \"%1\""),
                     why)
           && readNames(f,
                        18,
                        borders,
                        parseBorder,
                        QStringLiteral("bad border \"%1\" (0 or BS_NON)"),
                        why);
}

// Reads a layout's lines in order: the table line first, then columns, each followed by its
// cells. A step that refuses its line says why; the parser adds the line number.
class LayoutReader
{
public:
    bool readLine(QString line, int lineNo, QString *why);
    bool hasTable() const { return m_haveTable; }
    const Layout &layout() const { return m_layout; }

private:
    bool readTable(const QStringList &f, QString *why);
    bool readColumn(const QString &kind, const QStringList &f, QString *why);
    bool readCell(const QString &kind, QStringList f, int lineNo, QString *why);

    Layout m_layout;
    QSet<QString> m_cellIds; // one lookup per cell line: large layouts stay linear
    bool m_haveTable = false;
    // Index of the column line read last, -1 before the first; cells join this column.
    int m_currentColumn = -1;
};

bool LayoutReader::readLine(QString line, int lineNo, QString *why)
{
    // Splitting at the newline leaves the carriage return of a CR LF line ending.
    if (line.endsWith(u'\r'))
        line.chop(1);
    // Only at the very start of a line; after a blank the slashes are read as a field.
    if (line.startsWith(QLatin1String("//")))
        return true;
    if (line.trimmed().isEmpty()) // empty, or only TABs
        return true;
    QStringList f = line.split(u'\t');
    // Trailing empty fields go before any count is checked, so extra TABs at the end of a line do
    // no harm.
    while (!f.isEmpty() && f.back().isEmpty())
        f.removeLast();
    // The first line that is neither blank nor a comment must be the table line, which has no kind
    // word.
    if (!m_haveTable) {
        m_haveTable = readTable(f, why);
        return m_haveTable;
    }
    const QString kind = f.value(0).trimmed();
    if (kind == u"HEAD_COL" || kind == u"BODY_COL")
        return readColumn(kind, f, why);
    if (kind == u"HEAD_CELL" || kind == u"BODY_CELL")
        return readCell(kind, f, lineNo, why);
    return refuse(why, QStringLiteral("unknown line kind \"%1\"").arg(kind));
}

bool LayoutReader::readTable(const QStringList &f, QString *why)
{
    if (f.size() < 7)
        return refuse(why, QStringLiteral("the table line needs 7 fields, found %1").arg(f.size()));
    if (!parseFlags(FlagKind::Table, f.at(0), &m_layout.tableStyle, why))
        return false;
    const int max = LayoutParser::MaxNumber;
    if (!parseNumber(f.at(1).trimmed(), max, &m_layout.displayRows)
        || !parseNumber(f.at(2).trimmed(), max, &m_layout.lockColumns)
        || !parseNumber(f.at(3).trimmed(), max, &m_layout.verticalScrollBar))
        return refuse(why, QStringLiteral("bad number in the table line"));
    return Length::parse(f.at(4), &m_layout.headHeight, why)
           && Length::parse(f.at(5), &m_layout.bodyHeight, why)
           && Length::parse(f.at(6), &m_layout.footHeight, why);
}

bool LayoutReader::readColumn(const QString &kind, const QStringList &f, QString *why)
{
    if (f.size() < 5)
        return refuse(why, QStringLiteral("a column line needs 5 fields, found %1").arg(f.size()));
    Column column;
    column.header = kind == u"HEAD_COL";
    column.id = f.at(1).trimmed();
    if (column.id.isEmpty())
        return refuse(why, QStringLiteral("a column line without a column id"));
    if (!parseNumber(f.at(2).trimmed(), LayoutParser::MaxNumber, &column.style)
        || !parseNumber(f.at(3).trimmed(), LayoutParser::MaxNumber, &column.variable))
        return refuse(why, QStringLiteral("bad number in the column line"));
    if (!Length::parse(f.at(4), &column.width, why))
        return false;
    // C takes the width of the column, so a column cannot use it for its own.
    if (column.width.unit == Length::Column)
        return refuse(why, QStringLiteral("a column width cannot be C"));
    m_layout.columns.append(column);
    m_currentColumn = int(m_layout.columns.size()) - 1;
    return true;
}

bool LayoutReader::readCell(const QString &kind, QStringList f, int lineNo, QString *why)
{
    // Trailing empty fields may be absent: everything up to the bottom border must be there.
    if (f.size() < 22)
        return refuse(why,
                      QStringLiteral("a cell line needs at least 22 fields, found %1").arg(f.size()));
    if (f.size() > 26)
        return refuse(why,
                      QStringLiteral("a cell line has at most 26 fields, found %1").arg(f.size()));
    // Fields 22 to 25 are the texts; filling up to 26 lets them be read without a check for each.
    while (f.size() < 26)
        f.append(QString());
    Cell cell;
    cell.header = kind == u"HEAD_CELL";
    cell.line = lineNo;
    // The index is tested first, since at(-1) is out of range. A HEAD_CELL after a BODY_COL is
    // refused, and so is the reverse.
    if (m_currentColumn < 0 || m_layout.columns.at(m_currentColumn).header != cell.header)
        return refuse(why,
                      QStringLiteral("cell %1 has no %2 column line before it")
                          .arg(f.at(1),
                               cell.header ? QStringLiteral("HEAD_COL")
                                           : QStringLiteral("BODY_COL")));
    cell.column = m_currentColumn;
    cell.id = f.at(1).trimmed();
    if (cell.id.isEmpty())
        return refuse(why, QStringLiteral("a cell line without a cell id"));
    if (m_cellIds.contains(cell.id))
        return refuse(why, QStringLiteral("cell id %1 appears twice").arg(cell.id));
    // Entered before the rest is read; a refusal below ends the whole parse, so the id cannot
    // linger.
    m_cellIds.insert(cell.id);
    if (!readCellKind(f, &cell, why) || !readCellBox(f, &cell, why) || !readCellLook(f, &cell, why))
        return false;
    // Not trimmed like the id and the names: blanks belong to these texts.
    cell.fixText = f.at(22);
    cell.lockText = f.at(23);
    cell.cellData = f.at(24);
    cell.sample = f.at(25);
    m_layout.cells.append(cell);
    return true;
}

} // namespace

bool LayoutParser::parse(const QByteArray &bytes, Layout *layout, QString *error)
{
    QString text;
    if (!decode(bytes, &text, error))
        return false;
    LayoutReader reader;
    // Comment and blank lines stay in the list, so n + 1 is the line number in the file.
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        QString why;
        if (!reader.readLine(lines.at(n), n + 1, &why)) {
            *error = lineError(n + 1, why);
            return false;
        }
    }
    // Reached by an empty layout or one with only comments and blank lines.
    if (!reader.hasTable()) {
        *error = QStringLiteral("the layout has no table line");
        return false;
    }
    *layout = reader.layout();
    return true;
}

} // namespace Tbl2
