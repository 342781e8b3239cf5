// Writer of the crash-kill test: runs operations from a given number on, without end,
// telling the driver on stdout before ("B n") and after ("D n outcome") each one.
#include "suite/components/sqlitecomponents.h"
#include "tests/crashkill/crashops.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: %s DATABASE SEED FIRST-OPERATION\n", argv[0]);
        return 2;
    }
    SqliteEmployeeMaster master(args.at(1));
    const std::uint64_t seed = args.at(2).toULongLong();
    for (int n = args.at(3).toInt();; ++n) {
        std::printf("B %d\n", n);
        std::fflush(stdout);
        const QString outcome = CrashOps::Run(master, seed, n);
        std::printf("D %d %s\n", n, outcome.toUtf8().constData());
        std::fflush(stdout);
    }
}
