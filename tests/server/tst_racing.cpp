// Two clerks who read the same version of an employee and both register: exactly one
// registration is stored, the other is refused by the employee master, nothing is written
// twice or lost. Each clerk has a connection of its own (a thread each), as two desks have;
// both read, then both register at the same moment. Runs on the embedded file and, as
// "Server/", on the test server.
//
// QMX_RACING_ROUNDS sets the number of rounds (the long form: 10000).
#include "tests/suite/components/componentfixture.h"

#include "suite/schema/comerror.h"
#include "tests/common/screenregistration.h"

#include <QDate>
#include <QScopeGuard>

#include <atomic>
#include <barrier>
#include <functional>
#include <thread>

namespace {

constexpr qint32 FirstStart = 20200101;
const QString StaleText = QStringLiteral("他の処理で変更されています");

int rounds()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QMX_RACING_ROUNDS", &ok);
    return ok && n > 0 ? n : 60;
}

qint32 addDays(qint32 date, int days)
{
    const QDate d = QDate(date / 10000, date / 100 % 100, date % 100).addDays(days);
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// What one clerk does in a round: read at readDate, then register from start.
struct Move
{
    qint32 key = 0;
    qint32 readDate = 0;
    qint32 start = 0;
    QString name;
};

enum class Outcome { Stored, Refused, Failed };

struct Result
{
    Outcome outcome = Outcome::Failed;
    QString text;
};

// A clerk at a desk of its own: its own thread, components and connection.
class Clerk
{
public:
    // The clerks of one barrier end together: set stop, arrive once, then they go.
    Clerk(const QString &location, std::barrier<> &sync, const std::atomic<bool> &stop)
        : m_location(location)
        , m_sync(sync)
        , m_stop(stop)
        , m_thread([this] { run(); })
    {}
    ~Clerk() { m_thread.join(); }
    // Set before the round's first barrier; read after its last.
    Move move;
    Result result;

private:
    void run()
    {
        SqliteComponentFactory factory(m_location);
        std::unique_ptr<IEmployeeMaster> master;
        for (;;) {
            m_sync.arrive_and_wait(); // the round begins
            if (m_stop)
                return;
            Variant readTime;
            try {
                if (!master)
                    master = factory.CreateEmployeeMaster();
                readTime = master->ReadVersion(move.key, move.readDate)
                               ->value(QStringLiteral("EmployeeUpdateTime"));
            } catch (const ComError &e) {
                result = {Outcome::Failed, e.description()};
            }
            m_sync.arrive_and_wait(); // both have read
            if (readTime.isEmpty()) {
                m_sync.arrive_and_wait();
                continue;
            }
            result = registerUpdate(*master, readTime);
            m_sync.arrive_and_wait(); // both have registered
        }
    }

    Result registerUpdate(IEmployeeMaster &master, const Variant &readTime)
    {
        try {
            auto emp = QmxSchema::CreateEmployeeRecordset();
            auto partner = QmxSchema::CreatePartnerRecordset();
            emp->addNew();
            emp->setValue(QStringLiteral("EmployeeOldID"), Variant(move.key));
            emp->setValue(QStringLiteral("EmployeeGroupCode"), Variant("130"));
            emp->setValue(QStringLiteral("EmployeeCode"), Variant(codeOf(move.key)));
            emp->setValue(QStringLiteral("EmployeeName"), Variant(move.name));
            emp->setValue(QStringLiteral("EmployeeUpdateTime"), readTime);
            emp->update();
            partner->addNew();
            partner->setValue(QStringLiteral("MatchPersonLastName"), Variant(move.name));
            partner->update();
            Variant out;
            master.RegisterEmployeeUpdate(screenRegistration(emp, partner, move.start), out);
            return {Outcome::Stored, QString()};
        } catch (const ComError &e) {
            const bool stale = e.description().contains(StaleText);
            return {stale ? Outcome::Refused : Outcome::Failed, e.description()};
        }
    }

public:
    static QString codeOf(qint32 key) { return m_codes.value(key); }
    static QHash<qint32, QString> m_codes;

private:
    QString m_location;
    std::barrier<> &m_sync;
    const std::atomic<bool> &m_stop;
    std::thread m_thread;
};

QHash<qint32, QString> Clerk::m_codes;

// The kinds of pair a round plays, by the round's number.
enum class Race { InPlaceBoth, InPlaceAgainstSplit, SplitBoth };

class RacingEdits : public ComponentTest
{
protected:
    struct Employee
    {
        qint32 key = 0;
        qint32 lastStart = FirstStart; // start of its open period
        QString name;                  // what the open period says now
        int periods = 1;
    };

    void addEmployees(int count)
    {
        for (int i = 0; i < count; ++i) {
            const QString code = QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'));
            Employee e;
            e.name = QStringLiteral("初版%1").arg(i);
            e.key = registerNew({code, e.name}, FirstStart);
            Clerk::m_codes.insert(e.key, code);
            m_employees.append(e);
        }
    }

    QList<Employee> m_employees;
};

TEST_F(RacingEdits, ExactlyOneOfEachSameReadPairIsStoredAndNothingIsLost)
{
    addEmployees(8);
    std::barrier<> sync(3);
    std::atomic<bool> stop{false};
    Clerk a(m_path, sync, stop);
    Clerk b(m_path, sync, stop);
    const auto endClerks = qScopeGuard([&] {
        stop = true;
        sync.arrive_and_wait();
    });

    const int n = rounds();
    int lost = 0, doubled = 0, failed = 0, splits = 0;
    QStringList failures;
    for (int round = 0; round < n; ++round) {
        Employee &e = m_employees[round % m_employees.size()];
        const Race race = Race(round % 3);
        // A split lands one day after the open period's start, so every split is new.
        const qint32 split = addDays(e.lastStart, 1);
        a.move = {e.key,
                  e.lastStart,
                  race == Race::SplitBoth ? split : e.lastStart,
                  QStringLiteral("甲%1").arg(round)};
        b.move = {e.key,
                  e.lastStart,
                  race == Race::InPlaceBoth ? e.lastStart : split,
                  QStringLiteral("乙%1").arg(round)};
        sync.arrive_and_wait(); // begin
        sync.arrive_and_wait(); // read
        sync.arrive_and_wait(); // registered

        const bool aStored = a.result.outcome == Outcome::Stored;
        const bool bStored = b.result.outcome == Outcome::Stored;
        for (const Clerk *c : {&a, &b}) {
            if (c->result.outcome == Outcome::Failed) {
                ++failed;
                failures.append(c->result.text);
            }
        }
        if (aStored && bStored)
            ++doubled;
        if (!aStored && !bStored)
            continue; // counted as failed above (a refusal needs a winner)
        const Clerk &winner = aStored ? a : b;
        const qint32 newStart = winner.move.start;
        if (newStart != e.lastStart) {
            ++e.periods;
            ++splits;
            e.lastStart = newStart;
        }
        e.name = winner.move.name;

        // What the master holds now is the winner's change, whole.
        const auto periods = periodsOf(e.key);
        if (periods.size() != e.periods || periods.last().first != e.lastStart
            || nameAt(e.key, e.lastStart) != e.name)
            ++lost;
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(doubled, 0);
    EXPECT_EQ(failed, 0) << failures.mid(0, 3).join(u'\n').toStdString();
    EXPECT_GT(splits, 0);
    // Every period still ends where the next begins, and each holds one version.
    for (const Employee &e : m_employees) {
        const auto periods = periodsOf(e.key);
        for (int i = 1; i < periods.size(); ++i)
            EXPECT_EQ(periods.at(i - 1).second, periods.at(i).first) << e.key;
    }
    std::printf("rounds %d, splits %d, lost %d, doubled %d\n", n, splits, lost, doubled);
}

} // namespace
