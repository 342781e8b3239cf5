/*
 * Spreads a packed yyyymmdd date over the year, month, day, weekday and era cells in row 0 of a
 * grid, joins those cells into a date again, and switches bits in cell attributes. Showing splits
 * the number, reading rebuilds it, and refreshing reads first and then shows, so that typed parts
 * come back normalised with their weekday. No state is kept here between calls: the grid holds the
 * values, and the caller passes the date form each time.
 */
#include "view/cellservices.h"

#include "suite/controls/qmxtbl2.h"
#include "suite/tools/qmxtools.h"

#include <QDate>

namespace ViewCells {

namespace {

int attributeOf(const CQmxTbl2 &grid, const QString &cell, int subIndex, int attribute)
{
    return grid.CellAttribute(0, cell, attribute, subIndex).toInt();
}

// Reads the attribute, changes the given bits and writes it back, so its other bits survive. The
// colours follow only when the mask is exactly 1: a style mask of 3 changes bit 1 too but leaves
// the colours alone.
void changeBits(CQmxTbl2 &grid, const QString &cell, int subIndex, int attribute, int bits, bool set)
{
    const int value = attributeOf(grid, cell, subIndex, attribute);
    grid.SetCellAttribute(0, cell, attribute, subIndex, set ? (value | bits) : (value & ~bits));
    if (attribute == CQmxTbl2::AttrStyle && bits == 1) {
        grid.SetCellAttribute(0,
                              cell,
                              CQmxTbl2::AttrTextColor,
                              subIndex,
                              QStringLiteral("COLOR_TEXT_SINGLE"));
        grid.SetCellAttribute(0,
                              cell,
                              CQmxTbl2::AttrBackColor,
                              subIndex,
                              set ? QStringLiteral("COLOR_BACK_SINGLE")
                                  : QStringLiteral("COLOR_3DFACE"));
    }
}

// An unnamed cell, a blank one and text that is no number all count as 0.
int cellNumber(const CQmxTbl2 &grid, const QString &cell)
{
    if (cell.isEmpty())
        return 0;
    return grid.CellValue(0, cell).toString().trimmed().toInt();
}

void setCell(CQmxTbl2 &grid, const QString &cell, const QVariant &value)
{
    if (!cell.isEmpty())
        grid.SetCellValue(0, cell, 0, value);
}

} // namespace

QString WeekdayText(qint32 date)
{
    static const char16_t *const names[]
        = {u"(日)", u"(月)", u"(火)", u"(水)", u"(木)", u"(金)", u"(土)"};
    if (!QmxTools::IsValidDate(date))
        return QString();
    const QDate day(date / 10000, date / 100 % 100, date % 100);
    // An invalid QDate has weekday 0, which would pick the Sunday text below.
    if (!day.isValid())
        return QString();
    return QString::fromUtf16(names[day.dayOfWeek() % 7]); // Qt: Monday 1 .. Sunday 7
}

void SetCellBits(CQmxTbl2 &grid, const QString &cell, int subIndex, int attribute, int bits)
{
    changeBits(grid, cell, subIndex, attribute, bits, true);
}

void ClearCellBits(CQmxTbl2 &grid, const QString &cell, int subIndex, int attribute, int bits)
{
    changeBits(grid, cell, subIndex, attribute, bits, false);
}

bool TestCellBits(const CQmxTbl2 &grid, const QString &cell, int subIndex, int attribute, int bits)
{
    return (attributeOf(grid, cell, subIndex, attribute) & bits) != 0;
}

int CharFormBits(int form)
{
    switch (form) {
    case 0:
        return 0x20000000;
    case 1:
        return 0x8000000;
    case 2:
        return 0x10000000;
    default:
        return form;
    }
}

void SetCharFormBits(CQmxTbl2 &grid, const QString &cell, int form)
{
    SetCellBits(grid, cell, 0, CQmxTbl2::AttrExStyle, CharFormBits(form));
}

void ShowDateCells(CQmxTbl2 &grid, const DateCells &cells, qint16 dateForm, qint32 date)
{
    int era = 0;
    // The era form converts the Western date first and receives the era number through the second
    // argument.
    const int value = dateForm != 0 ? QmxTools::ConvertEraDate(QmxTools::WesternToEra, era, date)
                                    : date;
    if (value > 0) {
        setCell(grid, cells.year, qlonglong(value / 10000));
        setCell(grid, cells.month, qlonglong(value % 10000 / 100));
        setCell(grid, cells.day, qlonglong(value % 100));
        // The weekday comes from the Western date, since the year in value may be an era year.
        setCell(grid, cells.weekday, WeekdayText(date));
        if (dateForm != 0)
            setCell(grid, cells.era, qlonglong(era));
    } else {
        // The era cell is not blanked with the others; it keeps what it shows.
        for (const QString *cell : {&cells.year, &cells.month, &cells.day, &cells.weekday})
            setCell(grid, *cell, QString());
    }
    grid.Redraw();
}

qint32 DateFromCells(const CQmxTbl2 &grid, const DateCells &cells, qint16 dateForm)
{
    // 2024, 3 and 15 give 20240000 + 300 + 15 = 20240315; blank cells add 0.
    const int value = cellNumber(grid, cells.year) * 10000 + cellNumber(grid, cells.month) * 100
                      + cellNumber(grid, cells.day);
    if (dateForm == 1) {
        int era = cellNumber(grid, cells.era);
        return QmxTools::ConvertEraDate(QmxTools::EraToWestern, era, value);
    }
    return QmxTools::IsValidDate(value) ? value : 0;
}

void RefreshDateCells(CQmxTbl2 &grid, const DateCells &cells, qint16 dateForm)
{
    const qint32 date = DateFromCells(grid, cells, dateForm);
    if (date >= 1) {
        ShowDateCells(grid, cells, dateForm, date);
        return;
    }
    for (const QString *cell : {&cells.year, &cells.month, &cells.day}) {
        // Where no date results, a lone 0 is blanked but other typed parts stay, so that the user
        // can go on correcting them.
        if (!cell->isEmpty() && grid.CellValue(0, *cell).toString().trimmed() == u"0")
            setCell(grid, *cell, QString());
    }
    setCell(grid, cells.weekday, QString());
    grid.Redraw();
}

} // namespace ViewCells
