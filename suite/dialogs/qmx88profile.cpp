#include "suite/dialogs/qmx88profile.h"

namespace QMX88Profile {

QFont GetDialogFont()
{
    return QFont(QStringLiteral("Noto Sans CJK JP"), 10);
}

QString HelpPagePath(qint32)
{
    return QString();
}

bool OpenHelp(QWidget *, qint32)
{
    return false;
}

UrlOpener SetUrlOpener(UrlOpener)
{
    return {};
}

} // namespace QMX88Profile
