// Child process for the cross-process tests: holds an edit right, registers employees
// without end until it is killed, or registers one change when told to go.
#include "suite/components/areadatabase.h"
#include "suite/components/componentfactory.h"
#include "suite/components/sqlitecomponents.h"
#include "suite/schema/comerror.h"
#include "suite/schema/qmxschema.h"
#include "tests/common/screenregistration.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Fills just the group, code and name. The added rows stay current, so a caller that registers an
// update can still put EmployeeOldID and EmployeeUpdateTime on the employee row.
void fill(const RecordsetPtr &emp,
          const RecordsetPtr &partner,
          const QString &code,
          const QString &name)
{
    emp->addNew();
    emp->setValue(QStringLiteral("EmployeeGroupCode"), Variant("130"));
    emp->setValue(QStringLiteral("EmployeeCode"), Variant(code));
    emp->setValue(QStringLiteral("EmployeeName"), Variant(name));
    emp->update();
    partner->addNew();
    partner->setValue(QStringLiteral("MatchPersonLastName"), Variant(name));
    partner->update();
}

// Each round registers an employee, adds a period for each of four years, changes the code and
// sometimes deletes. The loop has no exit, so the process must be killed, and the kill can land in
// the middle of any of these writes.
int registerForever(const QString &path)
{
    SqliteEmployeeMaster master(path);
    auto *rng = QRandomGenerator::global();
    for (int n = 0;; ++n) {
        try {
            // bounded excludes its upper limit, so the number is 1 to 199, padded to four digits:
            // 7 becomes "0007". With so few codes, later rounds draw some that are already in use.
            const QString code = QStringLiteral("%1").arg(rng->bounded(1, 200),
                                                          4,
                                                          10,
                                                          QLatin1Char('0'));
            auto emp = QmxSchema::CreateEmployeeRecordset();
            auto partner = QmxSchema::CreatePartnerRecordset();
            auto deps = QmxSchema::CreateDependentsRecordset();
            for (int d = 0; d < 3; ++d) {
                deps->addNew();
                deps->setValue(QStringLiteral("FuyoName"), Variant(QStringLiteral("扶養%1").arg(d)));
            }
            fill(emp, partner, code, QStringLiteral("新規%1").arg(n));
            Variant key;
            master.RegisterNewEmployee(screenRegistration(emp, partner, 20200101, nullptr, deps),
                                       key);
            const qint32 k = key.toInt32();
            for (int year = 2021; year <= 2024; ++year) {
                // Read again for each year, because the registration before it may have changed
                // the update time that this one has to present.
                auto v = master.ReadVersion(k, 20200101);
                auto e2 = QmxSchema::CreateEmployeeRecordset();
                auto p2 = QmxSchema::CreatePartnerRecordset();
                fill(e2, p2, code, QStringLiteral("更新%1").arg(year));
                e2->setValue(QStringLiteral("EmployeeOldID"), Variant(k));
                e2->setValue(QStringLiteral("EmployeeUpdateTime"),
                             v->value(QStringLiteral("EmployeeUpdateTime")));
                Variant r;
                // The start is 1 July of the year: 2021 * 10000 + 701 gives 20210701. Each change
                // therefore starts later than the one before.
                master.RegisterEmployeeUpdate(screenRegistration(e2,
                                                                 p2,
                                                                 year * 10000 + 701,
                                                                 nullptr,
                                                                 deps),
                                              r);
            }
            auto v = master.ReadVersion(k, 20200101);
            // The new code is 200 to 399, a range apart from the 1 to 199 drawn for new employees,
            // so it cannot equal a code drawn above.
            master.ChangeEmployeeCode(k,
                                      QStringLiteral("%1").arg(rng->bounded(200, 400),
                                                               4,
                                                               10,
                                                               QLatin1Char('0')),
                                      20220101,
                                      QStringLiteral("PC"),
                                      QStringLiteral("M7310"),
                                      999,
                                      v->value(QStringLiteral("EmployeeUpdateTime")));
            // Every third round ends the employee from 20230101, and every fifth deletes from
            // 20200101, its first day, and so removes it whole. Rounds 0, 15, 30 and so on do
            // both, in this order.
            if (n % 3 == 0)
                master.DeleteEmployee(k,
                                      20230101,
                                      QStringLiteral("PC"),
                                      QStringLiteral("M7310"),
                                      999);
            if (n % 5 == 0)
                master.DeleteEmployee(k,
                                      20200101,
                                      QStringLiteral("PC"),
                                      QStringLiteral("M7310"),
                                      999);
        } catch (const ComError &) {
            // Refusals (a code in use) are part of the run.
        }
        // Printed after a refused round too, so the dots count rounds and not registrations.
        // Without the flush, a reader on a pipe would see nothing until the buffer filled.
        std::printf(".\n");
        std::fflush(stdout);
    }
}

// Says "ready", waits for a line on stdin, then registers a change read at updateTime.
int updateOnce(const QString &path, qint32 key, double updateTime)
{
    SqliteEmployeeMaster master(path);
    auto v = master.ReadVersion(key, 20200101); // connected and warm before the start
    // Printed after the first read, so that little but the registration itself is left once the
    // line arrives. It is flushed because the other side may wait for it before sending that line.
    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    // The content of the line is ignored, and the end of input also lets the process go on.
    std::getline(std::cin, go);
    auto emp = QmxSchema::CreateEmployeeRecordset();
    auto partner = QmxSchema::CreatePartnerRecordset();
    fill(emp, partner, v->value(QStringLiteral("EmployeeCode")).toString(), QStringLiteral("競合"));
    emp->setValue(QStringLiteral("EmployeeOldID"), Variant(key));
    // The time comes from the command line and not from v, so several processes can be started
    // with the same one and compete for the same change.
    emp->setValue(QStringLiteral("EmployeeUpdateTime"), Variant::fromDate(updateTime));
    try {
        Variant r;
        master.RegisterEmployeeUpdate(screenRegistration(emp, partner, 20200101), r);
        // Both outcomes end with exit code 0; the printed word tells them apart.
        std::printf("stored\n");
    } catch (const ComError &e) {
        std::printf("refused %s\n", e.what());
    }
    std::fflush(stdout);
    return 0;
}

// Opens the database, reads and closes: the last connection to close folds the WAL in and
// removes it, unless another process still holds the database.
int readOnce(const QString &path)
{
    try {
        // db is declared before count, so the statement is destroyed first and is no longer open
        // when the connection closes at the end of the block.
        AreaDatabase db(path, QStringLiteral("IReader"));
        auto count = db.prepare("SELECT count(*) FROM Employee");
        // count(*) yields one row even for an empty table, so a single step is enough.
        count.step();
        std::printf("%lld\n", static_cast<long long>(count.int64(0)));
        return 0;
    } catch (const ComError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

} // namespace

// The first argument picks the mode. Each size check comes before the at() calls that depend on
// it, because QList::at must not be given an index past the end. A wrong mode or too few arguments
// fall through to the usage text and exit code 2, distinct from the 1 of a failed read.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args.at(1) == QLatin1String("lock")) {
        SqliteExclusiveUse lock(args.at(2));
        lock.Open(QStringLiteral("M7310"), QStringLiteral("Employee"));
        lock.Lock(args.at(3).toInt());
        // The result is printed and flushed before the endless sleep, since nothing after it would
        // write the buffer out. The process stays alive after a refusal as well, and a held right
        // lasts until the process is killed, as lock never goes out of scope.
        std::printf(lock.IsHeld() ? "held\n" : "refused\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(60);
    }
    if (args.size() >= 3 && args.at(1) == QLatin1String("register"))
        return registerForever(args.at(2));
    if (args.size() >= 5 && args.at(1) == QLatin1String("update"))
        return updateOnce(args.at(2), args.at(3).toInt(), args.at(4).toDouble());
    if (args.size() >= 3 && args.at(1) == QLatin1String("read"))
        return readOnce(args.at(2));
    std::fprintf(stderr,
                 "usage: %s lock <db> <key> | register <db> | update <db> <key> <time> | read <db>\n",
                 argv[0]);
    return 2;
}
