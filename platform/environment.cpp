/*
 * Copies the text piece by piece from left to right, replacing the names that are set. Inserted
 * values are not scanned again.
 */
#include "platform/environment.h"

namespace Platform {

QString expandEnvironmentStrings(const QString &text)
{
    QString result;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'%', pos);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u'%', open + 1);
        if (close < 0)
            break;
        result += QStringView(text).mid(pos, open - pos);
        const QString name = text.mid(open + 1, close - open - 1);
        // A variable set to an empty value still counts as set and removes its %NAME%.
        if (!name.isEmpty() && qEnvironmentVariableIsSet(name.toLocal8Bit().constData())) {
            result += qEnvironmentVariable(name.toLocal8Bit().constData());
            pos = close + 1;
        } else {
            // Keep the text; the closing % may open the next name.
            result += QStringView(text).mid(open, close - open);
            // With A unset and B=1, "%A%B%" first yields "%A", then B's value: "%A1".
            pos = close;
        }
    }
    // Also keeps a lone % that has no partner.
    result += QStringView(text).mid(pos);
    return result;
}

} // namespace Platform
