#pragma once

#include "lists/widgets/liststab.h"

class QProgressDialog;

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
    ListsTab::Progress progressOf(QProgressDialog &dialog);
    void fail(const QString &text);

    QWidget *m_owner;
};
