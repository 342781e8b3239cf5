/*
 * Passes the date of a calendar control in and out as one yyyymmdd number.
 */
#include "suite/controls/qmxdatetimectrl.h"

CQmxDateTimeCtrl::CQmxDateTimeCtrl(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    setCalendarPopup(true);
    setDate(QDate::currentDate());
}

int CQmxDateTimeCtrl::Date() const
{
    const QDate d = date();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

bool CQmxDateTimeCtrl::SetDate(int yyyymmdd)
{
    // 20240305 splits into 2024, 3 and 5. 20240230 gives an invalid QDate and is refused.
    const QDate d(yyyymmdd / 10000, (yyyymmdd / 100) % 100, yyyymmdd % 100);
    if (!d.isValid() || d < minimumDate() || d > maximumDate())
        return false;
    setDate(d);
    return true;
}
