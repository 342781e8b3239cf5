#pragma once

#include <QString>
#include <QTextStream>

// The admin tool's listing: what a data area holds and its first employees at a
// date, read through the data components.
namespace HomeListing {
void Print(QTextStream &out, const QString &databasePath, int firstEmployees, qint32 date);
}
