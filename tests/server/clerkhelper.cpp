// A second desk for the edit-right tests: holds the edit right on an employee and answers
// commands read line by line from stdin, one answer line each.
//   clerkhelper <location> <key>   prints "held <backend>" or "refused <backend>" (the
//                                  server session's process id, 0 on the embedded file)
//   move <key>                     takes the right on another employee: "held"/"refused"
//   state                          whether the right is still held: "held"/"free"
//   close                          lets the handle go: "closed"
#include "suite/components/areadatabase.h"
#include "suite/components/sqlitecomponents.h"
#include "suite/schema/comerror.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

qint64 backendOf(const QString &location)
{
    if (!AreaDatabase::isServer(location))
        return 0;
    AreaDatabase db(location, QStringLiteral("helper")); // the thread's one session
    Statement st = db.prepare("SELECT pg_backend_pid()");
    return st.step() ? st.int64(0) : 0;
}

void answer(const char *text, qint64 number = -1)
{
    if (number >= 0)
        std::printf("%s %lld\n", text, static_cast<long long>(number));
    else
        std::printf("%s\n", text);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <location> <key>\n", argv[0]);
        return 2;
    }
    const QString location = QString::fromLocal8Bit(argv[1]);
    try {
        auto lock = std::make_unique<SqliteExclusiveUse>(location);
        lock->Open(QStringLiteral("M7310"), QStringLiteral("Employee"));
        lock->Lock(QByteArray(argv[2]).toInt());
        answer(lock->IsHeld() ? "held" : "refused", backendOf(location));
        std::string line;
        while (std::getline(std::cin, line)) {
            const QString command = QString::fromStdString(line).trimmed();
            if (command.startsWith(QLatin1String("move "))) {
                lock->Lock(command.mid(5).toInt());
                answer(lock->IsHeld() ? "held" : "refused");
            } else if (command == QLatin1String("state")) {
                answer(lock && lock->IsHeld() ? "held" : "free");
            } else if (command == QLatin1String("close")) {
                lock.reset();
                answer("closed");
            }
        }
    } catch (const ComError &e) {
        std::printf("error %s\n", e.description().toUtf8().constData());
        std::fflush(stdout);
        return 1;
    }
    return 0;
}
