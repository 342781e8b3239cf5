// The components on a server against hand-written libpq running the product's own statements,
// in pairs over one fixed sequence of employees: opening an employee (FindCode, ReadVersion,
// ReadDependents, ReadPeriods) and 次コード in code order. The goal: components at most 1.3 x
// the baseline. Ends with "figure <name> <value> <unit>" lines.
//
//   bench_pgbaseline --server LOCATION [--label 1m]
#include "bench/common/orderconditions.h"
#include "bench/common/pairedratio.h"
#include "libpqbaseline.h"

#include "suite/components/areadatabase.h"
#include "suite/components/componentfactory.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// The date as one yyyymmdd number: 1 April 2026 becomes 2026 * 10000 + 4 * 100 + 1 = 20260401.
// Numeric order is then date order, which the comparisons with EmployeeStartDate and
// EmployeeEndDate rely on.
qint32 today()
{
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// Employees spread over the whole key range.
QStringList spreadCodes(const QString &location, int count)
{
    AreaDatabase db(location, QStringLiteral("bench"));
    Statement n = db.prepare("SELECT max(EmployeeOldID) FROM EmployeeKey");
    const qint64 keys = n.step() ? n.int64(0) : 0;
    Statement st = db.prepare("SELECT EmployeeCode FROM Employee WHERE EmployeeOldID = ?1"
                              " AND EmployeeStartDate <= ?2 AND EmployeeEndDate > ?2");
    QStringList codes;
    // 1 000 000 keys and a count of 4000 give 250, which | 1 raises to the odd 251, so the walk
    // goes 11, 262, 513 and reaches the end after at most 3985 keys. The result can therefore be
    // shorter than count. The lower bound of 1 keeps the loop moving when there are fewer keys
    // than count.
    const qint64 stride = std::max<qint64>(1, keys / count) | 1;
    for (qint64 key = 11; key < keys && codes.size() < count; key += stride) {
        // One prepared statement serves the whole walk, so it is reset before the next key is
        // bound. A version counts from its start date up to but not including its end date; a key
        // without a version on today's date adds nothing to the list.
        st.reset();
        st.bind(1, key).bind(2, today());
        if (st.step())
            codes << st.text(0);
    }
    return codes;
}

template<typename F>
double timed(F f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// firstMs belongs to the components and secondMs to libpq because both measurePaired calls pass
// the components' step first; swapping the steps there would swap the figures here. The spread is
// a fraction, so 0.03 prints as 3.0 %.
void print(const char *name, const QByteArray &label, const BenchSupport::PairedRatio &r)
{
    std::printf("figure %s_components_%s %.4f ms\n", name, label.constData(), r.firstMs);
    std::printf("figure %s_libpq_%s %.4f ms\n", name, label.constData(), r.secondMs);
    std::printf("figure %s_components_per_libpq_%s %.2f x spread %.1f %% (%d rounds of %d)\n",
                name,
                label.constData(),
                r.ratio,
                100 * r.spread,
                r.rounds,
                r.items);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Without --server, indexOf gives -1 and this reads argument 0, the program's own path. That
    // is why the check below tests the index as well as the text.
    const QString server = args.value(args.indexOf(QStringLiteral("--server")) + 1);
    const qsizetype at = args.indexOf(QStringLiteral("--label"));
    // Index 0 is the program name, so a real option has an index above 0 and a missing one has -1,
    // which selects the label "area".
    const QByteArray label = at > 0 ? args.value(at + 1).toUtf8() : QByteArray("area");
    if (args.indexOf(QStringLiteral("--server")) < 0 || server.isEmpty()) {
        std::fprintf(stderr, "usage: bench_pgbaseline --server LOCATION [--label NAME]\n");
        return 2;
    }
    const QStringList codes = spreadCodes(server, 4000);
    const qint32 date = today();
    SqliteComponentFactory factory(server);
    auto master = factory.CreateEmployeeMaster();
    LibpqBaseline baseline(server);
    const RecordsetPtr byCode = BenchSupport::conditions(BenchSupport::orders().at(0), "");

    // Takes the same path as LibpqBaseline::Open: the code is resolved to a key once, and that key
    // feeds the three reads. Both sides must keep the same set of reads, or the ratio compares
    // different work.
    auto openByComponents = [&](int k) {
        return timed([&] {
            auto found = master->FindCode(4, 0, codes.at(k), date);
            const qint32 key = found->value(QStringLiteral("EmployeeOldID")).toInt32();
            master->ReadVersion(key, date);
            master->ReadDependents(key, date);
            master->ReadPeriods(key);
        });
    };
    // Kept outside the timed step: Open clears the vector but its capacity stays, so later rounds
    // do not pay again for growing it.
    std::vector<LibpqBaseline::Row> rows;
    auto openByLibpq = [&](int k) { return timed([&] { baseline.Open(codes.at(k), date, rows); }); };
    const auto open = BenchSupport::pairedUntilSteady("open_employee", 500, [&](int items) {
        // k indexes codes directly, so the number of items is capped at the codes found, however
        // many pairedUntilSteady asks for.
        return BenchSupport::measurePaired(std::min(items, int(codes.size())),
                                           9,
                                           openByComponents,
                                           openByLibpq);
    });
    auto nextByComponents = [&](int k) {
        return timed([&] { master->NextCode(byCode, codes.at(k), date); });
    };
    auto nextByLibpq = [&](int k) { return timed([&] { baseline.Next(codes.at(k), date); }); };
    // Both answer the same employee.
    for (int k = 0; k < 20; ++k) {
        // Compares the two sides' answers for the first 20 codes before the step is timed. A
        // difference ends the run with 1 before the figure lines are printed, since a ratio
        // between different answers would mean nothing.
        const QString a = master->NextCode(byCode, codes.at(k), date)
                              ->value(QStringLiteral("EmployeeCode"))
                              .toString();
        if (a != baseline.Next(codes.at(k), date)) {
            std::fprintf(stderr, "the baseline's step differs after %s\n", qPrintable(codes.at(k)));
            return 1;
        }
    }
    const auto next = BenchSupport::pairedUntilSteady("next_code", 500, [&](int items) {
        return BenchSupport::measurePaired(std::min(items, int(codes.size())),
                                           9,
                                           nextByComponents,
                                           nextByLibpq);
    });
    print("open_employee", label, open);
    print("next_code", label, next);
    return 0;
}
