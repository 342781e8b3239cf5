/*
 * Works out what a cell holds, shows and accepts from its definition and a small CellState.
 * attributeOf and setAttribute reach length and text fields through the same member-pointer
 * lookups, so one mapping serves reading and writing. storedValue turns an outside value into a
 * state, which cellValue and shownText read back; acceptsText judges text during an edit and
 * finishedText gives it its final form. A combo's state is only a position in the list parsed from
 * cellData, so changing cellData changes what a stored position means.
 */
#include "suite/controls/qmxtbl2rules.h"

#include "suite/controls/tbl2flags.h"
#include "suite/tools/qmxtools.h"

#include <QRegularExpression>

#include <algorithm>

namespace Tbl2 {

namespace {

// Takes ASCII digits only, so full-width digits fail. Refusing empty text keeps finishedText from
// filling an empty cell with zeros.
bool isDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isHalfAlnum(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    });
}

// Gives a pointer to member that the caller applies to its own cell. Null means the number names
// no text field, and both callers test for it.
QString Cell::*textMember(int attribute)
{
    switch (attribute) {
    case AttrPartner:
        return &Cell::partner;
    case AttrTextColor:
        return &Cell::textColor;
    case AttrBackColor:
        return &Cell::backColor;
    case AttrLineColor:
        return &Cell::lineColor;
    case AttrTextColor2:
        return &Cell::textColor2;
    case AttrBackColor2:
        return &Cell::backColor2;
    case AttrLineColor2:
        return &Cell::lineColor2;
    case AttrBorderLeft:
        return &Cell::borderLeft;
    case AttrBorderTop:
        return &Cell::borderTop;
    case AttrBorderRight:
        return &Cell::borderRight;
    case AttrBorderBottom:
        return &Cell::borderBottom;
    case AttrFixText:
        return &Cell::fixText;
    case AttrLockText:
        return &Cell::lockText;
    case AttrCellData:
        return &Cell::cellData;
    case AttrSample:
        return &Cell::sample;
    default:
        return nullptr;
    }
}

Length Cell::*lengthMember(int attribute)
{
    switch (attribute) {
    case AttrX:
        return &Cell::x;
    case AttrY:
        return &Cell::y;
    case AttrWidth:
        return &Cell::width;
    case AttrHeight:
        return &Cell::height;
    default:
        return nullptr;
    }
}

// Reads into 64 bits first, so a number too large for int meets the range check instead of
// wrapping. *out is written only after that check.
bool toNumber(const QVariant &value, int *out)
{
    bool ok = false;
    const qlonglong v = value.toLongLong(&ok);
    if (!ok || v < 0 || v > LayoutParser::MaxNumber)
        return false;
    *out = int(v);
    return true;
}

// A value that converts to a number is taken as the bits themselves; otherwise it is split into
// flag words. For FlagKind::Cell, "CS_CENTER|CS_RIGHT" gives 4 | 8 = 12. One unknown or empty word
// fails the whole value and leaves *out as it was.
bool toBits(const QVariant &value, FlagKind kind, quint32 *out)
{
    bool ok = false;
    const qlonglong v = value.toLongLong(&ok);
    if (ok) {
        *out = quint32(v);
        return true;
    }
    quint32 bits = 0;
    for (const QString &w : value.toString().split(u'|')) {
        quint32 bit = 0;
        if (w.trimmed() == u"0")
            continue;
        if (!flagBit(kind, w.trimmed(), &bit))
            return false;
        bits |= bit;
    }
    *out = bits;
    return true;
}

} // namespace

QVariant attributeOf(const Cell &cell, int attribute)
{
    switch (attribute) {
    case AttrLimit:
        return cell.limit;
    case AttrStyle:
        return int(cell.style);
    case AttrExStyle:
        return int(cell.exStyle);
    case AttrTabOrder:
        return cell.tabOrder;
    }
    if (const auto length = lengthMember(attribute))
        return (cell.*length).text();
    if (const auto text = textMember(attribute))
        return cell.*text;
    return QVariant();
}

bool setAttribute(Cell &cell, int attribute, const QVariant &value)
{
    switch (attribute) {
    case AttrLimit:
        return toNumber(value, &cell.limit);
    case AttrStyle:
        return toBits(value, FlagKind::Cell, &cell.style);
    case AttrExStyle:
        return toBits(value, FlagKind::CellEx, &cell.exStyle);
    case AttrTabOrder:
        return toNumber(value, &cell.tabOrder);
    // Must come before the lookups below: textMember knows AttrSample for reading and would make
    // it writable.
    case AttrSample:
        return false; // the layout's own
    }
    if (const auto length = lengthMember(attribute)) {
        QString error;
        // parse writes its target only on success, so a bad length leaves the field alone.
        return Length::parse(value.toString(), &(cell.*length), &error);
    }
    if (const auto text = textMember(attribute)) {
        cell.*text = value.toString();
        return true;
    }
    return false;
}

QVariant cellValue(const Cell &cell, const CellState &state)
{
    switch (cell.type) {
    case CellType::String:
        return state.text;
    case CellType::Number: {
        bool ok = false;
        const qlonglong v = state.text.toLongLong(&ok);
        return ok ? QVariant(v) : QVariant(QString());
    }
    case CellType::Combo: {
        if (cell.exStyle & CSEX_COMBOBYINDEX)
            return state.comboIndex;
        const QList<ComboItem> items = cell.comboItems();
        return state.comboIndex >= 0 && state.comboIndex < items.size()
                   ? items.at(state.comboIndex).value
                   : QString();
    }
    }
    return QVariant();
}

StoredValue storedValue(const Cell &cell, const QVariant &value)
{
    StoredValue stored;
    switch (cell.type) {
    case CellType::String:
        stored.state.text = value.toString();
        break;
    case CellType::Number: {
        // Blank text is a valid empty number. " 007 " is stored as "7", while "abc" gives ok =
        // false and empty text.
        const QString text = value.toString().trimmed();
        bool isNumber = false;
        const qlonglong v = text.toLongLong(&isNumber);
        stored.ok = text.isEmpty() || isNumber;
        stored.state.text = isNumber ? QString::number(v) : QString();
        break;
    }
    case CellType::Combo: {
        const QList<ComboItem> items = cell.comboItems();
        int position = -1;
        if (cell.exStyle & CSEX_COMBOBYINDEX) {
            bool isNumber = false;
            const int p = value.toInt(&isNumber);
            // With three items, positions 0 to 2 are kept and 3 becomes -1.
            position = isNumber && p >= 0 && p < items.size() ? p : -1;
        } else {
            const QString v = value.toString();
            // The first item with an equal value wins when values repeat.
            for (int k = 0; k < items.size() && position < 0; ++k) {
                if (items.at(k).value == v)
                    position = k;
            }
        }
        // Having no position is still fine when emptying was asked for, by empty text or -1.
        stored.ok = position >= 0 || value.toString().isEmpty() || value.toInt() == -1;
        stored.state.comboIndex = position;
        break;
    }
    }
    return stored;
}

QString shownText(const Cell &cell, const CellState &state)
{
    // Tested before the type, so fixed text hides the held state of combos too.
    if (cell.style & CS_FIXTEXT)
        return cell.fixText;
    if (cell.type == CellType::Combo) {
        const QList<ComboItem> items = cell.comboItems();
        return state.comboIndex >= 0 && state.comboIndex < items.size()
                   ? items.at(state.comboIndex).text
                   : QString();
    }
    return state.text;
}

int measureText(const Cell &cell, const QString &text)
{
    if (cell.exStyle & CSEX_LIMITCOUNT_YOMIGANA) {
        const int form = inputKanaForm(cell.exStyle);
        // With no input-mode bit set the form is -1, and the text is measured in form 0.
        return QmxTools::TextWidth(QmxTools::ConvertKana(text, form < 0 ? 0 : form));
    }
    return QmxTools::TextWidth(text);
}

bool acceptsText(const Cell &cell, const QString &text)
{
    // A limit of 0 means no limit.
    if (cell.limit > 0 && measureText(cell, text) > cell.limit)
        return false;
    if (text.isEmpty())
        return true;
    if (cell.type == CellType::Number) {
        // The digits are optional so that a lone "-" can stand during typing; finishedText later
        // turns it into empty text.
        static const QRegularExpression signedNumber(QStringLiteral("^-?[0-9]*$"));
        static const QRegularExpression unsignedNumber(QStringLiteral("^[0-9]*$"));
        return ((cell.exStyle & CSEX_GEZERO) ? unsignedNumber : signedNumber).match(text).hasMatch();
    }
    if (cell.exStyle & CSEX_MODE_NUMBER)
        return isDigits(text);
    if (cell.exStyle & CSEX_MODE_BUMON)
        return isHalfAlnum(text);
    return true;
}

QString finishedText(const Cell &cell, const QString &text)
{
    if (cell.type == CellType::Number) {
        bool ok = false;
        const qlonglong v = text.toLongLong(&ok);
        return ok ? QString::number(v) : QString();
    }
    // With a limit of 5, "42" becomes "00042". Text with other characters stays as typed, and
    // rightJustified does not cut longer text.
    if ((cell.exStyle & CSEX_FILLZERO) && cell.limit > 0 && isDigits(text))
        return text.rightJustified(cell.limit, u'0');
    return text;
}

Qt::Alignment cellAlignment(quint32 style)
{
    // CS_RIGHT wins when both bits are set. The vertical part is fixed and does not depend on
    // CS_VCENTER.
    const Qt::Alignment horizontal = (style & CS_RIGHT)    ? Qt::AlignRight
                                     : (style & CS_CENTER) ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
    return horizontal | Qt::AlignVCenter;
}

int drawnEdges(const Cell &cell)
{
    // With only the left border set to BS_NON, the result is 1 | 4 | 8 = 13.
    const auto drawn = [](const QString &border, int side) {
        return border != u"BS_NON" ? side : 0;
    };
    return drawn(cell.borderTop, EdgeTop) | drawn(cell.borderLeft, EdgeLeft)
           | drawn(cell.borderBottom, EdgeBottom) | drawn(cell.borderRight, EdgeRight);
}

} // namespace Tbl2
