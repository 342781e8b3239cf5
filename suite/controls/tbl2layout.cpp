/*
 * Reads a Shift-JIS grid layout line by line into a Layout: the table line first, then column
 * lines, each followed by its own cells. LayoutParser::parse has decode check and convert the
 * bytes, splits each line at TABs and passes the fields to small helpers, which name the cause of
 * an error while parse adds the line number. The first error stops the work. The result is built
 * in a local Layout and copied out at the end, so the caller's object changes only on success.
 */
#include "suite/controls/tbl2layout.h"

#include "suite/controls/tbl2flags.h"

#include <QSet>
#include <QStringDecoder>

namespace Tbl2 {

namespace {

QString lineError(int line, const QString &what)
{
    return QStringLiteral("line %1: %2").arg(line).arg(what);
}

// A decimal integer from 0 to max, nothing else.
bool parseNumber(const QString &text, int max, int *value)
{
    // Nine digits at most always fit an int, so toInt below cannot overflow. The count includes
    // leading zeros. Spaces and signs are refused too, which is why parse trims its fields first.
    if (text.isEmpty() || text.size() > 9)
        return false;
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

// Joins words such as "CS_CENTER|CS_RIGHT" into 4 | 8 = 12. *value is written only when every word
// is known.
bool parseFlags(FlagKind kind, const QString &text, quint32 *value, QString *error)
{
    quint32 bits = 0;
    const QStringList words = text.split(u'|');
    for (QString word : words) {
        word = word.trimmed();
        // An empty field splits into one empty word and so fails here, as does a trailing "|". A
        // layout writes "0" for no flags.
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

} // namespace

// Lengths are kept in tenths of a unit and scaled here, with the fraction dropped: 2.5W at unitW 7
// is 25 * 7 / 10 = 17. columnWidth matters only for C.
int Length::pixels(int unitW, int unitL, int columnWidth) const
{
    switch (unit) {
    case Zero:
        return 0;
    case W:
        // The product is formed in 64 bits so that it cannot overflow before the division.
        return int((qint64(tenths) * unitW) / 10);
    case L:
        return int((qint64(tenths) * unitL) / 10);
    case Column:
        return columnWidth;
    }
    return 0;
}

// Writes the form that parse reads: 25 tenths of W give "2.5W" and 30 give "3W". A bare "L" comes
// back as "1L".
QString Length::text() const
{
    if (unit == Zero)
        return QStringLiteral("0");
    if (unit == Column)
        return QStringLiteral("C");
    QString number = QString::number(tenths / 10);
    if (tenths % 10)
        number += u'.' + QString::number(tenths % 10);
    return number + (unit == W ? u'W' : u'L');
}

// Accepts "0", "C", or a number with a W or L at its end. *length is written only on success, and
// setAttribute relies on this to leave a cell unchanged.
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
    // The empty check above must come first, because back() needs at least one character.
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
        // A bare "L" means one L, but a bare "W" is an error.
        if (result.unit != L) {
            *error = QStringLiteral("length \"%1\" has no number").arg(text);
            return false;
        }
        number = QStringLiteral("1");
    }
    int whole = 0;
    int tenth = 0;
    const qsizetype dot = number.indexOf(u'.');
    const QString wholeText = dot < 0 ? number : number.left(dot);
    const QString tenthText = dot < 0 ? QString() : number.mid(dot + 1);
    // A dot needs digits before it and exactly one after it, so ".5W", "1.W" and "1.25W" all fail.
    // "12.5W" gives whole 12 and tenth 5, stored as 125.
    if (!parseNumber(wholeText, LayoutParser::MaxUnits, &whole)
        || (dot >= 0 && (tenthText.size() != 1 || !parseNumber(tenthText, 9, &tenth)))) {
        *error = QStringLiteral("bad length \"%1\" (a number up to %2 with one decimal)")
                     .arg(text)
                     .arg(LayoutParser::MaxUnits);
        return false;
    }
    result.tenths = whole * 10 + tenth;
    *length = result;
    return true;
}

QList<ComboItem> parseComboItems(const QString &cellData)
{
    QList<ComboItem> items;
    // Without this test, splitting empty text would give one blank item instead of none.
    if (cellData.isEmpty())
        return items;
    for (const QString &pair : cellData.split(u'|')) {
        // Only the first colon divides, so "1:A:B" gives "1" and "A:B". An item without a colon
        // uses its whole text for both parts.
        const qsizetype colon = pair.indexOf(u':');
        if (colon < 0)
            items.append({pair, pair});
        else
            items.append({pair.left(colon), pair.mid(colon + 1)});
    }
    return items;
}

// Parsed anew on each call, so the items follow cellData when setAttribute changes it.
QList<ComboItem> Cell::comboItems() const
{
    return parseComboItems(cellData);
}

// A linear search for the exact id, giving -1 when there is none. Ids in a parsed layout are
// unique, so the first match is the only one.
int Layout::cellIndex(const QString &id) const
{
    for (int i = 0; i < cells.size(); ++i) {
        if (cells.at(i).id == id)
            return i;
    }
    return -1;
}

// Only checks that the name is known; the cell keeps the name as text. Empty text is refused, so a
// layout must write "0" where it names no colour.
bool parseColorName(const QString &name)
{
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

// Works in three steps: refuse UTF-8, check the byte pairs, then convert. *text is set only when
// all three pass.
bool LayoutParser::decode(const QByteArray &bytes, QString *text, QString *error)
{
    // Japanese Shift-JIS text is practically never valid UTF-8; UTF-8 text often is valid Shift-JIS.
    bool nonAscii = false;
    // Pure ASCII reads the same in both encodings, so only text with a high byte can be told apart
    // and needs the UTF-8 test.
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
    int line = 1;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes.at(i));
        if (c == '\n') {
            ++line;
            continue;
        }
        if (c == 0) {
            *error = lineError(line, QStringLiteral("not Shift-JIS text (NUL byte; UTF-16?)"));
            return false;
        }
        // ASCII and the half-width katakana, 0xA1 to 0xDF, take one byte each.
        if (c < 0x80 || (c >= 0xA1 && c <= 0xDF)) {
            continue;
        }
        const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        // At the end of the data t becomes 0, which is no valid trail byte, so a character cut in
        // half is reported.
        const uchar t = i + 1 < bytes.size() ? uchar(bytes.at(i + 1)) : 0;
        const bool trail = (t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC);
        if (!lead || !trail) {
            *error = lineError(line,
                               QStringLiteral("not Shift-JIS text (byte 0x%1)")
                                   .arg(c, 2, 16, QLatin1Char('0')));
            return false;
        }
        // Steps over the trail byte, which must not be read as a character of its own. In 0x83
        // 0x41 the second byte alone would be "A". Trail bytes start at 0x40, so none can be a
        // line feed and the line count stays right.
        ++i;
    }
    QStringDecoder decoder("Shift_JIS");
    // Shift_JIS is not among Qt's built-in encodings, so whether it can be decoded depends on the
    // system.
    if (!decoder.isValid()) {
        *error = QStringLiteral("no Shift-JIS decoder on this system");
        return false;
    }
    QString decoded = decoder(bytes);
    // Catches pairs that have the right structure but stand for no character.
    if (decoder.hasError() || decoded.contains(QChar::ReplacementCharacter)) {
        *error = QStringLiteral("not Shift-JIS text");
        return false;
    }
    *text = decoded;
    return true;
}

bool LayoutParser::parse(const QByteArray &bytes, Layout *layout, QString *error)
{
    QString text;
    if (!decode(bytes, &text, error))
        return false;

    Layout result;
    QSet<QString> cellIds; // one lookup per cell line: large layouts stay linear
    bool haveTable = false;
    // Index of the latest column line, to which the following cells belong; -1 until there is one.
    int currentColumn = -1;
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        const int lineNo = n + 1;
        QString line = lines.at(n);
        // Splitting at the line feed leaves the carriage return of a CRLF ending, which would
        // otherwise stick to the last field.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.startsWith(QLatin1String("//")))
            continue;
        if (line.trimmed().isEmpty()) // empty, or only TABs
            continue;
        QStringList f = line.split(u'\t');
        // Drops empty fields at the end, so stray TABs do not count towards the field totals
        // tested below.
        while (!f.isEmpty() && f.back().isEmpty())
            f.removeLast();
        QString why;
        // Puts the line number before the cause and returns false, so each check can report and
        // leave in one statement.
        auto fail = [&](const QString &what) {
            *error = lineError(lineNo, what);
            return false;
        };
        const QString kind = f.value(0).trimmed();

        // The first line that is neither blank nor a comment is taken as the table line. It has no
        // kind word: field 0 already holds the table flags.
        if (!haveTable) {
            if (f.size() < 7)
                return fail(QStringLiteral("the table line needs 7 fields, found %1").arg(f.size()));
            if (!parseFlags(FlagKind::Table, f.at(0), &result.tableStyle, &why))
                return fail(why);
            if (!parseNumber(f.at(1).trimmed(), MaxNumber, &result.displayRows)
                || !parseNumber(f.at(2).trimmed(), MaxNumber, &result.lockColumns)
                || !parseNumber(f.at(3).trimmed(), MaxNumber, &result.verticalScrollBar))
                return fail(QStringLiteral("bad number in the table line"));
            if (!Length::parse(f.at(4), &result.headHeight, &why)
                || !Length::parse(f.at(5), &result.bodyHeight, &why)
                || !Length::parse(f.at(6), &result.footHeight, &why))
                return fail(why);
            haveTable = true;
            continue;
        }

        if (kind == u"HEAD_COL" || kind == u"BODY_COL") {
            if (f.size() < 5)
                return fail(QStringLiteral("a column line needs 5 fields, found %1").arg(f.size()));
            Column column;
            column.header = kind == u"HEAD_COL";
            column.id = f.at(1).trimmed();
            if (column.id.isEmpty())
                return fail(QStringLiteral("a column line without a column id"));
            if (!parseNumber(f.at(2).trimmed(), MaxNumber, &column.style)
                || !parseNumber(f.at(3).trimmed(), MaxNumber, &column.variable))
                return fail(QStringLiteral("bad number in the column line"));
            if (!Length::parse(f.at(4), &column.width, &why))
                return fail(why);
            // C stands for the width of the column itself, so a column cannot define its width by
            // it.
            if (column.width.unit == Length::Column)
                return fail(QStringLiteral("a column width cannot be C"));
            result.columns.append(column);
            currentColumn = int(result.columns.size()) - 1;
            continue;
        }

        if (kind == u"HEAD_CELL" || kind == u"BODY_CELL") {
            // Trailing empty fields may be absent: everything up to the bottom border must be there.
            if (f.size() < 22)
                return fail(
                    QStringLiteral("a cell line needs at least 22 fields, found %1").arg(f.size()));
            if (f.size() > 26)
                return fail(
                    QStringLiteral("a cell line has at most 26 fields, found %1").arg(f.size()));
            // Restores the optional fields as empty text, so that at(22) to at(25) below are in
            // range.
            while (f.size() < 26)
                f.append(QString());
            Cell cell;
            cell.header = kind == u"HEAD_CELL";
            cell.line = lineNo;
            // A cell must match the head or body kind of the latest column. The test for -1 comes
            // first, because at() needs a valid index.
            if (currentColumn < 0 || result.columns.at(currentColumn).header != cell.header)
                return fail(QStringLiteral("cell %1 has no %2 column line before it")
                                .arg(f.at(1),
                                     cell.header ? QStringLiteral("HEAD_COL")
                                                 : QStringLiteral("BODY_COL")));
            cell.column = currentColumn;
            cell.id = f.at(1).trimmed();
            if (cell.id.isEmpty())
                return fail(QStringLiteral("a cell line without a cell id"));
            // Ids are compared across the whole layout, header and body cells together.
            if (cellIds.contains(cell.id))
                return fail(QStringLiteral("cell id %1 appears twice").arg(cell.id));
            cellIds.insert(cell.id);
            const QString type = f.at(2).trimmed();
            if (type == u"string")
                cell.type = CellType::String;
            else if (type == u"number")
                cell.type = CellType::Number;
            else if (type == u"combo")
                cell.type = CellType::Combo;
            else
                return fail(QStringLiteral("unknown cell type \"%1\"").arg(type));
            if (!parseNumber(f.at(3).trimmed(), MaxNumber, &cell.limit))
                return fail(
                    QStringLiteral("bad limit \"%1\" (0 to %2)").arg(f.at(3)).arg(MaxNumber));
            // These fields go in untrimmed because parseFlags trims each word itself.
            if (!parseFlags(FlagKind::Cell, f.at(4), &cell.style, &why)
                || !parseFlags(FlagKind::CellEx, f.at(5), &cell.exStyle, &why))
                return fail(why);
            if (!parseNumber(f.at(6).trimmed(), MaxNumber, &cell.tabOrder))
                return fail(QStringLiteral("bad tab order \"%1\"").arg(f.at(6)));
            cell.partner = f.at(7).trimmed();
            // The order of this array is the order of fields 8 to 11; the colour and border arrays
            // below follow fields 12 to 17 and 18 to 21 in the same way. Reordering an entry would
            // silently put values in the wrong member.
            Length *lengths[] = {&cell.x, &cell.y, &cell.width, &cell.height};
            for (int i = 0; i < 4; ++i) {
                if (!Length::parse(f.at(8 + i), lengths[i], &why))
                    return fail(why);
            }
            if (!cell.header && cell.width.unit == Length::Column)
                return fail(QStringLiteral("WIDTH C is only for header cells"));
            QString *colours[] = {&cell.textColor,
                                  &cell.backColor,
                                  &cell.lineColor,
                                  &cell.textColor2,
                                  &cell.backColor2,
                                  &cell.lineColor2};
            for (int i = 0; i < 6; ++i) {
                *colours[i] = f.at(12 + i).trimmed();
                if (!parseColorName(*colours[i]))
                    return fail(QStringLiteral("unknown colour name \"%1\"").arg(*colours[i]));
            }
            QString *borders[] = {&cell.borderLeft,
                                  &cell.borderTop,
                                  &cell.borderRight,
                                  &cell.borderBottom};
            for (int i = 0; i < 4; ++i) {
                *borders[i] = f.at(18 + i).trimmed();
                if (!parseBorder(*borders[i]))
                    return fail(QStringLiteral("bad border \"%1\" (0 or BS_NON)").arg(*borders[i]));
            }
            // The four texts are kept as written, with their spaces, unlike the trimmed fields
            // before them.
            cell.fixText = f.at(22);
            cell.lockText = f.at(23);
            cell.cellData = f.at(24);
            cell.sample = f.at(25);
            result.cells.append(cell);
            continue;
        }

        return fail(QStringLiteral("unknown line kind \"%1\"").arg(kind));
    }
    // Reached with an empty layout or one that has only blank and comment lines. A table line
    // alone is enough to succeed.
    if (!haveTable) {
        *error = QStringLiteral("the layout has no table line");
        return false;
    }
    *layout = result;
    return true;
}

} // namespace Tbl2
