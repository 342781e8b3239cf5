// Suite home administration: creates a suite home and reports on it.
#include "suite/tools/qmxtools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

// One stream for the whole process, made on first use. Results go here and messages and progress
// to err(), so standard output can be redirected without them.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

bool writeIfMissing(const QString &path, const QByteArray &bytes)
{
    if (QFile::exists(path))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        out() << "cannot write " << path << Qt::endl;
        return false;
    }
    return true;
}

int initHome()
{
    const QString home = QmxTools::SuiteHome();
    if (!QDir().mkpath(QmxTools::ProgramFolder()) || !QDir().mkpath(QmxTools::DataFolder())) {
        out() << "cannot create the suite home " << home << Qt::endl;
        return 1;
    }
    const bool ok = writeIfMissing(QmxTools::JoinPath(QmxTools::ProgramFolder(), QStringLiteral("GENGO.cfg")),
                                   QmxTools::DefaultEraTable())
                    && writeIfMissing(QmxTools::JoinPath(QmxTools::ProgramFolder(), QStringLiteral("Version.cfg")),
                                      QByteArrayLiteral("[Version]\r\nRevision=3.60\r\n"));
    out() << "suite home: " << home << Qt::endl;
    return ok ? 0 : 1;
}

int today()
{
    const int date = QmxTools::Today();
    const QString era = QmxTools::FormatDate(QStringLiteral("%N %n年%M月%D日"), date);
    const QString western = QmxTools::FormatDate(QStringLiteral("%Y年%M月%D日"), date);
    out() << "今日は " << (era.isEmpty() ? QStringLiteral("(元号表なし)") : era) << "（" << western << "）です。"
          << Qt::endl;
    return 0;
}

void usage()
{
    out() << "usage: qmxadmin init | today" << Qt::endl
          << "  init   create the suite home ($QMX_HOME or ~/.local/share/qmx88) if missing" << Qt::endl
          << "  today  print today's date in era and Western form from the installed era table" << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == u"init")
        return initHome();
    if (args.value(0) == u"today")
        return today();
    usage();
    return args.isEmpty() ? 0 : 2;
}
