// Many clerks at once on one data area: N processes (default 16), each its own desk with its
// own connection, register and step for a fixed time on a shared pool of employees (so that
// they meet on the same employees), each registration carrying the version's counter raised
// by one with the update time it read. Afterwards every employee's counter must equal its
// start plus the registrations acknowledged for it: fewer is a lost update, more a doubled
// one. Ends with "figure <name> <value> <unit>" lines.
//
//   bench_clerks --area LOCATION [--clerks N] [--seconds S] [--pool P] [--label NAME]
//
// LOCATION is a server database or an embedded file (a copy: its employees are changed).
#include "clerkload.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Options
{
    QString area;
    int clerks = 16;
    int seconds = 20;
    int pool = 64;
    QString label = QStringLiteral("area");
    // Child: the clerk's number.
    int clerk = -1;
    qint64 startAt = 0;
};

Options parse(const QStringList &args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString &name = args.at(i);
        const QString &value = args.at(i + 1);
        if (name == QLatin1String("--area"))
            o.area = value;
        else if (name == QLatin1String("--clerks"))
            o.clerks = std::max(1, value.toInt());
        else if (name == QLatin1String("--seconds"))
            o.seconds = std::max(1, value.toInt());
        else if (name == QLatin1String("--pool"))
            o.pool = std::max(2, value.toInt());
        else if (name == QLatin1String("--label"))
            o.label = value;
        else if (name == QLatin1String("--clerk"))
            o.clerk = value.toInt();
        else if (name == QLatin1String("--start-at"))
            o.startAt = value.toLongLong();
    }
    return o;
}

qint32 today()
{
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Options o = parse(app.arguments());
    if (o.area.isEmpty()) {
        std::fprintf(stderr,
                     "usage: bench_clerks --area LOCATION [--clerks N] [--seconds S] [--pool P]"
                     " [--label NAME]\n");
        return 2;
    }
    const QList<ClerkLoad::PoolEntry> pool = ClerkLoad::Pool(o.area, today(), o.pool);
    if (o.clerk >= 0)
        return ClerkLoad::RunClerk(o.area, pool, o.startAt, o.seconds, 7310 + o.clerk);
    if (pool.size() < 2) {
        std::fprintf(stderr, "the area holds too few employees\n");
        return 1;
    }

    QHash<qint32, int> before;
    for (const auto &e : pool)
        before.insert(e.key, ClerkLoad::Counter(o.area, e.key, today()));
    // All begin at one moment, once every process has connected.
    const qint64 startAt = QDateTime::currentMSecsSinceEpoch() + 3000;
    std::vector<std::unique_ptr<QProcess>> clerks;
    for (int i = 0; i < o.clerks; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--area"),
                  o.area,
                  QStringLiteral("--seconds"),
                  QString::number(o.seconds),
                  QStringLiteral("--pool"),
                  QString::number(o.pool),
                  QStringLiteral("--clerk"),
                  QString::number(i),
                  QStringLiteral("--start-at"),
                  QString::number(startAt)});
        clerks.push_back(std::move(p));
    }
    QHash<qint32, int> acknowledged;
    std::vector<double> registerMs, stepMs;
    int refused = 0, errors = 0;
    for (auto &p : clerks) {
        p->waitForFinished(-1);
        const QList<QByteArray> lines = p->readAllStandardOutput().split('\n');
        for (const QByteArray &line : lines) {
            const QList<QByteArray> f = line.split(' ');
            if (f.at(0) == "ack" && f.size() == 3) {
                ++acknowledged[f.at(1).toInt()];
                registerMs.push_back(f.at(2).toDouble());
            } else if (f.at(0) == "refused" && f.size() == 3) {
                ++refused;
                registerMs.push_back(f.at(2).toDouble());
            } else if (f.at(0) == "step" && f.size() == 2) {
                stepMs.push_back(f.at(1).toDouble());
            } else if (f.at(0) == "error") {
                if (++errors <= 3)
                    std::fprintf(stderr, "%s\n", line.constData());
            }
        }
    }
    int lost = 0, doubled = 0, stored = 0;
    for (const auto &e : pool) {
        const int expected = before.value(e.key) + acknowledged.value(e.key);
        const int now = ClerkLoad::Counter(o.area, e.key, today());
        lost += std::max(0, expected - now);
        doubled += std::max(0, now - expected);
        stored += acknowledged.value(e.key);
    }
    const QByteArray l = o.label.toUtf8();
    const char *n = l.constData();
    std::printf("figure clerks_%s_registrations_per_s %.1f /s (%d clerks, %d s, pool %d)\n",
                n,
                stored / double(o.seconds),
                o.clerks,
                o.seconds,
                o.pool);
    std::printf("figure clerks_%s_register_p50 %.2f ms\n", n, percentile(registerMs, 0.5));
    std::printf("figure clerks_%s_register_p99 %.2f ms\n", n, percentile(registerMs, 0.99));
    std::printf("figure clerks_%s_step_p50 %.2f ms\n", n, percentile(stepMs, 0.5));
    std::printf("figure clerks_%s_step_p99 %.2f ms\n", n, percentile(stepMs, 0.99));
    std::printf("figure clerks_%s_refused %d registrations (read a version another clerk changed)\n",
                n,
                refused);
    std::printf("figure clerks_%s_lost %d updates\n", n, lost);
    std::printf("figure clerks_%s_doubled %d updates\n", n, doubled);
    std::printf("figure clerks_%s_errors %d\n", n, errors);
    return lost == 0 && doubled == 0 && errors == 0 ? 0 : 1;
}
