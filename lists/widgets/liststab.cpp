/*
 * Holds what the tabs share: the kept status line, the context a tab reads at, and the look of a
 * rows table.
 */
#include "lists/widgets/liststab.h"

#include "lists/widgets/rowsmodel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

ListsTab::ListsTab(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{}

void ListsTab::setStatusLine(const QString &text)
{
    // Kept before the signal goes out, so that a slot asking statusLine() gets the new text.
    m_statusLine = text;
    Q_EMIT statusText(text);
}

void ListsTab::showAt(const ListsContext &context)
{
    // refresh() reads through context(), so the new values must be in place first.
    m_context = context;
    refresh();
}

void ListsTab::setUpRowsTable(QTableView *table, RowsModel *model, const QString &name)
{
    table->setObjectName(name);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    // A font 15 pixels high gives rows of 21.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
}

QLabel *ListsTab::buddyLabel(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, this);
    label->setBuddy(buddy);
    return label;
}
