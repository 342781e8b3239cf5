/*
 * Flattens change entries into nine-column rows and collects the field labels that can filter
 * them. A label from labels() can be handed back to rows(), which compares it exactly. Both follow
 * the order of the entries they get and sort nothing.
 */
#include "lists/rules/historyrules.h"

#include "suite/components/historyfields.h"

namespace HistoryRules {

QStringList columnTitles()
{
    return {QStringLiteral("日時"),
            QStringLiteral("担当者"),
            QStringLiteral("端末"),
            QStringLiteral("操作"),
            QStringLiteral("コード"),
            QStringLiteral("使用期間"),
            QStringLiteral("項目"),
            QStringLiteral("変更前"),
            QStringLiteral("変更後")};
}

QList<QStringList> rows(const QList<ChangeEntry> &entries, const QString &label)
{
    QList<QStringList> out;
    for (const ChangeEntry &e : entries) {
        // These six texts repeat on each row of the entry; the label, old value and new value
        // complete the nine columns.
        const QStringList head{e.when,
                               e.who,
                               e.place,
                               e.operation,
                               e.code,
                               HistoryFields::DateText(e.periodStart)};
        // With a filter set, an entry without lines has nothing to match.
        if (e.lines.isEmpty()) {
            if (label.isEmpty())
                out.append(head + QStringList{QString(), QString(), QString()});
            continue;
        }
        for (const ChangeLine &l : e.lines) {
            if (label.isEmpty() || l.label == label)
                out.append(head + QStringList{l.label, l.oldValue, l.newValue});
        }
    }
    return out;
}

QStringList labels(const QList<ChangeEntry> &entries)
{
    QStringList out;
    for (const ChangeEntry &e : entries) {
        for (const ChangeLine &l : e.lines) {
            if (!out.contains(l.label))
                out.append(l.label);
        }
    }
    return out;
}

} // namespace HistoryRules
