/*
 * Builds a palette-aware icon from the bundled picture with a given number, and gives fixed labels
 * for some of those numbers.
 */
#include "suite/resources/q88icons.h"

#include "suite/resources/paletteicon.h"

#include <QFile>

namespace Q88Resource {

QIcon LoadIcon(int id)
{
    const QString path = QStringLiteral(":/q88resource/icons/icon%1.png").arg(id);
    // An icon with an engine does not count as null, so a missing picture has to be caught here.
    if (!QFile::exists(path))
        return QIcon();
    return PaletteIcon(path);
}

QString IconText(int id)
{
    switch (id) {
    case 143:
        return QStringLiteral("参照");
    case 144:
        return QStringLiteral("キャンセル");
    case 146:
        return QStringLiteral("削除");
    case 148:
        return QStringLiteral("OK");
    case 151:
        return QStringLiteral("登録");
    case 152:
        return QStringLiteral("追加");
    case 222:
        return QStringLiteral("変更");
    default:
        return QString();
    }
}

} // namespace Q88Resource
