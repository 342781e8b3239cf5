/*
 * Reads the change history of an employee code from a data area and prints it as text. Print
 * fetches the entries and passes each to Lines, which repeats the entry's head before every
 * changed field so that each line can be read alone.
 */
#include "admin/historycommand.h"

#include "suite/components/componentfactory.h"

#include <QTextStream>

namespace HistoryCommand {

namespace {

QString periodText(qint32 start)
{
    // 20240401 becomes 2024/04/01: the divisions cut out 2024, 04 and 01, padded with zeros. Zero
    // or less stands for no period.
    if (start <= 0)
        return QStringLiteral("-");
    return QStringLiteral("%1/%2/%3")
        .arg(start / 10000, 4, 10, QLatin1Char('0'))
        .arg(start / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(start % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QStringList Lines(const ChangeEntry &entry)
{
    // All five texts go in with one arg call, so a percent sign in a name is not taken for a place
    // marker.
    const QString head = QStringLiteral("%1  %2@%3  %4  %5")
                             .arg(entry.when,
                                  entry.who,
                                  entry.place,
                                  entry.operation,
                                  periodText(entry.periodStart));
    QStringList lines;
    for (const ChangeLine &l : entry.lines)
        lines.append(QStringLiteral("%1  %2: %3 → %4").arg(head, l.label, l.oldValue, l.newValue));
    if (lines.isEmpty())
        lines.append(head);
    return lines;
}

int Print(QTextStream &out, const QString &location, const QString &code, qint32 from, qint32 to)
{
    AreaComponentFactory factory(location);
    const QList<ChangeEntry> entries = factory.CreateChangeHistory()->ReadByCode(code, from, to);
    for (const ChangeEntry &e : entries) {
        for (const QString &line : Lines(e))
            out << line << Qt::endl;
    }
    // Counts entries, not printed lines; 0 tells the caller that nothing was found.
    return int(entries.size());
}

} // namespace HistoryCommand
