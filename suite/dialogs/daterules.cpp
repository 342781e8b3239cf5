/*
 * Packs year, month and day into yyyymmdd numbers, takes them apart again and judges typed
 * entries. A typed entry goes through CheckEntry, which trims and tests the texts, passes the
 * numbers to Compose and then applies the bounds; Message turns the result into the text for the
 * user. Era conversion and date validity come from QmxTools, so both forms share the same packing
 * arithmetic. No state is kept between calls.
 */
#include "suite/dialogs/daterules.h"

#include "suite/tools/qmxtools.h"

#include <QDate>

#include <algorithm>

namespace DateRules {

namespace {

constexpr int OpenUpper = 40001230; // the day before the open end

// Compares with the ASCII digits, so full-width digits do not pass. An empty text does pass, so
// CheckEntry has to sort out empty fields before it calls this.
bool digitsOnly(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The era pattern in era form, the Western one otherwise and where no era covers the date.
QString formatted(int dateForm, int date, const QString &eraPattern, const QString &westernPattern)
{
    if (dateForm == FormEra) {
        const QString text = QmxTools::FormatDate(eraPattern, date);
        if (!text.isEmpty())
            return text;
    }
    return QmxTools::FormatDate(westernPattern, date);
}

} // namespace

int Compose(int dateForm, int eraCode, int year, int month, int day)
{
    // Tested before packing, because a day of 100 or a month of 13 would spill into the
    // neighbouring digits of the number.
    if (year <= 0 || month <= 0 || day <= 0 || month > 12 || day > 31)
        return 0;
    // 2024, 4, 1 becomes 20240401; in era form year 6 gives 60401, which still needs the era code
    // to mean a date.
    const int value = year * 10000 + month * 100 + day;
    if (dateForm == FormEra) {
        if (eraCode < 0 || year > 99)
            return 0;
        int era = eraCode;
        return QmxTools::ConvertEraDate(QmxTools::EraToWestern, era, value);
    }
    return QmxTools::IsValidDate(value) ? value : 0;
}

Parts Split(int dateForm, int date)
{
    Parts parts;
    if (!QmxTools::IsValidDate(date))
        return parts;
    int value = date;
    if (dateForm == FormEra) {
        int era = -1;
        // The call fills in the era and returns the date with the era year in front, so 60401
        // comes apart below as year 6, month 4, day 1.
        value = QmxTools::ConvertEraDate(QmxTools::WesternToEra, era, date);
        if (value <= 0)
            return parts;
        parts.eraCode = era;
    }
    parts.year = value / 10000;
    parts.month = value / 100 % 100;
    parts.day = value % 100;
    return parts;
}

QString WeekdayText(int date)
{
    if (!QmxTools::IsValidDate(date))
        return QString();
    static const char16_t *const names[]
        = {u"(日)", u"(月)", u"(火)", u"(水)", u"(木)", u"(金)", u"(土)"};
    const QDate d(date / 10000, date / 100 % 100, date % 100);
    // QDate counts Monday as 1 and Sunday as 7, so the remainder puts Sunday at index 0 and Monday
    // at 1.
    return QString::fromUtf16(names[d.dayOfWeek() % 7]);
}

QString DateText(int dateForm, int date)
{
    return formatted(dateForm,
                     date,
                     QStringLiteral("%N %n年%M月%D日"),
                     QStringLiteral("%Y年%M月%D日"));
}

QString YearText(int dateForm, int date)
{
    return formatted(dateForm, date, QStringLiteral("%N %n年"), QStringLiteral("%Y年"));
}

int Clamp(int date, int lower, int upper)
{
    // A date of 0 gets no special treatment: with a lower bound set it comes back as that bound.
    if (lower > 0 && date < lower)
        return lower;
    if (upper > 0 && date > upper)
        return upper;
    return date;
}

Check CheckEntry(int dateForm, const Entry &entry, int lower, int upper, int *date)
{
    const QString y = entry.year.trimmed(), m = entry.month.trimmed(), d = entry.day.trimmed();
    if (y.isEmpty() && m.isEmpty() && d.isEmpty())
        return Check::Empty;
    if (y.isEmpty() || m.isEmpty() || d.isEmpty())
        return Check::Incomplete;
    if (!digitsOnly(y) || !digitsOnly(m) || !digitsOnly(d))
        return Check::NotDigits;
    // toInt gives 0 for a number too large for int, and Compose turns that down, so such input
    // ends as Invalid.
    const int value = Compose(dateForm, entry.eraCode, y.toInt(), m.toInt(), d.toInt());
    if (value <= 0)
        return Check::Invalid;
    if (lower > 0 && value < lower)
        return Check::BeforeLower;
    if (upper > 0 && value > upper)
        return Check::AfterUpper;
    // Written on success alone; after any other result the caller's variable still holds its old
    // value.
    if (date)
        *date = value;
    return Check::Ok;
}

QString Message(Check check, int dateForm, int lower, int upper)
{
    switch (check) {
    case Check::Ok:
        return QString();
    case Check::Empty:
        return QStringLiteral("日付を入力してください。");
    case Check::Incomplete:
        return QStringLiteral("年・月・日をすべて入力してください。");
    case Check::NotDigits:
        return QStringLiteral("年・月・日は数字で入力してください。");
    case Check::Invalid:
        return dateForm == FormEra
                   ? QStringLiteral("入力された日付はありません。元号と年月日を確かめてください。")
                   : QStringLiteral("入力された日付はありません。年月日を確かめてください。");
    case Check::BeforeLower:
    case Check::AfterUpper:
        break;
    }
    if (upper >= OpenUpper)
        upper = 0; // the open end is no bound worth naming
    // The text depends on which bounds exist, not on which one was broken: with 20240401 and
    // 20250331 set, both failures name the whole range.
    if (lower > 0 && upper > 0)
        return QStringLiteral("%1 から %2 までの日付を入力してください。")
            .arg(DateText(dateForm, lower), DateText(dateForm, upper));
    if (lower > 0)
        return QStringLiteral("%1 以降の日付を入力してください。").arg(DateText(dateForm, lower));
    return QStringLiteral("%1 以前の日付を入力してください。").arg(DateText(dateForm, upper));
}

} // namespace DateRules
