#pragma once

#include "lists/output/csvwriter.h"
#include "lists/output/tabledocument.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QIODevice;
class SaveFileSet;
class QLabel;
class QTableView;
class RowsModel;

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

    // Where the screen's CSV command writes the tab's rows.
    struct CsvTarget
    {
        QIODevice &device;
        CsvWriter::Encoding encoding;
        Progress progress;
        QString report; // the tab's line for the status bar
        // The files saved with the device's, together or not at all (null: the device is
        // no file, nothing goes beside it).
        SaveFileSet *files = nullptr;
    };

    QString title() const { return m_title; }
    // The tab's line for the screen's status bar: what it shows, did or asks for; the screen
    // shows it whenever the tab is current.
    QString statusLine() const { return m_statusLine; }
    void setStatusLine(const QString &text);
    // Reads again for the screen (the date or the retention changed, or 表示).
    void showAt(const ListsContext &context);
    // The tab's output as pages; nothing when cancelled.
    virtual std::optional<TableDocument> document(const ListsContext &context,
                                                  const Progress &progress)
        = 0;
    // Writes the tab's CSV; false when cancelled or the device failed.
    virtual bool writeCsv(const ListsContext &context, CsvTarget &target) = 0;
    virtual QString fileBaseName(const ListsContext &context) const = 0;
    virtual bool canEditSupplement() const { return false; }
    virtual void editSupplement() {}

Q_SIGNALS:
    // The status line changed (counts, what was written).
    void statusText(const QString &text);

protected:
    ListsTab(const QString &title, QWidget *parent);

    const ListsContext &context() const { return m_context; }
    // Reads at context(); a tab that reads only on its own buttons keeps this.
    virtual void refresh() {}

    // The tab's rows: read only, whole rows selected, a row as high as its text.
    static void setUpRowsTable(QTableView *table, RowsModel *model, const QString &name);
    QLabel *buddyLabel(const QString &text, QWidget *buddy);

private:
    QString m_title;
    QString m_statusLine;
    ListsContext m_context;
};
