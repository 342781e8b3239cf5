#pragma once

#include "lists/output/csvwriter.h"
#include "lists/output/tabledocument.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QIODevice;

// What every tab of the lists screen reads at.
struct ListsContext
{
    qint32 date = 0;
    qint16 dateForm = 1;
    int retentionYears = 5;
};

// The status line's note on CSV cells the encoding could not hold ("" when none).
QString lossyCellsNote(int cells);

// One tab of the lists screen. The screen's commands (show, print, PDF, CSV) act on the
// current tab through this; a later tab slots in by deriving from it.
class ListsTab : public QWidget
{
    Q_OBJECT

public:
    using Progress = std::function<bool(int, int)>; // false: the user cancelled

    using QWidget::QWidget;

    virtual QString title() const = 0;
    // Reads again for the screen (the date or the retention changed, or 表示).
    virtual void showAt(const ListsContext &context) = 0;
    // The tab's output as pages; nothing when cancelled.
    virtual std::optional<TableDocument> document(const ListsContext &context,
                                                  const Progress &progress)
        = 0;
    // Writes the tab's CSV; false when cancelled. report: a line for the status bar.
    virtual bool writeCsv(const ListsContext &context,
                          QIODevice &device,
                          CsvWriter::Encoding encoding,
                          const Progress &progress,
                          QString *report)
        = 0;
    virtual QString fileBaseName(const ListsContext &context) const = 0;
    virtual bool canEditSupplement() const { return false; }
    virtual void editSupplement() {}

Q_SIGNALS:
    // A line for the screen's status bar (counts, what was written).
    void statusText(const QString &text);
};
