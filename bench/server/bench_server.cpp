// The data area on a server against the same data in the embedded file: opening an employee,
// 次コード (NextCode in code and kana order) and opening the employee reference window at an
// employee, each measured in pairs (server, embedded) over one fixed sequence of employees.
// Ends with "figure <name> <value> <unit>" lines.
//
//   bench_server --server LOCATION [--data DIR] [--employees N]
//
// LOCATION names a server database (libpq service name or URI without password). When it holds
// no employees, the generated embedded database of N employees (default 1 000 000) is moved
// into it first and the move's time is a figure too.
#include "bench/common/benchsupport.h"
#include "bench/common/orderconditions.h"
#include "bench/common/pairedratio.h"
#include "bench/server/serverside.h"

#include <QApplication>

#include <cstdio>
#include <exception>
#include <string>

namespace {

using BenchSupport::PairedRatio;

struct Arguments
{
    QString server;
    QString folder = QStringLiteral(QMX_BENCH_DATA);
    int employees = 1000000;
};

Arguments parse(int argc, char **argv)
{
    Arguments a;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QByteArray name(argv[i]);
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (name == "--server")
            a.server = value;
        else if (name == "--data")
            a.folder = value;
        else if (name == "--employees")
            a.employees = value.toInt();
    }
    return a;
}

void printPaired(const char *name, const std::string &size, const PairedRatio &r)
{
    std::printf("figure %s_server_%s %.4f ms\n", name, size.c_str(), r.firstMs);
    std::printf("figure %s_embedded_%s %.4f ms\n", name, size.c_str(), r.secondMs);
    std::printf("figure %s_server_ratio_%s %.2f x spread %.1f %% (%d rounds of %d employees)\n",
                name,
                size.c_str(),
                r.ratio,
                100 * r.spread,
                r.rounds,
                r.items);
}

// One step on both sides for the same employees, more of them until the rounds agree.
template<typename Step>
PairedRatio paired(const char *name, BenchSides &sides, int firstItems, Step step)
{
    return BenchSupport::pairedUntilSteady(name, firstItems, [&](int items) {
        return BenchSupport::measurePaired(
            items,
            9,
            [&](int k) { return step(sides.server(), sides.code(k)); },
            [&](int k) { return step(sides.embedded(), sides.code(k)); });
    });
}

int run(int argc, char **argv);

} // namespace

int main(int argc, char **argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_server: %s\n", e.what());
        return 1;
    }
}

namespace {

int run(int argc, char **argv)
{
    BenchSides::PrepareApplication();
    QApplication app(argc, argv);
    const Arguments args = parse(argc, argv);
    if (args.server.isEmpty()) {
        std::fprintf(stderr, "usage: bench_server --server LOCATION [--data DIR] [--employees N]\n");
        return 2;
    }
    QDir().mkpath(args.folder);
    BenchSupport::ensureDataSet(args.folder, args.employees);
    const BenchSupport::DataSet &set = BenchSupport::dataSets().front();
    const std::string size = BenchSupport::label(set.employees);

    BenchSides sides(set, args.server);
    if (sides.movedSeconds() > 0)
        std::printf("figure move_to_server_%s %.1f s\n", size.c_str(), sides.movedSeconds());

    const PairedRatio open = paired("open_employee", sides, 1000, &BenchSides::OpenEmployee);
    const RecordsetPtr byCode = conditions(BenchSupport::orders().at(0), "");
    const RecordsetPtr byKana = conditions(BenchSupport::orders().at(1), "");
    const PairedRatio nextCode = paired("next_code", sides, 1000, [&](Side &s, const QString &c) {
        return BenchSides::NextCode(s, byCode, c);
    });
    const PairedRatio nextKana = paired("next_code_kana",
                                        sides,
                                        1000,
                                        [&](Side &s, const QString &c) {
                                            return BenchSides::NextCode(s, byKana, c);
                                        });
    const PairedRatio reference = paired("reference_open", sides, 100, &BenchSides::OpenReference);

    std::printf("\n");
    printPaired("open_employee", size, open);
    printPaired("next_code", size, nextCode);
    printPaired("next_code_kana", size, nextKana);
    printPaired("reference_open", size, reference);
    return 0;
}

} // namespace
