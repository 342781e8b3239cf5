/*
 * Sets the device to A4 landscape, measures and splits the document for it, then paints the pages
 * in one painter session; the result is the page count, or -1 when painting cannot begin or the
 * progress callback stops it.
 */
#include "lists/output/tabledocument.h"

#include "lists/output/tablelayout.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace TablePages {

int paint(QPagedPaintDevice &device, const TableDocument &document, const Progress &progress)
{
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    const Layout layout(device, document);
    const QList<Page> pages = layout.paginate();
    QPainter painter;
    if (!painter.begin(&device))
        return -1;
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < pages.size(); ++i) {
        if (progress && !progress(i, int(pages.size()))) {
            painter.end();
            return -1;
        }
        // A paged device already stands on its first page after begin().
        if (i > 0)
            device.newPage();
        layout.paintPage(painter, pages.at(i), i + 1, int(pages.size()));
    }
    painter.end();
    return int(pages.size());
}

} // namespace TablePages
