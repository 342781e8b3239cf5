/*
 * Builds the suite's folder paths: the home folder comes from the environment or the user's data
 * location, and JoinPath places the others beneath it.
 */
#include "suite/tools/qmxtools.h"

#include <QStandardPaths>

namespace QmxTools {

QString SuiteHome()
{
    const QString home = qEnvironmentVariable("QMX_HOME");
    if (!home.isEmpty())
        return home;
    return JoinPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                    QStringLiteral("qmx88"));
}

QString ProgramFolder()
{
    return JoinPath(SuiteHome(), QStringLiteral("BIN"));
}

QString DataFolder()
{
    return JoinPath(SuiteHome(), QStringLiteral("data"));
}

// Callers pass names the Windows way ("\\QMXZAD.DLL"): backslashes become '/', and
// exactly one separator stands between folder and name.
QString JoinPath(const QString &folder, const QString &name)
{
    QString head = folder;
    head.replace(u'\\', u'/');
    QString tail = name;
    tail.replace(u'\\', u'/');
    // Leading separators go, so a name such as "/a" still lands under the folder.
    while (tail.startsWith(u'/'))
        tail.remove(0, 1);
    if (head.isEmpty())
        return tail;
    // The size test keeps a lone root: "/" and "a" give "/a", "/x//" and "a" give "/x/a".
    while (head.size() > 1 && head.endsWith(u'/'))
        head.chop(1);
    if (tail.isEmpty())
        return head;
    return head.endsWith(u'/') ? head + tail : head + u'/' + tail;
}

} // namespace QmxTools
