#pragma once

#include "suite/components/changehistory.h"

#include <QString>

class QTextStream;

// qmxadmin history CODE [--from D] [--to D]: the change history of the employees that have
// or had the code, newest first, one line per changed field:
//   when  who@where  operation  period  label: old → new
namespace HistoryCommand {

// The lines of one entry as printed (an entry without field lines prints one line).
QStringList Lines(const ChangeEntry &entry);

// Prints the entries of the data area at location; the number of entries.
int Print(QTextStream &out, const QString &location, const QString &code, qint32 from, qint32 to);

} // namespace HistoryCommand
