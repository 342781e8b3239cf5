/*
 * Maps an icon number to a PNG file in the Qt resources.
 */
#include "suite/resources/q88icons.h"

#include <QFile>

namespace Q88Resource {

QIcon LoadIcon(int id)
{
    const QString path = QStringLiteral(":/q88resource/icons/icon%1.png").arg(id);
    // A QIcon made from a missing path is not null, hence this check.
    if (!QFile::exists(path))
        return QIcon();
    return QIcon(path);
}

} // namespace Q88Resource
