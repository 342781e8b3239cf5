#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>

// The change history of the employee master: one entry per write of the employee master
// component (kept in the same transaction as the write), one line per changed field.
// Entries are only ever added; nothing in the suite edits or deletes them.

struct ChangeLine
{
    QString column; // the data column ("EmployeeOldName", "Fuyo1.FuyoName", ...)
    QString label;  // what the screen calls it
    QString oldValue;
    QString newValue;
};

struct ChangeEntry
{
    qint64 id = 0;
    qint32 employeeKey = 0; // EmployeeOldID
    QString code;           // the employee code after the change (before it, for a deletion)
    qint32 periodStart = 0; // the usage period affected (its start date)
    QString operation;      // 新規登録, 更新, 履歴登録, ...
    QString who;            // login on the embedded file, session_user on a server
    QString place;          // machine name
    QString when;           // "yyyy-MM-dd HH:mm:ss" by the database's clock
    QList<ChangeLine> lines;
};

// Reading the history (the lists screen's history tab, qmxadmin history). Every failure
// throws ComError.
class IChangeHistory
{
public:
    virtual ~IChangeHistory() = default;

    // Every entry of the employees that have or had the code, newest first; from and to
    // (yyyymmdd, 0 = open) bound the day of the change, both inclusive.
    virtual QList<ChangeEntry> ReadByCode(const QString &code, qint32 from = 0, qint32 to = 0) = 0;
};
