#include "suite/tools/profiledata.h"
#include "suite/tools/qmxtools.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <limits>

// The era table "GENGO.cfg" in the program folder, a profile text (UTF-8, CR LF):
//
//   [GENGO]
//   Count=5            number of era sections that follow
//   [GENGO0]           one section per era, GENGO0 .. GENGO<Count-1>
//   Start=18680908     first day of the era, yyyymmdd
//   Number=0           era code (0 明治, 1 大正, ...), the position in the era lists
//   Name=明治
//   Abbr=M             one-letter abbreviation
//
// A new era is a new file, so the table is read again on every call: the installer or a
// test may replace it at any time. A missing file, a missing or non-positive Count gives an
// empty table; an entry without a valid start date, a name or a number from 0 to 32767 (the
// enumeration's entries hold 16 bits) is left out. Two entries with one number make the
// table malformed (empty): a date could not find its way back from the era code. The
// entries are handed out in start-date order whatever the section order.

namespace QmxTools {

namespace {

using Internal::ProfileData;

// More sections than any calendar will need; bounds the work on a damaged Count.
constexpr int kMaxEras = 1000;

std::optional<int> strictInt(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Index in table of the era covering a Western date, or -1.
qsizetype eraIndexAt(const QList<Era> &table, int date)
{
    qsizetype found = -1;
    for (qsizetype i = 0; i < table.size() && table.at(i).startDate <= date; ++i)
        found = i;
    return found;
}

int nextStart(const QList<Era> &table, qsizetype index)
{
    return index + 1 < table.size() ? table.at(index + 1).startDate : INT_MAX;
}

int toEra(const QList<Era> &table, int &eraCode, int date)
{
    if (!IsValidDate(date))
        return 0;
    const qsizetype index = eraIndexAt(table, date);
    if (index < 0)
        return 0;
    const Era &era = table.at(index);
    eraCode = era.number;
    return (date / 10000 - era.startDate / 10000 + 1) * 10000 + date % 10000;
}

int toWestern(const QList<Era> &table, int eraCode, int date)
{
    if (date <= 0)
        return 0;
    const auto it = std::find_if(table.cbegin(), table.cend(), [eraCode](const Era &era) {
        return era.number == eraCode;
    });
    if (it == table.cend())
        return 0;
    const int yearInEra = date / 10000;
    if (yearInEra < 1 || yearInEra > 9999)
        return 0;
    const int western = (it->startDate / 10000 + yearInEra - 1) * 10000 + date % 10000;
    if (!IsValidDate(western) || western < it->startDate
        || western >= nextStart(table, it - table.cbegin()))
        return 0;
    return western;
}

} // namespace

QByteArray DefaultEraTable()
{
    QFile file(QStringLiteral(":/qmxtools/GENGO.cfg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<Era> EraTable()
{
    const ProfileData profile = ProfileData::fromFile(
        JoinPath(ProgramFolder(), QStringLiteral("GENGO.cfg")));
    const int count = strictInt(profile.value(QStringLiteral("GENGO"), QStringLiteral("Count")))
                          .value_or(0);
    QList<Era> table;
    for (int i = 0; i < qMin(count, kMaxEras); ++i) {
        const QString section = QStringLiteral("GENGO%1").arg(i);
        const auto start = strictInt(profile.value(section, QStringLiteral("Start")));
        const auto number = strictInt(profile.value(section, QStringLiteral("Number")));
        const QString name = profile.value(section, QStringLiteral("Name")).value_or(QString());
        if (!start || !IsValidDate(*start) || !number || *number < 0
            || *number > std::numeric_limits<qint16>::max() || name.isEmpty())
            continue;
        table.append({*start,
                      *number,
                      name,
                      profile.value(section, QStringLiteral("Abbr")).value_or(QString())});
    }
    std::stable_sort(table.begin(), table.end(), [](const Era &a, const Era &b) {
        return a.startDate < b.startDate;
    });
    QList<int> numbers;
    for (const Era &era : std::as_const(table))
        numbers.append(era.number);
    std::sort(numbers.begin(), numbers.end());
    if (std::adjacent_find(numbers.cbegin(), numbers.cend()) != numbers.cend())
        return {};
    return table;
}

int GetEraCount()
{
    return int(EraTable().size());
}

int GetEraEntries(EraEntry *entries, int count)
{
    if (!entries || count <= 0)
        return 0;
    const QList<Era> table = EraTable();
    const int copied = int(qMin<qsizetype>(count, table.size()));
    for (int i = 0; i < copied; ++i) {
        EraEntry &entry = entries[i];
        std::memset(&entry, 0, sizeof entry);
        entry.startDate = table.at(i).startDate;
        entry.number = qint16(table.at(i).number);
        // The name field keeps its terminator: at most 19 characters.
        const QString name = table.at(i).name.left(int(std::size(entry.name)) - 1);
        std::copy(name.utf16(), name.utf16() + name.size(), entry.name);
    }
    return copied;
}

int ConvertEraDate(EraConversion direction, int &eraCode, int date)
{
    const QList<Era> table = EraTable();
    return direction == WesternToEra ? toEra(table, eraCode, date)
                                     : toWestern(table, eraCode, date);
}

QString FormatDate(const QString &pattern, int date)
{
    if (!IsValidDate(date))
        return {};
    // The table is read only when the pattern has an era field.
    QList<Era> table;
    qsizetype eraIndex = -1;
    for (qsizetype i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern.at(i) != u'%')
            continue;
        const QChar field = pattern.at(++i);
        if (field == u'N' || field == u'n') {
            table = EraTable();
            eraIndex = eraIndexAt(table, date);
            if (eraIndex < 0)
                return {};
            break;
        }
    }

    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) != u'%' || i + 1 >= pattern.size()) {
            out += pattern.at(i);
            continue;
        }
        const QChar field = pattern.at(++i);
        if (field == u'N') {
            out += table.at(eraIndex).name;
        } else if (field == u'n') {
            const int year = date / 10000 - table.at(eraIndex).startDate / 10000 + 1;
            out += year == 1 ? QStringLiteral("元") : QString::number(year);
        } else if (field == u'Y') {
            out += QString::number(date / 10000);
        } else if (field == u'M') {
            out += QString::number(date / 100 % 100);
        } else if (field == u'D') {
            out += QString::number(date % 100);
        } else if (field == u'%') {
            out += u'%';
        } else {
            out += u'%';
            out += field;
        }
    }
    return out;
}

} // namespace QmxTools
