/*
 * Calendar arithmetic on yyyymmdd integers: they are split into QDate parts and the result is
 * packed back, with 0 for a date outside years 1 to 9999.
 */
#include "suite/tools/qmxtools.h"

#include <QDate>

namespace QmxTools {

namespace {

QDate toQDate(int date)
{
    return IsValidDate(date) ? QDate(date / 10000, date / 100 % 100, date % 100) : QDate();
}

int fromQDate(const QDate &date)
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return 0;
    return date.year() * 10000 + date.month() * 100 + date.day();
}

} // namespace

int Today()
{
    return fromQDate(QDate::currentDate());
}

bool IsValidDate(int date)
{
    // 20240230 passes these bounds and is refused by QDate::isValid below.
    if (date < 10101 || date > 99991231)
        return false;
    return QDate::isValid(date / 10000, date / 100 % 100, date % 100);
}

int AddDays(int date, int days)
{
    const QDate start = toQDate(date);
    return start.isValid() ? fromQDate(start.addDays(days)) : 0;
}

} // namespace QmxTools
