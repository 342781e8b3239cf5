#pragma once

#include <QString>

class CQmxTbl2;

// What a page makes of the reading recorded while a name was typed, for a reading cell of the
// limit (0: none) in the page's kana form.
using RecordedReading = QString (*)(const QString &recorded, int limit, int kanaForm);

// A name typed with an empty reading gets the reading the input method recorded; the grid's
// recording starts again and the grid is drawn.
void takeRecordedReading(CQmxTbl2 &grid,
                         const QString &nameCell,
                         const QString &readingCell,
                         int kanaForm,
                         RecordedReading reading);
