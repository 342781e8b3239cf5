#pragma once

#include <QString>
#include <QTextStream>

// Where this desk's data area lives: the embedded file of the suite home, or the server
// database that QMX88.CFG [AREA] Server<NNNN> names (a libpq service name or URI, never a
// password).
namespace AreaSetting {

// Prints the data area in use and where it lives.
void Print(QTextStream &out);
// Names the server database of the data area in use; the setting is written only when the
// location is one (a password in it, or text that names no server, is refused with ComError
// and the setting stays as it was).
void UseServer(const QString &location);
// Back to the embedded file.
void UseEmbedded();

} // namespace AreaSetting
