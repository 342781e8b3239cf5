#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// One usage period of the open employee: start <= d < end.
struct HistoryItem
{
    qint32 HMstID = 0;
    QString label;
    qint32 EmployeeOldID = 0;
    qint32 HMstStartDate = 0;
    qint32 HMstEndDate = 0;

    bool Contains(qint32 date) const { return HMstStartDate <= date && date < HMstEndDate; }
};

// In HMstStartDate order.
using HistoryList = QList<HistoryItem>;
