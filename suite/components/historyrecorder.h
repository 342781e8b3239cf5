#pragma once

#include "suite/components/changehistory.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class AreaDatabase;

// Writes the change history inside the employee master's own transaction: a snapshot of a
// usage period (its columns, its bank transfer and its dependents member by member) before
// and after the write, compared column by column; one entry with a line per difference.
class HistoryRecorder
{
public:
    using Snapshot = QList<std::pair<QByteArray, QString>>; // column, stored value as text

    // enabled false: reads and records nothing (measurements of the writes alone).
    explicit HistoryRecorder(AreaDatabase &db, bool enabled = true);

    // The stored period with the key EmployeeID = periodId; empty when there is none.
    Snapshot read(qint64 periodId);

    // One entry for the operation; its lines are the differences of before and after
    // (either may be empty), then the extra lines.
    void record(qint32 employeeKey,
                const QString &code,
                qint32 periodStart,
                const QString &operation,
                const Snapshot &before,
                const Snapshot &after,
                const QList<ChangeLine> &extra = {});

    // The operating-system login this process runs under (the embedded file's "who") and
    // the machine's name ("where").
    static QString Login();
    static QString Place();

    // A usage period as a line's value: "2020/01/01 ～ 2024/03/31", open ends empty.
    static QString PeriodText(qint32 start, qint32 end);

private:
    QList<ChangeLine> differences(const Snapshot &before, const Snapshot &after, qint32 date);
    void addLine(QList<ChangeLine> &lines,
                 const QByteArray &column,
                 const QString &a,
                 const QString &b,
                 qint32 date);
    QString shown(const QByteArray &column, const QString &raw, qint32 date, bool secret);
    QString imageText(const QString &raw);
    QStringList secretColumns();

    AreaDatabase &m_db;
    bool m_enabled;
    std::optional<QStringList> m_secrets; // read at the first difference
};
