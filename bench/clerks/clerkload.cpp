/*
 * Drives the employee master the way a clerk's screen would, and gives the parent process what it
 * needs to check the outcome. The counter travels in the name: registerBack writes it as
 * EmployeeName and as the partner's last name, and counterOf reads it back from EmployeeLastName.
 * Pool runs in the parent and again in each clerk process, while Counter is read before the clerks
 * start and after they finish. RunClerk reports only through stdout, where the parent tallies the
 * lines.
 */
#include "clerkload.h"

#include "bench/common/orderconditions.h"

#include "suite/components/areadatabase.h"
#include "suite/components/componentfactory.h"
#include "suite/schema/comerror.h"
#include "suite/schema/qmxschema.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>

namespace ClerkLoad {

namespace {

// "c12" gives 12. A name without the leading c, or with something other than a number after it,
// gives 0, so an untouched employee starts from 0.
int counterOf(const QString &name)
{
    return name.startsWith(u'c') ? name.mid(1).toInt() : 0;
}

// What the screen sends back for the version it shows, with the counter raised.
void registerBack(IEmployeeMaster &master, const RecordsetPtr &version, qint32 key, int counter)
{
    auto emp = QmxSchema::CreateEmployeeRecordset();
    auto partner = QmxSchema::CreatePartnerRecordset();
    const QString name = QStringLiteral("c%1").arg(counter);
    emp->addNew();
    emp->setValue(QStringLiteral("EmployeeOldID"), Variant(key));
    emp->setValue(QStringLiteral("EmployeeGroupCode"), Variant("130"));
    emp->setValue(QStringLiteral("EmployeeCode"), version->value(QStringLiteral("EmployeeCode")));
    emp->setValue(QStringLiteral("EmployeeName"), Variant(name));
    // The update time must be the one from the version that was read: it is what lets the master
    // refuse a registration based on a version changed since.
    emp->setValue(QStringLiteral("EmployeeUpdateTime"),
                  version->value(QStringLiteral("EmployeeUpdateTime")));
    emp->update();
    partner->addNew();
    partner->setValue(QStringLiteral("MatchPersonLastName"), Variant(name));
    partner->update();
    Variant out;
    master.RegisterEmployeeUpdate({emp,
                                   partner,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   version->value(QStringLiteral("EmployeeSoshikiOldID")).toInt32(),
                                   version->value(QStringLiteral("EmployeeStartDate")).toInt32(),
                                   QStringLiteral("PC"),
                                   QStringLiteral("M7310"),
                                   999},
                                  out);
}

} // namespace

// The period is half open: an employee starting on the date is in, one ending on it is out. The
// fixed order matters because every clerk process builds the pool itself and must arrive at the
// same employees as the parent.
QList<PoolEntry> Pool(const QString &location, qint32 date, int count)
{
    AreaDatabase db(location, QStringLiteral("bench"));
    Statement st = db.prepare("SELECT EmployeeOldID, EmployeeCode FROM Employee"
                              " WHERE EmployeeStartDate <= ?1 AND EmployeeEndDate > ?1"
                              " ORDER BY EmployeeOldID LIMIT ?2");
    st.bind(1, date).bind(2, count);
    QList<PoolEntry> pool;
    while (st.step())
        pool.append({st.int32(0), st.text(1)});
    return pool;
}

int Counter(const QString &location, qint32 key, qint32 date)
{
    SqliteComponentFactory factory(location);
    auto version = factory.CreateEmployeeMaster()->ReadVersion(key, date);
    return counterOf(version->value(QStringLiteral("EmployeeLastName")).toString());
}

// The pool must not be empty, since an entry is drawn from it each round; the parent stops below
// two entries before starting clerks. The seed fixes the sequence of picks, and the parent gives
// each clerk a different one.
int RunClerk(
    const QString &location, const QList<PoolEntry> &pool, qint64 startAtMs, int seconds, int seed)
{
    SqliteComponentFactory factory(location);
    std::unique_ptr<IEmployeeMaster> master = factory.CreateEmployeeMaster();
    // The day as a number, 7 March 2025 being 20250307; it is kept for the whole run.
    const qint32 date = QDate::currentDate().year() * 10000 + QDate::currentDate().month() * 100
                        + QDate::currentDate().day();
    const RecordsetPtr byCode = BenchSupport::conditions(BenchSupport::orders().at(0), "");
    QRandomGenerator rng{quint32(seed)};
    while (QDateTime::currentMSecsSinceEpoch() < startAtMs)
        QThread::msleep(1);
    // Counted from the common start and not from now, so all clerks stop together and one that
    // connected late just works for less time. The deadline is tested between rounds; a round
    // under way is finished.
    const qint64 end = startAtMs + qint64(seconds) * 1000;
    QElapsedTimer clock;
    while (QDateTime::currentMSecsSinceEpoch() < end) {
        const PoolEntry &e = pool.at(int(rng.bounded(qint32(pool.size()))));
        try {
            clock.start();
            auto version = master->ReadVersion(e.key, date);
            const int counter = counterOf(
                version->value(QStringLiteral("EmployeeLastName")).toString());
            try {
                registerBack(*master, version, e.key, counter + 1);
                std::printf("ack %d %.3f\n", e.key, clock.nsecsElapsed() / 1e6);
            } catch (const ComError &refusal) {
                // A refusal is recognised by its message text alone. Any other error is rethrown
                // to the outer handler and becomes an "error" line, which makes the parent's run
                // fail, so a reworded message would turn ordinary refusals into failures.
                if (!refusal.description().contains(QStringLiteral("他の処理で変更されています")))
                    throw;
                std::printf("refused %d %.3f\n", e.key, clock.nsecsElapsed() / 1e6);
            }
            // Restarted so that the step is timed alone; the earlier figure covers reading and
            // registering together. The step follows a refusal as well.
            clock.start();
            master->NextCode(byCode, e.code, date);
            std::printf("step %.3f\n", clock.nsecsElapsed() / 1e6);
        } catch (const ComError &failure) {
            // simplified() folds line breaks into spaces, because the parent splits the output
            // into lines and goes by the first word of each.
            std::printf("error %s\n", failure.description().simplified().toUtf8().constData());
        }
    }
    std::fflush(stdout);
    // Errors do not show in the status; the parent counts them from the lines.
    return 0;
}

} // namespace ClerkLoad
