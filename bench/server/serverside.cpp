/*
 * Sets up the same employee data twice, on a server and in an embedded file, and times single
 * operations on either. The constructor first fills an empty server from the embedded file, then
 * opens both sides through one routine, so they differ in location alone. Each timed operation
 * takes the side as an argument and returns milliseconds. Checks on the answer lie outside the
 * timed stretch and throw, so a wrong answer ends the run instead of becoming a figure.
 */
#include "bench/server/serverside.h"

#include "bench/common/offscreen.h"
#include "bench/common/openemployee.h"

#include "suite/admin/areatransfer.h"
#include "suite/components/areadatabase.h"
#include "suite/dialogs/referencemodel.h"
#include "suite/dialogs/referencewindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr qint32 ReferenceDate = 20260401; // inside every employee's third period

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

qint64 employeesIn(AreaDatabase &db)
{
    Statement st = db.prepare("SELECT count(*) FROM EmployeeKey");
    return st.step() ? st.int64(0) : 0;
}

// Returns the seconds the move took, or 0 when the server already holds employees; bench_server
// prints the move's figure only above 0. A filled server is used as it stands.
double moveWhenEmpty(const QString &embeddedPath, const QString &serverLocation)
{
    AreaDatabase::create(serverLocation);
    AreaDatabase server(serverLocation, QStringLiteral("IBenchServer"));
    if (employeesIn(server) > 0)
        return 0;
    AreaDatabase embedded(embeddedPath, QStringLiteral("IBenchServer"));
    QElapsedTimer timer;
    timer.start();
    AreaTransfer::Options options;
    // Progress goes to standard error, which keeps standard output for the figures.
    options.progress = [](const QString &line) { std::fprintf(stderr, "%s\n", qPrintable(line)); };
    if (!AreaTransfer::Move(embedded, server, options).committed)
        throw std::runtime_error("the move to the server did not prove equal");
    return timer.elapsed() / 1000.0;
}

} // namespace

void BenchSides::PrepareApplication()
{
    BenchSupport::runOffscreen();
}

BenchSides::BenchSides(const BenchSupport::DataSet &set, const QString &serverLocation)
    : m_set(set)
{
    QmxDialogs::InstallReferenceWindow();
    // Comes before both sides are opened, so their components and lists start on a server that
    // already has its data.
    m_movedSeconds = moveWhenEmpty(set.path, serverLocation);
    open(m_server, std::make_unique<SqliteComponentFactory>(serverLocation));
    open(m_embedded, std::make_unique<SqliteComponentFactory>(set.path));
}

// The factory is stored in the side first because the master and the list go on using it. The
// scope ends with this function, which is why OpenReference sets one again.
void BenchSides::open(Side &side, std::unique_ptr<ComponentFactory> factory)
{
    side.factory = std::move(factory);
    ScopedComponentFactory scope(*side.factory);
    side.master = side.factory->CreateEmployeeMaster();
    side.list = std::make_unique<CQMX88Master2>(QStringLiteral("M7310"));
    side.list->ClearRefWndFilter();
    side.list->LoadMaster(74, ReferenceDate, ReferenceDate);
    side.list->AddRefWndFilter(QStringLiteral("EmployeeGroupCode"),
                               0,
                               Variant(QStringLiteral("130")));
    side.host.show();
}

QString BenchSides::code(int k) const
{
    return m_set.code(BenchSupport::pick(k, m_set.employees));
}

double BenchSides::OpenEmployee(Side &side, const QString &code)
{
    return BenchSupport::openEmployee(*side.master, code, ReferenceDate);
}

double BenchSides::NextCode(Side &side, const RecordsetPtr &conditions, const QString &code)
{
    const auto start = Clock::now();
    const RecordsetPtr next = side.master->NextCode(conditions, code, ReferenceDate);
    const double ms = since(start);
    // Tested after the clock has been read. The last employee in the order has no successor, so
    // starting from it throws.
    if (next->isEmpty())
        throw std::runtime_error("no next employee after " + code.toStdString());
    return ms;
}

// Opened at the employee, laid out and painted, as the view's reference command does.
double BenchSides::OpenReference(Side &side, const QString &code)
{
    // Both sides live in one process and take turns, so the side's own factory is made current for
    // each opening, before the clock starts.
    ScopedComponentFactory scope(*side.factory);
    auto *opener = new QWidget(&side.host);
    const auto start = Clock::now();
    const qint32 shown = side.list->OpenRefWnd(2, Variant(code), ReferenceDate, &side.host, opener);
    QCoreApplication::processEvents();
    const double ms = since(start);
    auto *window = opener->findChild<CReferenceWindow *>(QString(), Qt::FindDirectChildrenOnly);
    // Evaluated before the opener is deleted, since the window goes with it. The throw waits until
    // after the deletion, so a failed check leaves no window behind. The null test on window
    // protects the reads after it.
    const bool atCode = shown == 0 && window
                        && window->Model()->FieldText(window->Table()->currentIndex().row(),
                                                      QStringLiteral("EmployeeCode"))
                               == code;
    delete opener;
    QCoreApplication::sendPostedEvents();
    if (!atCode)
        throw std::runtime_error("reference window not at " + code.toStdString());
    return ms;
}
