/*
 * Fills an empty reading cell from the input method's recording once a name is there; a reading
 * already typed is kept.
 */
#include "pages/imereading.h"

#include "suite/controls/qmxtbl2.h"

void takeRecordedReading(CQmxTbl2 &grid,
                         const QString &nameCell,
                         const QString &readingCell,
                         int kanaForm,
                         RecordedReading reading)
{
    const QString name = grid.CellValue(0, nameCell, 0).toString();
    const QString typed = grid.CellValue(0, readingCell, 0).toString();
    if (!name.isEmpty() && typed.isEmpty()) {
        const QString recorded = grid.ImeReading();
        if (!recorded.isEmpty()) {
            const int limit = grid.CellAttribute(0, readingCell, CQmxTbl2::AttrLimit).toInt();
            grid.SetCellValue(0, readingCell, 0, reading(recorded, limit, kanaForm));
        }
    }
    // Reset even when nothing was taken, so that this name's recording cannot reach the next
    // name's reading.
    grid.ResetImeReading();
    grid.Redraw();
}
