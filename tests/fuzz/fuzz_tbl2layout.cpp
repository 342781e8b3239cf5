// TABLE layout text: any bytes parse or fail with a line; a parsed layout is consistent.
#include "suite/controls/tbl2layout.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Tbl2::Layout layout;
    // A marker value: if it is still there after a failed parse, the parser did not touch this
    // field of the target.
    layout.displayRows = -7;
    QString error;
    if (!Tbl2::LayoutParser::parse(Fuzz::bytes(data, size), &layout, &error)) {
        FUZZ_ASSERT(!error.isEmpty());
        FUZZ_ASSERT(layout.displayRows == -7, "a failed parse changed the layout");
        return 0;
    }
    QSet<QString> ids;
    for (qsizetype i = 0; i < layout.cells.size(); ++i) {
        const Tbl2::Cell &cell = layout.cells.at(i);
        FUZZ_ASSERT(!cell.id.isEmpty());
        FUZZ_ASSERT(!ids.contains(cell.id), "cell id %s twice", Fuzz::show(cell.id));
        ids.insert(cell.id);
        // Looking a cell up by its id must lead back to its own position, which works only because
        // ids are unique.
        FUZZ_ASSERT(layout.cellIndex(cell.id) == i);
        // Checked before the column is fetched by this index on the next line.
        FUZZ_ASSERT(cell.column >= 0 && cell.column < layout.columns.size());
        FUZZ_ASSERT(layout.columns.at(cell.column).header == cell.header);
        for (const Tbl2::Length &length : {cell.x, cell.y, cell.width, cell.height})
            (void) length.pixels(16, 20, 100);
        (void) cell.comboItems();
    }
    return 0;
}
