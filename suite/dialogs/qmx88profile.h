#pragma once

#include <QFont>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// The suite's profile services: the dialog font and the help pages.
namespace QMX88Profile {

// The suite's dialog font: "QMX88.CFG" [DESIGN] DialogFontName (default
// "Noto Sans CJK JP") and DialogFontSize (points, default 10; 6 to 36 accepted).
QFont GetDialogFont();

// The help page of a topic: <topic>.html in "help" of the suite's program folder,
// else in "help" beside the running program. Empty when there is none.
QString HelpPagePath(qint32 topic);

// Opens the topic's page in the desktop's browser. A missing page or no browser is
// told to the user in a message box (owner: window); returns whether it opened.
bool OpenHelp(QWidget *window, qint32 topic);

// Tests replace the browser; an empty function restores QDesktopServices.
// Returns the previous opener.
using UrlOpener = std::function<bool(const QUrl &)>;
UrlOpener SetUrlOpener(UrlOpener opener);

} // namespace QMX88Profile
