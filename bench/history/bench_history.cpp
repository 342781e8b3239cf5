// The change history's cost: a registration with its history against the same registration
// without it (paired, bench/common/pairedratio.h), and reading the history of an employee
// with 1 000 entries. Ends with "figure <name> <value> <unit>" lines.
//
//   bench_history [--employees N] [--rounds R] [--data DIR]
#include "bench/common/pairedratio.h"

#include "suite/components/changehistoryreader.h"
#include "suite/components/masterwriter.h"
#include "suite/components/sqlitecomponents.h"
#include "suite/schema/qmxschema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Registrations start at this date, and updates read the stored version at it, so each update
// meets the version that registerNew created.
constexpr qint32 Start = 20200101;

// The registration as the employee screen sends it from the computer "PC".
EmployeeRegistration registration(RecordsetPtr emp, RecordsetPtr partner, RecordsetPtr contact)
{
    // The values go in by position, so their order must follow the members of
    // EmployeeRegistration. The recordsets arrive by value and are moved on, which leaves the
    // callers' own pointers intact.
    return {std::move(emp),
            std::move(partner),
            std::move(contact),
            nullptr,
            nullptr,
            0,
            Start,
            QStringLiteral("PC"),
            QStringLiteral("M7310"),
            999};
}

// One registration of an update in place: a new former name and telephone.
double registerUpdate(SqliteEmployeeMaster &master, qint32 key, const QString &code, int n)
{
    auto emp = QmxSchema::CreateEmployeeRecordset();
    auto partner = QmxSchema::CreatePartnerRecordset();
    auto contact = QmxSchema::CreateContactRecordset();
    // Read before the clock starts. The update time of this version goes back with the
    // registration below, so it has to be fetched anew for each update and cannot be kept from an
    // earlier call.
    const auto version = master.ReadVersion(key, Start);
    emp->addNew();
    emp->setValue(QStringLiteral("EmployeeGroupCode"), Variant("130"));
    emp->setValue(QStringLiteral("EmployeeCode"), Variant(code));
    emp->setValue(QStringLiteral("EmployeeOldID"), Variant(key));
    // The number n makes the name and the telephone differ from the last ones stored, so there is
    // a real change to record: n = 7 gives 旧姓7 and 03-0000-7.
    emp->setValue(QStringLiteral("EmployeeOldName"), Variant(QStringLiteral("旧姓%1").arg(n)));
    emp->setValue(QStringLiteral("EmployeeUpdateTime"),
                  version->value(QStringLiteral("EmployeeUpdateTime")));
    emp->update();
    partner->addNew();
    partner->setValue(QStringLiteral("MatchPersonLastName"), Variant(QStringLiteral("試験")));
    partner->update();
    contact->addNew();
    contact->setValue(QStringLiteral("ContactTel"), Variant(QStringLiteral("03-0000-%1").arg(n)));
    contact->update();
    Variant result;
    // The clock covers the registration call alone; building the recordsets and reading the
    // version stay outside. The result is in milliseconds.
    QElapsedTimer t;
    t.start();
    master.RegisterEmployeeUpdate(registration(emp, partner, contact), result);
    return double(t.nsecsElapsed()) / 1e6;
}

// Registers an employee with just the fields set here and returns the key that the master leaves
// in the result. registerUpdate needs this key as EmployeeOldID.
qint32 registerNew(SqliteEmployeeMaster &master, const QString &code)
{
    auto emp = QmxSchema::CreateEmployeeRecordset();
    auto partner = QmxSchema::CreatePartnerRecordset();
    auto contact = QmxSchema::CreateContactRecordset();
    emp->addNew();
    emp->setValue(QStringLiteral("EmployeeGroupCode"), Variant("130"));
    emp->setValue(QStringLiteral("EmployeeCode"), Variant(code));
    emp->update();
    partner->addNew();
    partner->setValue(QStringLiteral("MatchPersonLastName"), Variant(QStringLiteral("試験")));
    partner->update();
    contact->addNew();
    contact->update();
    Variant result;
    master.RegisterNewEmployee(registration(emp, partner, contact), result);
    return result.toInt32();
}

// The fallback applies when the name is absent or is the last argument. Text that is no number
// yields 0, which main then raises to its minimum: "--rounds abc" runs 1 round, not 5.
int option(const QStringList &args, const QString &name, int fallback)
{
    const int i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int employees = std::max(2, option(args, QStringLiteral("--employees"), 100));
    const int rounds = std::max(1, option(args, QStringLiteral("--rounds"), 5));
    // The data folder's disk, as a desk's file lives (a tmpfs would hide the syncs).
    const int at = args.indexOf(QStringLiteral("--data"));
    // Qt replaces the XXXXXX with a unique suffix and removes the folder with its database when
    // dir goes out of scope at the end of main.
    QTemporaryDir dir(at >= 0 && at + 1 < args.size()
                          ? args.at(at + 1) + QStringLiteral("/bench-history-XXXXXX")
                          : QCoreApplication::applicationDirPath()
                                + QStringLiteral("/bench-history-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("area0001.sqlite"));
    // The database has to exist before the masters below use it, and the setting for group 130
    // starts in 1989, well before the registrations of 2020.
    MasterWriter::CreateDatabase(path);
    MasterWriter(path).SetCodeSetting(1, QStringLiteral("130"), 19890401, OpenEnd, 6);

    // Two masters on the same file, differing in the history switch alone, so that the paired
    // ratio shows what the history costs.
    SqliteEmployeeMaster with(path);
    SqliteEmployeeMaster without(path);
    without.SetRecordsHistoryForMeasurement(false);
    std::vector<qint32> keys;
    for (int i = 0; i < employees; ++i)
        keys.push_back(registerNew(with, QStringLiteral("%1").arg(100001 + i)));
    // Counted up by both sides of the pair and by the long loop further down, so no two updates
    // carry the same values even when both sides change the same employee.
    int n = 0;
    const auto code = [](int i) { return QStringLiteral("%1").arg(100001 + i); };
    // Index i picks the same employee on both sides: keys were filled in the order of the codes,
    // so keys[0] belongs to 100001, keys[1] to 100002.
    const BenchSupport::PairedRatio r = BenchSupport::measurePaired(
        employees,
        rounds,
        [&](int i) { return registerUpdate(with, keys[size_t(i)], code(i), ++n); },
        [&](int i) { return registerUpdate(without, keys[size_t(i)], code(i), ++n); });
    std::printf("figure register_with_history %.3f ms\n", r.firstMs);
    std::printf("figure register_without_history %.3f ms\n", r.secondMs);
    std::printf("figure register_history_ratio %.2f x spread %.1f %% (%d rounds of %d)\n",
                r.ratio,
                r.spread * 100,
                r.rounds,
                r.items);

    // One employee with 1 000 entries, read as the history tab and qmxadmin read it.
    const qint32 busy = registerNew(with, QStringLiteral("900001"));
    for (int i = 0; i < 999; ++i)
        registerUpdate(with, busy, QStringLiteral("900001"), ++n);
    AreaChangeHistory reader(path);
    std::vector<double> times;
    qsizetype entries = 0;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer t;
        t.start();
        entries = reader.ReadByCode(QStringLiteral("900001"), 0, 0).size();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // Sorting puts the median of the 21 readings at index 10 and the fastest and slowest at the
    // ends. No warm-up reading is dropped, so a slow first one shows in the spread.
    std::sort(times.begin(), times.end());
    std::printf("figure open_history_1000 %.2f ms (median of 21, %lld entries, spread %.2f-%.2f)\n",
                times[times.size() / 2],
                qlonglong(entries),
                times.front(),
                times.back());
    return 0;
}
