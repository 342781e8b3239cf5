#pragma once

#include "lists/widgets/liststab.h"

#include <QProgressDialog>

#include <memory>

// A progress bar for long work that can cancel; it shows only when the work takes longer than
// a moment. progressOf turns it into the progress callback of the reads.
std::unique_ptr<QProgressDialog> progressDialog(QWidget *owner, const QString &label);
ListsTab::Progress progressOf(QProgressDialog &dialog);

// The screen's outputs of a tab: print through the desktop's print dialog, a preview, a PDF
// and a CSV, each with the wait cursor and a progress bar that can cancel. Each returns the
// line for the status bar (empty when the user cancelled or nothing was written).
class OutputRunner
{
public:
    explicit OutputRunner(QWidget *owner);

    QString print(ListsTab &tab, const ListsContext &context);
    QString preview(ListsTab &tab, const ListsContext &context);
    QString pdf(ListsTab &tab, const ListsContext &context);
    QString csv(ListsTab &tab, const ListsContext &context);

    static QStringList csvFilters();

private:
    std::optional<TableDocument> build(ListsTab &tab, const ListsContext &context);
    void fail(const QString &text);
    void failWriting(const QString &path, const QString &reason);
    void failWriting(const SaveFileSet &files);

    QWidget *m_owner;
};
