#include "suite/components/usagelogwriter.h"

#include "suite/components/areadatabase.h"

#include <QMutex>
#include <QObject>

#include <system_error>

namespace {

QMutex &handlerMutex()
{
    static QMutex mutex;
    return mutex;
}

BackgroundFailureHandler &handler()
{
    static BackgroundFailureHandler value;
    return value;
}

BackgroundFailureHandler currentHandler()
{
    QMutexLocker lock(&handlerMutex());
    return handler();
}

} // namespace

void SetBackgroundFailureHandler(BackgroundFailureHandler value)
{
    QMutexLocker lock(&handlerMutex());
    handler() = std::move(value);
}

UsageLogWriter::UsageLogWriter()
    : m_context(std::make_unique<QObject>())
{}

UsageLogWriter::~UsageLogWriter()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_running; });
    joinFinished(lock);
}

void UsageLogWriter::joinFinished(std::unique_lock<std::mutex> &lock)
{
    // The thread has said it is done; only its return is left.
    if (!m_thread.joinable())
        return;
    std::thread finished = std::move(m_thread);
    lock.unlock();
    finished.join();
    lock.lock();
}

void UsageLogWriter::post(UsageLogRow row)
{
    std::unique_lock lock(m_mutex);
    m_queue.push_back(std::move(row));
    // While a finished thread is joined the lock is let go: another post may start the next.
    while (!m_running && m_thread.joinable())
        joinFinished(lock);
    if (m_running)
        return;
    m_running = true;
    try {
        m_thread = std::thread(&UsageLogWriter::run, this);
    } catch (const std::system_error &) {
        // No thread to be had: the rows are written here, as the caller waits.
        lock.unlock();
        run();
    }
}

void UsageLogWriter::drain()
{
    std::vector<ComError> failures;
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return !m_running; });
        joinFinished(lock);
        failures.swap(m_failures);
    }
    if (!failures.empty())
        throw failures.front();
}

void UsageLogWriter::run()
{
    std::deque<UsageLogRow> batch;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            if (m_queue.empty()) {
                m_running = false;
                m_idle.notify_all();
                return;
            }
            batch.swap(m_queue);
        }
        write(batch);
        batch.clear();
    }
}

// Rows of one location share a connection, opened for the batch and closed after it.
void UsageLogWriter::write(std::deque<UsageLogRow> &batch)
{
    std::unique_ptr<AreaDatabase> db;
    for (const UsageLogRow &row : batch) {
        try {
            if (!db || db->path() != row.location) {
                db.reset();
                db = std::make_unique<AreaDatabase>(row.location,
                                                    QStringLiteral("IUsageLog"),
                                                    AreaDatabase::Session::Own);
                // A log row is no employee data: its commit does not wait for the disk; it
                // stays whole, and the next synced commit or checkpoint makes it durable.
                if (db->dialect() == SqlDialect::Sqlite)
                    db->exec("PRAGMA synchronous = NORMAL");
            }
            Statement st = db->prepare(
                "INSERT INTO UsageLog (LoggedAt, Event, ComputerName, ModuleName, VendorType,"
                " Extra) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
            st.bind(1, row.loggedAt)
                .bind(2, row.event)
                .bind(3, row.computerName)
                .bind(4, row.moduleName)
                .bind(5, row.vendorType)
                .bind(6, row.extra)
                .run();
        } catch (const ComError &error) {
            db.reset();
            std::lock_guard lock(m_mutex);
            m_failures.push_back(error);
        } catch (const std::exception &error) {
            db.reset();
            std::lock_guard lock(m_mutex);
            m_failures.push_back(ComError(ComCode::E_FAIL,
                                          QStringLiteral("IUsageLog"),
                                          QString::fromLocal8Bit(error.what())));
        }
    }
    db.reset();
    bool failed = false;
    {
        std::lock_guard lock(m_mutex);
        failed = !m_failures.empty();
    }
    if (failed)
        QMetaObject::invokeMethod(
            m_context.get(), [this] { deliverFailures(); }, Qt::QueuedConnection);
}

void UsageLogWriter::deliverFailures()
{
    const BackgroundFailureHandler show = currentHandler();
    if (!show)
        return; // kept for the next drain
    std::vector<ComError> failures;
    {
        std::lock_guard lock(m_mutex);
        failures.swap(m_failures);
    }
    for (const ComError &error : failures)
        show(error);
}
