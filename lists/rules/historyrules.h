#pragma once

#include "suite/components/changehistory.h"

#include <QList>
#include <QStringList>

// The history tab's rows: one per field line (an entry without lines gives one row), the
// entry's when, who, where, operation and period on each, newest first as read.
namespace HistoryRules {

QStringList columnTitles();

// Rows of the entries; a non-empty label keeps only the lines of that field (entries
// without such a line drop out).
QList<QStringList> rows(const QList<ChangeEntry> &entries, const QString &label = QString());

// The labels of the fields the entries touch, in first-seen order (the field filter).
QStringList labels(const QList<ChangeEntry> &entries);

} // namespace HistoryRules
