#pragma once

#include "suite/controls/tbl2layout.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

// The grid's cell rules without a widget: what a cell holds, shows and accepts.
namespace Tbl2 {

// Cell attribute numbers (counted from the limit field of a cell line).
enum Attribute {
    AttrLimit = 0,
    AttrStyle = 1,
    AttrExStyle = 2,
    AttrTabOrder = 3,
    AttrPartner = 4,
    AttrX = 5,
    AttrY = 6,
    AttrWidth = 7,
    AttrHeight = 8,
    AttrTextColor = 9,
    AttrBackColor = 10,
    AttrLineColor = 11,
    AttrTextColor2 = 12,
    AttrBackColor2 = 13,
    AttrLineColor2 = 14,
    AttrBorderLeft = 15,
    AttrBorderTop = 16,
    AttrBorderRight = 17,
    AttrBorderBottom = 18,
    AttrFixText = 19,
    AttrLockText = 20,
    AttrCellData = 21,
    AttrSample = 22,
};

// A cell's attribute as CellAttribute gives it: numbers, flag bits, lengths as text, texts.
QVariant attributeOf(const Cell &cell, int attribute);
// Sets a cell's attribute (numbers 0 to the parser's maximum; flags as a number or as
// "CS_A|CS_B"; lengths as the layouts write them; texts as they are). False, with the cell
// unchanged, for a value that does not fit or an attribute that cannot be set.
bool setAttribute(Cell &cell, int attribute, const QVariant &value);

// What a cell holds: the text of string and number cells, the position of combo cells.
struct CellState
{
    QString text;
    int comboIndex = -1;
};

// The value a cell gives: text, number (empty text when there is none), or the combo's
// value (its position with CSEX_COMBOBYINDEX).
QVariant cellValue(const Cell &cell, const CellState &state);

// The state a value sets; ok is false when the value does not fit the cell (the cell
// is then emptied).
struct StoredValue
{
    CellState state;
    bool ok = true;
};
StoredValue storedValue(const Cell &cell, const QVariant &value);

// The text a cell shows: its fixed text, the combo item's text, or what it holds.
QString shownText(const Cell &cell, const CellState &state);

// A text's length against the cell's limit: the suite's text width, of the reading's
// kana form for reading cells.
int measureText(const Cell &cell, const QString &text);

// True when the editor may hold text: inside the limit and of the cell's kind.
bool acceptsText(const Cell &cell, const QString &text);

// The text stored when an edit ends: numbers normalised, codes filled with zeros.
QString finishedText(const Cell &cell, const QString &text);

Qt::Alignment cellAlignment(quint32 style);

// The frame edges a cell draws (BS_NON leaves one out, to join neighbouring cells).
enum EdgeSide : int { EdgeTop = 1, EdgeLeft = 2, EdgeBottom = 4, EdgeRight = 8 };
int drawnEdges(const Cell &cell);

} // namespace Tbl2
