#pragma once

#include "suite/schema/comerror.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QObject;

// One row of the usage log, its time taken when the event happened.
struct UsageLogRow
{
    QString location;
    QString loggedAt;
    qint32 event = 0;
    QString computerName;
    QString moduleName;
    qint32 vendorType = 0;
    qint32 extra = 0;
};

// Writes the usage log's rows on a thread of its own with its own connection, in the order
// they were posted, so that the first write of a start (creating the embedded file's WAL and
// syncing it) is not waited for by the screen. The thread ends and closes its connection
// whenever the queue is empty, so no WAL outlives the area's other connections because of it.
// A failure is handed to the failure handler on the thread that made the writer (queued), or
// thrown by drain() if that has not happened yet.
class UsageLogWriter
{
public:
    UsageLogWriter();
    ~UsageLogWriter(); // waits for the rows still queued
    UsageLogWriter(const UsageLogWriter &) = delete;
    UsageLogWriter &operator=(const UsageLogWriter &) = delete;

    void post(UsageLogRow row);
    // Waits until every posted row is written and the connection is closed; throws the first
    // failure not yet handed on.
    void drain();

private:
    void run();
    void write(std::deque<UsageLogRow> &batch);
    void deliverFailures();
    void joinFinished(std::unique_lock<std::mutex> &lock);

    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::deque<UsageLogRow> m_queue;
    std::vector<ComError> m_failures;
    bool m_running = false;
    std::thread m_thread;
    std::unique_ptr<QObject> m_context; // the posting thread's receiver of failures
};

// Where failures of work finished after its call returned (the usage log's rows) are shown.
// Without a handler they wait for the next drain.
using BackgroundFailureHandler = std::function<void(const ComError &)>;
void SetBackgroundFailureHandler(BackgroundFailureHandler handler);
