/*
 * Turns a tab into paper, a preview, a PDF or a CSV file and words the result for the status bar.
 * Print, preview and PDF first have the tab build a whole TableDocument under a progress bar and
 * then paint it; CSV hands the tab an open device to write to directly. Where a printer or file
 * name is asked for, that comes before the reading, so a cancel there costs nothing. An empty
 * string returned means there is nothing to report, and failures have by then been shown in a
 * message box.
 */
#include "lists/widgets/outputrunner.h"

#include "lists/output/savefileset.h"
#include "lists/rules/listsettings.h"
#include "lists/widgets/savefile.h"
#include "platform/messagebox.h"
#include "platform/modalservice.h"
#include "platform/waitcursor.h"

#include <QDir>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QSaveFile>
#include <QStandardPaths>

#include <memory>

namespace {

constexpr unsigned StyleError = 48;

QString caption()
{
    return QStringLiteral("従業員名簿");
}

QString suggestedPath(const QString &base, const char *suffix)
{
    // Without a documents folder the proposal falls back to the home folder; the user can still
    // change it in the dialog.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir(folder).filePath(base + QLatin1String(suffix));
}

} // namespace

std::unique_ptr<QProgressDialog> progressDialog(QWidget *owner, const QString &label)
{
    auto dialog = std::make_unique<QProgressDialog>(label, QStringLiteral("キャンセル"), 0, 1, owner);
    dialog->setObjectName(QStringLiteral("outputProgress"));
    dialog->setWindowTitle(caption());
    dialog->setWindowModality(Qt::WindowModal);
    // In milliseconds: work expected to finish sooner shows no bar at all.
    dialog->setMinimumDuration(400);
    return dialog;
}

QString lossyCellsNote(int cells)
{
    // The text begins with its own full stop because it is appended to a finished report; with no
    // lossy cells nothing is added.
    return cells > 0
               ? QStringLiteral("。CP932にない文字を含む%1項目は「?」で書き出しました").arg(cells)
               : QString();
}

OutputRunner::OutputRunner(QWidget *owner)
    : m_owner(owner)
{}

QStringList OutputRunner::csvFilters()
{
    return {QStringLiteral("CSV UTF-8 (*.csv)"), QStringLiteral("CSV Shift_JIS・CP932 (*.csv)")};
}

void OutputRunner::fail(const QString &text)
{
    Platform::messageBox(m_owner, text, caption(), StyleError);
}

void OutputRunner::failWriting(const QString &path, const QString &reason)
{
    // Both texts go in with one arg call, so a path that itself contains %2 is not filled with the
    // reason.
    fail(QStringLiteral("ファイル「%1」に書き込めませんでした。%2")
             .arg(QDir::toNativeSeparators(path), reason));
}

void OutputRunner::failWriting(const SaveFileSet &files)
{
    failWriting(files.failedPath(), files.errorString());
}

// The callback keeps a reference to the dialog, so it must not be called after the dialog is gone.
// Callers hold the dialog in a local that outlives the read.
ListsTab::Progress progressOf(QProgressDialog &dialog)
{
    return [&dialog](int done, int total) {
        // The total is known only once the read reports it. A total of 0 becomes a maximum of 1,
        // since a range of 0 to 0 would turn the bar into a busy indicator; 3 done of 0 then shows
        // as 1 of 1.
        if (dialog.maximum() != total)
            dialog.setMaximum(qMax(1, total));
        // On a modal dialog setValue also processes events, which is how a click on キャンセル arrives
        // before the next line asks for it.
        dialog.setValue(qMin(done, qMax(1, total)));
        return !dialog.wasCanceled();
    };
}

// Reads the tab's pages under a wait cursor and a bar; empty when the tab reports a cancel. Both
// end on return, before the caller opens a dialog or paints.
std::optional<TableDocument> OutputRunner::build(ListsTab &tab, const ListsContext &context)
{
    Platform::WaitCursor wait;
    const auto progress = progressDialog(m_owner,
                                         QStringLiteral("%1を読み込んでいます...").arg(tab.title()));
    return tab.document(context, progressOf(*progress));
}

QString OutputRunner::print(ListsTab &tab, const ListsContext &context)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(tab.fileBaseName(context));
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, m_owner);
    dialog.setObjectName(QStringLiteral("printDialog"));
    if (Platform::runModal(dialog) != QDialog::Accepted)
        return QString();
    const std::optional<TableDocument> doc = build(tab, context);
    if (!doc)
        return QString();
    Platform::WaitCursor wait;
    // A negative count means that painting could not start; otherwise it is the number of pages
    // for the status line.
    const int pages = TablePages::paint(printer, *doc);
    if (pages < 0) {
        fail(QStringLiteral("印刷を開始できませんでした。プリンターの設定を確かめてください。"));
        return QString();
    }
    return QStringLiteral("%1を印刷しました（%2ページ）").arg(tab.title()).arg(pages);
}

QString OutputRunner::preview(ListsTab &tab, const ListsContext &context)
{
    // Read once, before the dialog opens: the preview may ask for painting several times, and each
    // time the same document is painted again without another read.
    const std::optional<TableDocument> doc = build(tab, context);
    if (!doc)
        return QString();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(tab.fileBaseName(context));
    QPrintPreviewDialog dialog(&printer, m_owner);
    dialog.setObjectName(QStringLiteral("printPreview"));
    dialog.setWindowTitle(QStringLiteral("印刷プレビュー - %1").arg(tab.title()));
    int pages = 0;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter *target) {
        Platform::WaitCursor wait;
        pages = TablePages::paint(*target, *doc);
    });
    if (Platform::runModal(dialog) != QDialog::Accepted)
        return QString();
    return QStringLiteral("%1を印刷しました").arg(tab.title());
}

QString OutputRunner::pdf(ListsTab &tab, const ListsContext &context)
{
    const SaveFileAnswer where = askSaveFileName({m_owner,
                                                  QStringLiteral("PDF出力 - %1").arg(tab.title()),
                                                  suggestedPath(tab.fileBaseName(context), ".pdf"),
                                                  {QStringLiteral("PDF (*.pdf)")}});
    if (where.path.isEmpty())
        return QString();
    const std::optional<TableDocument> doc = build(tab, context);
    if (!doc)
        return QString();
    Platform::WaitCursor wait;
    QSaveFile file(where.path);
    // Stays -1 when the file does not open, so that case and a failed paint take the same way out
    // below.
    int pages = -1;
    if (file.open(QIODevice::WriteOnly)) {
        // The writer lives only in this block: it has to be finished with the file before commit()
        // is called.
        QPdfWriter pdf(&file);
        pdf.setResolution(300);
        pdf.setTitle(doc->title);
        pdf.setCreator(caption());
        pages = TablePages::paint(pdf, *doc);
    }
    // QSaveFile replaces the target only in commit(). A failed paint skips it, and a file already
    // at that path keeps its old content.
    if (pages < 0 || !file.commit()) {
        failWriting(where.path, file.errorString());
        return QString();
    }
    // The path is filled in last, so a percent sign in it cannot be taken for a placeholder by a
    // later arg.
    return QStringLiteral("%1ページのPDFを書き出しました: %2")
        .arg(pages)
        .arg(QDir::toNativeSeparators(where.path));
}

QString OutputRunner::csv(ListsTab &tab, const ListsContext &context)
{
    SaveFileRequest request{m_owner,
                            QStringLiteral("CSV出力 - %1").arg(tab.title()),
                            suggestedPath(tab.fileBaseName(context), ".csv"),
                            csvFilters()};
    // The encoding chosen last time comes first.
    const int preferred = ListSettings::csvEncoding();
    if (preferred == 1)
        request.filters.swapItemsAt(0, 1);
    const SaveFileAnswer where = askSaveFileName(request);
    if (where.path.isEmpty())
        return QString();
    // Translates the position in the dialog back to the fixed order, 0 for UTF-8 and 1 for CP932.
    // With CP932 listed first, position 0 gives 1 - 0 = 1, and position 1 gives 0. An unknown
    // filter (-1) counts as the first one shown.
    const int filter = preferred == 1 ? 1 - qMax(0, where.filter) : qMax(0, where.filter);
    const auto encoding = CsvWriter::Encoding(filter == 1 ? CsvWriter::Cp932
                                                          : CsvWriter::Utf8WithBom);
    // Remembered as soon as it is chosen, whether or not the write then succeeds.
    ListSettings::setCsvEncoding(encoding);
    Platform::WaitCursor wait;
    const auto progress = progressDialog(m_owner,
                                         QStringLiteral("%1を書き出しています...").arg(tab.title()));
    // A cancelled or failed write leaves no half file behind, nor a file without the one
    // the tab writes beside it.
    SaveFileSet files;
    QIODevice *file = files.add(where.path);
    if (!file) {
        failWriting(files);
        return QString();
    }
    // The tab writes to the device, may add files to the set, and leaves its status text in
    // report.
    ListsTab::CsvTarget target{*file, encoding, progressOf(*progress), {}, &files};
    if (!tab.writeCsv(context, target)) {
        files.cancel();
        // A cancel is the user's own doing and needs no message; any other false is reported as a
        // failed write.
        if (!progress->wasCanceled())
            failWriting(files);
        return QString();
    }
    // The files take their places only here, so success may not be reported before this returns
    // true.
    if (!files.commit()) {
        failWriting(files);
        return QString();
    }
    return target.report + QStringLiteral(": ") + QDir::toNativeSeparators(where.path);
}
