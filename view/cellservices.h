#pragma once

#include "pages/datecells.h"

#include <QString>
#include <QtGlobal>

class CQmxTbl2;

// The grid-cell services the view offers its pages, as free functions over a grid and
// the date form, so that a fake host in the tests behaves exactly as the view does.
namespace ViewCells {

// The weekday text of a Western date, "(日)" to "(土)"; empty when it is not a date.
QString WeekdayText(qint32 date);

// Attribute `attribute` of row 0, column `subIndex` of the cell, with bits set or cleared.
// Style (attribute 1) bit 1 also sets the colours: single-line text and back colours when
// set, the 3D face when cleared.
void SetCellBits(CQmxTbl2 &grid, const QString &cell, int subIndex, int attribute, int bits);
void ClearCellBits(CQmxTbl2 &grid, const QString &cell, int subIndex, int attribute, int bits);
bool TestCellBits(const CQmxTbl2 &grid, const QString &cell, int subIndex, int attribute, int bits);
// The extended-style bit of a character form 0, 1, 2 (another value: itself).
int CharFormBits(int form);
void SetCharFormBits(CQmxTbl2 &grid, const QString &cell, int form);

// dateForm as the basic-information component reports it (not 0: era form).
void ShowDateCells(CQmxTbl2 &grid, const DateCells &cells, qint16 dateForm, qint32 date);
// The Western date of the cells; 0 when empty or invalid. Era only for date form 1.
qint32 DateFromCells(const CQmxTbl2 &grid, const DateCells &cells, qint16 dateForm);
void RefreshDateCells(CQmxTbl2 &grid, const DateCells &cells, qint16 dateForm);

} // namespace ViewCells
