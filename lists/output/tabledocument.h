#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QPagedPaintDevice;

// A printed list: a title, the company and the reference date in every page's header,
// sections (one per workplace) of table rows under a column header, and closing lines
// (the gap list) at the end. Pages are numbered "1 / N".
struct TableDocument
{
    struct Column
    {
        QString title;
        double width = 1; // share of the page width
        bool centred = false;
    };
    struct Section
    {
        QString heading;         // "事業場 100 総務部"
        QList<QStringList> rows; // a cell may hold several lines (LF)
    };

    QString title;
    QString company;
    QString dateLine;    // "基準日 令和 6年3月31日"
    QString printedLine; // "作成 令和 7年1月2日"
    QList<Column> columns;
    QList<Section> sections;
    QString closingTitle;
    QStringList closingLines;
    QString emptyText = QStringLiteral("該当するデータはありません。");
};

// Lays the document out on A4 landscape pages and paints it. progress(done, total) is
// called per page; false from it stops (returns -1). Otherwise returns the page count.
namespace TablePages {

using Progress = std::function<bool(int, int)>;

int paint(QPagedPaintDevice &device, const TableDocument &document, const Progress &progress = {});

} // namespace TablePages
