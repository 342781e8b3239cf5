// Crash-kill test of the data layer: a writer process registers employees through the
// real components and is killed with SIGKILL at random moments. After each kill the
// database is sound, holds every acknowledged operation, and holds the one in flight
// wholly or not at all (its digest is that of a reference run before or after it).
//
//   QMX_CRASHKILL_KILLS=1000 build/bin/tst_crashkill     the long run (default 20 kills)
//   QMX_CRASHKILL_SEED=N                                 repeat a run (the seed is printed)
//   QMX_CRASHKILL_VERBOSE=1                              print every acknowledged operation
#include "suite/components/sqlitecomponents.h"
#include "tests/common/testhome.h"
#include "tests/common/testserver.h"
#include "tests/crashkill/crashops.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <signal.h>

namespace {

// The same operations in an undisturbed database, run as far as asked.
class Reference
{
public:
    Reference(const QString &path, std::uint64_t seed)
        : m_path(path)
        , m_seed(seed)
    {
        CrashOps::CreateDatabase(path);
        m_master = std::make_unique<SqliteEmployeeMaster>(path);
        m_digests.append(CrashOps::Digest(path));
    }
    // The digest after operations 0 .. n-1.
    QByteArray digestAfter(int n)
    {
        while (m_digests.size() <= n) {
            m_outcomes.append(CrashOps::Run(*m_master, m_seed, int(m_outcomes.size())));
            m_digests.append(CrashOps::Digest(m_path));
        }
        return m_digests.at(n);
    }
    QString outcome(int n)
    {
        digestAfter(n + 1);
        return m_outcomes.at(n);
    }

private:
    QString m_path;
    std::uint64_t m_seed;
    std::unique_ptr<SqliteEmployeeMaster> m_master;
    QList<QByteArray> m_digests;
    QStringList m_outcomes;
};

struct Figures
{
    int kills = 0;
    int acknowledged = 0;
    int rolledBack = 0; // killed inside an operation: nothing of it stored
    int committed = 0;  // killed after its commit record was written, before its acknowledgement
    int betweenOrStart = 0; // killed with no operation begun
};

int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// What the writer said before it died: the last operation begun and the last acknowledged.
struct Said
{
    int begun = -1;
    int done = -1;
    QHash<int, QString> outcomes;
};

void readLines(QProcess &writer, Said &said)
{
    while (writer.canReadLine()) {
        const QString line = QString::fromUtf8(writer.readLine()).trimmed();
        const int n = line.section(u' ', 1, 1).toInt();
        if (line.startsWith(u"B "))
            said.begun = n;
        if (line.startsWith(u"D ")) {
            said.done = n;
            said.outcomes.insert(n, line.section(u' ', 2));
        }
    }
}

// Runs the writer from operation `first` and kills it: at its start, between operations,
// or a random 0-4 ms into an operation (the moment of the kill is the point of the test).
Said runAndKill(const QString &path, std::uint64_t seed, int first, QRandomGenerator &rng)
{
    QProcess writer;
    writer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/crashkill_writer"),
                 {path, QString::number(seed), QString::number(first)});
    EXPECT_TRUE(writer.waitForStarted(10000));
    Said said;
    const int how = int(rng.bounded(10));
    if (how > 0) {
        const int operations = int(rng.bounded(1, 5));
        while (said.begun < first + operations && writer.state() == QProcess::Running) {
            writer.waitForReadyRead(10000);
            readLines(writer, said);
        }
        if (how > 2)
            QThread::usleep(rng.bounded(4000));
    }
    ::kill(pid_t(writer.processId()), SIGKILL);
    EXPECT_TRUE(writer.waitForFinished(10000));
    readLines(writer, said);
    return said;
}

TEST(CrashKill, KilledWriterLosesNothingAcknowledgedAndNothingHalfWay)
{
    QmxTest::TestHome home;
    QTemporaryDir dir;
    const int kills = envInt("QMX_CRASHKILL_KILLS", 20);
    const bool verbose = envInt("QMX_CRASHKILL_VERBOSE", 0) != 0;
    const std::uint64_t seed = quint64(
        envInt("QMX_CRASHKILL_SEED", int(QRandomGenerator::global()->bounded(1, 1 << 30))));
    QRandomGenerator rng{quint32(seed)};
    // On the server: the area and its reference are databases of their own there.
    QmxTest::ServerDatabase serverArea;
    QmxTest::ServerDatabase serverReference;
    if (QmxTest::OnServer()) {
        const QString why = QmxTest::ServerUnavailableReason();
        if (!why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        QString reason;
        ASSERT_TRUE(serverArea.create(&reason) && serverReference.create(&reason))
            << reason.toStdString();
    }
    const QString path = QmxTest::OnServer() ? serverArea.location()
                                             : dir.filePath(QStringLiteral("area.sqlite"));
    CrashOps::CreateDatabase(path);
    Reference reference(QmxTest::OnServer() ? serverReference.location()
                                            : dir.filePath(QStringLiteral("reference.sqlite")),
                        seed);

    Figures figures;
    QElapsedTimer timer;
    timer.start();
    int stored = 0; // operations the database holds
    for (int kill = 0; kill < kills && !::testing::Test::HasFailure(); ++kill) {
        const Said said = runAndKill(path, seed, stored, rng);
        ++figures.kills;
        for (auto it = said.outcomes.cbegin(); it != said.outcomes.cend(); ++it) {
            EXPECT_EQ(it.value(), reference.outcome(it.key())) << "operation " << it.key();
            if (verbose)
                std::printf("%d %s\n", it.key(), qPrintable(it.value()));
        }
        const QStringList problems = CrashOps::Problems(path);
        EXPECT_TRUE(problems.isEmpty())
            << "kill " << kill << ": " << qPrintable(problems.join(u", "));

        const int acknowledged = said.done >= 0 ? said.done + 1 : stored;
        figures.acknowledged += acknowledged - stored;
        const QByteArray digest = CrashOps::Digest(path);
        const bool inFlight = said.begun == acknowledged;
        if (digest == reference.digestAfter(acknowledged)) {
            (inFlight ? figures.rolledBack : figures.betweenOrStart)++;
            stored = acknowledged;
        } else if (inFlight && digest == reference.digestAfter(acknowledged + 1)) {
            ++figures.committed;
            stored = acknowledged + 1;
        } else {
            ADD_FAILURE() << "seed " << seed << ", kill " << kill << ": the database is neither"
                          << " the state after operation " << acknowledged - 1
                          << (inFlight ? " nor after the one in flight, " : ", ")
                          << qPrintable(reference.outcome(acknowledged));
        }
    }
    std::printf("crash-kill seed %llu: %d kills in %.1f s, %d operations acknowledged; in flight:"
                " %d rolled back, %d committed before acknowledged; %d between operations or at"
                " start\n",
                static_cast<unsigned long long>(seed),
                figures.kills,
                timer.elapsed() / 1000.0,
                figures.acknowledged,
                figures.rolledBack,
                figures.committed,
                figures.betweenOrStart);
    EXPECT_EQ(figures.kills, kills);
    EXPECT_GT(figures.acknowledged, 0);
}

} // namespace
